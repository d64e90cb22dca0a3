#include "base/core/Platform.h"

#include "base/files/File.h"

CFile::~CFile()
{
    if (m_open)
        ::CloseHandle(m_handle);
}

bool CFile::Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
                 DWORD flagsAndAttributes)
{
    if (m_open)
        return false;
    m_path = path;
    if (path == nullptr)
        return false;
    HANDLE handle =
        ::CreateFileW(path, access, shareMode, nullptr, creationDisposition, flagsAndAttributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_handle = handle;
    m_open = true;
    return true;
}

bool CFile::Close()
{
    if (!m_open)
        return false;
    ::CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_open = false;
    return true;
}

bool CFile::Read(void* buffer, DWORD count, DWORD* bytesRead)
{
    // ReadFile needs a count to write to on synchronous handles; a closed
    // file must not pass INVALID_HANDLE_VALUE, which is also the pseudo-handle
    // of the current process.
    DWORD done = 0;
    bool ok = m_open && ::ReadFile(m_handle, buffer, count, &done, nullptr) != FALSE;
    if (bytesRead)
        *bytesRead = ok ? done : 0;
    return ok;
}

bool CFile::Write(const void* buffer, DWORD count, DWORD* bytesWritten)
{
    DWORD done = 0;
    bool ok = m_open && ::WriteFile(m_handle, buffer, count, &done, nullptr) != FALSE;
    if (bytesWritten)
        *bytesWritten = ok ? done : 0;
    return ok;
}

bool CFile::WriteString(const CString& text)
{
    if (!m_open)
        return false;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.GetText());
    size_t left = text.GetLength() * sizeof(wchar_t);
    // WriteFile counts in 32 bits; larger texts go in pieces.
    while (left > 0) {
        DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!Write(bytes, chunk, &written) || written != chunk)
            return false;
        bytes += chunk;
        left -= chunk;
    }
    return true;
}

DWORD CFile::SetFilePointer(LONG lowDistance, LONG* highDistance, DWORD method)
{
    if (!m_open)
        return INVALID_SET_FILE_POINTER;
    return ::SetFilePointer(m_handle, lowDistance, highDistance, method);
}

bool CFile::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    // SetFilePointerEx has no in-band failure value, so a position of
    // 0x...FFFFFFFF is not mistaken for an error with the pointer already
    // moved.
    if (!m_open || origin < 0 || origin > 2)
        return false;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_handle, distance, &position, static_cast<DWORD>(origin)))
        return false;
    if (newPosition)
        *newPosition = static_cast<uint64_t>(position.QuadPart);
    return true;
}

uint64_t CFile::GetPosition64()
{
    uint64_t position = 0;
    if (!Seek(0, FILE_CURRENT, &position))
        return 0;
    return position;
}

DWORD CFile::GetPosition(DWORD* high)
{
    uint64_t position = GetPosition64();
    if (high)
        *high = static_cast<DWORD>(position >> 32);
    return static_cast<DWORD>(position);
}

uint64_t CFile::GetLength()
{
    LARGE_INTEGER size;
    if (!m_open || !::GetFileSizeEx(m_handle, &size))
        return 0;
    return static_cast<uint64_t>(size.QuadPart);
}

DWORD CFile::GetSize(DWORD* high)
{
    uint64_t size = GetLength();
    if (high)
        *high = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size);
}

bool CFile::IsEOF()
{
    return GetPosition64() >= GetLength();
}

bool CFile::Flush()
{
    return m_open && ::FlushFileBuffers(m_handle) != FALSE;
}

bool CFile::SetEndOfFile()
{
    return m_open && ::SetEndOfFile(m_handle) != FALSE;
}

bool CFile::GetFileTime(FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    return m_open && ::GetFileTime(m_handle, creation, lastAccess, lastWrite) != FALSE;
}

bool CFile::SetFileTime(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite)
{
    return m_open && ::SetFileTime(m_handle, creation, lastAccess, lastWrite) != FALSE;
}
