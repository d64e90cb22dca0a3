#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "image/data/ImageDataIStream.h"

// Image bytes that begin some bytes into a COM stream of a structured
// storage (the thumbnail cache keeps a 12-byte record before each image).
// Positions and the size are relative to that base, so a reader sees only
// the image bytes. The object holds a reference on the storage that contains
// the stream, which must stay open while the stream is read.
class CImageDataStorageStream : public CImageDataIStream
{
public:
    // AddRefs owner (may be null) and moves to the base.
    CImageDataStorageStream(IUnknown* owner, IStream* stream, bool ownsStream, uint64_t base);

    // The bytes behind the base; 0 when the stream is no longer than it.
    uint32_t GetSize() override;
    // The distance from the base; 0 while the stream is before it.
    uint32_t GetPosition() override;
    // Origin 0 counts from the base; a seek that lands before the base is
    // moved to it and reports 0.
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    // Closes the stream part, then releases the storage.
    bool Close() override;

protected:
    ~CImageDataStorageStream() override;

private:
    CComPtr<IUnknown> m_owner;
    uint64_t m_base;
};
