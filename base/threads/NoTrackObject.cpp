#include "base/core/Platform.h"

#include "base/threads/NoTrackObject.h"

void* CNoTrackObject::operator new(size_t size) noexcept
{
    return ::LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, size);
}

void CNoTrackObject::operator delete(void* memory) noexcept
{
    if (memory != nullptr)
        ::LocalFree(memory);
}
