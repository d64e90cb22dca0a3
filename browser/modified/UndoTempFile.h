#pragma once

#include "base/core/Platform.h"

#include "base/files/File.h"
#include "base/text/String.h"
#include "browser/modified/UndoFile.h"

// An undo history's file on disk: a new uniquely named file ("pxu" prefix)
// in the user's temporary folder or in a given one. It is opened unshared,
// over the name the system made, and deleted on close, so the states (some
// deciphered from encrypted files) go even when the process ends without
// running destructors. Close deletes it by name as well, clearing a
// read-only attribute when the first delete fails.
//
// One thread at a time.
class CUndoTempFile : public IUndoFile
{
public:
    // An empty folder is the user's temporary folder.
    explicit CUndoTempFile(const CString& folder = CString());
    ~CUndoTempFile() override;

    CUndoTempFile(const CUndoTempFile&) = delete;
    CUndoTempFile& operator=(const CUndoTempFile&) = delete;

    bool Open() override;
    bool IsOpen() const override { return m_file.IsOpen(); }
    uint64_t GetLength() override { return m_file.GetLength(); }
    bool Seek(uint64_t position) override;
    bool Write(const void* buffer, uint32_t count, uint32_t* done) override;
    bool Read(void* buffer, uint32_t count, uint32_t* done) override;
    bool Truncate(uint64_t position) override;
    const CString& GetPath() const override { return m_path; }
    void Close() override;

    // The open file itself.
    CFile& GetFile() { return m_file; }

private:
    CString m_folder;
    CString m_path;
    CFile m_file;
};
