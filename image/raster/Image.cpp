#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ImageLimits.h"

#include "base/core/ByteOrder.h"
#include "image/raster/BitField.h"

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

// Red, green, blue (0xRRGGBB) of the 16-colour palette.
constexpr uint32_t kStandardPalette4[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Red, green, blue (0xRRGGBB) of the 256-colour palette.
constexpr uint32_t kStandardPalette8[256] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, // 0-7
    0xC0DCC0, 0xA6CAF0, 0xFFF0D4, 0xFFE2B1, 0xFFD48E, 0xFFC66B, 0xFFB848, 0xFFAA25, // 8-15
    0xFFAA00, 0xDC9200, 0xB97A00, 0x966200, 0x734A00, 0x503200, 0xFFE3D4, 0xFFC7B1, // 16-23
    0xFFAB8E, 0xFF8F6B, 0xFF7348, 0xFF5725, 0xFF5500, 0xDC4900, 0xB93D00, 0x963100, // 24-31
    0x732500, 0x501900, 0xFFD4D4, 0xFFB1B1, 0xFF8E8E, 0xFF6B6B, 0xFF4848, 0xFF2525, // 32-39
    0xFE0000, 0xDC0000, 0xB90000, 0x960000, 0x730000, 0x500000, 0xFFD4E3, 0xFFB1C7, // 40-47
    0xFF8EAB, 0xFF6B8F, 0xFF4873, 0xFF2557, 0xFF0055, 0xDC0049, 0xB9003D, 0x960031, // 48-55
    0x730025, 0x500019, 0xFFD4F0, 0xFFB1E2, 0xFF8ED4, 0xFF6BC6, 0xFF48B8, 0xFF25AA, // 56-63
    0xFF00AA, 0xDC0092, 0xB9007A, 0x960062, 0x73004A, 0x500032, 0xFFD4FF, 0xFFB1FF, // 64-71
    0xFF8EFF, 0xFF6BFF, 0xFF48FF, 0xFF25FF, 0xFE00FE, 0xDC00DC, 0xB900B9, 0x960096, // 72-79
    0x730073, 0x500050, 0xF0D4FF, 0xE2B1FF, 0xD48EFF, 0xC66BFF, 0xB848FF, 0xAA25FF, // 80-87
    0xAA00FF, 0x9200DC, 0x7A00B9, 0x620096, 0x4A0073, 0x320050, 0xE3D4FF, 0xC7B1FF, // 88-95
    0xAB8EFF, 0x8F6BFF, 0x7348FF, 0x5725FF, 0x5500FF, 0x4900DC, 0x3D00B9, 0x310096, // 96-103
    0x250073, 0x190050, 0xD4D4FF, 0xB1B1FF, 0x8E8EFF, 0x6B6BFF, 0x4848FF, 0x2525FF, // 104-111
    0x0000FE, 0x0000DC, 0x0000B9, 0x000096, 0x000073, 0x000050, 0xD4E3FF, 0xB1C7FF, // 112-119
    0x8EABFF, 0x6B8FFF, 0x4873FF, 0x2557FF, 0x0055FF, 0x0049DC, 0x003DB9, 0x003196, // 120-127
    0x002573, 0x001950, 0xD4F0FF, 0xB1E2FF, 0x8ED4FF, 0x6BC6FF, 0x48B8FF, 0x25AAFF, // 128-135
    0x00AAFF, 0x0092DC, 0x007AB9, 0x006296, 0x004A73, 0x003250, 0xD4FFFF, 0xB1FFFF, // 136-143
    0x8EFFFF, 0x6BFFFF, 0x48FFFF, 0x25FFFF, 0x00FEFE, 0x00DCDC, 0x00B9B9, 0x009696, // 144-151
    0x007373, 0x005050, 0xD4FFF0, 0xB1FFE2, 0x8EFFD4, 0x6BFFC6, 0x48FFB8, 0x25FFAA, // 152-159
    0x00FFAA, 0x00DC92, 0x00B97A, 0x009662, 0x00734A, 0x005032, 0xD4FFE3, 0xB1FFC7, // 160-167
    0x8EFFAB, 0x6BFF8F, 0x48FF73, 0x25FF57, 0x00FF55, 0x00DC49, 0x00B93D, 0x009631, // 168-175
    0x007325, 0x005019, 0xD4FFD4, 0xB1FFB1, 0x8EFF8E, 0x6BFF6B, 0x48FF48, 0x25FF25, // 176-183
    0x00FE00, 0x00DC00, 0x00B900, 0x009600, 0x007300, 0x005000, 0xE3FFD4, 0xC7FFB1, // 184-191
    0xABFF8E, 0x8FFF6B, 0x73FF48, 0x57FF25, 0x55FF00, 0x49DC00, 0x3DB900, 0x319600, // 192-199
    0x257300, 0x195000, 0xF0FFD4, 0xE2FFB1, 0xD4FF8E, 0xC6FF6B, 0xB8FF48, 0xAAFF25, // 200-207
    0xAAFF00, 0x92DC00, 0x7AB900, 0x629600, 0x4A7300, 0x325000, 0xFFFFD4, 0xFFFFB1, // 208-215
    0xFFFF8E, 0xFFFF6B, 0xFFFF48, 0xFFFF25, 0xFEFE00, 0xDCDC00, 0xB9B900, 0x969600, // 216-223
    0x737300, 0x505000, 0xF2F2F2, 0xE6E6E6, 0xDADADA, 0xCECECE, 0xC2C2C2, 0xB6B6B6, // 224-231
    0xAAAAAA, 0x9E9E9E, 0x929292, 0x868686, 0x7A7A7A, 0x6E6E6E, 0x626262, 0x565656, // 232-239
    0x4A4A4A, 0x3E3E3E, 0x323232, 0x262626, 0x1A1A1A, 0x0E0E0E, 0xFFFBF0, 0xA0A0A4, // 240-247
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, // 248-255
};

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

uint32_t PackEntry(const RGBQUAD& entry)
{
    return entry.rgbBlue | (entry.rgbGreen << 8) | (entry.rgbRed << 16) |
           (static_cast<uint32_t>(entry.rgbReserved) << 24);
}

RGBQUAD EntryFromRgb(uint32_t rgb, BYTE reserved)
{
    return RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16),
                   reserved};
}

uint32_t Distance(const RGBQUAD& entry, uint32_t color)
{
    const int db = entry.rgbBlue - static_cast<int>(color & 0xFF);
    const int dg = entry.rgbGreen - static_cast<int>((color >> 8) & 0xFF);
    const int dr = entry.rgbRed - static_cast<int>((color >> 16) & 0xFF);
    return static_cast<uint32_t>(db * db + dg * dg + dr * dr);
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
        // A zero-filled block from calloc costs nothing extra for large
        // sizes: the pages come from the system already cleared.
        dib = static_cast<BYTE*>(zeroFill ? std::calloc(1, static_cast<size_t>(dibSize))
                                          : std::malloc(static_cast<size_t>(dibSize)));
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
    std::free(m_dib);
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
    std::free(m_dib);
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
    std::free(m_dib);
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

void CImage::SetImportantColors(uint32_t count)
{
    if (count < 1 || count > 256) {
        m_header.biClrImportant = 0;
    } else {
        switch (m_header.biBitCount) {
        case 1:
            m_header.biClrImportant = std::min<uint32_t>(count, 2);
            break;
        case 4:
            m_header.biClrImportant = std::min<uint32_t>(count, 16);
            break;
        case 8:
            m_header.biClrImportant = count;
            break;
        default:
            return;
        }
    }
    if (m_dib)
        reinterpret_cast<BITMAPINFOHEADER*>(m_dib)->biClrImportant = m_header.biClrImportant;
    // The search covers only the important entries.
    InvalidateCache();
}

RGBQUAD* CImage::GetPalette()
{
    return (m_dib && m_header.biClrUsed) ? reinterpret_cast<RGBQUAD*>(m_dib + kHeaderSize) : nullptr;
}

const RGBQUAD* CImage::GetPalette() const
{
    return (m_dib && m_header.biClrUsed) ? reinterpret_cast<const RGBQUAD*>(m_dib + kHeaderSize) : nullptr;
}

uint32_t CImage::GetPaletteEntry(uint8_t index) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return 0;
    return PackEntry(palette[index]);
}

bool CImage::GetPaletteRGB(uint8_t index, BYTE* red, BYTE* green, BYTE* blue) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return false;
    if (red)
        *red = palette[index].rgbRed;
    if (green)
        *green = palette[index].rgbGreen;
    if (blue)
        *blue = palette[index].rgbBlue;
    return true;
}

void CImage::SetPalette(const RGBQUAD* entries, uint32_t count)
{
    RGBQUAD* palette = GetPalette();
    if (!entries || !palette)
        return;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    std::memmove(palette, entries, static_cast<size_t>(n) * sizeof(RGBQUAD));
    InvalidateCache();
}

void CImage::SetPaletteRGB(const BYTE* triplets, uint32_t count)
{
    RGBQUAD* palette = GetPalette();
    if (!triplets || !palette)
        return;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    for (uint32_t i = 0; i < n; ++i) {
        const BYTE* t = triplets + 3 * static_cast<size_t>(i);
        palette[i] = RGBQUAD{t[2], t[1], t[0], 255};
    }
    InvalidateCache();
}

void CImage::SetPaletteFromChannels(uint32_t count, const BYTE* red, const BYTE* green, const BYTE* blue)
{
    RGBQUAD* palette = GetPalette();
    if (!red || !palette)
        return;
    const BYTE* g = green ? green : red;
    const BYTE* b = blue ? blue : g;
    const uint32_t n = std::min<uint32_t>(count, m_header.biClrUsed);
    for (uint32_t i = 0; i < n; ++i)
        palette[i] = RGBQUAD{b[i], g[i], red[i], 255};
    InvalidateCache();
}

void CImage::SetPaletteEntry(uint32_t index, BYTE red, BYTE green, BYTE blue, BYTE alpha)
{
    RGBQUAD* palette = GetPalette();
    if (!palette || index >= m_header.biClrUsed)
        return;
    palette[index] = RGBQUAD{blue, green, red, alpha};
    InvalidateCache();
}

void CImage::SetPaletteColor(uint32_t index, uint32_t color)
{
    SetPaletteEntry(index, static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8),
                    static_cast<BYTE>(color), static_cast<BYTE>(color >> 24));
}

void CImage::SetGrayPalette()
{
    RGBQUAD* palette = GetPalette();
    const uint32_t count = m_header.biClrUsed;
    if (!palette || count < 2)
        return;
    const uint32_t step = 255 / (count - 1);
    for (uint32_t i = 0; i < count; ++i) {
        const BYTE v = static_cast<BYTE>(i * step);
        palette[i] = RGBQUAD{v, v, v, 255};
    }
    InvalidateCache();
}

void CImage::SetStandardPalette()
{
    RGBQUAD* palette = GetPalette();
    if (!palette)
        return;
    switch (m_header.biBitCount) {
    case 1:
        palette[0] = EntryFromRgb(0x000000, 0);
        palette[1] = EntryFromRgb(0xFFFFFF, 0);
        break;
    case 4:
        for (int i = 0; i < 16; ++i)
            palette[i] = EntryFromRgb(kStandardPalette4[i], 0);
        break;
    case 8:
        for (int i = 0; i < 256; ++i)
            palette[i] = EntryFromRgb(kStandardPalette8[i], 0);
        break;
    default:
        return;
    }
    InvalidateCache();
}

bool CImage::IsGrayPalette(int bitCount) const
{
    const RGBQUAD* palette = GetPalette();
    if (!palette)
        return false;
    if (bitCount != 0 && bitCount != m_header.biBitCount)
        return false;
    for (uint32_t i = 0; i < m_header.biClrUsed; ++i) {
        if (palette[i].rgbRed != i || palette[i].rgbGreen != i || palette[i].rgbBlue != i)
            return false;
    }
    return true;
}

bool CImage::IsSamePalette(const CImage& other, bool compareReserved) const
{
    const RGBQUAD* mine = GetPalette();
    const RGBQUAD* theirs = other.GetPalette();
    if (!mine || !theirs || other.m_header.biClrUsed != m_header.biClrUsed)
        return false;
    const uint32_t mask = compareReserved ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (uint32_t i = 0; i < m_header.biClrUsed; ++i) {
        if ((PackEntry(mine[i]) & mask) != (PackEntry(theirs[i]) & mask))
            return false;
    }
    return true;
}

bool CImage::SwapPaletteEntries(uint8_t a, uint8_t b)
{
    RGBQUAD* palette = GetPalette();
    if (!palette || a >= m_header.biClrUsed || b >= m_header.biClrUsed)
        return false;
    if (a == b)
        return true;
    std::swap(palette[a], palette[b]);
    InvalidateCache();

    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    for (int row = 0; row < height; ++row) {
        if (m_header.biBitCount == 8) {
            BYTE* p = GetRow(row);
            for (int x = 0; x < width; ++x) {
                if (p[x] == a) {
                    p[x] = b;
                } else if (p[x] == b) {
                    p[x] = a;
                }
            }
        } else {
            for (int x = 0; x < width; ++x) {
                const uint8_t index = GetPixelIndex(x, row);
                if (index == a) {
                    SetPixelIndex(x, row, b);
                } else if (index == b) {
                    SetPixelIndex(x, row, a);
                }
            }
        }
    }
    // The transparent pixels moved to the other index; the index follows them
    // so the picture, transparency included, looks the same as before.
    if (m_transparentIndex == a) {
        m_transparentIndex = b;
    } else if (m_transparentIndex == b) {
        m_transparentIndex = a;
    }
    return true;
}

uint8_t CImage::GetNearestIndex(uint32_t color, int excluded)
{
    const RGBQUAD* palette = GetPalette();
    if (!palette)
        return 0;
    color &= 0x00FFFFFF;

    if (m_cacheValid && m_cacheExcluded == excluded && m_cacheColor == color &&
        (excluded < 0 || excluded != m_cacheIndex)) {
        return m_cacheIndex;
    }
    m_cacheColor = color;
    m_cacheExcluded = excluded;
    m_cacheValid = 1;

    const int paletteCount = static_cast<int>(m_header.biClrUsed);
    int count = paletteCount;
    if (m_header.biClrImportant != 0 && m_header.biClrImportant < m_header.biClrUsed) {
        count = static_cast<int>(m_header.biClrImportant);
    }

    int answer = excluded == 0 ? 1 : 0;
    uint32_t best = UINT32_MAX;
    bool exact = false;
    // The transparent entry is tried first so that it wins ties.
    if (m_transparentIndex >= 0 && m_transparentIndex < paletteCount && m_transparentIndex != excluded) {
        answer = m_transparentIndex;
        best = Distance(palette[answer], color);
        exact = best == 0;
    }
    for (int i = 0; !exact && i < count; ++i) {
        if (i == excluded)
            continue;
        const uint32_t distance = Distance(palette[i], color);
        if (distance == 0) {
            answer = i;
            exact = true;
        } else if (distance < best) {
            best = distance;
            answer = i;
        }
    }
    m_cacheIndex = static_cast<uint8_t>(answer);
    return m_cacheIndex;
}

uint8_t CImage::GetNearestIndexForColor(uint32_t color, bool useTransparency)
{
    if (useTransparency && m_transparentIndex >= 0 && (color >> 24) < 128) {
        return static_cast<uint8_t>(m_transparentIndex);
    }
    return GetNearestIndex(color, m_transparentIndex);
}

uint8_t CImage::GetPixelIndex(int x, int row) const
{
    const BYTE* p = GetRow(row);
    switch (m_header.biBitCount) {
    case 8:
        return p[x];
    case 4:
        return (p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 1:
        return (p[x >> 3] >> (7 - (x & 7))) & 0x01;
    default:
        return 0;
    }
}

uint8_t CImage::GetPixelIndexChecked(int x, int row) const
{
    if (!m_dib || !HasPalette())
        return 0;
    if (Contains(x, row))
        return GetPixelIndex(x, row);
    if (m_transparentIndex >= 0)
        return static_cast<uint8_t>(m_transparentIndex);
    return GetPixelIndex(0, 0);
}

void CImage::SetPixelIndex(int x, int row, uint8_t index)
{
    BYTE* p = GetRow(row);
    switch (m_header.biBitCount) {
    case 8:
        p[x] = index;
        break;
    case 4: {
        BYTE& byte = p[x >> 1];
        if (x & 1) {
            byte = static_cast<BYTE>((byte & 0xF0) | (index & 0x0F));
        } else {
            byte = static_cast<BYTE>((byte & 0x0F) | ((index & 0x0F) << 4));
        }
        break;
    }
    case 1: {
        BYTE& byte = p[x >> 3];
        const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
        byte = (index & 1) ? static_cast<BYTE>(byte | bit) : static_cast<BYTE>(byte & ~bit);
        break;
    }
    default:
        break;
    }
}

void CImage::SetPixelIndexChecked(int x, int row, uint8_t index)
{
    if (m_dib && HasPalette() && Contains(x, row))
        SetPixelIndex(x, row, index);
}

uint32_t CImage::GetPixelColor(int x, int row, bool withAlpha) const
{
    uint32_t color;
    switch (m_header.biBitCount) {
    case 24: {
        const BYTE* p = GetPixelAddress(x, row);
        color = p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
        break;
    }
    case 32: {
        const BYTE* p = GetPixelAddress(x, row);
        color = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        break;
    }
    default: {
        const uint8_t index = GetPixelIndex(x, row);
        const uint32_t alpha = index == m_transparentIndex ? 0 : 0xFF000000u;
        color = (GetPaletteEntry(index) & 0x00FFFFFF) | alpha;
        break;
    }
    }
    return withAlpha ? color : (color & 0x00FFFFFF);
}

uint32_t CImage::GetPixelColorChecked(int x, int row, bool withAlpha) const
{
    if (!m_dib)
        return 0;
    if (Contains(x, row))
        return GetPixelColor(x, row, withAlpha);
    if (HasPalette() && m_transparentIndex >= 0)
        return GetTransparentColor() & 0x00FFFFFF;
    return GetPixelColor(0, 0, withAlpha);
}

uint32_t CImage::GetIndexedPixelColor(int x, int row) const
{
    const uint8_t index = GetPixelIndex(x, row);
    const uint32_t entry = GetPaletteEntry(index);
    return index == m_transparentIndex ? (entry & 0x00FFFFFF) : entry;
}

void CImage::SetPixelColor(int x, int row, uint32_t color, bool withAlpha)
{
    switch (m_header.biBitCount) {
    case 24:
    case 32: {
        BYTE* p = GetPixelAddress(x, row);
        p[0] = static_cast<BYTE>(color);
        p[1] = static_cast<BYTE>(color >> 8);
        p[2] = static_cast<BYTE>(color >> 16);
        if (withAlpha && m_header.biBitCount == 32)
            p[3] = static_cast<BYTE>(color >> 24);
        break;
    }
    default: {
        uint8_t index;
        if (withAlpha && m_transparentIndex >= 0 && (color >> 24) < 128) {
            index = static_cast<uint8_t>(m_transparentIndex);
        } else {
            index = GetNearestIndex(color, m_transparentIndex);
        }
        SetPixelIndex(x, row, index);
        break;
    }
    }
}

void CImage::SetPixelColorChecked(int x, int row, uint32_t color, bool withAlpha)
{
    if (m_dib && Contains(x, row))
        SetPixelColor(x, row, color, withAlpha);
}

uint8_t CImage::GetAlpha(int x, int row) const
{
    switch (m_header.biBitCount) {
    case 32:
        return GetPixelAddress(x, row)[3];
    case 24:
        return 255;
    default:
        return GetPixelIndex(x, row) == m_transparentIndex ? 0 : 255;
    }
}

uint8_t CImage::GetAlphaChecked(int x, int row) const
{
    if (!m_dib || !Contains(x, row))
        return 0;
    return GetAlpha(x, row);
}

uint8_t CImage::GetAlphaByte(int x, int row) const
{
    if (m_header.biBitCount != 32)
        return 255;
    return GetPixelAddress(x, row)[3];
}

bool CImage::IsTransparentPixel(int x, int row) const
{
    if (HasPalette() && m_transparentIndex >= 0)
        return GetPixelIndex(x, row) == m_transparentIndex;
    if (m_header.biBitCount == 32)
        return GetPixelAddress(x, row)[3] == 0;
    return false;
}

uint32_t CImage::GetTransparentColor() const
{
    if (!HasPalette() || m_transparentIndex < 0 ||
        m_transparentIndex >= static_cast<int>(m_header.biClrUsed)) {
        return 0;
    }
    return GetPaletteEntry(static_cast<uint8_t>(m_transparentIndex));
}

bool CImage::ValidateTransparentIndex()
{
    if (!m_dib || HasPalette())
        return false;
    m_transparentIndex = -1;
    return true;
}

bool CImage::ClampRect(int& left, int& top, int& right, int& bottom) const
{
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    left = std::max(std::min(left, width), 0);
    right = std::max(std::min(right, width), 0);
    top = std::max(std::min(top, height), 0);
    bottom = std::max(std::min(bottom, height), 0);
    if (left == right || top == bottom)
        return false;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return true;
}

bool CImage::Finish(CImage& result, CImage* destination)
{
    if (destination)
        return TransferTo(result, *destination, false);
    return TakeOver(result, false);
}

bool CImage::Crop(int left, int top, int right, int bottom, CImage* destination)
{
    if (!m_dib || !ClampRect(left, top, right, bottom))
        return false;
    const int width = right - left;
    const int height = bottom - top;
    const int firstRow = m_header.biHeight - bottom;
    const int bits = m_header.biBitCount;

    // Zero-filled so the row padding, which the copy below never touches,
    // carries no old heap bytes into files written from the result.
    CImage result;
    result.m_transparentIndex = m_transparentIndex;
    if (!result.Create(width, height, bits, false, true))
        return false;
    result.SetPalette(GetPalette(), GetPaletteCount());

    if (bits < 8) {
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x)
                result.SetPixelIndex(x, row, GetPixelIndex(left + x, firstRow + row));
        }
    } else {
        const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
        for (int row = 0; row < height; ++row) {
            std::memcpy(result.GetRow(row), GetPixelAddress(left, firstRow + row), rowBytes);
        }
    }
    return Finish(result, destination);
}

bool CImage::Crop(const RECT& rect, CImage* destination)
{
    return Crop(rect.left, rect.top, rect.right, rect.bottom, destination);
}

bool CImage::Expand(int left, int top, int right, int bottom, uint32_t color, CImage* destination)
{
    if (!m_dib || left < 0 || top < 0 || right < 0 || bottom < 0)
        return false;
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;
    // Margins come from callers' arithmetic; a sum past the LONG range must
    // not wrap into a small canvas that the source rows would then overrun.
    const int64_t newWidth = static_cast<int64_t>(width) + left + right;
    const int64_t newHeight = static_cast<int64_t>(height) + top + bottom;
    if (newWidth > LONG_MAX || newHeight > LONG_MAX)
        return false;
    const int bits = m_header.biBitCount;

    CImage result;
    result.m_transparentIndex = m_transparentIndex;
    if (!result.Create(static_cast<uint32_t>(newWidth), static_cast<uint32_t>(newHeight), bits, false,
                       true)) {
        return false;
    }
    result.SetPalette(GetPalette(), GetPaletteCount());

    const int outWidth = static_cast<int>(newWidth);
    const int outHeight = static_cast<int>(newHeight);
    if (bits < 8) {
        const uint8_t background = result.GetNearestIndexForColor(color, true);
        for (int row = 0; row < outHeight; ++row) {
            const bool sourceRow = row >= bottom && row < bottom + height;
            for (int x = 0; x < outWidth; ++x) {
                const bool inside = sourceRow && x >= left && x < left + width;
                result.SetPixelIndex(x, row, inside ? GetPixelIndex(x - left, row - bottom) : background);
            }
        }
        return Finish(result, destination);
    }

    if (bits == 8) {
        std::memset(result.m_bits, result.GetNearestIndexForColor(color, true), result.GetImageSize());
    } else {
        const int bytesPerPixel = bits / 8;
        BYTE* first = result.GetRow(0);
        for (int x = 0; x < outWidth; ++x)
            std::memcpy(first + static_cast<size_t>(x) * bytesPerPixel, &color, bytesPerPixel);
        for (int row = 1; row < outHeight; ++row)
            std::memcpy(result.GetRow(row), first, result.m_stride);
    }
    const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
    for (int row = 0; row < height; ++row) {
        std::memcpy(result.GetPixelAddress(left, bottom + row), GetRow(row), rowBytes);
    }
    return Finish(result, destination);
}

bool CImage::CenterOnCanvas(int width, int height, uint32_t color, CImage* destination)
{
    if (!m_dib || width < m_header.biWidth || height < m_header.biHeight)
        return false;
    const int left = (width - m_header.biWidth) / 2;
    const int top = (height - m_header.biHeight) / 2;
    return Expand(left, top, width - m_header.biWidth - left, height - m_header.biHeight - top, color,
                  destination);
}

bool CImage::FillRect(int left, int top, int right, int bottom, uint32_t color)
{
    if (!m_dib || !ClampRect(left, top, right, bottom))
        return false;
    const int bits = m_header.biBitCount;
    const uint8_t index = bits <= 8 ? GetNearestIndexForColor(color, true) : 0;
    for (int y = top; y < bottom; ++y) {
        const int row = m_header.biHeight - 1 - y;
        switch (bits) {
        case 8:
            std::memset(GetPixelAddress(left, row), index, static_cast<size_t>(right - left));
            break;
        case 24: {
            BYTE* p = GetPixelAddress(left, row);
            for (int x = left; x < right; ++x, p += 3)
                std::memcpy(p, &color, 3);
            break;
        }
        case 32: {
            BYTE* p = GetPixelAddress(left, row);
            for (int x = left; x < right; ++x, p += 4)
                std::memcpy(p, &color, 4);
            break;
        }
        default:
            for (int x = left; x < right; ++x)
                SetPixelIndex(x, row, index);
            break;
        }
    }
    return true;
}

bool CImage::FillRect(const RECT& rect, uint32_t color)
{
    return FillRect(rect.left, rect.top, rect.right, rect.bottom, color);
}

bool CImage::Clear(uint8_t value)
{
    if (!m_dib)
        return false;
    if (m_header.biBitCount == 1) {
        value = value ? 0xFF : 0x00;
    } else if (m_header.biBitCount == 4) {
        value = static_cast<uint8_t>((value & 0x0F) * 17);
    }
    std::memset(m_bits, value, m_header.biSizeImage);
    return true;
}

bool CImage::CreateFromBits(const void* source, uint32_t width, uint32_t height, uint32_t bits,
                            uint32_t sourceStride, bool topDown)
{
    // 16-bit rows would need a bit-field layout to mean anything; callers
    // convert those through ConvertBitFieldsTo24 instead.
    if (!source || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return false;
    if (!Create(width, height, bits, true))
        return false;
    if (bits < 24)
        SetGrayPalette();

    const BYTE* rows = static_cast<const BYTE*>(source);
    const size_t copy = std::min<uint32_t>(m_stride, sourceStride);
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t sourceRow = topDown ? height - 1 - row : row;
        BYTE* target = GetRow(static_cast<int>(row));
        std::memcpy(target, rows + static_cast<size_t>(sourceRow) * sourceStride, copy);
        // A short source row leaves the rest of ours to be cleared, not to show
        // whatever the heap held.
        if (copy < m_stride)
            std::memset(target + copy, 0, m_stride - copy);
    }
    return true;
}

bool CImage::ConvertBitFieldsTo24(const void* source, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t sourceBits)
{
    if (!m_dib || m_header.biBitCount != 24)
        return false;
    if (sourceBits != 16 && sourceBits != 32)
        return true;
    if (!source)
        return false;

    const BYTE* sourceBytes = static_cast<const BYTE*>(source);
    const int width = m_header.biWidth;
    const int height = m_header.biHeight;

    if (sourceBits == 16) {
        // The 16-bit rows may sit at the start of our own pixel buffer. Going
        // from the last row to the first and from right to left, every pixel is
        // read before any 24-bit write can reach it, because a 24-bit row is
        // never shorter than a 16-bit one.
        const size_t sourceStride = static_cast<size_t>((width + 1) / 2) * 4;
        const BitField red(redMask & 0xFFFF);
        const BitField green(greenMask & 0xFFFF);
        const BitField blue(blueMask & 0xFFFF);
        for (int row = height - 1; row >= 0; --row) {
            if (IsCancelled())
                return false;
            const BYTE* in = sourceBytes + static_cast<size_t>(row) * sourceStride;
            BYTE* out = GetRow(row);
            for (int x = width - 1; x >= 0; --x) {
                const uint32_t pixel = in[2 * x] | (in[2 * x + 1] << 8);
                BYTE* p = out + 3 * static_cast<size_t>(x);
                p[0] = blue.Extract(pixel);
                p[1] = green.Extract(pixel);
                p[2] = red.Extract(pixel);
            }
        }
        return true;
    }

    // Each channel by its mask's shift and width: masks need not sit on byte
    // boundaries (10-10-10, or 5-6-5 in the low word of a 32-bit pixel).
    const size_t sourceStride = static_cast<size_t>(width) * 4;
    const BitField red(redMask);
    const BitField green(greenMask);
    const BitField blue(blueMask);
    for (int row = height - 1; row >= 0; --row) {
        if (IsCancelled())
            return false;
        const BYTE* in = sourceBytes + static_cast<size_t>(row) * sourceStride;
        BYTE* out = GetRow(row);
        for (int x = width - 1; x >= 0; --x) {
            const uint32_t pixel = Le32(in + 4 * static_cast<size_t>(x));
            BYTE* p = out + 3 * static_cast<size_t>(x);
            p[0] = blue.Extract(pixel);
            p[1] = green.Extract(pixel);
            p[2] = red.Extract(pixel);
        }
    }
    return true;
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
