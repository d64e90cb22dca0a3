#include "base/core/Platform.h"

#include "image/codecs/ClipboardDib.h"

#include "base/core/Result.h"
#include "image/codecs/BitmapFileWriter.h"

#include <cstring>

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
// BITMAPV5HEADER, the largest header the system writes.
constexpr uint32_t kLargestHeaderSize = 124;
constexpr uint64_t kMaskBytes = 12;
constexpr uint64_t kFileHeaderSize = 14;

bool IsKnownDepth(WORD bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Unlocks the block on every way out.
class CGlobalLock
{
public:
    explicit CGlobalLock(HGLOBAL global) : m_global(global), m_data(GlobalLock(global)) {}
    ~CGlobalLock()
    {
        if (m_data != nullptr)
            GlobalUnlock(m_global);
    }
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

    const void* Data() const { return m_data; }

private:
    HGLOBAL m_global;
    void* m_data;
};

} // namespace

int64_t MeasureClipboardDib(const void* dib, size_t size)
{
    if (dib == nullptr || size < kInfoHeaderSize)
        return kResultUnreadable;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, kInfoHeaderSize);
    // A core header keeps 16-bit fields where these are; a header larger than
    // any the system knows is no DIB this program can write.
    if (header.biSize < kInfoHeaderSize || header.biSize > kLargestHeaderSize || header.biSize > size)
        return kResultUnreadable;
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1 ||
        !IsKnownDepth(header.biBitCount))
        return kResultUnreadable;

    const bool rle = header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
    if (header.biCompression == BI_RLE8 && header.biBitCount != 8)
        return kResultUnreadable;
    if (header.biCompression == BI_RLE4 && header.biBitCount != 4)
        return kResultUnreadable;
    if (header.biCompression == BI_BITFIELDS && header.biBitCount != 16 && header.biBitCount != 32)
        return kResultUnreadable;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS && !rle)
        return kResultUnreadable;
    // Compressed rows run from the bottom up only.
    if (rle && header.biHeight < 0)
        return kResultUnreadable;

    // A palette longer than the depth can index, or than any bitmap carries,
    // is a lie about where the rows begin.
    const uint64_t maxColors = header.biBitCount <= 8 ? (1ull << header.biBitCount) : 256;
    if (header.biClrUsed > maxColors)
        return kResultUnreadable;
    uint64_t colors = header.biClrUsed;
    if (colors == 0 && header.biBitCount <= 8)
        colors = 1ull << header.biBitCount;
    const uint64_t tableBytes = 4 * colors + (header.biCompression == BI_BITFIELDS ? kMaskBytes : 0);
    const uint64_t rowsStart = header.biSize + tableBytes;
    if (rowsStart > size)
        return kResultUnreadable;
    const uint64_t room = size - rowsStart;

    uint64_t imageSize = 0;
    if (rle) {
        // Compressed rows have no size of their own but the one stated.
        if (header.biSizeImage == 0)
            return kResultUnreadable;
        imageSize = header.biSizeImage;
    } else {
        const uint64_t stride = ((static_cast<uint64_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
        const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
        // Checked by division, so a huge claim cannot wrap into a small
        // product that passes.
        if (stride > room || rows > room / stride)
            return kResultUnreadable;
        imageSize = stride * rows;
        // A stated size below what the rows take makes the writer copy too
        // little; one above it is copied as it stands and must be there too.
        if (header.biSizeImage != 0 && header.biSizeImage < imageSize)
            return kResultUnreadable;
        if (header.biSizeImage > imageSize)
            imageSize = header.biSizeImage;
    }
    if (imageSize > room)
        return kResultUnreadable;
    const uint64_t dibSize = rowsStart + imageSize;
    if (kFileHeaderSize + dibSize > UINT32_MAX)
        return kResultTooLarge;
    return static_cast<int64_t>(dibSize);
}

int WriteClipboardDib(Stream* out, HGLOBAL dib)
{
    if (out == nullptr || dib == nullptr)
        return kResultFail;
    const SIZE_T size = GlobalSize(dib);
    CGlobalLock lock(dib);
    if (lock.Data() == nullptr)
        return kResultUnavailable;
    const int64_t dibSize = MeasureClipboardDib(lock.Data(), size);
    if (dibSize < 0)
        return static_cast<int>(dibSize);
    CBitmapFileWriter writer;
    if (!writer.Attach(out) || !writer.WritePackedDib(lock.Data(), static_cast<size_t>(dibSize)))
        return kResultFail;
    return kResultOk;
}
