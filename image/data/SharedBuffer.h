#pragma once

#include <cstdint>

// A heap byte buffer with one owner. Nothing is shared or counted despite the
// name: whoever holds the pointer owns the buffer and ends it with Release.
// Slots: 0 GetData, 1 GetSize, 2 Release.
class SharedBuffer
{
public:
    virtual uint8_t* GetData() = 0;
    virtual uint32_t GetSize() = 0;
    // Deletes the buffer.
    virtual void Release() = 0;

protected:
    // Not virtual, so the table holds exactly the operations above; buffers
    // are ended with Release.
    ~SharedBuffer() = default;
};

class CSharedBuffer : public SharedBuffer
{
public:
    // A buffer of exactly size bytes, contents not cleared; null when size is
    // 0 or the memory cannot be allocated.
    static CSharedBuffer* Create(uint32_t size);

    CSharedBuffer(const CSharedBuffer&) = delete;
    CSharedBuffer& operator=(const CSharedBuffer&) = delete;

    uint8_t* GetData() override;
    uint32_t GetSize() override;
    void Release() override;

protected:
    CSharedBuffer(uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}
    virtual ~CSharedBuffer();

private:
    uint8_t* m_data;
    uint32_t m_size;
};

// Owns at most one SharedBuffer and releases it when destroyed. Long-lived
// owners (a view's draw cache) keep holders so that repeated operations reuse
// one scratch area: an operation starts with an empty holder, TakeIfLarger
// from the owner's holder, EnsureSize for what it needs, works in that memory
// and ends with GiveBack to the owner's holder, which so keeps the largest
// buffer used so far.
//
// One thread at a time; holders cannot be copied.
class CSharedBufferHolder
{
public:
    CSharedBufferHolder() = default;
    ~CSharedBufferHolder();

    CSharedBufferHolder(const CSharedBufferHolder&) = delete;
    CSharedBufferHolder& operator=(const CSharedBufferHolder&) = delete;

    SharedBuffer* Get() const { return m_buffer; }
    // The held bytes, or null when empty.
    uint8_t* GetData() const;
    // The held byte count, 0 when empty.
    uint32_t GetSize() const;

    // Releases this holder's buffer and takes the other's; the other is left
    // empty. Null or this holder itself changes nothing.
    void MoveFrom(CSharedBufferHolder* other);
    // Releases the buffer; the holder becomes empty.
    void Reset();
    // At least size bytes (1 when size is 0). A held buffer that is large
    // enough is returned as it is; otherwise a buffer of exactly that size
    // replaces it without keeping the contents. Null when the memory cannot
    // be allocated; the old buffer is then kept.
    uint8_t* EnsureSize(uint32_t size);
    // Takes the other holder's buffer when it is larger than this one's (or
    // this one holds none), releasing this one's first. Always true.
    bool TakeIfLarger(CSharedBufferHolder* other);
    // Hands this buffer to the other holder when it is larger than the
    // other's (or the other holds none), releasing the other's first; this
    // holder keeps its buffer otherwise. A null other just resets this
    // holder. Always true.
    bool GiveBack(CSharedBufferHolder* other);

private:
    SharedBuffer* m_buffer = nullptr;
};
