// CImage::Draw: GDI stretches only 1:1 copies and halftone requests; every
// other size is scaled here into a 24-bit scratch DIB of exactly the visible
// block, composited over the background when the image is transparent, and
// handed to GDI in one transfer.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "image/raster/DrawCache.h"
#include "image/raster/ResampleKernels.h"
#include "image/raster/ScratchDib.h"
#include "image/data/SharedBuffer.h"
#include "base/graphics/GdiOwners.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Scratch buffer roles inside a DrawCache.
constexpr int kKernelBuffer = 0;
constexpr int kColumnBuffer = 1;

// A rectangle as origin and size, in whichever coordinates the caller says.
struct Span
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

bool IsTransparentForDrawing(const CImage& image)
{
    // A transparent index only means something when it names a palette
    // entry; anything else draws opaque.
    return image.IsAlpha() || (image.HasPalette() && image.HasTransparentIndex() &&
                               static_cast<uint32_t>(image.GetTransparentIndex()) < image.GetPaletteCount());
}

int64_t Clamp64(int64_t value, int64_t low, int64_t high)
{
    return value < low ? low : (value > high ? high : value);
}

// Borrows the cache's scratch for one draw and gives it back on every path.
// Without a cache the memory is private to the draw and freed with it.
class DrawScratch
{
public:
    explicit DrawScratch(DrawCache* cache) : m_cache(cache), m_dib(cache ? cache->GetDibSlot() : nullptr) {}
    ~DrawScratch()
    {
        if (m_cache)
            m_dib.GiveTo(m_cache->GetDibSlot());
    }
    DrawScratch(const DrawScratch&) = delete;
    DrawScratch& operator=(const DrawScratch&) = delete;

    CSharedBufferHolder* Buffer(int index) { return m_cache ? m_cache->GetBuffer(index) : &m_own[index]; }
    CScratchDib& Dib() { return m_dib; }

private:
    DrawCache* m_cache;
    CScratchDib m_dib;
    CSharedBufferHolder m_own[DrawCache::kBufferCount];
};

// Shows the visible block that sits in the scratch DIB's lower-left corner.
// The header handed to GDI is cut to the block's height, so no reading of
// source origins in a taller DIB is involved.
bool ShowScratch(HDC dc, const CScratchDib& dib, const Span& visible)
{
    BITMAPINFOHEADER header = *dib.GetHeader();
    header.biHeight = visible.height;
    header.biSizeImage = dib.GetStride() * static_cast<DWORD>(visible.height);
    const BITMAPINFO* info = reinterpret_cast<const BITMAPINFO*>(&header);
    if (SetDIBitsToDevice(dc, visible.left, visible.top, visible.width, visible.height, 0, 0, 0,
                          visible.height, dib.GetBits(), info, DIB_RGB_COLORS) != 0) {
        return true;
    }
    // Some devices (printers, metafiles) refuse SetDIBitsToDevice.
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    const int lines =
        StretchDIBits(dc, visible.left, visible.top, visible.width, visible.height, 0, 0, visible.width,
                      visible.height, dib.GetBits(), info, DIB_RGB_COLORS, SRCCOPY);
    if (oldMode != 0)
        SetStretchBltMode(dc, oldMode);
    return lines != static_cast<int>(GDI_ERROR);
}

// One StretchDIBits from the image's own DIB; source is in top-down image
// coordinates and converted to the DIB's bottom-up ones.
bool StretchFromImage(HDC dc, const CImage& image, const Span& target, const Span& source, int stretchMode)
{
    const int oldMode = SetStretchBltMode(dc, stretchMode);
    POINT oldOrigin = {};
    if (stretchMode == HALFTONE)
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    const int bottom = image.GetHeight() - (source.top + source.height);
    const int lines =
        StretchDIBits(dc, target.left, target.top, target.width, target.height, source.left, bottom,
                      source.width, source.height, image.GetBits(), image.GetDib(), DIB_RGB_COLORS, SRCCOPY);
    if (stretchMode == HALFTONE)
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    if (oldMode != 0)
        SetStretchBltMode(dc, oldMode);
    return lines != static_cast<int>(GDI_ERROR);
}

// The visible part of a 1:1 draw straight from the image's DIB.
bool CopyFromImage(HDC dc, const CImage& image, const Span& visible, int sourceLeft, int sourceTop)
{
    const int bottom = image.GetHeight() - (sourceTop + visible.height);
    if (SetDIBitsToDevice(dc, visible.left, visible.top, visible.width, visible.height, sourceLeft, bottom, 0,
                          image.GetHeight(), image.GetBits(), image.GetDib(), DIB_RGB_COLORS) != 0) {
        return true;
    }
    return StretchFromImage(dc, image, visible, Span{sourceLeft, sourceTop, visible.width, visible.height},
                            COLORONCOLOR);
}

void PutBackground(BYTE* pixel, uint32_t color)
{
    pixel[0] = static_cast<BYTE>(color);
    pixel[1] = static_cast<BYTE>(color >> 8);
    pixel[2] = static_cast<BYTE>(color >> 16);
}

// Fills the scratch block with a plain colour or a checkerboard anchored at
// the destination's top-left corner (offsetX, offsetY: the block's offset
// from that corner).
void FillBackground(const CScratchDib& dib, const Span& visible, int offsetX, int offsetY, uint32_t color,
                    uint32_t flags)
{
    const bool checker = (flags & CImage::kDrawChecker) != 0;
    const int square = (flags & CImage::kDrawSmallChecker) ? 4 : 8;
    const uint32_t dark = square == 4 ? 239 : 191;
    uint32_t shades[2];
    for (int light = 0; light < 2; ++light) {
        const uint32_t grey = light ? 255 : dark;
        if (flags & CImage::kDrawTintChecker) {
            uint32_t tinted = 0;
            for (int shift = 0; shift < 24; shift += 8)
                tinted |= ((((color >> shift) & 0xFF) * 129 + grey * 127) >> 8) << shift;
            shades[light] = tinted;
        } else {
            shades[light] = grey * 0x010101u;
        }
    }
    for (int r = 0; r < visible.height; ++r) {
        BYTE* out = dib.GetBits() + static_cast<size_t>(visible.height - 1 - r) * dib.GetStride();
        const int squareRow = (offsetY + r) / square;
        for (int c = 0; c < visible.width; ++c, out += 3) {
            if (!checker) {
                PutBackground(out, color);
                continue;
            }
            const int squareColumn = (offsetX + c) / square;
            PutBackground(out, shades[(squareRow ^ squareColumn) & 1]);
        }
    }
}

// Copies what the device shows under the visible block into the scratch DIB,
// so a transparent image without a background blends into the picture below.
bool ReadDevice(HDC dc, const CScratchDib& dib, const Span& visible, bool colorManaged)
{
    const CMemoryDC memory(CreateCompatibleDC(dc));
    if (!memory)
        return false;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = visible.width;
    header.biHeight = visible.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    const CGdiObject<HBITMAP> section(
        CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits)
        return false;
    {
        const CSelectedObject selectedSection(memory, section);
        if (!selectedSection.IsSelected())
            return false;
        if (colorManaged)
            SetICMMode(dc, ICM_OFF);
        const bool copied =
            BitBlt(memory, 0, 0, visible.width, visible.height, dc, visible.left, visible.top, SRCCOPY) != 0;
        if (colorManaged)
            SetICMMode(dc, ICM_ON);
        GdiFlush();
        if (!copied)
            return false;
    }
    // Both are bottom-up 24-bit DIBs; only the strides differ.
    const size_t stride = (static_cast<size_t>(visible.width) * 24 + 31) / 32 * 4;
    const size_t bytes = static_cast<size_t>(visible.width) * 3;
    for (int row = 0; row < visible.height; ++row) {
        std::memcpy(dib.GetBits() + static_cast<size_t>(row) * dib.GetStride(),
                    static_cast<const BYTE*>(bits) + static_cast<size_t>(row) * stride, bytes);
    }
    return true;
}

// Nearest neighbour into the scratch block. Destination column offset i takes
// source column left + floor(i * sw / dw); destination row offset t (from the
// top) takes source row top + max(1, floor((t + 1) * sh / dh)) - 1. With
// composite, the image goes over what the block holds: a palette image skips
// its transparent index, a 32-bit image blends by alpha.
bool FillNearest(const CImage& image, const Span& source, int destWidth, int destHeight, int offsetX,
                 int offsetY, const CScratchDib& dib, const Span& visible, bool composite,
                 CSharedBufferHolder* columns)
{
    const uint64_t tableSize = static_cast<uint64_t>(visible.width) * sizeof(int);
    if (tableSize > UINT32_MAX)
        return false;
    int* sourceX = reinterpret_cast<int*>(columns->EnsureSize(static_cast<uint32_t>(tableSize)));
    if (!sourceX)
        return false;
    for (int c = 0; c < visible.width; ++c) {
        const int64_t i = static_cast<int64_t>(offsetX) + c;
        const int64_t x = source.left + i * source.width / destWidth;
        sourceX[c] = static_cast<int>(Clamp64(x, source.left, source.left + source.width - 1));
    }

    const int bits = image.GetBitCount();
    const RGBQUAD* palette = image.GetPalette();
    const uint32_t paletteCount = image.GetPaletteCount();
    const int transparent = composite && image.HasPalette() ? image.GetTransparentIndex() : -1;
    for (int r = 0; r < visible.height; ++r) {
        const int64_t t = static_cast<int64_t>(offsetY) + r;
        const int64_t step = std::max<int64_t>(1, (t + 1) * source.height / destHeight);
        const int64_t top = Clamp64(source.top + step - 1, source.top, source.top + source.height - 1);
        const int row = image.GetHeight() - 1 - static_cast<int>(top);
        const BYTE* in = image.GetRow(row);
        BYTE* out = dib.GetBits() + static_cast<size_t>(visible.height - 1 - r) * dib.GetStride();
        for (int c = 0; c < visible.width; ++c, out += 3) {
            const int x = sourceX[c];
            if (bits == 24) {
                const BYTE* p = in + static_cast<size_t>(x) * 3;
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
            } else if (bits == 32) {
                const BYTE* p = in + static_cast<size_t>(x) * 4;
                const uint32_t a = composite ? p[3] : 255;
                if (a == 255) {
                    out[0] = p[0];
                    out[1] = p[1];
                    out[2] = p[2];
                } else if (a != 0) {
                    for (int k = 0; k < 3; ++k)
                        out[k] = static_cast<BYTE>((p[k] * a + out[k] * (255 - a)) >> 8);
                }
            } else {
                const uint8_t index = image.GetPixelIndex(x, row);
                if (index == transparent)
                    continue;
                // An index past a short palette reads black, as GDI shows it.
                const RGBQUAD entry = index < paletteCount ? palette[index] : RGBQUAD{0, 0, 0, 0};
                out[0] = entry.rgbBlue;
                out[1] = entry.rgbGreen;
                out[2] = entry.rgbRed;
            }
        }
    }
    return true;
}

} // namespace

bool CImage::DrawInRect(HDC dc, const RECT& destination, const RECT* source, const uint32_t* background,
                        uint32_t flags, int mode, DrawCache* cache) const
{
    const int64_t width = static_cast<int64_t>(destination.right) - destination.left;
    const int64_t height = static_cast<int64_t>(destination.bottom) - destination.top;
    if (width > INT_MAX || width < INT_MIN || height > INT_MAX || height < INT_MIN)
        return false;
    return Draw(dc, destination.left, destination.top, static_cast<int>(width), static_cast<int>(height),
                source, background, flags, mode, cache);
}

bool CImage::Draw(HDC dc, int x, int y, int width, int height, const RECT* source, const uint32_t* background,
                  uint32_t flags, int mode, DrawCache* cache) const
{
    if (!m_dib || !dc || width == 0 || height == 0)
        return false;
    if (width < 0)
        width = m_header.biWidth;
    if (height < 0)
        height = m_header.biHeight;

    // The source rectangle, clipped to the image. One that misses the image
    // leaves nothing to scale from.
    Span from{0, 0, m_header.biWidth, m_header.biHeight};
    if (source) {
        const int64_t left = Clamp64(source->left, 0, m_header.biWidth);
        const int64_t right = Clamp64(source->right, 0, m_header.biWidth);
        const int64_t top = Clamp64(source->top, 0, m_header.biHeight);
        const int64_t bottom = Clamp64(source->bottom, 0, m_header.biHeight);
        if (left >= right || top >= bottom)
            return false;
        from = Span{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
    }

    const bool colorManaged = (flags & kDrawColorManaged) != 0;
    if (colorManaged)
        SetICMMode(dc, ICM_ON);
    struct IcmOff
    {
        HDC dc;
        bool on;
        ~IcmOff()
        {
            if (on)
                SetICMMode(dc, ICM_OFF);
        }
    } icmOff{dc, colorManaged};

    RECT clip = {};
    if (GetClipBox(dc, &clip) == ERROR)
        return false;
    // Edges in 64 bits: x + width may pass INT_MAX for a far-off destination.
    const int64_t destRight = static_cast<int64_t>(x) + width;
    const int64_t destBottom = static_cast<int64_t>(y) + height;
    const int64_t visibleLeft = Clamp64(x, clip.left, clip.right);
    const int64_t visibleRight = Clamp64(destRight, clip.left, clip.right);
    const int64_t visibleTop = Clamp64(y, clip.top, clip.bottom);
    const int64_t visibleBottom = Clamp64(destBottom, clip.top, clip.bottom);
    if (visibleLeft >= visibleRight || visibleTop >= visibleBottom)
        return true;
    const Span visible{static_cast<int>(visibleLeft), static_cast<int>(visibleTop),
                       static_cast<int>(visibleRight - visibleLeft),
                       static_cast<int>(visibleBottom - visibleTop)};
    // The visible block's offsets from the destination's left, top and bottom.
    const int offsetX = static_cast<int>(visibleLeft - x);
    const int offsetY = static_cast<int>(visibleTop - y);
    const int offsetBottom = static_cast<int>(destBottom - visibleBottom);
    const Span destination{x, y, width, height};
    const bool sameSize = width == from.width && height == from.height;

    const bool transparent = IsTransparentForDrawing(*this);
    if (!transparent) {
        if (sameSize && source) {
            return StretchFromImage(
                dc, *this, visible,
                Span{from.left + offsetX, from.top + offsetY, visible.width, visible.height}, COLORONCOLOR);
        }
        if (sameSize)
            return CopyFromImage(dc, *this, visible, offsetX, offsetY);
        if (mode == kDrawHalftone)
            return StretchFromImage(dc, *this, destination, from, HALFTONE);
    }

    DrawScratch scratch(cache);
    CScratchDib& dib = scratch.Dib();
    if (!dib.EnsureSize(static_cast<uint32_t>(visible.width), static_cast<uint32_t>(visible.height), false))
        return false;

    // Palette images go through a 24-bit (32 with a transparent index) copy
    // for the smoothing kernels; nearest neighbour reads indices directly.
    const CImage* image = this;
    CImage widened;
    bool nearest = mode == kDrawNearest || (transparent && sameSize);
    if (!nearest && HasPalette()) {
        if (widened.Copy(*this, true, false) && widened.IncreaseBitCount(24))
            image = &widened;
        else
            nearest = true;
    }

    if (transparent) {
        if (background) {
            FillBackground(dib, visible, offsetX, offsetY, *background, flags);
        } else if (!ReadDevice(dc, dib, visible, colorManaged)) {
            // Nothing to blend into: start from black rather than stale memory.
            for (int row = 0; row < visible.height; ++row)
                std::memset(dib.GetBits() + static_cast<size_t>(row) * dib.GetStride(), 0,
                            static_cast<size_t>(visible.width) * 3);
        }
    }

    bool filled = false;
    if (nearest) {
        filled = FillNearest(*image, from, width, height, offsetX, offsetY, dib, visible, transparent,
                             scratch.Buffer(kColumnBuffer));
    } else {
        const ResampleSource kernelSource{image, from.left, m_header.biHeight - (from.top + from.height),
                                          from.width, from.height};
        ResampleTarget target;
        target.width = width;
        target.height = height;
        target.windowLeft = offsetX;
        target.windowBottom = offsetBottom;
        target.windowWidth = visible.width;
        target.windowHeight = visible.height;
        target.bitCount = 24;
        target.bits = dib.GetBits();
        target.stride = static_cast<ptrdiff_t>(dib.GetStride());
        CSharedBufferHolder* kernelScratch = scratch.Buffer(kKernelBuffer);
        const double sw = from.width;
        const double sh = from.height;
        if (transparent) {
            if (from.width < 3.0 * width || from.height < 3.0 * height)
                filled = ScaleInBands(ScaleBilinear, kernelSource, target, kernelScratch, false);
            else
                filled = ScaleInBands(ScaleBoxAverage, kernelSource, target, kernelScratch, false);
        } else if (width < from.width && height < from.height) {
            if (static_cast<int64_t>((sh / height) * (sw / width)) > 15)
                filled = ScaleInBands(ScaleBoxAverage, kernelSource, target, kernelScratch, false);
            else if (sw >= 2.0 * width || sh >= 2.0 * height)
                filled = ScaleInBands(ScaleAreaAverage, kernelSource, target, kernelScratch, false);
            else
                filled = ScaleInBands(ScaleBilinear, kernelSource, target, kernelScratch, false);
        } else {
            filled = ScaleInBands(ScaleBilinear, kernelSource, target, kernelScratch, false);
        }
    }
    if (!filled)
        return false;
    return ShowScratch(dc, dib, visible);
}
