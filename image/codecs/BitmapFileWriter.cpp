#include "base/core/Platform.h"

#include "image/codecs/BitmapFileWriter.h"

#include "base/core/ByteOrder.h"
#include "base/streams/Stream.h"
#include "image/raster/Image.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaskBytes = 12;
constexpr LONG kPixelsPerMetre = 3780; // 96 dpi

// Where the parts of a packed DIB lie, worked out from its header. Every size
// is 64-bit so that hostile fields cannot wrap into something that passes.
struct DibLayout
{
    uint32_t headerSize = 0;
    uint64_t tableBytes = 0; // colour table and masks
    uint64_t imageSize = 0;
    uint64_t dibSize = 0;
};

uint64_t ImageSizeOf(int64_t width, int64_t height, uint32_t bits)
{
    const uint64_t stride = CImage::StrideFor(static_cast<uint64_t>(width), bits);
    return stride * static_cast<uint64_t>(height < 0 ? -height : height);
}

bool Measure(const void* dib, DibLayout& layout)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, kInfoHeaderSize);
    // A core header (12 bytes) keeps its fields elsewhere; read as an info
    // header it would give sizes that mean nothing.
    if (header.biSize < kInfoHeaderSize)
        return false;

    uint64_t imageSize = header.biSizeImage;
    if (imageSize == 0) {
        // A top-down DIB's height is negative; its rows take the same room.
        if (header.biWidth < 0)
            return false;
        imageSize = ImageSizeOf(header.biWidth, header.biHeight, header.biBitCount);
    }
    uint64_t colors = header.biClrUsed;
    if (colors == 0 && header.biBitCount <= 8)
        colors = 1ull << header.biBitCount;
    const bool masks =
        header.biCompression == BI_BITFIELDS && (header.biBitCount == 16 || header.biBitCount == 32);

    layout.headerSize = header.biSize;
    layout.tableBytes = 4 * colors + (masks ? kMaskBytes : 0);
    layout.imageSize = imageSize;
    layout.dibSize = layout.headerSize + layout.tableBytes + imageSize;
    // The file size field, and every count a stream takes, is 32-bit.
    return kFileHeaderSize + layout.dibSize <= UINT32_MAX;
}

bool WriteFileHeader(Stream* stream, const DibLayout& layout)
{
    BYTE header[kFileHeaderSize] = {'B', 'M'};
    PutLe32(header + 2, static_cast<uint32_t>(kFileHeaderSize + layout.dibSize));
    PutLe32(header + 10, static_cast<uint32_t>(kFileHeaderSize + layout.headerSize + layout.tableBytes));
    return WriteAll(stream, header, kFileHeaderSize);
}

} // namespace

bool CBitmapFileWriter::Attach(Stream* stream)
{
    if (!stream)
        return false;
    m_stream = stream;
    return true;
}

bool CBitmapFileWriter::Detach()
{
    m_stream = nullptr;
    return true;
}

bool CBitmapFileWriter::WriteBitmap(HDC dc, HBITMAP bitmap)
{
    if (!dc || !bitmap)
        return false;
    BITMAP info;
    if (GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;

    BITMAPINFOHEADER header = {};
    header.biSize = kInfoHeaderSize;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = info.bmBitsPixel;
    header.biCompression = BI_RGB;
    header.biXPelsPerMeter = kPixelsPerMetre;
    header.biYPelsPerMeter = kPixelsPerMetre;
    header.biClrUsed = info.bmBitsPixel <= 8 ? 1u << info.bmBitsPixel : 0;

    const uint64_t imageSize = ImageSizeOf(info.bmWidth, info.bmHeight, info.bmBitsPixel);
    const uint64_t tableBytes = 4ull * header.biClrUsed;
    const uint64_t size = kInfoHeaderSize + tableBytes + imageSize;
    if (kFileHeaderSize + size > UINT32_MAX)
        return false;
    header.biSizeImage = static_cast<DWORD>(imageSize);

    BYTE* block = static_cast<BYTE*>(std::malloc(static_cast<size_t>(size)));
    if (!block)
        return false;
    std::memcpy(block, &header, kInfoHeaderSize);
    const int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), block + kInfoHeaderSize + tableBytes,
                  reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS);
    const bool written = rows != 0 && WritePackedDib(block, static_cast<size_t>(size));
    std::free(block);
    return written;
}

bool CBitmapFileWriter::WriteGlobal(HGLOBAL global)
{
    if (!global)
        return false;
    const SIZE_T size = GlobalSize(global);
    if (size == 0)
        return false;
    const void* dib = GlobalLock(global);
    if (!dib)
        return false;
    const bool written = WritePackedDib(dib, size);
    GlobalUnlock(global);
    return written;
}

bool CBitmapFileWriter::WritePackedDib(const void* dib, size_t size)
{
    if (!m_stream || !dib || size < kInfoHeaderSize)
        return false;
    DibLayout layout;
    if (!Measure(dib, layout) || size < layout.dibSize)
        return false;
    return WriteFileHeader(m_stream, layout) &&
           WriteAll(m_stream, dib, static_cast<uint32_t>(layout.dibSize)) && m_stream->Flush();
}

bool CBitmapFileWriter::WriteDib(const void* header, const void* pixels, int pixelBytes)
{
    if (!m_stream || !header || !pixels || pixelBytes <= 0)
        return false;
    DibLayout layout;
    if (!Measure(header, layout) || static_cast<uint64_t>(pixelBytes) < layout.imageSize)
        return false;
    return WriteFileHeader(m_stream, layout) &&
           WriteAll(m_stream, header, static_cast<uint32_t>(layout.headerSize + layout.tableBytes)) &&
           WriteAll(m_stream, pixels, static_cast<uint32_t>(layout.imageSize)) && m_stream->Flush();
}
