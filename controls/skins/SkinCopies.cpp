#include "base/core/Platform.h"

#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct ImageListDeleter
{
    void operator()(_IMAGELIST* list) const { ImageList_Destroy(list); }
};
using CImageListOwner = std::unique_ptr<_IMAGELIST, ImageListDeleter>;

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// A COLORREF (red low) as a 32-bit pixel value (blue low).
uint32_t ToPixel(COLORREF color)
{
    return uint32_t(GetBValue(color)) | uint32_t(GetGValue(color)) << 8 | uint32_t(GetRValue(color)) << 16;
}

CGdiObject<HBITMAP> CreateSection(int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CGdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

} // namespace

CIcon CSkinImage::CreateIcon(bool mapSystemColors, COLORREF maskColor) const
{
    if (IsEmpty())
        return CIcon();
    const CSize size = GetSize();
    CGdiObject<HBITMAP> section(CreateBitmap(false));
    if (!section)
        return CIcon();
    CImageListOwner list(ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, 1));
    if (!list)
        return CIcon();
    void* bits = nullptr;
    CGdiObject<HBITMAP> copy(CopyBitmapRect(section.Get(), nullptr, &bits));
    if (!copy || bits == nullptr)
        return CIcon();
    if (maskColor == kNoColor)
        maskColor = RGB(255, 0, 255);
    if (mapSystemColors) {
        const struct
        {
            COLORREF grey;
            int system;
        } candidates[] = {{0x808080, COLOR_BTNSHADOW}, {0xC0C0C0, COLOR_BTNFACE}, {0xDFDFDF, COLOR_3DLIGHT}};
        uint32_t greys[3];
        uint32_t replacements[3];
        int count = 0;
        for (const auto& c : candidates) {
            const COLORREF system = GetSysColor(c.system);
            if (c.grey == maskColor || system == c.grey)
                continue;
            greys[count] = ToPixel(c.grey);
            replacements[count] = ToPixel(system);
            ++count;
        }
        const uint32_t mask = ToPixel(maskColor);
        auto* pixels = static_cast<uint32_t*>(bits);
        for (int64_t i = 0; count > 0 && i < int64_t(size.cx) * size.cy; ++i) {
            if (pixels[i] == mask)
                continue;
            for (int g = 0; g < count; ++g) {
                if (pixels[i] == greys[g])
                    pixels[i] = replacements[g];
            }
        }
    }
    // A 32-bit image list draws by the alpha channel and ignores the mask,
    // so the masked pixels must be clear there too.
    const uint32_t keyed = ToPixel(maskColor);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int64_t i = 0; i < int64_t(size.cx) * size.cy; ++i) {
        if ((pixels[i] & 0xFFFFFF) == keyed)
            pixels[i] = keyed;
    }
    const int index = ImageList_AddMasked(list.get(), copy.Get(), maskColor);
    if (index < 0)
        return CIcon();
    return CIcon(ImageList_GetIcon(list.get(), index, ILD_NORMAL));
}

int CSkinImage::CollectColors(std::vector<int>& colors) const
{
    colors.clear();
    if (IsEmpty())
        return 0;
    std::map<int, int> counts;
    const CSize size = GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            ++counts[static_cast<int>(GetPixelColor(x, y))];
    }
    for (const auto& [color, count] : counts)
        colors.push_back(color);
    return GetBitsPerPixel();
}

bool CSkinImage::CreateKeyedBitmap(CGdiObject<HBITMAP>& bitmap, COLORREF& key, std::vector<int>* colors,
                                   void** bits) const
{
    if (IsEmpty())
        return false;
    std::vector<int> used;
    CollectColors(used);
    auto uses = [&](int color) { return std::binary_search(used.begin(), used.end(), color); };
    int chosen = -1;
    for (int candidate : {0xFF00FF, 0x00FF00, 0xC0C0C0}) {
        if (!uses(candidate)) {
            chosen = candidate;
            break;
        }
    }
    for (int candidate = 1; chosen < 0 && candidate < 0xFFFFFE; ++candidate) {
        if (!uses(candidate))
            chosen = candidate;
    }
    if (chosen < 0)
        return false;

    // The image over the key colour: straight colours blended by their alpha.
    const CSize size = GetSize();
    void* pixels = nullptr;
    CGdiObject<HBITMAP> composed = CreateSection(size.cx, size.cy, &pixels);
    if (!composed || pixels == nullptr)
        return false;
    const COLORREF keyColor = static_cast<COLORREF>(chosen);
    const BYTE background[3] = {GetBValue(keyColor), GetGValue(keyColor), GetRValue(keyColor)};
    for (int y = 0; y < size.cy; ++y) {
        BYTE* row = static_cast<BYTE*>(pixels) + int64_t(size.cy - 1 - y) * size.cx * 4;
        for (int x = 0; x < size.cx; ++x) {
            BYTE bgra[4] = {background[0], background[1], background[2], 255};
            GetPixel(x, y, bgra);
            const int a = HasAlpha() ? bgra[3] : 255;
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = static_cast<BYTE>((bgra[c] * a + background[c] * (255 - a) + 127) / 255);
            row[x * 4 + 3] = 0;
        }
    }
    bitmap = std::move(composed);
    if (bits != nullptr)
        *bits = pixels;
    key = keyColor;
    if (colors != nullptr) {
        *colors = used;
        if (colors->empty() || colors->front() != chosen) {
            auto later = std::find(colors->begin(), colors->end(), chosen);
            if (later != colors->end())
                colors->erase(later);
            colors->insert(colors->begin(), chosen);
        }
    }
    return true;
}

bool CSkinImage::Flip(bool horizontal, bool vertical, const RECT* rect)
{
    if (IsEmpty() || (!horizontal && !vertical))
        return false;
    const CSize size = GetSize();
    RECT r = rect != nullptr ? *rect : RECT{0, 0, size.cx, size.cy};
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, size.cx);
    r.bottom = std::min<LONG>(r.bottom, size.cy);
    if (r.left >= r.right || r.top >= r.bottom)
        return false;
    auto swap = [&](int x1, int y1, int x2, int y2) {
        BYTE a[4], b[4];
        if (GetPixel(x1, y1, a) && GetPixel(x2, y2, b)) {
            SetPixel(x1, y1, b, true, true, true, true);
            SetPixel(x2, y2, a, true, true, true, true);
        }
    };
    if (horizontal) {
        for (int i = 0; i < (r.right - r.left) / 2; ++i) {
            for (int y = r.top; y < r.bottom; ++y)
                swap(r.left + i, y, r.right - i - 1, y);
        }
    }
    if (vertical) {
        for (int i = 0; i < (r.bottom - r.top) / 2; ++i) {
            for (int x = r.left; x < r.right; ++x)
                swap(x, r.top + i, x, r.bottom - i - 1);
        }
    }
    OnChanged();
    return true;
}

bool CSkinImage::CopyFromRect(const CSkinImage& source, const RECT* rect)
{
    Destroy();
    if (source.IsEmpty())
        return false;
    const CSize size = source.GetSize();
    if (rect == nullptr ||
        (rect->left == 0 && rect->top == 0 && rect->right == size.cx && rect->bottom == size.cy))
        return CopyFrom(source);
    if (rect->left < 0 || rect->top < 0 || rect->right > size.cx || rect->bottom > size.cy ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return false;
    CSkinImage whole(source);
    if (!whole.EnsureAlpha32())
        return false;
    CDIBPtr block = AllocDIB(rect->right - rect->left, rect->bottom - rect->top, 32, 0xFF0000, 0xFF00, 0xFF,
                             0xFF000000, 0);
    if (!block)
        return false;
    m_dib = std::move(block);
    for (int y = rect->top; y < rect->bottom; ++y) {
        for (int x = rect->left; x < rect->right; ++x) {
            BYTE bgra[4];
            if (whole.GetPixel(x, y, bgra))
                SetPixel(x - rect->left, y - rect->top, bgra, true, true, true, true);
        }
    }
    NotifyChanged();
    return true;
}

bool CSkinImage::CreateRotatedStrip(const CSkinImage& source, int angle, int frames, int frameWidth,
                                    int frameHeight, bool sourceSideBySide, bool destinationSideBySide)
{
    if (source.IsEmpty() || source.GetBitsPerPixel() < 15 || frames < 1 || frameWidth < 1 || frameHeight < 1)
        return false;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270 && angle != 360)
        return false;
    Destroy();
    const bool turned = angle == 90 || angle == 270;
    const int outWidth = turned ? frameHeight : frameWidth;
    const int outHeight = turned ? frameWidth : frameHeight;
    const int64_t totalWidth = destinationSideBySide ? int64_t(frames) * outWidth : outWidth;
    const int64_t totalHeight = destinationSideBySide ? outHeight : int64_t(frames) * outHeight;
    if (totalWidth > kDIBMaxSide || totalHeight > kDIBMaxSide)
        return false;
    const BITMAPINFOHEADER* header = source.GetHeader();
    CDIBPtr block =
        AllocDIB(int(totalWidth), int(totalHeight), header->biBitCount, GetDIBMask(header, 0),
                 GetDIBMask(header, 1), GetDIBMask(header, 2), GetDIBMask(header, 3), GetDIBFlags(header));
    if (!block)
        return false;
    m_dib = std::move(block);
    for (int f = 0; f < frames; ++f) {
        const int sx = sourceSideBySide ? f * frameWidth : 0;
        const int sy = sourceSideBySide ? 0 : f * frameHeight;
        const int dx = destinationSideBySide ? f * outWidth : 0;
        const int dy = destinationSideBySide ? 0 : f * outHeight;
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                BYTE bgra[4];
                if (!source.GetPixel(sx + x, sy + y, bgra))
                    continue;
                int tx = x, ty = y;
                if (angle == 90) {
                    tx = outWidth - y - 1;
                    ty = x;
                } else if (angle == 180) {
                    tx = outWidth - x - 1;
                    ty = outHeight - y - 1;
                } else if (angle == 270) {
                    tx = y;
                    ty = outHeight - x - 1;
                }
                SetPixel(dx + tx, dy + ty, bgra, true, true, true, true);
            }
        }
    }
    NotifyChanged();
    return true;
}
