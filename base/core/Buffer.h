#pragma once

#include <cstddef>
#include <cstdint>

// Owns one block from the C heap (malloc/calloc, so blocks made by C-style
// helpers can be attached) and its size. A buffer made for secrets (plain
// text, passwords, keys) clears its block before handing it back to the heap,
// so the bytes do not outlive their use in freed memory; the mode travels
// with the block when the buffer is moved. Allocation failure is answered
// with false and an empty buffer, never an exception. Move-only.
class CBuffer
{
public:
    enum FreeMode
    {
        kPlainFree,
        kWipeOnFree,
    };

    CBuffer() noexcept = default;
    explicit CBuffer(FreeMode mode) noexcept : m_wipe(mode == kWipeOnFree) {}
    CBuffer(CBuffer&& other) noexcept;
    CBuffer& operator=(CBuffer&& other) noexcept;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;
    ~CBuffer() { Free(); }

    // Frees what is held and takes a new block of size bytes, uninitialised or
    // cleared. A size of 0 still gives a block, so an engaged buffer always
    // has a pointer. False (and empty) when the heap refuses.
    bool Allocate(size_t size);
    bool AllocateZeroed(size_t size);

    // Clears the bytes (wiping buffers clear them first) and frees the block.
    void Free() noexcept;
    // Clears the held bytes in a way the compiler does not drop.
    void Wipe() noexcept;

    // Frees what is held and takes ownership of a block from malloc or calloc
    // holding size bytes; the buffer's own free mode applies to it. Null
    // leaves the buffer empty.
    void Attach(void* block, size_t size) noexcept;
    // Gives up the block without clearing or freeing it; the caller frees it
    // with free().
    void* Detach() noexcept;

    uint8_t* Get() const noexcept { return m_block; }
    template <typename T> T* As() const noexcept { return reinterpret_cast<T*>(m_block); }
    size_t GetSize() const noexcept { return m_size; }
    bool IsEmpty() const noexcept { return m_block == nullptr; }
    explicit operator bool() const noexcept { return m_block != nullptr; }
    bool WipesOnFree() const noexcept { return m_wipe; }

private:
    uint8_t* m_block = nullptr;
    size_t m_size = 0;
    bool m_wipe = false;
};
