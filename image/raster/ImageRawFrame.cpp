#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

} // namespace

void CImage::FillFrameHeader(VqdFrameHeader& header) const
{
    header.frameCount = m_frameCount;
    header.frameIndex = m_frameIndex;
    header.width = m_header.biWidth;
    header.height = m_header.biHeight;
    header.xDpi = m_xDpi;
    header.yDpi = m_yDpi;
    header.transparentIndex = m_transparentIndex;
    header.reservedByte = m_reservedByte;
    header.zero = 0;
    header.opacity = m_opacity;
}

void CImage::ApplyFrameHeader(const VqdFrameHeader& header)
{
    m_frameCount = header.frameCount;
    m_frameIndex = header.frameIndex;
    m_declaredWidth = header.width;
    m_declaredHeight = header.height;
    m_xDpi = header.xDpi;
    m_yDpi = header.yDpi;
    m_transparentIndex = header.transparentIndex;
    m_reservedByte = header.reservedByte;
    m_opacity = static_cast<uint8_t>(header.opacity);
    InvalidateCache();
}

bool CImage::ReadRawFrame(Stream* stream)
{
    VqdFrameHeader header;
    if (!ReadFrameHeader(stream, &header))
        return false;
    ApplyFrameHeader(header);
    return ReadRawPayload(stream, header);
}

bool CImage::ReadRawPayload(Stream* stream, const VqdFrameHeader& header)
{
    if (!stream)
        return false;
    BYTE info[kInfoHeaderSize];
    if (stream->Read(info, kInfoHeaderSize) != kInfoHeaderSize)
        return false;

    // The geometry comes from the file: the block it implies must be the one
    // the header announces and must be in the stream before it is allocated.
    const int32_t width = static_cast<int32_t>(Le32(info + 4));
    const int32_t height = static_cast<int32_t>(Le32(info + 8));
    const uint32_t storedBits = Le16(info + 14);
    if (width <= 0 || height <= 0)
        return false;
    const uint32_t bits = NormaliseBitCount(storedBits);
    const uint64_t stride = StrideFor(static_cast<uint64_t>(width), bits);
    const uint64_t paletteBytes = bits <= 8 ? 4ull << bits : 0;
    const uint64_t dibSize = kInfoHeaderSize + paletteBytes + stride * static_cast<uint64_t>(height);
    if (dibSize != header.payloadSize || dibSize - kInfoHeaderSize > GetRemainingBytes(stream))
        return false;

    if (!Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), storedBits, true))
        return false;
    if (GetDibSize() != header.payloadSize)
        return false;
    // Create fixes a transparent index the header set only when it builds a
    // new block; a kept block gets the same treatment here.
    if (!HasPalette())
        m_transparentIndex = -1;
    else if (m_transparentIndex >= static_cast<int>(m_header.biClrUsed))
        m_transparentIndex = static_cast<int>(m_header.biClrUsed / 2);
    const uint32_t rest = header.payloadSize - kInfoHeaderSize;
    if (stream->Read(m_dib + kInfoHeaderSize, rest) != rest)
        return false;

    if (header.alphaFlag != 0) {
        const uint64_t planeSize = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
        if (planeSize != header.alphaSize || planeSize > GetRemainingBytes(stream))
            return false;
        BYTE* plane = static_cast<BYTE*>(std::malloc(header.alphaSize));
        if (!plane)
            return false;
        const bool ok = stream->Read(plane, header.alphaSize) == header.alphaSize &&
                        MultiplyAlphaByPlane(plane, width, height);
        std::free(plane);
        if (!ok)
            return false;
    }

    if (header.extraSize != 0 && ReadFrameExtraBlock(stream, header.extraSize, this) != kResultOk)
        return false;
    return true;
}

bool CImage::WriteRawFrame(Stream* stream)
{
    if (!stream || !m_dib)
        return false;
    VqdFrameHeader header;
    FillFrameHeader(header);
    header.headerLength = kVqdFrameHeaderSize;
    header.payloadKind = kVqdPayloadRaw;
    header.reserved = 0;
    header.payloadSize = GetDibSize();
    header.alphaFlag = 0;
    header.alphaSize = 0;
    header.extraSize = GetExtraBlockSize();
    if (!WriteFrameHeader(stream, header))
        return false;

    // The resolution setters change only the header field; the block's copy
    // is brought up to date so the file carries the image's own header.
    std::memcpy(m_dib, &m_header, kInfoHeaderSize);
    const uint32_t dibSize = header.payloadSize;
    if (stream->Write(m_dib, dibSize) != dibSize)
        return false;
    if (header.extraSize != 0 && stream->Write(m_extra, header.extraSize) != header.extraSize)
        return false;
    return true;
}
