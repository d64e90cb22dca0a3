#include "base/core/Platform.h"

#include "base/streams/FileStream.h"

namespace {

uint32_t Saturate32(uint64_t value)
{
    return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value);
}

} // namespace

bool CFileStream::Open(const wchar_t* path, DWORD access, DWORD shareMode, DWORD creationDisposition,
                       DWORD flagsAndAttributes)
{
    if (m_file.IsOpen())
        return false;
    return m_file.Open(path, access, shareMode, creationDisposition, flagsAndAttributes);
}

uint32_t CFileStream::GetSize()
{
    return Saturate32(m_file.GetLength());
}

uint32_t CFileStream::GetPosition()
{
    return Saturate32(m_file.GetPosition64());
}

bool CFileStream::IsEOF()
{
    return m_file.IsEOF();
}

bool CFileStream::Seek(int64_t offset, int origin, uint64_t* newPosition)
{
    if (origin < 0 || origin > 2)
        return false;
    return m_file.Seek(offset, origin, newPosition);
}

uint32_t CFileStream::Read(void* buffer, uint32_t count)
{
    if (buffer == nullptr || count == 0)
        return 0;
    DWORD done = 0;
    if (!m_file.Read(buffer, count, &done))
        return 0;
    return done;
}

uint32_t CFileStream::Write(const void* buffer, uint32_t count)
{
    if (buffer == nullptr || count == 0)
        return 0;
    DWORD done = 0;
    if (!m_file.Write(buffer, count, &done))
        return 0;
    return done;
}

bool CFileStream::ReadByte(uint8_t* value)
{
    return value != nullptr && Read(value, 1) == 1;
}

bool CFileStream::WriteByte(uint8_t value)
{
    return Write(&value, 1) == 1;
}

bool CFileStream::Flush()
{
    return m_file.Flush();
}

bool CFileStream::SetEndOfStream()
{
    return m_file.SetEndOfFile();
}

bool CFileStream::Close()
{
    return m_file.Close();
}
