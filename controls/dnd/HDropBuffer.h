#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <memory>

// Builds the wide DROPFILES block of a file list: a 20-byte header, every
// path with its zero, one more zero ending the list, the size rounded up to
// a multiple of 32 bytes.
class CHDropBuffer
{
public:
    CHDropBuffer() = default;
    virtual ~CHDropBuffer() = default;

    CHDropBuffer(const CHDropBuffer&) = delete;
    CHDropBuffer& operator=(const CHDropBuffer&) = delete;

    bool AddFile(const CString& path) { return m_files.Add(path); }
    // Replaces a block built earlier; true when the block exists.
    bool Build();
    const BYTE* GetBlock() const { return m_block.get(); }
    UINT GetBlockSize() const { return m_blockSize; }

private:
    CStringArray m_files;
    std::unique_ptr<BYTE[]> m_block;
    UINT m_blockSize = 0;
};
