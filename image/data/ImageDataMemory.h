#pragma once

#include "base/streams/LinkedMemoryStream.h"
#include "image/data/StreamImageData.h"

// Image bytes in memory, in a chain of 4 KiB blocks, so writing an encoded
// image of unknown size never moves what is already written.
class CImageDataMemory : public CStreamImageData<CLinkedMemoryStream>
{
public:
    CImageDataMemory();

    CImageDataMemory(const CImageDataMemory&) = delete;
    CImageDataMemory& operator=(const CImageDataMemory&) = delete;

    // The bytes as one contiguous block, still owned by the object; null when
    // empty or when the block cannot be allocated. Valid until the next
    // write, GetBuffer or Close.
    uint8_t* GetBuffer();

protected:
    ~CImageDataMemory() override;
};
