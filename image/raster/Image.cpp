#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ImageLimits.h"
#include "image/raster/PixelBlocks.h"

#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"

#include <algorithm>
#include <utility>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr LONG kDefaultPixelsPerMetre = 3780;
constexpr int kDefaultDpi = 96;
constexpr uint8_t kDefaultReservedByte = 90;
constexpr uint8_t kDefaultOpacity = 255;
// width × height × bits / 256 above this is refused outright.
constexpr uint64_t kSizeLimit = 400000000;

static_assert(kHeaderSize == 40, "the DIB header is the 40-byte BITMAPINFOHEADER");
static_assert(sizeof(RGBQUAD) == 4, "palette entries are 4 bytes");

uint32_t PaletteCountFor(uint32_t bits)
{
    return bits <= 8 ? 1u << bits : 0;
}

// floor(dpi × 10000 / 254 + 0.5) without floating point. Resolutions come
// from file headers, so a huge one saturates instead of overflowing the LONG.
LONG PixelsPerMetre(int dpi)
{
    const int64_t ppm = (static_cast<int64_t>(dpi) * 10000 + 127) / 254;
    return ppm > LONG_MAX ? LONG_MAX : static_cast<LONG>(ppm);
}

} // namespace

CImage::CImage()
{
    Init();
}

CImage::CImage(uint32_t width, uint32_t height, uint32_t bits)
{
    Init();
    Create(width, height, bits, true);
}

CImage::CImage(const CImage& other, bool copyPixels, bool copyExtra)
{
    Init();
    Copy(other, copyPixels, copyExtra);
}

CImage::~CImage()
{
    Destroy();
}

uint32_t CImage::NormaliseBitCount(uint32_t bits)
{
    if (bits <= 1)
        return 1;
    if (bits <= 4)
        return 4;
    if (bits <= 8)
        return 8;
    if (bits <= 24)
        return 24;
    return 32;
}

int CImage::Decode(Stream* stream, uint32_t flags)
{
    // A plain image reads the raw frame of the layered format.
    if (!stream)
        return kResultMissingArgument;
    VqdFrameHeader header;
    if (!ReadFrameHeader(stream, &header))
        return kResultUnreadable;
    ApplyFrameHeader(header);
    if (flags & kDecodeHeaderOnly)
        return kResultOk;
    return ReadRawPayload(stream, header) ? kResultOk : kResultOutOfMemory;
}

void CImage::Init()
{
    std::memset(&m_header, 0, sizeof(m_header));
    m_header.biXPelsPerMeter = kDefaultPixelsPerMetre;
    m_header.biYPelsPerMeter = kDefaultPixelsPerMetre;
    m_declaredWidth = 0;
    m_declaredHeight = 0;
    m_frameIndex = 0;
    m_frameCount = 0;
    m_xDpi = kDefaultDpi;
    m_yDpi = kDefaultDpi;
    m_transparentIndex = -1;
    m_reservedByte = kDefaultReservedByte;
    m_opacity = kDefaultOpacity;
    m_stride = 0;
    m_interlaced = 0;
    m_cacheValid = 0;
    m_cacheIndex = 0;
    m_cacheColor = 0;
    m_cacheExcluded = -1;
    m_cancelled.store(false, std::memory_order_relaxed);
    m_dib = nullptr;
    m_capacity = 0;
    m_bits = nullptr;
    m_extra = nullptr;
}

bool IsCreatableImageSize(uint64_t width, uint64_t height, uint32_t bits)
{
    if (width == 0 || height == 0)
        return false;
    // The header's width and height are LONGs.
    if (width > static_cast<uint64_t>(LONG_MAX) || height > static_cast<uint64_t>(LONG_MAX))
        return false;
    bits = CImage::NormaliseBitCount(bits);

    // width × height fits in 64 bits once both are below 2^31; the
    // multiplication by the bit count is guarded so a wrapped product cannot
    // slip under the limit.
    const uint64_t pixels = width * height;
    if (pixels > UINT64_MAX / bits || pixels * bits / 256 > kSizeLimit)
        return false;

    // The limit alone still lets through blocks of many gigabytes, while the
    // header's sizes are 32-bit. Refuse what they cannot describe.
    const uint64_t stride = CImage::StrideFor(width, bits);
    if (stride > UINT32_MAX)
        return false;
    const uint64_t dibSize = kHeaderSize + 4ull * PaletteCountFor(bits) + stride * height;
    return dibSize <= UINT32_MAX;
}

bool CImage::Create(uint32_t width, uint32_t height, uint32_t bits, bool keep, bool zeroFill)
{
    // Refused before anything is freed.
    if (!IsCreatableImageSize(width, height, bits))
        return false;
    bits = NormaliseBitCount(bits);
    const uint64_t stride = StrideFor(width, bits);
    const uint64_t imageSize = stride * height;
    const uint32_t paletteCount = PaletteCountFor(bits);
    const uint64_t dibSize = kHeaderSize + 4ull * paletteCount + imageSize;

    if (keep && m_dib && static_cast<uint32_t>(m_header.biWidth) == width &&
        static_cast<uint32_t>(m_header.biHeight) == height && m_header.biBitCount == bits) {
        // Fields copied from another image may have brought its stride.
        m_stride = static_cast<uint32_t>(stride);
        if (zeroFill)
            std::memset(m_bits, 0, m_header.biSizeImage);
        else
            ZeroRowPadding();
        return true;
    }

    // A block that holds the new geometry is written over instead of being
    // freed: a fresh one costs a page fault on first touch of every page, and
    // the heap hands large freed blocks back to the system, so the next
    // decode of the same size would pay for all of them again.
    const bool reuse = keep && m_dib && dibSize <= m_capacity;
    BYTE* dib = m_dib;
    size_t capacity = m_capacity;
    if (reuse) {
        // What a new block would have dropped goes here too.
        std::free(m_extra);
        m_extra = nullptr;
        const LONG xPelsPerMeter = m_header.biXPelsPerMeter;
        const LONG yPelsPerMeter = m_header.biYPelsPerMeter;
        std::memset(&m_header, 0, sizeof(m_header));
        m_header.biXPelsPerMeter = xPelsPerMeter;
        m_header.biYPelsPerMeter = yPelsPerMeter;
    } else {
        Destroy();
    }

    if (paletteCount != 0) {
        if (m_transparentIndex >= static_cast<int>(paletteCount))
            m_transparentIndex = paletteCount / 2;
    } else {
        m_transparentIndex = -1;
    }

    if (!reuse) {
        // A zero-filled large block costs nothing extra when its pages are
        // fresh: they come from the system already cleared.
        dib = static_cast<BYTE*>(AllocatePixelBlock(static_cast<size_t>(dibSize), zeroFill));
        if (!dib)
            return false;
        capacity = static_cast<size_t>(dibSize);
    }

    m_header.biSize = kHeaderSize;
    m_header.biWidth = static_cast<LONG>(width);
    m_header.biHeight = static_cast<LONG>(height);
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<WORD>(bits);
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(imageSize);
    m_header.biClrUsed = paletteCount;
    m_header.biClrImportant = 0;

    std::memcpy(dib, &m_header, kHeaderSize);
    if (reuse || !zeroFill)
        std::memset(dib + kHeaderSize, 0, 4 * paletteCount);
    m_dib = dib;
    m_capacity = capacity;
    m_bits = dib + kHeaderSize + 4 * paletteCount;
    m_stride = static_cast<uint32_t>(stride);
    InvalidateCache();
    if (reuse && zeroFill)
        std::memset(m_bits, 0, m_header.biSizeImage);
    else if (!zeroFill)
        ZeroRowPadding();
    return true;
}

void CImage::ZeroRowPadding()
{
    // The bytes after the last pixel and the spare low bits of the byte that
    // holds it: what a decoder writing whole pixels never reaches.
    if (!m_dib)
        return;
    const uint32_t usedBits = static_cast<uint32_t>(m_header.biWidth) * m_header.biBitCount;
    const uint32_t whole = usedBits / 8;
    const uint32_t spare = usedBits % 8;
    const uint32_t from = whole + (spare != 0 ? 1 : 0);
    if (from >= m_stride && spare == 0)
        return;
    const BYTE keep = static_cast<BYTE>(0xFF00u >> spare);
    for (int row = 0; row < m_header.biHeight; ++row) {
        BYTE* p = GetRow(row);
        if (spare != 0)
            p[whole] &= keep;
        if (from < m_stride)
            std::memset(p + from, 0, m_stride - from);
    }
}

void CImage::ZeroRows(int first, int count)
{
    if (!m_dib || count <= 0 || first >= m_header.biHeight)
        return;
    if (first < 0) {
        count += first;
        first = 0;
    }
    count = std::min(count, static_cast<int>(m_header.biHeight) - first);
    if (count > 0)
        std::memset(GetRow(first), 0, static_cast<size_t>(count) * m_stride);
}

bool CImage::CreateZeroed(uint32_t width, uint32_t height, uint32_t bits)
{
    return Create(width, height, bits, false, true);
}

bool CImage::Destroy()
{
    FreePixelBlock(m_dib);
    std::free(m_extra);
    m_dib = nullptr;
    m_capacity = 0;
    m_bits = nullptr;
    m_extra = nullptr;
    // The geometry goes with the block, so an empty image reports no size.
    // The resolution and the transparent index stay for the next Create.
    const LONG xPelsPerMeter = m_header.biXPelsPerMeter;
    const LONG yPelsPerMeter = m_header.biYPelsPerMeter;
    std::memset(&m_header, 0, sizeof(m_header));
    m_header.biXPelsPerMeter = xPelsPerMeter;
    m_header.biYPelsPerMeter = yPelsPerMeter;
    m_stride = 0;
    InvalidateCache();
    return true;
}

void CImage::CopyFields(const CImage& other)
{
    m_declaredWidth = other.m_declaredWidth;
    m_declaredHeight = other.m_declaredHeight;
    m_frameIndex = other.m_frameIndex;
    m_frameCount = other.m_frameCount;
    m_xDpi = other.m_xDpi;
    m_yDpi = other.m_yDpi;
    m_transparentIndex = other.m_transparentIndex;
    m_reservedByte = other.m_reservedByte;
    m_opacity = other.m_opacity;
    m_stride = other.m_stride;
    m_interlaced = other.m_interlaced;
    m_cacheValid = other.m_cacheValid;
    m_cacheIndex = other.m_cacheIndex;
    m_cacheColor = other.m_cacheColor;
    m_cacheExcluded = other.m_cacheExcluded;
    m_cancelled.store(other.m_cancelled.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void CImage::ClearFields()
{
    m_declaredWidth = 0;
    m_declaredHeight = 0;
    m_frameIndex = 0;
    m_frameCount = 0;
    m_xDpi = 0;
    m_yDpi = 0;
    m_transparentIndex = 0;
    m_reservedByte = 0;
    m_opacity = 0;
    m_stride = 0;
    m_interlaced = 0;
    m_cacheValid = 0;
    m_cacheIndex = 0;
    m_cacheColor = 0;
    m_cacheExcluded = 0;
    m_cancelled.store(false, std::memory_order_relaxed);
}

bool CImage::CopyInfo(const CImage& other)
{
    if (m_dib)
        return true;
    CopyFields(other);
    return false;
}

bool CImage::Copy(const CImage& other, bool copyPixels, bool copyExtra)
{
    if (!other.m_dib)
        return false;
    if (&other == this)
        return true;

    CopyFields(other);
    if (!Create(other.m_header.biWidth, other.m_header.biHeight, other.m_header.biBitCount, true)) {
        return false;
    }
    if (copyPixels) {
        std::memcpy(m_dib, other.m_dib, other.GetDibSize());
    } else {
        SetPalette(other.GetPalette(), std::min<uint32_t>(other.GetPaletteCount(), 256));
    }
    if (copyExtra && other.m_extra)
        return SetExtraBlock(other.m_extra);
    return true;
}

bool CImage::TakeOver(CImage& other, bool takeExtra)
{
    if (&other == this)
        return true;
    FreePixelBlock(m_dib);
    m_header = other.m_header;
    CopyFields(other);
    m_dib = other.m_dib;
    m_capacity = other.m_capacity;
    m_bits = other.m_bits;

    std::memset(&other.m_header, 0, sizeof(other.m_header));
    other.ClearFields();
    other.m_dib = nullptr;
    other.m_capacity = 0;
    other.m_bits = nullptr;

    if (takeExtra) {
        std::free(m_extra);
        m_extra = other.m_extra;
        other.m_extra = nullptr;
    }
    return true;
}

bool CImage::TransferTo(CImage& result, CImage& destination, bool takeExtra)
{
    destination.TakeOver(result, takeExtra);
    if (takeExtra)
        return true;
    return destination.SetExtraBlock(m_extra);
}

void CImage::Attach(CImage& other)
{
    if (&other == this)
        return;
    FreePixelBlock(m_dib);
    std::free(m_extra);
    m_header = other.m_header;
    CopyFields(other);
    m_dib = other.m_dib;
    m_capacity = other.m_capacity;
    m_bits = other.m_bits;
    m_extra = other.m_extra;
}

void CImage::SwapBlocks(CImage& other)
{
    std::swap(m_header, other.m_header);
    std::swap(m_dib, other.m_dib);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_bits, other.m_bits);
    std::swap(m_stride, other.m_stride);
    InvalidateCache();
    other.InvalidateCache();
}

bool CImage::Detach()
{
    m_dib = nullptr;
    m_capacity = 0;
    m_bits = nullptr;
    m_extra = nullptr;
    return true;
}

uint32_t CImage::GetDibSize() const
{
    if (!m_dib)
        return 0;
    return kHeaderSize + 4 * m_header.biClrUsed + m_header.biSizeImage;
}

int CImage::GetColorKind() const
{
    if (!m_dib)
        return 0;
    switch (m_header.biBitCount) {
    case 24:
        return 2;
    case 32:
        return 4;
    default:
        return 1;
    }
}

void CImage::SetXDpi(int dpi)
{
    if (dpi < 1)
        dpi = kDefaultDpi;
    m_xDpi = dpi;
    m_header.biXPelsPerMeter = PixelsPerMetre(dpi);
}

void CImage::SetYDpi(int dpi)
{
    if (dpi < 1)
        dpi = kDefaultDpi;
    m_yDpi = dpi;
    m_header.biYPelsPerMeter = PixelsPerMetre(dpi);
}

RGBQUAD* CImage::GetPalette()
{
    return (m_dib && m_header.biClrUsed) ? reinterpret_cast<RGBQUAD*>(m_dib + kHeaderSize) : nullptr;
}

const RGBQUAD* CImage::GetPalette() const
{
    return (m_dib && m_header.biClrUsed) ? reinterpret_cast<const RGBQUAD*>(m_dib + kHeaderSize) : nullptr;
}

uint32_t CImage::GetExtraBlockSize() const
{
    if (!m_extra)
        return 0;
    return (static_cast<uint32_t>(m_extra[0]) << 8) | m_extra[1];
}

bool CImage::SetExtraBlock(const BYTE* block)
{
    if (!block) {
        std::free(m_extra);
        m_extra = nullptr;
        return true;
    }
    const uint32_t length = (static_cast<uint32_t>(block[0]) << 8) | block[1];
    // The length counts its own two bytes; anything shorter is not a block,
    // and copying it would leave GetExtraBlockSize reading past the copy.
    if (length < 2)
        return false;
    BYTE* copy = static_cast<BYTE*>(std::malloc(length));
    if (!copy)
        return false;
    std::memcpy(copy, block, length);
    std::free(m_extra);
    m_extra = copy;
    return true;
}
