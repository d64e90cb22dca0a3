#pragma once

#include "base/streams/LinkedMemoryStream.h"
#include "image/data/ImageData.h"

// Image bytes in memory, in a chain of 4 KiB blocks, so writing an encoded
// image of unknown size never moves what is already written.
class CImageDataMemory : public IImageData
{
public:
    CImageDataMemory();

    CImageDataMemory(const CImageDataMemory&) = delete;
    CImageDataMemory& operator=(const CImageDataMemory&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    // The bytes as one contiguous block, still owned by the object; null when
    // empty or when the block cannot be allocated. Valid until the next
    // write, GetBuffer or Close.
    uint8_t* GetBuffer();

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

protected:
    ~CImageDataMemory() override;

private:
    CLinkedMemoryStream m_stream;
};
