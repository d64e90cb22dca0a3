#pragma once

#include "base/core/Platform.h"

#include "base/streams/FileStream.h"
#include "base/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class CStream;
class Stream;

namespace paint {

// The undo history's spool: the bytes each command's WriteData produced,
// kept in two temporary files, one for the undo side and one for the redo
// side. Each file is a plain concatenation of records, with no header,
// length or index in it; the offsets live only here.
//
// The undo list holds one extent per command on the undo stack (bottom
// first), the redo list one per command on the redo stack, and each list is
// always a prefix of its file's extents: the records behind a list's end
// belong to steps that were undone (undo file) or redone (redo file) and are
// used again when the same step comes back.
//
// A record that cannot go to its file (the file could not be made, a write
// failed or came short, or the record would end past what 32-bit offsets
// hold) stays in memory: its extent then keeps the stream itself, and its
// offsets are both where the file ended, so the lists stay aligned with the
// stacks and a truncation at its end keeps every file record before it.
//
// The files hold pixels in the clear, some from encrypted images. They are
// opened unshared with the temporary and delete-on-close flags, so the
// system removes them when they close, even when the process ends without
// running destructors; the destructor closes them and deletes them by name
// as well.
//
// Window thread only.
class CUndoDataManager
{
public:
    struct Extent
    {
        // File offsets, end exclusive; both where the file ended for a
        // record kept in memory.
        uint32_t start = 0;
        uint32_t end = 0;
        // The record itself when it could not go to the file.
        std::shared_ptr<CStream> memory;

        bool IsInMemory() const { return memory != nullptr; }
    };

    // Both files in the user's temporary folder.
    CUndoDataManager();
    // Both files in folder; a folder where none can be made gives a spool
    // whose records all stay in memory.
    explicit CUndoDataManager(const CString& folder);
    ~CUndoDataManager();

    CUndoDataManager(const CUndoDataManager&) = delete;
    CUndoDataManager& operator=(const CUndoDataManager&) = delete;

    // A new record for the command pushed onto the undo stack: the undo
    // records of undone steps and every redo record are dropped (and cut
    // off the files), then the stream's whole content is appended. The
    // record is kept in memory when the file cannot take it; false only for
    // a null stream.
    bool PushUndo(std::unique_ptr<CStream> stream);
    // The last undo (redo) record written at the stream's position; false
    // when there is none or it cannot be read back whole.
    bool ReadUndo(Stream* stream) const;
    bool ReadRedo(Stream* stream) const;
    // The last undo record leaves the undo list and the stream becomes the
    // redo record of the step: an earlier record of the same step still in
    // the redo file is used again and the stream then dropped. False, with
    // nothing changed, when the undo list is empty or the stream is null.
    bool MoveUndoToRedo(std::unique_ptr<CStream> stream);
    // The last redo record leaves the redo list, and the step's undo record,
    // still in the undo file, goes back on the undo list. False, with
    // nothing changed, when either is missing.
    bool MoveRedoToUndo();
    bool CanMoveRedoToUndo() const;
    bool HasUndoData() const { return !m_undoList.empty(); }
    bool HasRedoData() const { return !m_redoList.empty(); }

    const std::vector<Extent>& GetUndoList() const { return m_undoList; }
    const std::vector<Extent>& GetRedoList() const { return m_redoList; }
    const std::vector<Extent>& GetUndoFileExtents() const { return m_undoFileExtents; }
    const std::vector<Extent>& GetRedoFileExtents() const { return m_redoFileExtents; }
    // Empty when the file could not be made.
    const CString& GetUndoPath() const { return m_undoPath; }
    const CString& GetRedoPath() const { return m_redoPath; }
    // 0 when the file is not open.
    uint64_t GetUndoFileSize() const;
    uint64_t GetRedoFileSize() const;
    // The open files, for tests that make them fail.
    CFileStream& GetUndoFile() { return m_undoFile; }
    CFileStream& GetRedoFile() { return m_redoFile; }

    // The largest end offset a file record may have. Offsets are 32-bit, so
    // by default it is the largest they hold; a record that would end past
    // it stays in memory rather than wrap onto the start of the file. Tests
    // set a small one.
    void SetFileLimit(uint32_t limit) { m_fileLimit = limit; }

private:
    void OpenFiles(const CString& folder);
    // The stream's content appended to the file, or kept in memory.
    Extent Append(CFileStream& file, std::unique_ptr<CStream> stream);
    bool ReadRecord(const Extent& extent, CFileStream& file, Stream* stream) const;

    std::vector<Extent> m_undoList;
    std::vector<Extent> m_redoList;
    std::vector<Extent> m_undoFileExtents;
    std::vector<Extent> m_redoFileExtents;
    CString m_undoPath;
    // mutable: reading a record back moves the file's position.
    mutable CFileStream m_undoFile;
    CString m_redoPath;
    mutable CFileStream m_redoFile;
    uint32_t m_fileLimit = UINT32_MAX;
};

} // namespace paint
