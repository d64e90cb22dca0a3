#pragma once

#include <cstddef>

// The base of per-thread and per-process state objects. Their memory comes
// from the system's local-memory allocator, zero-filled, so they stay apart
// from the run-time heaps and can be made and freed at any point of a
// thread's or module's life.
//
// Allocation failure is a value: operator new answers null, and a new
// expression of a derived class then yields null without running the
// constructor. Callers check the result.
class CNoTrackObject
{
public:
    virtual ~CNoTrackObject() = default;

    static void* operator new(size_t size) noexcept;
    // A null pointer is ignored.
    static void operator delete(void* memory) noexcept;
};
