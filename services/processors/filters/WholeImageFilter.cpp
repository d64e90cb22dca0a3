#include "base/core/Platform.h"

#include "services/processors/filters/WholeImageFilter.h"

#include "image/raster/Image.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

std::unique_ptr<uint32_t[]> AllocatePixels(size_t count)
{
    return std::unique_ptr<uint32_t[]>(new (std::nothrow) uint32_t[count]);
}

// Row 0 of the buffer is the picture's top, the image's last stored row.
void CopyImageToBuffer(const CImage& image, uint32_t* buffer)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer + static_cast<size_t>(y) * width, image.GetRow(height - 1 - y),
                    static_cast<size_t>(width) * 4);
}

void CopyBufferToImage(const uint32_t* buffer, CImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    for (int y = 0; y < height; ++y)
        std::memcpy(image.GetRow(height - 1 - y), buffer + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width) * 4);
}

} // namespace

bool CWholeImageFilter::Process(CImage& source, CImage* target)
{
    if (!HasPixels(&source) || source.GetBitCount() != 32)
        return false;
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);

    std::unique_ptr<uint32_t[]> input = AllocatePixels(count);
    if (!input)
        return false;
    CopyImageToBuffer(source, input.get());
    std::unique_ptr<uint32_t[]> output = AllocatePixels(count);
    if (!output)
        return false;
    if (!FilterPixels(width, height, input.get(), output.get()))
        return false;
    input.reset();

    if (!target || target == &source) {
        CopyBufferToImage(output.get(), source);
        return true;
    }
    CImage result;
    result.CopyInfo(source);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32))
        return false;
    CopyBufferToImage(output.get(), result);
    return PlaceResult(result, source, target);
}

bool CWholeImageFilter::FilterPixels(int width, int height, const uint32_t* in, uint32_t* out)
{
    if (width <= 0 || height <= 0 || !in || !out)
        return false;
    std::memcpy(out, in, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}
