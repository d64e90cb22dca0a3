#pragma once

#include "base/core/Platform.h"

#include "image/data/ImageData.h"

#include <objidl.h>

// Image bytes in a COM stream (clipboard and drag-and-drop data, streams of
// a structured storage). The stream pointer is taken without AddRef; with
// ownsStream, Close (and so destruction) releases it, otherwise the caller
// keeps it alive for the object's lifetime and releases it itself.
//
// Sizes and positions of streams of 4 GiB and more saturate at 0xFFFFFFFF.
class CImageDataIStream : public IImageData
{
public:
    // stream may be null: the object then answers every operation with its
    // failure result.
    CImageDataIStream(IStream* stream, bool ownsStream);

    CImageDataIStream(const CImageDataIStream&) = delete;
    CImageDataIStream& operator=(const CImageDataIStream&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    IStream* GetStream() const { return m_stream; }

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
    ~CImageDataIStream() override;

    // The COM stream's own size and position, whatever a derived class
    // reports; false without a stream or when the stream refuses.
    bool GetStreamSize(uint64_t* size);
    bool GetStreamPosition(uint64_t* position);
    // The absolute target of a seek from origin 0, 1 or 2; false for other
    // origins and for targets that 64 bits cannot hold. The target may be
    // negative (before the start).
    bool ResolveSeek(int64_t offset, int origin, int64_t* target);
    // Moves the COM stream to target; false for a negative target.
    bool SeekStreamTo(uint64_t target, uint64_t* position);
    // ResolveSeek, then SeekStreamTo: a seek before the start fails.
    bool SeekStream(int64_t offset, int origin, uint64_t* position);

    static uint32_t Saturate32(uint64_t value) { return value > UINT32_MAX ? UINT32_MAX : uint32_t(value); }

private:
    IStream* m_stream;
    int32_t m_ownsStream;
};
