#include "base/core/Platform.h"

#include "browser/modified/UndoTempFile.h"

#include "base/shell/ShellFiles.h"

CUndoTempFile::CUndoTempFile(const CString& folder) : m_folder(folder) {}

CUndoTempFile::~CUndoTempFile()
{
    Close();
}

bool CUndoTempFile::Open()
{
    if (m_file.IsOpen())
        return true;
    CString path;
    const bool named =
        m_folder.IsEmpty() ? CreateTempFileName(L"pxu", path) : GetTempFileNameIn(m_folder, L"pxu", path);
    if (!named)
        return false;
    // The system made the file to reserve the name; it is opened again over
    // that name, unshared and always new.
    if (!m_file.Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE)) {
        ::DeleteFileW(path);
        return false;
    }
    m_path = path;
    return true;
}

bool CUndoTempFile::Seek(uint64_t position)
{
    if (position > static_cast<uint64_t>(INT64_MAX))
        return false;
    uint64_t reached = 0;
    return m_file.Seek(static_cast<int64_t>(position), FILE_BEGIN, &reached) && reached == position;
}

bool CUndoTempFile::Write(const void* buffer, uint32_t count, uint32_t* done)
{
    DWORD written = 0;
    const bool ok = m_file.Write(buffer, count, &written);
    if (done != nullptr)
        *done = ok ? written : 0;
    return ok;
}

bool CUndoTempFile::Read(void* buffer, uint32_t count, uint32_t* done)
{
    DWORD read = 0;
    const bool ok = m_file.Read(buffer, count, &read);
    if (done != nullptr)
        *done = ok ? read : 0;
    return ok;
}

bool CUndoTempFile::Truncate(uint64_t position)
{
    return Seek(position) && m_file.SetEndOfFile();
}

void CUndoTempFile::Close()
{
    if (m_file.IsOpen())
        m_file.Close();
    if (m_path.IsEmpty())
        return;
    if (!::DeleteFileW(m_path) && ::GetFileAttributesW(m_path) != INVALID_FILE_ATTRIBUTES) {
        ::SetFileAttributesW(m_path, FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(m_path);
    }
    m_path = L"";
}
