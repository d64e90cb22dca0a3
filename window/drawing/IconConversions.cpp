#include "base/core/Platform.h"

#include "window/drawing/IconConversions.h"

#include "image/raster/Image.h"
#include "window/core/SystemInfo.h"

#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// A bitmap's bits as GetBitmapBits lays them out: rows padded to 2 bytes.
struct CBitmapBits
{
    BITMAP info{};
    size_t stride = 0;
    std::unique_ptr<BYTE[]> bits;

    bool Read(HBITMAP bitmap)
    {
        if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 ||
            info.bmHeight <= 0)
            return false;
        stride = (static_cast<size_t>(info.bmWidth) * info.bmBitsPixel + 15) / 16 * 2;
        const size_t bytes = stride * static_cast<size_t>(info.bmHeight);
        if (bytes > 0x7FFFFFFF)
            return false;
        bits.reset(new (std::nothrow) BYTE[bytes]);
        if (!bits)
            return false;
        return GetBitmapBits(bitmap, static_cast<LONG>(bytes), bits.get()) == static_cast<LONG>(bytes);
    }
    bool Write(HBITMAP bitmap) const
    {
        const size_t bytes = stride * static_cast<size_t>(info.bmHeight);
        return SetBitmapBits(bitmap, static_cast<DWORD>(bytes), bits.get()) == static_cast<LONG>(bytes);
    }
    BYTE* Row(int y) const { return bits.get() + stride * static_cast<size_t>(y); }
};

BYTE Grey(const BYTE* pixel)
{
    const int grey = static_cast<int>(pixel[2] * 0.299) + static_cast<int>(pixel[0] * 0.114) +
                     static_cast<int>(pixel[1] * 0.587);
    return static_cast<BYTE>(grey);
}

// The icon's bitmaps, deleted with this object.
struct CIconParts
{
    CGdiObject<HBITMAP> color;
    CGdiObject<HBITMAP> mask;
    ICONINFO info{};

    bool Read(HICON icon)
    {
        if (icon == nullptr || !GetIconInfo(icon, &info))
            return false;
        color.Attach(info.hbmColor);
        mask.Attach(info.hbmMask);
        return true;
    }
    CIcon MakeIcon()
    {
        ICONINFO made = info;
        made.hbmColor = color;
        made.hbmMask = mask;
        return CIcon(CreateIconIndirect(&made));
    }
};

} // namespace

bool IsImageListAlphaCapable()
{
    return GetProcessSystemInfo().IsCommonControls6();
}

HICON LoadIconImage(HMODULE module, UINT id, int cx, int cy)
{
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, cx, cy, LR_SHARED));
}

HICON LoadIconResource(HMODULE module, UINT id, int size)
{
    return LoadIconImage(module, id, size, size);
}

HCURSOR LoadSystemHandCursor()
{
    return LoadCursorW(nullptr, IDC_HAND);
}

CIcon CopyIconHandle(HICON icon)
{
    CIconParts parts;
    if (!parts.Read(icon))
        return CIcon();
    return parts.MakeIcon();
}

HICON ConvertIconForImageList(HICON icon, bool alphaCapable)
{
    if (icon == nullptr)
        return nullptr;
    if (alphaCapable)
        return icon;
    CIconParts parts;
    if (!parts.Read(icon) || !AlphaToMask(parts.color, parts.mask))
        return nullptr;
    return parts.MakeIcon().Detach();
}

HICON ConvertIconForImageList(HICON icon)
{
    return ConvertIconForImageList(icon, IsImageListAlphaCapable());
}

CIcon CreateGrayIcon(HICON icon, bool alphaCapable)
{
    CIconParts parts;
    if (!parts.Read(icon) || !parts.color)
        return CIcon();
    if (!alphaCapable && !AlphaToMask(parts.color, parts.mask))
        return CIcon();
    if (!GrayBitmap(parts.color, true))
        return CIcon();
    return parts.MakeIcon();
}

CIcon CreateDisabledIcon(HICON icon)
{
    return CreateGrayIcon(icon, IsImageListAlphaCapable());
}

int AlphaToMask(HBITMAP color, HBITMAP mask)
{
    BITMAP colorInfo{}, maskInfo{};
    if (color == nullptr || GetObjectW(color, sizeof(colorInfo), &colorInfo) == 0 || mask == nullptr ||
        GetObjectW(mask, sizeof(maskInfo), &maskInfo) == 0)
        return 0;
    if (colorInfo.bmBitsPixel != 32)
        return 1;
    if (maskInfo.bmBitsPixel != 1 || maskInfo.bmWidth != colorInfo.bmWidth ||
        maskInfo.bmHeight != colorInfo.bmHeight)
        return 0;
    CBitmapBits colorBits, maskBits;
    if (!colorBits.Read(color) || !maskBits.Read(mask))
        return 0;
    for (int y = 0; y < colorInfo.bmHeight; ++y) {
        BYTE* pixel = colorBits.Row(y);
        BYTE* maskRow = maskBits.Row(y);
        for (int x = 0; x < colorInfo.bmWidth; ++x, pixel += 4) {
            if (pixel[3] != 0 && pixel[3] != 255) {
                pixel[0] = pixel[1] = pixel[2] = 0;
                maskRow[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
            }
            pixel[3] = 0;
        }
    }
    const bool colorWritten = colorBits.Write(color);
    const bool maskWritten = maskBits.Write(mask);
    return colorWritten && maskWritten ? 1 : 0;
}

int ClearAlphaChannel(HBITMAP bitmap)
{
    CBitmapBits bits;
    if (!bits.Read(bitmap))
        return 0;
    if (bits.info.bmBitsPixel != 32)
        return 1;
    for (int y = 0; y < bits.info.bmHeight; ++y) {
        BYTE* pixel = bits.Row(y);
        for (int x = 0; x < bits.info.bmWidth; ++x, pixel += 4) {
            if (pixel[3] != 0 && pixel[3] != 255)
                pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = 0;
        }
    }
    return bits.Write(bitmap) ? 1 : 0;
}

int GrayBitmap(HBITMAP bitmap, bool keepAlpha)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0 ||
        (info.bmBitsPixel != 24 && info.bmBitsPixel != 32))
        return 0;
    CBitmapBits bits;
    if (!bits.Read(bitmap))
        return 0;
    const int bytes = info.bmBitsPixel / 8;
    for (int y = 0; y < info.bmHeight; ++y) {
        BYTE* pixel = bits.Row(y);
        for (int x = 0; x < info.bmWidth; ++x, pixel += bytes) {
            if (bytes == 4 && !keepAlpha) {
                if (pixel[3] != 0 && pixel[3] != 255)
                    pixel[0] = pixel[1] = pixel[2] = 0;
                else
                    pixel[0] = pixel[1] = pixel[2] = Grey(pixel);
                pixel[3] = 0;
            } else {
                pixel[0] = pixel[1] = pixel[2] = Grey(pixel);
            }
        }
    }
    return bits.Write(bitmap) ? 1 : 0;
}

int GrayBitmapForImageList(HBITMAP bitmap, bool alphaCapable)
{
    return GrayBitmap(bitmap, alphaCapable);
}

int GrayBitmapForImageList(HBITMAP bitmap)
{
    return GrayBitmap(bitmap, IsImageListAlphaCapable());
}

int PrepareBitmapForImageList(HBITMAP bitmap, bool alphaCapable)
{
    return alphaCapable ? 1 : ClearAlphaChannel(bitmap);
}

int PrepareBitmapForImageList(HBITMAP bitmap)
{
    return PrepareBitmapForImageList(bitmap, IsImageListAlphaCapable());
}

int CreateDIBSection32(HDC dc, SIZE size, void** bits, CGdiObject<HBITMAP>& bitmap)
{
    CClientDC screen;
    if (dc == nullptr) {
        screen = CClientDC(nullptr);
        dc = screen;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    CGdiObject<HBITMAP> made(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!made)
        return 0;
    if (bits != nullptr)
        *bits = pixels;
    bitmap = std::move(made);
    return 1;
}

int GetPremultipliedBits(HDC dc, HBITMAP color, int bitsPerPixel, HBITMAP mask, void* output, SIZE size)
{
    if (dc == nullptr || color == nullptr || output == nullptr || size.cx <= 0 || size.cy <= 0)
        return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (GetDIBits(dc, color, 0, static_cast<UINT>(size.cy), output, &info, DIB_RGB_COLORS) != size.cy)
        return 0;
    BYTE* pixels = static_cast<BYTE*>(output);
    const size_t count = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    if (bitsPerPixel == 32) {
        for (size_t i = 0; i < count; ++i, pixels += 4) {
            const int alpha = pixels[3];
            pixels[0] = static_cast<BYTE>(pixels[0] * alpha / 255);
            pixels[1] = static_cast<BYTE>(pixels[1] * alpha / 255);
            pixels[2] = static_cast<BYTE>(pixels[2] * alpha / 255);
        }
        return 1;
    }
    if (mask != nullptr) {
        std::unique_ptr<uint32_t[]> maskPixels(new (std::nothrow) uint32_t[count]);
        if (!maskPixels)
            return 0;
        BITMAPINFO maskInfo = info;
        if (GetDIBits(dc, mask, 0, static_cast<UINT>(size.cy), maskPixels.get(), &maskInfo, DIB_RGB_COLORS) !=
            size.cy)
            return 0;
        for (size_t i = 0; i < count; ++i, pixels += 4) {
            if ((maskPixels[i] & 0x00FFFFFF) != 0)
                pixels[0] = pixels[1] = pixels[2] = pixels[3] = 0;
            else
                pixels[3] = 255;
        }
        return 1;
    }
    for (size_t i = 0; i < count; ++i, pixels += 4)
        pixels[3] = 255;
    return 1;
}

CGdiObject<HBITMAP> CreateAlphaBitmapFromIcon(HICON icon)
{
    CIconParts parts;
    if (!parts.Read(icon))
        return CGdiObject<HBITMAP>();
    CClientDC screen(nullptr);
    if (!screen || !parts.color)
        return CGdiObject<HBITMAP>();
    BITMAP info{};
    if (GetObjectW(parts.color, sizeof(info), &info) == 0)
        return CGdiObject<HBITMAP>();
    CGdiObject<HBITMAP> bitmap;
    void* bits = nullptr;
    const SIZE size{info.bmWidth, info.bmHeight};
    if (!CreateDIBSection32(screen, size, &bits, bitmap) ||
        !GetPremultipliedBits(screen, parts.color, info.bmBitsPixel, parts.mask, bits, size))
        return CGdiObject<HBITMAP>();
    return bitmap;
}

namespace {

// Whether any pixel of a 32-bit image has a non-zero alpha byte.
bool HasAnyAlpha(const CImage& image)
{
    const int width = image.GetWidth();
    for (int row = 0; row < image.GetHeight(); ++row) {
        const BYTE* pixel = image.GetRow(row);
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] != 0)
                return true;
        }
    }
    return false;
}

} // namespace

HBITMAP ResizeImageStrip(HBITMAP bitmap, int cx, int cy, bool deleteOld)
{
    BITMAP info{};
    if (bitmap == nullptr || cx <= 0 || cy <= 0 || GetObjectW(bitmap, sizeof(info), &info) == 0 ||
        info.bmHeight == cy || info.bmHeight <= 0)
        return bitmap;
    const int height = info.bmHeight;
    const int cells = info.bmWidth / height;
    if (cells <= 0 || static_cast<long long>(cx) * cells > 0x7FFFFFFF / 4)
        return bitmap;
    CImage strip;
    {
        CClientDC screen(nullptr);
        if (!strip.CreateFromBitmap(screen, bitmap, true))
            return bitmap;
    }
    // Cells are put together by whole bytes.
    if (strip.GetBitCount() < 24 && !strip.IncreaseBitCount(24))
        return bitmap;
    // A 32-bit strip whose alpha bytes are all zero has no alpha at all (the
    // image-list preparation clears it where lists cannot draw alpha); the
    // resampler would weigh every colour by that zero and leave the strip
    // black. Such a strip is scaled as opaque and given its zeros back.
    const bool alphaless = strip.IsAlpha() && !HasAnyAlpha(strip);
    if (alphaless && !strip.SetAlpha(255))
        return bitmap;
    // Each cell is scaled on its own, so no picture bleeds into the edge of
    // its neighbour.
    CImage resized;
    for (int cell = 0; cell < cells; ++cell) {
        CImage part;
        if (!strip.Crop(cell * height, 0, (cell + 1) * height, height, &part) || !part.Resample(cx, cy, 0))
            return bitmap;
        if (cell == 0 && !resized.Create(static_cast<uint32_t>(cx) * static_cast<uint32_t>(cells),
                                         static_cast<uint32_t>(cy), static_cast<uint32_t>(part.GetBitCount()),
                                         false, true))
            return bitmap;
        if (part.GetBitCount() != resized.GetBitCount())
            return bitmap;
        const size_t bytes = static_cast<size_t>(cx) * static_cast<size_t>(part.GetBytesPerPixel());
        for (int row = 0; row < cy; ++row)
            std::memcpy(resized.GetRow(row) + bytes * static_cast<size_t>(cell), part.GetRow(row), bytes);
    }
    if (alphaless && !resized.SetAlpha(0))
        return bitmap;
    HBITMAP made = resized.CreateDibSection(true);
    if (made == nullptr)
        return bitmap;
    if (deleteOld) {
        // The caller hands the old strip over to be deleted here.
        CGdiObject<HBITMAP> old(bitmap);
    }
    return made;
}

void DrawIconCentered(HDC dc, const RECT& rect, HICON icon, SIZE size)
{
    int dx = (rect.right - rect.left - size.cx) / 2;
    int dy = (rect.bottom - rect.top - size.cy) / 2;
    if (dx < 0)
        dx = 0;
    if (dy < 0)
        dy = 0;
    DrawIconEx(dc, rect.left + dx, rect.top + dy, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}
