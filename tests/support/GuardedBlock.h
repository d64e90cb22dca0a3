#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace test {

// A copy of bytes placed so that the last one is the last readable byte
// before a page the process may not touch: a parser that reads one byte too
// far faults at once instead of passing on whatever lay there. An empty copy
// points right at the guard page.
class GuardedBlock
{
public:
    GuardedBlock(const void* bytes, size_t size) : m_size(size)
    {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t page = system.dwPageSize;
        const size_t dataPages = (size + page - 1) / page + 1;
        m_base = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, (dataPages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(m_base + dataPages * page, page, PAGE_NOACCESS, &old);
        m_data = m_base + dataPages * page - size;
        if (size != 0)
            std::memcpy(m_data, bytes, size);
    }
    explicit GuardedBlock(const std::vector<uint8_t>& bytes) : GuardedBlock(bytes.data(), bytes.size()) {}
    ~GuardedBlock() { VirtualFree(m_base, 0, MEM_RELEASE); }
    GuardedBlock(const GuardedBlock&) = delete;
    GuardedBlock& operator=(const GuardedBlock&) = delete;

    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_base = nullptr;
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace test
