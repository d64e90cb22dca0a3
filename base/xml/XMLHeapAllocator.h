#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/XMLAllocator.h"

// An arena of heap blocks of 1024 bytes (larger requests get a block of their
// own size). Requests are carved from the current block in order; the rest of
// a block that cannot hold a request is abandoned. Every block is freed by the
// destructor, in chain order, and only then.
//
// Every allocation is aligned for any object type, so nodes and wide-character
// buffers can be placed in the arena directly.
class CXMLHeapAllocator : public CXMLAllocator
{
public:
    static constexpr size_t kBlockSize = 1024;

    // Allocates the first block at once; when that fails the first request
    // tries again.
    CXMLHeapAllocator();
    ~CXMLHeapAllocator() override;

    CXMLHeapAllocator(const CXMLHeapAllocator&) = delete;
    CXMLHeapAllocator& operator=(const CXMLHeapAllocator&) = delete;

    void* Allocate(size_t size) override;

private:
    struct CBlock
    {
        CBlock* next;
        uint8_t* data;
        size_t size;
    };

    static CBlock* NewBlock(size_t size);
    void MakeCurrent(CBlock* block);

    size_t m_blockSize = kBlockSize;
    CBlock* m_first = nullptr;
    CBlock* m_current = nullptr;
    uint8_t* m_position = nullptr;
    uint8_t* m_end = nullptr;
};
