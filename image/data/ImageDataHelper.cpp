#include "base/core/Platform.h"

#include "image/data/ImageDataHelper.h"

#include "base/streams/Stream.h"
#include "image/layered/FrameContainerReader.h"
#include "image/layered/FrameContainerWriter.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/raster/DecodeFlags.h"

#include <memory>
#include <new>

CImageDataHelper::CImageDataHelper(Stream* stream) : m_stream(stream) {}

CImageDataHelper::~CImageDataHelper() = default;

int CImageDataHelper::DecodeFrame(CImage* image, uint32_t flags)
{
    if (!m_stream || !image)
        return kResultMissingArgument;
    return image->Decode(m_stream, flags);
}

bool CImageDataHelper::EncodeFrame(CImage* image)
{
    if (!m_stream || !image)
        return false;
    return image->WriteRawFrame(m_stream);
}

int CImageDataHelper::Cancel()
{
    m_cancelled.store(1, std::memory_order_relaxed);
    return 1;
}

int CImageDataHelper::DecodeFrames(CImageArray* frames, uint32_t flags)
{
    if (!m_stream || !frames)
        return kResultMissingArgument;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream) || reader.GetFrameCount() < 1)
        return kResultUnreadable;
    return DecodeFramesFrom(&reader, flags, frames);
}

int CImageDataHelper::DecodeFramesFrom(CFrameContainerReader* reader, uint32_t flags, CImageArray* frames,
                                       int firstFrame)
{
    if (!m_stream || !reader || !frames || firstFrame < 0)
        return kResultMissingArgument;
    const int count = reader->GetFrameCount();
    const bool pixels = (flags & kDecodeHeaderOnly) == 0;
    uint64_t decoded = 0;
    for (int i = firstFrame; i < count; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        if (!reader->SeekFrame(i))
            return kResultUnreadable;
        if (pixels && i > 0) {
            // The claim is checked before the payload is touched; the frame
            // is read again from its start afterwards.
            uint8_t bytes[kVqdFrameHeaderSize];
            if (m_stream->Read(bytes, kVqdFrameHeaderSize) != kVqdFrameHeaderSize || !reader->SeekFrame(i))
                return kResultUnreadable;
            VqdFrameHeader header;
            UnpackFrameHeader(bytes, &header);
            const uint64_t width = header.width > 0 ? static_cast<uint64_t>(header.width) : 0;
            const uint64_t height = header.height > 0 ? static_cast<uint64_t>(header.height) : 0;
            if (decoded > m_decodedSizeLimit || width * height > (m_decodedSizeLimit - decoded) / 4)
                return kResultTooLarge;
        }
        std::unique_ptr<CImage> image(new (std::nothrow) CImage());
        if (!image)
            return kResultOutOfMemory;
        const int code = DecodeFrame(image.get(), flags);
        if (code != kResultOk)
            return code;
        // A header may claim less than its payload holds.
        decoded += image->GetDibSize();
        if (pixels && i > 0 && decoded > m_decodedSizeLimit)
            return kResultTooLarge;
        if (!frames->Add(image.get()))
            return kResultOutOfMemory;
        image.release(); // the array owns it now
    }
    return kResultOk;
}

int CImageDataHelper::DecodeImage(CImage* image, uint32_t flags)
{
    if (!m_stream || !image)
        return kResultMissingArgument;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream) || reader.GetFrameCount() < 1 || !reader.SeekFrame(0))
        return kResultUnreadable;
    return DecodeFrame(image, flags);
}

int CImageDataHelper::DecodeRawFrame(CImage* image, int index)
{
    if (!m_stream || !image)
        return kResultMissingArgument;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream) || !reader.SeekFrame(index) || !image->ReadRawFrame(m_stream))
        return kResultUnreadable;
    return kResultOk;
}

bool CImageDataHelper::EnumerateFrames(ImageFrameCallback callback, void* argument, intptr_t value)
{
    if (!m_stream || !callback)
        return false;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream))
        return false;
    const int count = reader.GetFrameCount();
    if (count < 1)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!reader.SeekFrame(i))
            return false;
        CImage image;
        if (!image.ReadRawFrame(m_stream))
            return false;
        if (callback(&image, argument, value) < 0)
            return false;
    }
    return true;
}

bool CImageDataHelper::ReadFirstFrameHeader(VqdFrameHeader* header)
{
    if (!m_stream || !header)
        return false;
    CFrameContainerReader reader;
    if (!reader.Open(m_stream) || reader.GetFrameCount() < 1 || !reader.SeekFrame(0))
        return false;
    uint8_t bytes[kVqdFrameHeaderSize];
    if (m_stream->Read(bytes, kVqdFrameHeaderSize) != kVqdFrameHeaderSize)
        return false;
    UnpackFrameHeader(bytes, header);
    return true;
}

bool CImageDataHelper::EncodeImage(CImage* image)
{
    if (!m_stream || !image)
        return false;
    CFrameContainerWriter writer;
    if (!writer.Open(m_stream, false) || !writer.BeginFrame() || !image->WriteRawFrame(m_stream) ||
        !writer.EndFrame())
        return false;
    writer.SetCurrentIndex(0);
    return writer.Close();
}

int CImageDataHelper::EncodeFrames(CImageArray* frames, int currentIndex, int reserved1, int reserved2)
{
    if (!m_stream || !frames)
        return kResultFail;
    CFrameContainerWriter writer;
    if (!writer.Open(m_stream, false))
        return kResultFail;
    for (CImage* image : *frames) {
        if (IsCancelled())
            return kResultCancelled;
        if (!image || !writer.BeginFrame() || !EncodeFrame(image) || !writer.EndFrame())
            return kResultFail;
    }
    writer.SetCurrentIndex(currentIndex);
    writer.SetReserved1(reserved1);
    writer.SetReserved2(reserved2);
    return writer.Close() ? kResultOk : kResultFail;
}

bool CImageDataHelper::EncodeLayers(CImageArray* frames, int currentIndex, int reserved1, int reserved2)
{
    return EncodeFrames(frames, currentIndex, reserved1, reserved2) == kResultOk;
}
