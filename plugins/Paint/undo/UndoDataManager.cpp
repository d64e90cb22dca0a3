#include "base/core/Platform.h"

#include "plugins/Paint/undo/UndoDataManager.h"

#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/streams/Stream.h"
#include "base/streams/StreamCopy.h"

#include <algorithm>
#include <vector>

namespace paint {

namespace {

// A full layer is tens of megabytes; a piece of 64 KiB keeps the system
// calls per record few without a second copy of the record in memory.
constexpr uint32_t kUndoCopyPiece = 64 * 1024;

// Copies exactly count bytes from source's position to destination's; false
// when a read or a write comes short.
bool CopyExactly(Stream* source, Stream* destination, uint32_t count)
{
    if (count == 0)
        return true;
    std::vector<uint8_t> buffer(std::min(count, kUndoCopyPiece));
    uint32_t done = 0;
    while (done < count) {
        const uint32_t piece = std::min(count - done, static_cast<uint32_t>(buffer.size()));
        if (!ReadExact(source, buffer.data(), piece) || !WriteAll(destination, buffer.data(), piece))
            return false;
        done += piece;
    }
    return true;
}

bool CutFile(CFileStream& file, uint64_t length)
{
    uint64_t reached = 0;
    return file.IsOpen() && file.Seek(static_cast<int64_t>(length), 0, &reached) && reached == length &&
           file.SetEndOfStream();
}

// The system names (and makes) the file; it is opened again over that name
// unshared, always new, and deleted on close, so it goes whatever ends the
// process.
bool OpenSpoolFile(const CString& folder, CString& path, CFileStream& file)
{
    CString name;
    if (!GetTempFileNameIn(folder, L"", name))
        return false;
    if (!file.Open(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)) {
        ForceDeleteFile(name);
        return false;
    }
    path = name;
    return true;
}

void CloseSpoolFile(CString& path, CFileStream& file)
{
    if (file.IsOpen())
        file.Close();
    // Delete-on-close has removed it already; this is for a system that did
    // not honour the flag.
    if (!path.IsEmpty() && FileExists(path))
        ForceDeleteFile(path);
    path = L"";
}

} // namespace

CUndoDataManager::CUndoDataManager()
{
    OpenFiles(CString());
}

CUndoDataManager::CUndoDataManager(const CString& folder)
{
    OpenFiles(folder);
}

CUndoDataManager::~CUndoDataManager()
{
    CloseSpoolFile(m_undoPath, m_undoFile);
    CloseSpoolFile(m_redoPath, m_redoFile);
}

void CUndoDataManager::OpenFiles(const CString& folder)
{
    // A spool that cannot be made is not reported: its records stay in
    // memory instead.
    CString where = folder;
    if (where.IsEmpty() && !GetTempFolder(where))
        return;
    OpenSpoolFile(where, m_undoPath, m_undoFile);
    OpenSpoolFile(where, m_redoPath, m_redoFile);
}

uint64_t CUndoDataManager::GetUndoFileSize() const
{
    return m_undoFile.IsOpen() ? m_undoFile.GetFile().GetLength() : 0;
}

uint64_t CUndoDataManager::GetRedoFileSize() const
{
    return m_redoFile.IsOpen() ? m_redoFile.GetFile().GetLength() : 0;
}

CUndoDataManager::Extent CUndoDataManager::Append(CFileStream& file, std::unique_ptr<CStream> stream)
{
    Extent extent;
    uint64_t start = 0;
    if (file.IsOpen() && file.Seek(0, 2, &start)) {
        const uint64_t size = stream->GetSize();
        extent.start = static_cast<uint32_t>(std::min<uint64_t>(start, m_fileLimit));
        extent.end = extent.start;
        // A record ending past the limit would need offsets that wrap.
        if (start + size <= m_fileLimit) {
            if (stream->Seek(0, 0, nullptr) &&
                CopyExactly(stream.get(), &file, static_cast<uint32_t>(size))) {
                extent.end = static_cast<uint32_t>(start + size);
                return extent;
            }
            // What did arrive must not stay behind the end, where the next
            // record would start after it.
            CutFile(file, start);
        }
    }
    extent.memory = std::shared_ptr<CStream>(std::move(stream));
    return extent;
}

bool CUndoDataManager::ReadRecord(const Extent& extent, CFileStream& file, Stream* stream) const
{
    if (stream == nullptr)
        return false;
    if (extent.IsInMemory())
        return CopyWholeStream(extent.memory.get(), stream) == extent.memory->GetSize();
    if (extent.end < extent.start || !file.IsOpen())
        return false;
    const uint32_t length = extent.end - extent.start;
    // A file shorter than the record would read back short.
    if (file.GetFile().GetLength() < extent.end)
        return false;
    uint64_t reached = 0;
    if (!file.Seek(extent.start, 0, &reached) || reached != extent.start)
        return false;
    return CopyExactly(&file, stream, length);
}

bool CUndoDataManager::PushUndo(std::unique_ptr<CStream> stream)
{
    if (!stream)
        return false;
    // Records of undone steps behind the undo list belong to commands the
    // new one replaces.
    const size_t kept = m_undoList.size();
    if (!m_undoFileExtents.empty()) {
        if (kept == 0)
            CutFile(m_undoFile, 0);
        else if (kept < m_undoFileExtents.size())
            CutFile(m_undoFile, m_undoFileExtents[kept - 1].end);
        m_undoFileExtents.resize(kept);
    }
    if (!m_redoFileExtents.empty()) {
        CutFile(m_redoFile, 0);
        m_redoFileExtents.clear();
    }
    m_redoList.clear();

    Extent extent = Append(m_undoFile, std::move(stream));
    m_undoFileExtents.push_back(extent);
    m_undoList.push_back(std::move(extent));
    return true;
}

bool CUndoDataManager::ReadUndo(Stream* stream) const
{
    return !m_undoList.empty() && ReadRecord(m_undoList.back(), m_undoFile, stream);
}

bool CUndoDataManager::ReadRedo(Stream* stream) const
{
    return !m_redoList.empty() && ReadRecord(m_redoList.back(), m_redoFile, stream);
}

bool CUndoDataManager::MoveUndoToRedo(std::unique_ptr<CStream> stream)
{
    if (m_undoList.empty() || !stream)
        return false;
    const size_t index = m_redoList.size();
    // Undone before and redone since, with nothing recorded in between: the
    // step's redo record is in the file already.
    if (index >= m_redoFileExtents.size()) {
        m_redoFileExtents.resize(index);
        m_redoFileExtents.push_back(Append(m_redoFile, std::move(stream)));
    }
    m_redoList.push_back(m_redoFileExtents[index]);
    m_undoList.pop_back();
    return true;
}

bool CUndoDataManager::CanMoveRedoToUndo() const
{
    return !m_redoList.empty() && m_undoList.size() < m_undoFileExtents.size();
}

bool CUndoDataManager::MoveRedoToUndo()
{
    if (!CanMoveRedoToUndo())
        return false;
    m_undoList.push_back(m_undoFileExtents[m_undoList.size()]);
    m_redoList.pop_back();
    return true;
}

} // namespace paint
