#pragma once

#include <cstddef>

// The allocator that a document's nodes, names and values come from. Memory
// is handed out but never returned piece by piece: whatever an allocator gave
// out lives until the allocator itself is destroyed.
class CXMLAllocator
{
public:
    virtual ~CXMLAllocator() = default;
    // Null when the memory cannot be had.
    virtual void* Allocate(size_t size) = 0;
};
