#include "base/core/Platform.h"

#include "controls/dnd/HDropBuffer.h"

#include <shlobj.h>

#include <cstring>
#include <new>

bool CHDropBuffer::Build()
{
    m_block.reset();
    m_blockSize = 0;
    uint64_t characters = 0;
    for (int i = 0; i < m_files.GetSize(); ++i)
        characters += m_files[i].GetLength() + 1;
    const uint64_t sum = characters * sizeof(wchar_t);
    const uint64_t size = ((sum + 22) / 32 + 1) * 32;
    if (size > 0x7FFFFFFF)
        return false;
    m_block.reset(new (std::nothrow) BYTE[static_cast<size_t>(size)]);
    if (!m_block)
        return false;
    std::memset(m_block.get(), 0, static_cast<size_t>(size));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(m_block.get(), &header, sizeof(header));
    BYTE* at = m_block.get() + sizeof(DROPFILES);
    for (int i = 0; i < m_files.GetSize(); ++i) {
        const size_t bytes = (m_files[i].GetLength() + 1) * sizeof(wchar_t);
        std::memcpy(at, m_files[i].GetText(), bytes);
        at += bytes;
    }
    m_blockSize = static_cast<UINT>(size);
    return true;
}
