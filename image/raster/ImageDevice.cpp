// Interchange between CImage and the GDI world: bitmaps, icons, DIB sections,
// clipboard memory and rendered text.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/graphics/RotatedText.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A palette index marks transparency only when it names an entry; a stray
// index on a 24-bit image or past the palette marks nothing.
bool HasUsableTransparency(const CImage& image)
{
    return image.IsAlpha() || (image.HasPalette() && image.HasTransparentIndex() &&
                               static_cast<uint32_t>(image.GetTransparentIndex()) < image.GetPaletteCount());
}

BITMAPINFOHEADER Header32(int width, int height)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(width) * 4 * static_cast<DWORD>(height);
    return header;
}

// The image to export when it keeps its alpha: 32-bit as it is, a palette
// image with a transparent index widened in a copy (which gives 32 bits).
const CImage* AlphaSource(const CImage& image, CImage& copy)
{
    if (image.IsAlpha())
        return &image;
    if (!copy.Copy(image, true, true) || !copy.IncreaseBitCount(24) || !copy.IsAlpha())
        return nullptr;
    return &copy;
}

// The image to export without transparency: a copy flattened over the
// background (white when there is none).
const CImage* FlatSource(const CImage& image, const uint32_t* background, CImage& copy)
{
    if (!copy.Copy(image, true, true) || !copy.RemoveTransparency(background ? *background : kWhite))
        return nullptr;
    return &copy;
}

uint32_t Round255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

BYTE ChannelOf(uint32_t color, int shift)
{
    return static_cast<BYTE>(color >> shift);
}

} // namespace

bool CImage::CreateFromBitmap(HDC dc, HBITMAP bitmap, bool keep32)
{
    Destroy();
    if (!dc || !bitmap || GetObjectType(bitmap) != OBJ_BITMAP)
        return false;
    BITMAP info = {};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0)
        return false;
    const uint32_t width = static_cast<uint32_t>(info.bmWidth);
    const uint32_t height = static_cast<uint32_t>(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);

    // Zero-filled, so rows GetDIBits does not deliver are not heap garbage.
    int lines = 0;
    if (keep32 && info.bmBitsPixel > 24) {
        if (!Create(width, height, 32, false, true))
            return false;
        BITMAPINFOHEADER header = Header32(static_cast<int>(width), static_cast<int>(height));
        lines =
            GetDIBits(dc, bitmap, 0, height, m_bits, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    } else {
        const uint32_t bits = info.bmBitsPixel > 24 ? 24 : info.bmBitsPixel;
        if (!Create(width, height, bits, false, true))
            return false;
        // GDI fills our palette through the header we hand it; it may also
        // rewrite fields of that header, which must stay a copy of ours.
        lines = GetDIBits(dc, bitmap, 0, height, m_bits, GetDib(), DIB_RGB_COLORS);
        std::memcpy(m_dib, &m_header, sizeof(m_header));
    }
    if (lines == 0) {
        Destroy();
        return false;
    }
    return true;
}

bool CImage::CreateFromIcon(HICON icon)
{
    Destroy();
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return false;
    // The icon information hands us both bitmaps; they go on every path.
    const CGdiObject<HBITMAP> colorBitmap(info.hbmColor);
    const CGdiObject<HBITMAP> maskBitmap(info.hbmMask);
    if (!info.hbmColor || !info.hbmMask)
        return false;

    BITMAP color = {};
    if (GetObjectW(info.hbmColor, sizeof(color), &color) == 0 || color.bmWidth <= 0 || color.bmHeight == 0)
        return false;
    const CClientDC screen(nullptr);
    if (!screen)
        return false;

    if (color.bmBitsPixel == 32) {
        const uint32_t width = static_cast<uint32_t>(color.bmWidth);
        const uint32_t height = static_cast<uint32_t>(color.bmHeight < 0 ? -color.bmHeight : color.bmHeight);
        const uint64_t size = static_cast<uint64_t>(width) * height * 4;
        if (size > UINT32_MAX)
            return false;
        std::unique_ptr<BYTE[]> pixels(new (std::nothrow) BYTE[static_cast<size_t>(size)]);
        if (!pixels)
            return false;
        BITMAPINFOHEADER header = Header32(static_cast<int>(width), static_cast<int>(height));
        if (GetDIBits(screen, info.hbmColor, 0, height, pixels.get(), reinterpret_cast<BITMAPINFO*>(&header),
                      DIB_RGB_COLORS) != 0) {
            // Icons without any alpha byte carry their shape in the mask
            // only; those go the 24-bit way below.
            for (size_t i = 3; i < size; i += 4) {
                if (pixels[i] != 0)
                    return CreateFromBits(pixels.get(), width, height, 32, width * 4, false);
            }
        }
    }

    CImage mask;
    if (!CreateFromBitmap(screen, info.hbmColor, false) ||
        !mask.CreateFromBitmap(screen, info.hbmMask, false)) {
        Destroy();
        return false;
    }
    // The mask is 1 where the icon is transparent: inverted grey is alpha.
    if (!mask.ConvertToGray(8) || !mask.Negative() || !SetAlphaFromGrey8(mask)) {
        Destroy();
        return false;
    }
    return true;
}

HBITMAP CImage::CreateDibSection(bool keepAlpha, const uint32_t* background) const
{
    if (!m_dib)
        return nullptr;
    CImage copy;
    const CImage* source = this;
    BITMAPINFOHEADER header32 = {};
    const BITMAPINFO* info = GetDib();
    if (HasUsableTransparency(*this)) {
        if (!keepAlpha) {
            source = FlatSource(*this, background, copy);
            if (!source)
                return nullptr;
            info = source->GetDib();
        } else {
            source = AlphaSource(*this, copy);
            if (!source)
                return nullptr;
            header32 = Header32(source->GetWidth(), source->GetHeight());
            info = reinterpret_cast<const BITMAPINFO*>(&header32);
        }
    }

    const CMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return nullptr;
    void* bits = nullptr;
    CGdiObject<HBITMAP> section(CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits)
        return nullptr;
    std::memcpy(bits, source->GetBits(), source->GetImageSize());
    return section.Detach();
}

HGLOBAL CImage::CreateGlobalDib(bool keepAlpha, const uint32_t* background) const
{
    if (!m_dib)
        return nullptr;
    CImage copy;
    const CImage* source = this;
    bool freshHeader = false;
    if (HasUsableTransparency(*this)) {
        source = keepAlpha ? AlphaSource(*this, copy) : FlatSource(*this, background, copy);
        freshHeader = keepAlpha;
    }
    if (!source)
        return nullptr;

    const uint32_t size = source->GetDibSize();
    CGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    if (!memory)
        return nullptr;
    BYTE* target = static_cast<BYTE*>(GlobalLock(memory));
    if (!target)
        return nullptr;
    if (freshHeader) {
        // Applications reading the clipboard want a plain header: nothing
        // but the geometry, the depth and the size.
        const BITMAPINFOHEADER header = Header32(source->GetWidth(), source->GetHeight());
        std::memcpy(target, &header, sizeof(header));
        std::memcpy(target + sizeof(header), source->GetBits(), source->GetImageSize());
    } else {
        std::memcpy(target, source->GetDib(), size);
    }
    GlobalUnlock(memory);
    return memory.Detach();
}

bool CImage::CreateFromText(const wchar_t* text, UINT format, uint32_t background, uint32_t textColor,
                            HFONT font, int angle)
{
    const CMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return false;
    RECT extent = {0, 0, 0, 0};
    if (!DrawRotatedText(dc, text, &extent, format | DT_CALCRECT, angle, font))
        return false;
    const int width = extent.right - extent.left;
    const int height = extent.bottom - extent.top;
    if (width <= 0 || height <= 0)
        return false;

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    void* sectionBits = nullptr;
    const CGdiObject<HBITMAP> section(CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header),
                                                       DIB_RGB_COLORS, &sectionBits, nullptr, 0));
    if (!section || !sectionBits)
        return false;
    // Declared after the section, so the section is selected out before it is
    // deleted (a selected bitmap cannot be deleted and would leak).
    const CSelectedObject selectedSection(dc, section);
    if (!selectedSection.IsSelected())
        return false;
    const size_t sectionStride = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
    std::memset(sectionBits, 0xFF, sectionStride * static_cast<size_t>(height));

    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    RECT box = {0, 0, width, height};
    DrawRotatedText(dc, text, &box, format & ~static_cast<UINT>(DT_CALCRECT), angle, font);
    GdiFlush();

    CImage result;
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 32, false, true))
        return false;

    const uint32_t backAlpha = background >> 24;
    const uint32_t textAlpha = textColor >> 24;
    const BYTE* rendered = static_cast<const BYTE*>(sectionBits);
    for (int row = 0; row < height; ++row) {
        const BYTE* in = rendered + static_cast<size_t>(row) * sectionStride;
        BYTE* out = result.GetRow(row);
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            if (backAlpha != 0) {
                // The background goes over the cleared pixel (source-over).
                const uint32_t below = Round255(out[3] * (255 - backAlpha));
                const uint32_t alpha = backAlpha + below;
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<BYTE>((ChannelOf(background, 8 * c) * backAlpha + out[c] * below) /
                                               alpha);
                out[3] = static_cast<BYTE>(alpha);
            }
            // The black-on-white rendering is the glyph coverage.
            const uint32_t m = Round255((255 - in[0]) * textAlpha);
            const uint32_t o = Round255(out[3] * (255 - m));
            const uint32_t t = m + o;
            if (t == 0) {
                std::memset(out, 0, 4);
                continue;
            }
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<BYTE>((ChannelOf(textColor, 8 * c) * m + out[c] * o) / t);
            out[3] = static_cast<BYTE>(t);
        }
    }
    return TakeOver(result, false);
}
