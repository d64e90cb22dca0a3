#include "base/core/Platform.h"

#include "services/basic/DirectoryChangeDispatcher.h"

#include "services/basic/DirectoryChangeHandler.h"

#include <cstddef>
#include <cstring>

namespace {

// The fixed part of a FILE_NOTIFY_INFORMATION record, before its name.
constexpr size_t kRecordHeader = offsetof(FILE_NOTIFY_INFORMATION, FileName);

struct CRecord
{
    DWORD next;
    DWORD action;
    const wchar_t* name;
    DWORD nameBytes;
};

// The record at offset, when its header and its whole name lie inside the
// returned bytes. The bytes are copied out, so an odd offset in a hostile
// buffer reads nothing unaligned.
bool ReadRecord(const BYTE* buffer, size_t size, size_t offset, CRecord& record)
{
    if (offset > size || size - offset < kRecordHeader)
        return false;
    DWORD header[3];
    std::memcpy(header, buffer + offset, sizeof(header));
    if (header[2] > size - offset - kRecordHeader)
        return false;
    record.next = header[0];
    record.action = header[1];
    record.name = reinterpret_cast<const wchar_t*>(buffer + offset + kRecordHeader);
    record.nameBytes = header[2];
    return true;
}

} // namespace

CDirectoryChangeDispatcher::CDirectoryChangeDispatcher(const wchar_t* folder) : m_folder(folder) {}

bool CDirectoryChangeDispatcher::IsEmptyBuffer(const void* buffer, DWORD size)
{
    CRecord first;
    if (buffer == nullptr || !ReadRecord(static_cast<const BYTE*>(buffer), size, 0, first))
        return true;
    return first.next == 0 && first.action == 0;
}

void CDirectoryChangeDispatcher::MakePath(const wchar_t* name, DWORD nameBytes, CString& path) const
{
    path = m_folder;
    if (path.IsEmpty() || path[path.GetLength() - 1] != L'\\')
        path += L'\\';
    // The name may sit at any byte offset of a hand-made buffer: copy it
    // character by character.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(name);
    for (DWORD i = 0; i + sizeof(wchar_t) <= nameBytes; i += sizeof(wchar_t)) {
        wchar_t ch;
        std::memcpy(&ch, bytes + i, sizeof(ch));
        path += ch;
    }
}

void CDirectoryChangeDispatcher::Dispatch(CDirectoryChangeHandler* handler, const void* buffer, DWORD size)
{
    if (handler == nullptr) {
        m_hasPendingOld = false;
        return;
    }
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    size_t offset = 0;
    CRecord record;
    CString path;
    bool first = true;
    while (bytes != nullptr && ReadRecord(bytes, size, offset, record)) {
        MakePath(record.name, record.nameBytes, path);
        if (m_hasPendingOld) {
            m_hasPendingOld = false;
            if (first && record.action == FILE_ACTION_RENAMED_NEW_NAME) {
                handler->OnFileRenamed(m_pendingOld, path);
                record.action = 0;
            } else {
                handler->OnFileRemoved(m_pendingOld);
            }
        }
        first = false;
        switch (record.action) {
        case FILE_ACTION_ADDED:
            handler->OnFileAdded(path);
            break;
        case FILE_ACTION_REMOVED:
            handler->OnFileRemoved(path);
            break;
        case FILE_ACTION_MODIFIED:
            handler->OnFileModified(path);
            break;
        case FILE_ACTION_RENAMED_NEW_NAME:
            handler->OnFileAdded(path);
            break;
        case FILE_ACTION_RENAMED_OLD_NAME: {
            CRecord follower;
            if (record.next != 0 && ReadRecord(bytes, size, offset + record.next, follower) &&
                follower.action == FILE_ACTION_RENAMED_NEW_NAME) {
                CString newPath;
                MakePath(follower.name, follower.nameBytes, newPath);
                handler->OnFileRenamed(path, newPath);
                offset += record.next;
                record = follower;
            } else if (record.next == 0) {
                // The new name comes with the next read.
                m_pendingOld = path;
                m_hasPendingOld = true;
            } else {
                handler->OnFileRemoved(path);
            }
            break;
        }
        default:
            break;
        }
        if (record.next == 0 || record.next > size - offset)
            break;
        offset += record.next;
    }
}
