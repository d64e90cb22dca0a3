#include "base/core/Platform.h"

#include "plugins/Paint/commands/SnapshotStream.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "base/streams/SubStream.h"
#include "image/data/ImageDataHelper.h"
#include "image/raster/Image.h"

#include <cstdint>

namespace paint {

bool WriteSnapshot(Stream* stream, CImage& image)
{
    if (stream == nullptr || !image.IsValid())
        return false;
    CImageDataHelper helper(stream);
    return helper.EncodeImage(&image);
}

bool ReadSnapshot(Stream* stream, CImage& image)
{
    if (stream == nullptr)
        return false;
    CImage decoded;
    CImageDataHelper helper(stream);
    if (helper.DecodeImage(&decoded, 0) != 0 || !decoded.IsValid())
        return false;
    return image.TakeOver(decoded, true);
}

static bool WriteLength(Stream* stream, uint32_t length)
{
    uint8_t bytes[4];
    PutLe32(bytes, length);
    return WriteAll(stream, bytes, sizeof(bytes));
}

bool WriteSizedSnapshot(Stream* stream, CImage* image)
{
    if (stream == nullptr)
        return false;
    if (image == nullptr || !image->IsValid())
        return WriteLength(stream, 0);
    // The container's length is known only once it is written: reserve the
    // field, write, then fill it in.
    const uint32_t start = stream->GetPosition();
    if (!WriteLength(stream, 0) || !WriteSnapshot(stream, *image))
        return false;
    const uint32_t end = stream->GetPosition();
    if (end < start + 4)
        return false;
    return stream->Seek(start, 0, nullptr) && WriteLength(stream, end - start - 4) &&
           stream->Seek(end, 0, nullptr);
}

bool ReadSizedSnapshot(Stream* stream, CImage& image, bool& empty)
{
    if (stream == nullptr)
        return false;
    uint8_t bytes[4];
    if (!ReadExact(stream, bytes, sizeof(bytes)))
        return false;
    const uint32_t length = Le32(bytes);
    const uint32_t start = stream->GetPosition();
    const uint32_t size = stream->GetSize();
    if (start > size || length > size - start)
        return false;
    if (length == 0) {
        empty = true;
        return true;
    }
    // The reader finds a container by its trailer at the stream's end, so it
    // sees a window that ends where this record does.
    CSubStream window;
    if (!window.Init(stream, length))
        return false;
    CImage decoded;
    const bool read = ReadSnapshot(&window, decoded);
    if (!stream->Seek(int64_t(start) + length, 0, nullptr) || !read)
        return false;
    empty = false;
    return image.TakeOver(decoded, true);
}

} // namespace paint
