#pragma once

#include "base/core/Platform.h"

#include "base/streams/FileStream.h"

#include <cstdint>

// The file stream of a new file that remembers any short write: a writer
// that goes on after one must not have its cut-off file taken for a whole
// one. Past the limit its writes fail as on a full disk, which lets tests
// fill the "disk" at any byte.
class CLimitedFileStream : public CFileStream
{
public:
    explicit CLimitedFileStream(uint64_t limit = UINT64_MAX) : m_limit(limit) {}

    uint32_t Write(const void* buffer, uint32_t count) override
    {
        uint32_t allowed = count;
        if (m_written + count > m_limit)
            allowed = m_limit > m_written ? static_cast<uint32_t>(m_limit - m_written) : 0;
        const uint32_t written = allowed > 0 ? CFileStream::Write(buffer, allowed) : 0;
        m_written += written;
        if (written != count)
            m_failed = true;
        return written;
    }
    bool WriteByte(uint8_t value) override { return Write(&value, 1) == 1; }
    bool HasFailed() const { return m_failed; }

private:
    uint64_t m_limit;
    uint64_t m_written = 0;
    bool m_failed = false;
};
