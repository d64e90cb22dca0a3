#include "base/core/Platform.h"

#include "appcore/settings/FileReplacer.h"

#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"

#include <vector>

namespace {

// Writes go out in pieces this large, so a huge file is never one system call.
constexpr DWORD kWriteChunk = 1 << 20;

// The folder of a path made absolute, with its trailing "\".
bool GetTargetFolder(const wchar_t* target, CString& folder)
{
    DWORD needed = GetFullPathNameW(target, 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::vector<wchar_t> full(needed + 1);
    wchar_t* namePart = nullptr;
    DWORD length = GetFullPathNameW(target, needed + 1, full.data(), &namePart);
    if (length == 0 || length > needed || namePart == nullptr)
        return false;
    folder.Assign(full.data(), static_cast<size_t>(namePart - full.data()));
    return !folder.IsEmpty();
}

} // namespace

CFileReplacer& CFileReplacer::GetDefault()
{
    static CFileReplacer replacer;
    return replacer;
}

int CFileReplacer::Replace(const wchar_t* target, const void* bytes, size_t size)
{
    if (target == nullptr || *target == L'\0' || (bytes == nullptr && size != 0))
        return 0;
    CString folder;
    CString temporary;
    if (!GetTargetFolder(target, folder) || !CreateTemporary(folder, temporary))
        return 0;

    bool written = false;
    {
        CFile file;
        if (file.Open(temporary, GENERIC_WRITE, 0, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
            written = true;
            const uint8_t* p = static_cast<const uint8_t*>(bytes);
            for (size_t left = size; written && left > 0;) {
                const DWORD count = left < kWriteChunk ? static_cast<DWORD>(left) : kWriteChunk;
                written = Write(file, p, count);
                p += count;
                left -= count;
            }
            written = written && Flush(file);
            written = file.Close() && written;
        }
    }
    if (written && MoveOnto(temporary, target))
        return 1;
    DeleteFileW(temporary);
    return 0;
}

int CFileReplacer::KeepCopy(const wchar_t* file, CString& copyPath)
{
    if (file == nullptr || *file == L'\0')
        return 0;
    CString path(file);
    path += L".bad";
    if (PathExists(path)) {
        CString free;
        if (!MakeUniqueFileName(path, free))
            return 0;
        path = free;
    }
    if (!CopyNew(file, path))
        return 0;
    copyPath = path;
    return 1;
}

bool CFileReplacer::CreateTemporary(const wchar_t* folder, CString& path)
{
    return GetTempFileNameIn(folder, L"pxv", path);
}

bool CFileReplacer::Write(CFile& file, const uint8_t* bytes, DWORD count)
{
    DWORD written = 0;
    return file.Write(bytes, count, &written) && written == count;
}

bool CFileReplacer::Flush(CFile& file)
{
    return file.Flush();
}

bool CFileReplacer::MoveOnto(const wchar_t* temporary, const wchar_t* target)
{
    return MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool CFileReplacer::CopyNew(const wchar_t* source, const wchar_t* copy)
{
    return CopyFileW(source, copy, TRUE) != FALSE;
}
