#include "base/core/Platform.h"

#include "image/metadata/ImageExif.h"

#include "base/streams/MemoryStream.h"
#include "image/metadata/ExifInfo.h"
#include "image/raster/Image.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The length field counts itself, so a block holds at most this much payload.
constexpr uint32_t kMaxPayload = 0xFFFF - 2;

} // namespace

bool ReadImageExif(const CImage& image, ExifInfo* info)
{
    if (info == nullptr)
        return false;
    *info = ExifInfo{};
    const uint8_t* block = image.GetExtraBlock();
    const uint32_t size = image.GetExtraBlockSize();
    if (block == nullptr || size <= 2)
        return false;
    const uint32_t payloadSize = size - 2;
    std::unique_ptr<uint8_t[]> payload(new (std::nothrow) uint8_t[payloadSize]);
    if (!payload)
        return false;
    std::memcpy(payload.get(), block + 2, payloadSize);
    const bool parsed = ParseExif(info, payload.get(), payloadSize);
    info->thumbnail = nullptr;
    info->thumbnailSize = 0;
    return parsed;
}

bool WriteImageExif(CImage& image, const ExifInfo& info)
{
    CMemoryStream payload(nullptr, 0);
    if (payload.GetBuffer() == nullptr)
        return false;
    // WriteExif answers 0 both for a record with nothing to write (which
    // still leaves a block without entries) and when memory runs out.
    if (WriteExif(&info, &payload) < 0 || payload.GetSize() == 0 || payload.GetSize() > kMaxPayload)
        return false;
    const uint32_t length = payload.GetSize() + 2;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[length]);
    if (!block)
        return false;
    block[0] = static_cast<uint8_t>(length >> 8);
    block[1] = static_cast<uint8_t>(length);
    std::memcpy(block.get() + 2, payload.GetBuffer(), payload.GetSize());
    return image.SetExtraBlock(block.get());
}
