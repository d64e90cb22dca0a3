#pragma once

#include "base/streams/Stream.h"

// A stream over a chain of blocks that grows without moving written data:
// writes past the last block append a block of at least the block size.
// Flatten gathers the data into one block when a contiguous view is needed.
// Bytes between the size and a write or SetEndOfStream past it read as zeros.
class CLinkedMemoryStream : public CStream
{
public:
    // With initialSize, one block of that size is allocated up front.
    // blockSize is the least size of every block added later.
    explicit CLinkedMemoryStream(uint32_t initialSize = 0, uint32_t blockSize = 4096);
    ~CLinkedMemoryStream() override;

    CLinkedMemoryStream(const CLinkedMemoryStream&) = delete;
    CLinkedMemoryStream& operator=(const CLinkedMemoryStream&) = delete;

    // The data as one contiguous block, still owned by the stream; null when
    // the stream is empty or the block cannot be allocated (the chain is then
    // kept). Valid until the stream is closed or flattened again.
    uint8_t* Flatten();

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    bool Close() override;

private:
    // One C run-time allocation: this header, then length data bytes.
    struct Block
    {
        Block* next;
        uint8_t* data;
        uint32_t length;
    };

    static Block* NewBlock(uint32_t length);
    // Links a new block after the given one, or starts the chain with it when
    // there is none (the chain is empty exactly when there is no current block).
    Block* InsertBlock(Block* after, uint32_t length);
    void Enter(Block* block);
    void Rewind();
    // Moves the cursor forward; may append one block. False, with nothing
    // changed, when that block cannot be allocated.
    bool Advance(uint32_t distance);
    // Zeros the bytes from the size up to the position before they become
    // part of the stream.
    void ZeroGap();
    void FreeBlocks();

    uint32_t m_blockSize;
    Block* m_first = nullptr;
    Block* m_current = nullptr;
    uint8_t* m_cursor = nullptr;
    uint8_t* m_end = nullptr;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};
