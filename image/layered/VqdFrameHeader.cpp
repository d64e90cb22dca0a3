#include "base/core/Platform.h"

#include "image/layered/VqdFrameHeader.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "image/raster/Image.h"
#include "base/core/Result.h"

#include <memory>
#include <new>

void PackFrameHeader(const VqdFrameHeader& header, uint8_t* bytes)
{
    PutLe32(bytes + 0, header.headerLength);
    PutLe32(bytes + 4, static_cast<uint32_t>(header.frameCount));
    PutLe32(bytes + 8, static_cast<uint32_t>(header.frameIndex));
    PutLe32(bytes + 12, static_cast<uint32_t>(header.width));
    PutLe32(bytes + 16, static_cast<uint32_t>(header.height));
    PutLe32(bytes + 20, static_cast<uint32_t>(header.xDpi));
    PutLe32(bytes + 24, static_cast<uint32_t>(header.yDpi));
    PutLe32(bytes + 28, static_cast<uint32_t>(header.transparentIndex));
    bytes[32] = header.reservedByte;
    bytes[33] = header.zero;
    bytes[34] = static_cast<uint8_t>(header.opacity);
    bytes[35] = static_cast<uint8_t>(header.opacity >> 8);
    PutLe32(bytes + 36, header.payloadKind);
    PutLe32(bytes + 40, header.reserved);
    PutLe32(bytes + 44, header.payloadSize);
    PutLe32(bytes + 48, header.alphaFlag);
    PutLe32(bytes + 52, header.alphaSize);
    PutLe32(bytes + 56, header.extraSize);
}

void UnpackFrameHeader(const uint8_t* bytes, VqdFrameHeader* header)
{
    header->headerLength = Le32(bytes + 0);
    header->frameCount = static_cast<int32_t>(Le32(bytes + 4));
    header->frameIndex = static_cast<int32_t>(Le32(bytes + 8));
    header->width = static_cast<int32_t>(Le32(bytes + 12));
    header->height = static_cast<int32_t>(Le32(bytes + 16));
    header->xDpi = static_cast<int32_t>(Le32(bytes + 20));
    header->yDpi = static_cast<int32_t>(Le32(bytes + 24));
    header->transparentIndex = static_cast<int32_t>(Le32(bytes + 28));
    header->reservedByte = bytes[32];
    header->zero = bytes[33];
    header->opacity = static_cast<uint16_t>(bytes[34] | (bytes[35] << 8));
    header->payloadKind = Le32(bytes + 36);
    header->reserved = Le32(bytes + 40);
    header->payloadSize = Le32(bytes + 44);
    header->alphaFlag = Le32(bytes + 48);
    header->alphaSize = Le32(bytes + 52);
    header->extraSize = Le32(bytes + 56);
}

bool ReadFrameHeader(Stream* stream, VqdFrameHeader* header)
{
    if (!stream || !header)
        return false;
    uint8_t bytes[kVqdFrameHeaderSize];
    if (stream->Read(bytes, kVqdFrameHeaderSize) != kVqdFrameHeaderSize)
        return false;
    UnpackFrameHeader(bytes, header);
    // A shorter stated length would seek back into the header and read its
    // bytes again as payload.
    if (header->headerLength < kVqdFrameHeaderSize)
        return false;
    if (header->headerLength == kVqdFrameHeaderSize)
        return true;
    // A file seeks past its end where a memory stream refuses to, so a
    // length beyond the data is refused here, the same on every stream.
    const uint64_t skip = static_cast<uint64_t>(header->headerLength) - kVqdFrameHeaderSize;
    if (skip > GetRemainingBytes(stream))
        return false;
    return stream->Seek(static_cast<int64_t>(skip), 1, nullptr);
}

bool WriteFrameHeader(Stream* stream, const VqdFrameHeader& header)
{
    if (!stream)
        return false;
    uint8_t bytes[kVqdFrameHeaderSize];
    PackFrameHeader(header, bytes);
    return stream->Write(bytes, kVqdFrameHeaderSize) == kVqdFrameHeaderSize;
}

uint64_t GetRemainingBytes(Stream* stream)
{
    if (!stream)
        return 0;
    const uint32_t size = stream->GetSize();
    const uint32_t position = stream->GetPosition();
    return size > position ? size - position : 0;
}

int ReadFrameExtraBlock(Stream* stream, uint32_t size, CImage* image)
{
    if (!stream || !image)
        return kResultMissingArgument;
    if (size > GetRemainingBytes(stream))
        return kResultUnreadable;
    const std::unique_ptr<BYTE[]> owned(new (std::nothrow) BYTE[size]);
    BYTE* block = owned.get();
    if (!block)
        return kResultOutOfMemory;
    if (stream->Read(block, size) != size)
        return kResultUnreadable;
    // Every later copy of the block trusts its own length, so a block that
    // claims more than was stored (or less than its two length bytes) is not
    // kept.
    const uint32_t length = size >= 2 ? (static_cast<uint32_t>(block[0]) << 8) | block[1] : 0;
    bool kept = true;
    if (length >= 2 && length <= size) {
        kept = image->SetExtraBlock(block);
    } else {
        image->SetExtraBlock(nullptr);
    }
    return kept ? kResultOk : kResultOutOfMemory;
}
