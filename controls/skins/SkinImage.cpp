#include "base/core/Platform.h"

#include "controls/skins/SkinImage.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "controls/skins/DIBStream.h"
#include "window/drawing/IconConversions.h"
#include "window/gdi/DC.h"
#include "window/platform/MsImageAPI.h"

#include <algorithm>
#include <cstring>

namespace {

const CMsImageAPI* g_msImageAPI = nullptr;

// A BITMAPINFO for StretchDIBits: the block's own header and colour table,
// except for 5-6-5 images, whose masks GDI must be told (the block keeps
// compression 0, which GDI reads as 5-5-5).
struct CDrawInfo
{
    explicit CDrawInfo(const BITMAPINFOHEADER* header)
    {
        if (header->biBitCount == 16 && IsDIB565(header)) {
            m_fields.header = *header;
            m_fields.header.biCompression = BI_BITFIELDS;
            m_fields.masks[0] = 0xF800;
            m_fields.masks[1] = 0x7E0;
            m_fields.masks[2] = 0x1F;
            m_info = reinterpret_cast<const BITMAPINFO*>(&m_fields);
        } else {
            m_info = reinterpret_cast<const BITMAPINFO*>(header);
        }
    }
    const BITMAPINFO* Get() const { return m_info; }

private:
    struct
    {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } m_fields{};
    const BITMAPINFO* m_info;
};

BITMAPINFO Section32Info(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

BYTE Unpremultiply(BYTE c, BYTE alpha)
{
    return static_cast<BYTE>(std::min(255, c * 255 / alpha));
}

} // namespace

void CSkinImage::SetMsImageAPI(const CMsImageAPI* api)
{
    g_msImageAPI = api;
}

const CMsImageAPI& CSkinImage::GetSkinMsImageAPI()
{
    return g_msImageAPI != nullptr ? *g_msImageAPI : GetMsImageAPI();
}

void CSkinImage::TakeBlock(CDIBPtr block)
{
    m_dib = std::move(block);
    NotifyChanged();
}

void CSkinImage::Destroy()
{
    m_dib.reset();
    OnChanged();
}

CSize CSkinImage::GetSize() const
{
    return m_dib ? CSize(m_dib->biWidth, m_dib->biHeight) : CSize(0, 0);
}

void CSkinImage::SetFlags(uint32_t flags)
{
    if (m_dib)
        SetDIBFlags(m_dib.get(), flags);
}

bool CSkinImage::IsPremultiplied() const
{
    return (GetFlags() & kDIBPremultiplied) != 0;
}

void CSkinImage::SetPremultipliedFlag(bool premultiplied)
{
    if (m_dib)
        SetFlags(premultiplied ? GetFlags() | kDIBPremultiplied : GetFlags() & ~kDIBPremultiplied);
}

bool CSkinImage::CopyFrom(const CSkinImage& image)
{
    if (&image == this)
        return true;
    Destroy();
    const BITMAPINFOHEADER* source = image.m_dib.get();
    if (source == nullptr)
        return true;
    CDIBPtr block =
        AllocDIB(source->biWidth, source->biHeight, source->biBitCount, GetDIBMask(source, 0),
                 GetDIBMask(source, 1), GetDIBMask(source, 2), GetDIBMask(source, 3), GetDIBFlags(source));
    if (!block)
        return false;
    const int64_t size = GetDIBSize(source);
    std::memcpy(reinterpret_cast<BYTE*>(block.get()) + sizeof(BITMAPINFOHEADER),
                reinterpret_cast<const BYTE*>(source) + sizeof(BITMAPINFOHEADER),
                static_cast<size_t>(size - sizeof(BITMAPINFOHEADER)));
    block->biXPelsPerMeter = source->biXPelsPerMeter;
    block->biYPelsPerMeter = source->biYPelsPerMeter;
    TakeBlock(std::move(block));
    return true;
}

void CSkinImage::Premultiply(bool premultiply)
{
    if (!m_dib || m_dib->biBitCount != 32)
        return;
    const int64_t count = static_cast<int64_t>(m_dib->biWidth) * m_dib->biHeight;
    BYTE* p = GetBits(m_dib.get());
    for (int64_t i = 0; i < count; ++i, p += 4) {
        const BYTE alpha = p[3];
        for (int c = 0; c < 3; ++c) {
            if (premultiply)
                p[c] = static_cast<BYTE>(p[c] * alpha / 255);
            else if (alpha != 0)
                p[c] = Unpremultiply(p[c], alpha);
        }
    }
    OnChanged();
}

bool CSkinImage::GetPixel(int x, int y, BYTE* bgra) const
{
    if (!m_dib || x < 0 || y < 0 || x >= m_dib->biWidth || y >= m_dib->biHeight)
        return false;
    const int bits = m_dib->biBitCount;
    if (bits != 16 && bits != 24 && bits != 32)
        return false;
    const BYTE* p = GetRowPointer(m_dib.get(), m_dib->biHeight - 1 - y, GetRowStride(m_dib->biWidth, bits)) +
                    static_cast<ptrdiff_t>(x) * (bits / 8);
    if (bits == 16) {
        const unsigned word = p[0] | (p[1] << 8);
        if (IsDIB565(m_dib.get())) {
            bgra[2] = static_cast<BYTE>((word >> 11) * 255 / 31);
            bgra[1] = static_cast<BYTE>(((word >> 5) & 0x3F) * 255 / 63);
        } else {
            bgra[2] = static_cast<BYTE>(((word >> 10) & 0x1F) * 255 / 31);
            bgra[1] = static_cast<BYTE>(((word >> 5) & 0x1F) * 255 / 31);
        }
        bgra[0] = static_cast<BYTE>((word & 0x1F) * 255 / 31);
        bgra[3] = 255;
        return true;
    }
    bgra[0] = p[0];
    bgra[1] = p[1];
    bgra[2] = p[2];
    bgra[3] = bits == 32 ? p[3] : 255;
    if (bits == 32 && IsPremultiplied() && bgra[3] != 0) {
        for (int c = 0; c < 3; ++c)
            bgra[c] = Unpremultiply(bgra[c], bgra[3]);
    }
    return true;
}

bool CSkinImage::SetPixel(int x, int y, const BYTE* bgra, bool setRed, bool setGreen, bool setBlue,
                          bool setAlpha)
{
    if (!m_dib || x < 0 || y < 0 || x >= m_dib->biWidth || y >= m_dib->biHeight)
        return false;
    const int bits = m_dib->biBitCount;
    if (bits != 16 && bits != 24 && bits != 32)
        return false;
    BYTE* p = GetRowPointer(m_dib.get(), m_dib->biHeight - 1 - y, GetRowStride(m_dib->biWidth, bits)) +
              static_cast<ptrdiff_t>(x) * (bits / 8);
    if (bits == 16) {
        // The whole word is written: unset channels become 0.
        const unsigned red = setRed ? bgra[2] : 0;
        const unsigned green = setGreen ? bgra[1] : 0;
        const unsigned blue = setBlue ? bgra[0] : 0;
        const unsigned word = IsDIB565(m_dib.get()) ? (red & 0xF8) << 8 | (green >> 2) << 5 | blue >> 3
                                                    : (red & 0xF8) << 7 | (green >> 3) << 5 | blue >> 3;
        p[0] = static_cast<BYTE>(word);
        p[1] = static_cast<BYTE>(word >> 8);
    } else {
        if (setBlue)
            p[0] = bgra[0];
        if (setGreen)
            p[1] = bgra[1];
        if (setRed)
            p[2] = bgra[2];
        if (bits == 32 && setAlpha) {
            p[3] = bgra[3];
            if (IsPremultiplied()) {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
            }
        }
    }
    OnChanged();
    return true;
}

COLORREF CSkinImage::GetPixelColor(int x, int y, int* alpha) const
{
    BYTE bgra[4] = {};
    if (!GetPixel(x, y, bgra))
        return static_cast<COLORREF>(-1);
    if (alpha != nullptr)
        *alpha = bgra[3];
    return RGB(bgra[2], bgra[1], bgra[0]);
}

bool CSkinImage::SetPixelColor(int x, int y, COLORREF color, int alpha)
{
    if (IsEmpty() || (color == static_cast<COLORREF>(-1) && alpha < 0))
        return false;
    const bool setColor = color != static_cast<COLORREF>(-1);
    const BYTE bgra[4] = {GetBValue(color), GetGValue(color), GetRValue(color),
                          static_cast<BYTE>(std::clamp(alpha, 0, 255))};
    return SetPixel(x, y, bgra, setColor, setColor, setColor, alpha >= 0);
}

bool CSkinImage::LoadFromResource(HMODULE module, const wchar_t* name, const wchar_t* type, bool make32)
{
    DWORD size = 0;
    const void* data = FindModuleResourceData(module, 0, type, name, &size);
    // A missing resource keeps what was loaded before.
    if (data == nullptr)
        return false;
    return LoadFromMemory(data, size, make32, true);
}

bool CSkinImage::LoadFromMemory(const void* bytes, uint32_t size, bool make32, bool noFileHeader)
{
    if (bytes == nullptr) {
        Destroy();
        return false;
    }
    CMemoryStream stream(const_cast<void*>(bytes), size);
    return LoadFromStream(&stream, make32, noFileHeader);
}

bool CSkinImage::LoadFromFile(const wchar_t* path, bool make32, bool noFileHeader)
{
    Destroy();
    CFileStream stream;
    if (path == nullptr ||
        !stream.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    return LoadFromStream(&stream, make32, noFileHeader);
}

bool CSkinImage::LoadFromStream(Stream* stream, bool make32, bool noFileHeader)
{
    Destroy();
    CDIBPtr block = ReadDIB(stream, noFileHeader);
    if (!block)
        return false;
    TakeBlock(std::move(block));
    if (make32 && !EnsureAlpha32()) {
        Destroy();
        return false;
    }
    return true;
}

bool CSkinImage::EnsureAlpha32()
{
    if (!m_dib)
        return false;
    if (m_dib->biBitCount == 32) {
        if (GetRedMask() == 0xFF0000 && GetGreenMask() == 0xFF00 && GetBlueMask() == 0xFF &&
            GetAlphaMask() != 0xFF000000) {
            SetDIBMask(m_dib.get(), 3, 0xFF000000);
            OnChanged();
        }
        return true;
    }
    CDIBPtr converted = ConvertDIBTo32(m_dib.get());
    if (!converted)
        return false;
    TakeBlock(std::move(converted));
    return true;
}

bool CSkinImage::LoadFromBitmap(HBITMAP bitmap, const RECT* rect, bool keepAlpha)
{
    Destroy();
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0)
        return false;
    if (rect != nullptr) {
        if (rect->left < 0 || rect->top < 0 || rect->right > info.bmWidth || rect->bottom > info.bmHeight ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return false;
        if (rect->left == 0 && rect->top == 0 && rect->right == info.bmWidth && rect->bottom == info.bmHeight)
            rect = nullptr;
    }
    if (rect != nullptr) {
        CSkinImage whole;
        if (!whole.LoadFromBitmap(bitmap, nullptr, keepAlpha) || !whole.EnsureAlpha32())
            return false;
        CDIBPtr block = AllocDIB(rect->right - rect->left, rect->bottom - rect->top, 32, 0xFF0000, 0xFF00,
                                 0xFF, 0xFF000000, 0);
        if (!block)
            return false;
        m_dib = std::move(block);
        BYTE bgra[4];
        for (int y = rect->top; y < rect->bottom; ++y) {
            for (int x = rect->left; x < rect->right; ++x) {
                if (whole.GetPixel(x, y, bgra))
                    SetPixel(x - rect->left, y - rect->top, bgra, true, true, true, true);
            }
        }
        NotifyChanged();
        return true;
    }
    const int bits = info.bmBitsPixel * info.bmPlanes;
    const bool is32 = bits == 32;
    CDIBPtr block = AllocDIB(info.bmWidth, info.bmHeight, bits, is32 ? 0xFF0000 : 0, is32 ? 0xFF00 : 0,
                             is32 ? 0xFF : 0, is32 ? 0xFF000000 : 0, 0);
    if (!block)
        return false;
    // GetDIBits writes the masks after a 16-bit header; keep the header's
    // compression plain so the rows come as the block stores them.
    CClientDC screen(nullptr);
    if (GetDIBits(screen, bitmap, 0, info.bmHeight, GetBits(block.get()),
                  reinterpret_cast<BITMAPINFO*>(block.get()), DIB_RGB_COLORS) == 0)
        return false;
    block->biCompression = BI_RGB;
    block->biSizeImage = 0;
    if (block->biBitCount == 16) {
        // GetDIBits answers 5-5-5 rows for BI_RGB.
        SetDIBMask(block.get(), 0, 0x7C00);
        SetDIBMask(block.get(), 1, 0x3E0);
        SetDIBMask(block.get(), 2, 0x1F);
    }
    if (is32 && !keepAlpha) {
        BYTE* p = GetBits(block.get());
        const int64_t count = static_cast<int64_t>(info.bmWidth) * info.bmHeight;
        for (int64_t i = 0; i < count; ++i)
            p[4 * i + 3] = 255;
    }
    TakeBlock(std::move(block));
    return true;
}

bool CSkinImage::LoadFromDC(HDC dc, const RECT& rect)
{
    Destroy();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (dc == nullptr || width <= 0 || height <= 0)
        return false;
    const BITMAPINFO info = Section32Info(width, height);
    void* bits = nullptr;
    CGdiObject<HBITMAP> section(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CMemoryDC memory(CreateCompatibleDC(dc));
    if (!section || !memory)
        return false;
    {
        CSelectedObject selection(memory, section);
        if (!selection.IsSelected() || !BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY))
            return false;
    }
    // Blits leave the fourth byte undefined: the copy is opaque.
    return LoadFromBitmap(section, nullptr, false);
}

bool CSkinImage::CreateFromIcon(HICON icon, bool)
{
    Destroy();
    if (icon == nullptr)
        return false;
    CGdiObject<HBITMAP> bitmap = CreateAlphaBitmapFromIcon(icon);
    if (!bitmap || !LoadFromBitmap(bitmap, nullptr, true))
        return false;
    SetPremultipliedFlag(true);
    return true;
}

bool CSkinImage::SaveToStream(Stream* stream, bool make32, bool rle)
{
    if (!m_dib || stream == nullptr || (make32 && !EnsureAlpha32()))
        return false;
    if (IsPremultiplied()) {
        Premultiply(false);
        SetPremultipliedFlag(false);
    }
    return WriteDIB(m_dib.get(), stream, rle);
}

bool CSkinImage::SaveToFile(const wchar_t* path, bool make32, bool rle)
{
    if (!m_dib || path == nullptr)
        return false;
    CFileStream stream;
    if (!stream.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return false;
    const bool written = SaveToStream(&stream, make32, rle);
    // A failed close may have lost buffered bytes.
    return stream.Close() && written;
}

bool CSkinImage::Serialize(Stream* stream, bool storing)
{
    if (stream == nullptr)
        return false;
    if (storing) {
        if (!m_dib) {
            const BYTE empty[4] = {1, 0, 0, 0};
            return WriteAll(stream, empty, sizeof(empty));
        }
        if (IsPremultiplied()) {
            Premultiply(false);
            SetPremultipliedFlag(false);
        }
        const BYTE present[4] = {0, 0, 0, 0};
        return WriteAll(stream, present, sizeof(present)) &&
               WriteDIB(m_dib.get(), stream, m_dib->biBitCount == 8);
    }
    Destroy();
    BYTE word[4] = {};
    if (!ReadExact(stream, word, sizeof(word)))
        return false;
    if (word[0] & 1)
        return true;
    CDIBPtr block = ReadDIB(stream, false);
    if (!block)
        return false;
    TakeBlock(std::move(block));
    return true;
}

HBITMAP CSkinImage::CreateBitmap(HDC dc, bool deviceDependent) const
{
    if (!m_dib)
        return nullptr;
    const CDrawInfo info(m_dib.get());
    if (deviceDependent)
        return CreateDIBitmap(dc, m_dib.get(), CBM_INIT, GetBits(m_dib.get()), info.Get(), DIB_RGB_COLORS);
    const int width = m_dib->biWidth;
    const int height = m_dib->biHeight;
    const BITMAPINFO section = Section32Info(width, height);
    void* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &section, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr)
        return nullptr;
    if (m_dib->biBitCount == 32) {
        // The same rows in the same order: copied, so the alpha bytes arrive
        // as they are (GDI blits do not promise to keep them).
        std::memcpy(bits, GetBits(m_dib.get()), static_cast<size_t>(GetRowStride(width, 32) * height));
        return bitmap.Detach();
    }
    CMemoryDC memory(CreateCompatibleDC(dc));
    if (!memory)
        return nullptr;
    CSelectedObject selection(memory, bitmap);
    Draw(memory, 0, 0, width, height, 0, 0, width, height, SRCCOPY);
    selection.Restore();
    return bitmap.Detach();
}

HBITMAP CSkinImage::CreateBitmap(bool deviceDependent) const
{
    CMemoryDC memory(CreateCompatibleDC(nullptr));
    return memory ? CreateBitmap(memory, deviceDependent) : nullptr;
}

HBITMAP CSkinImage::CreateCompositedBitmap(HDC dc, void** bits, COLORREF background)
{
    if (bits != nullptr)
        *bits = nullptr;
    if (!m_dib || dc == nullptr)
        return nullptr;
    const int width = m_dib->biWidth;
    const int height = m_dib->biHeight;
    const BITMAPINFO section = Section32Info(width, height);
    void* pixels = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDIBSection(dc, &section, DIB_RGB_COLORS, &pixels, nullptr, 0));
    CMemoryDC memory(CreateCompatibleDC(dc));
    if (!bitmap || pixels == nullptr || !memory)
        return nullptr;
    {
        CSelectedObject selection(memory, bitmap);
        if (!selection.IsSelected())
            return nullptr;
        if (background != CLR_INVALID) {
            const RECT all{0, 0, width, height};
            const COLORREF old = SetBkColor(memory, background);
            ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
            SetBkColor(memory, old);
        }
        if (DrawAlpha(memory, 0, 0, width, height, 255) != 0)
            return nullptr;
    }
    GdiFlush();
    if (bits != nullptr)
        *bits = pixels;
    return bitmap.Detach();
}

HBITMAP CSkinImage::CreateCompositedBitmap(void** bits, COLORREF background)
{
    if (bits != nullptr)
        *bits = nullptr;
    CMemoryDC memory(CreateCompatibleDC(nullptr));
    return memory ? CreateCompositedBitmap(memory, bits, background) : nullptr;
}

namespace {

// The bitmap's rows as a packed DIB at its own depth, read through palette.
HGLOBAL CreatePackedDIBFromBitmap(HBITMAP bitmap, HPALETTE palette)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 ||
        info.bmHeight <= 0)
        return nullptr;
    if (palette == nullptr)
        palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    header.biCompression = BI_RGB;
    const size_t entries = header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
    // Sized here in 64 bits rather than taken from GetDIBits' 32-bit
    // biSizeImage: the rows GetDIBits writes are exactly these.
    const int64_t rows = GetRowStride(header.biWidth, header.biBitCount) * header.biHeight;
    const size_t tableBytes = entries * sizeof(RGBQUAD);
    if (rows <= 0 || rows > UINT32_MAX)
        return nullptr;
    header.biSizeImage = static_cast<DWORD>(rows);

    CMemoryDC memory(CreateCompatibleDC(nullptr));
    if (!memory)
        return nullptr;
    CSelectedPalette selected(memory, palette, FALSE);
    RealizePalette(memory);
    CGlobalMemory block(GlobalAlloc(GMEM_FIXED, sizeof(header) + tableBytes + static_cast<size_t>(rows)));
    bool written = false;
    if (block) {
        auto* packed = static_cast<BYTE*>(static_cast<void*>(block.Get()));
        std::memcpy(packed, &header, sizeof(header));
        written = GetDIBits(memory, bitmap, 0, static_cast<UINT>(header.biHeight),
                            packed + sizeof(header) + tableBytes, reinterpret_cast<BITMAPINFO*>(packed),
                            DIB_RGB_COLORS) == header.biHeight;
    }
    selected.Restore();
    return written ? block.Detach() : nullptr;
}

} // namespace

HGLOBAL CSkinImage::CreatePackedDIB(HPALETTE palette) const
{
    if (!m_dib)
        return nullptr;
    CGdiObject<HBITMAP> bitmap(CreateBitmap(false));
    return CreatePackedDIBFromBitmap(bitmap, palette);
}

int CSkinImage::DrawRaw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight, DWORD rop) const
{
    if (!m_dib || dc == nullptr)
        return -1;
    const CDrawInfo info(m_dib.get());
    return StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                         GetBits(m_dib.get()), info.Get(), DIB_RGB_COLORS, rop);
}

int CSkinImage::Draw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop) const
{
    if (!m_dib || dc == nullptr)
        return -1;
    // StretchDIBits measures a bottom-up source from its bottom row: the
    // rectangle's lowest row, top-down sourceY + sourceHeight - 1, is stored
    // row height - sourceY - sourceHeight.
    return DrawRaw(dc, x, y, width, height, sourceX, m_dib->biHeight - sourceY - sourceHeight, sourceWidth,
                   sourceHeight, rop);
}

int CSkinImage::Draw(HDC dc, const RECT& destination, const RECT& source, DWORD rop) const
{
    return Draw(dc, destination.left, destination.top, destination.right - destination.left,
                destination.bottom - destination.top, source.left, source.top, source.right - source.left,
                source.bottom - source.top, rop);
}

int CSkinImage::Draw(HDC dc, const RECT& destination, DWORD rop) const
{
    const CSize size = GetSize();
    return Draw(dc, destination, RECT{0, 0, size.cx, size.cy}, rop);
}

int CSkinImage::Draw(HDC dc, int x, int y, int width, int height, DWORD rop) const
{
    const CSize size = GetSize();
    return Draw(dc, x, y, width, height, 0, 0, size.cx, size.cy, rop);
}

int CSkinImage::DrawAlpha(HDC dc, const RECT& destination, const RECT& source, int alpha)
{
    return DrawAlpha(dc, destination.left, destination.top, destination.right - destination.left,
                     destination.bottom - destination.top, source.left, source.top,
                     source.right - source.left, source.bottom - source.top, alpha);
}

int CSkinImage::DrawAlpha(HDC dc, const RECT& destination, int alpha)
{
    const CSize size = GetSize();
    return DrawAlpha(dc, destination, RECT{0, 0, size.cx, size.cy}, alpha);
}

int CSkinImage::DrawAlpha(HDC dc, int x, int y, int width, int height, int alpha)
{
    const CSize size = GetSize();
    return DrawAlpha(dc, x, y, width, height, 0, 0, size.cx, size.cy, alpha);
}

int CSkinImage::AlphaBlendBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                                 int sourceY, int sourceWidth, int sourceHeight, int alpha) const
{
    CMemoryDC memory(CreateCompatibleDC(dc));
    if (!memory || bitmap == nullptr)
        return -1;
    CSelectedObject selection(memory, bitmap);
    if (!selection.IsSelected())
        return -1;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), AC_SRC_ALPHA};
    return GetSkinMsImageAPI().AlphaBlend(dc, x, y, width, height, memory, sourceX, sourceY, sourceWidth,
                                          sourceHeight, blend)
               ? 0
               : -1;
}

int CSkinImage::DrawAlpha(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, int alpha)
{
    if (!m_dib || dc == nullptr)
        return -1;
    if (!HasAlpha())
        return Draw(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY) >= 0 ? 0
                                                                                                        : -1;
    if (GetSkinMsImageAPI().GetTable().alphaBlend != nullptr) {
        bool rightToLeft = false;
        if ((GetFlags() & kDIBAlphaBlendOnRtl) == 0) {
            gdi::CTempDC target(dc);
            rightToLeft = target.GetLayout() == LAYOUT_RTL;
        }
        if (!rightToLeft) {
            if (!IsPremultiplied()) {
                SetPremultipliedFlag(true);
                Premultiply(true);
            }
            // A frame's parts share one section; a lone draw makes its own.
            CGdiObject<HBITMAP> own;
            CGdiObject<HBITMAP>& bitmap = m_frameSection != nullptr ? *m_frameSection : own;
            if (!bitmap)
                bitmap.Attach(CreateBitmap(dc, false));
            if (AlphaBlendBitmap(dc, bitmap, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight,
                                 alpha) == 0)
                return 0;
        }
    }
    return BlendByHand(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, alpha);
}

int CSkinImage::BlendByHand(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, int alpha) const
{
    if (width <= 0 || height <= 0)
        return -1;
    CMemoryDC pictureDC(CreateCompatibleDC(nullptr));
    CMemoryDC backgroundDC(CreateCompatibleDC(nullptr));
    const BITMAPINFO info = Section32Info(width, height);
    void* pictureBits = nullptr;
    void* backgroundBits = nullptr;
    CGdiObject<HBITMAP> picture(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pictureBits, nullptr, 0));
    CGdiObject<HBITMAP> background(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &backgroundBits, nullptr, 0));
    if (!pictureDC || !backgroundDC || !picture || !background)
        return -1;
    CSelectedObject pictureSelection(pictureDC, picture);
    CSelectedObject backgroundSelection(backgroundDC, background);
    const int targetMode = SetStretchBltMode(dc, COLORONCOLOR);
    const int pictureMode = SetStretchBltMode(pictureDC, COLORONCOLOR);
    const int backgroundMode = SetStretchBltMode(backgroundDC, COLORONCOLOR);

    StretchBlt(backgroundDC, 0, 0, width, height, dc, x, y, width, height, SRCCOPY);
    // The picture's pixels are sampled here rather than drawn with GDI,
    // which does not promise to carry the alpha bytes.
    GdiFlush();
    const int64_t stride = GetRowStride(m_dib->biWidth, 32);
    const bool premultiplied = IsPremultiplied();
    auto* out = static_cast<BYTE*>(backgroundBits);
    for (int row = 0; row < height; ++row) {
        // Section row 0 is the bottom row of the area.
        const int top = height - 1 - row;
        const int sy = sourceY + static_cast<int>(static_cast<int64_t>(top) * sourceHeight / height);
        for (int column = 0; column < width; ++column) {
            BYTE* b = out + (static_cast<int64_t>(row) * width + column) * 4;
            const int sx = sourceX + static_cast<int>(static_cast<int64_t>(column) * sourceWidth / width);
            if (sx < 0 || sy < 0 || sx >= m_dib->biWidth || sy >= m_dib->biHeight)
                continue;
            const BYTE* p = GetRowPointer(m_dib.get(), m_dib->biHeight - 1 - sy, stride) + 4 * sx;
            int colour[3] = {p[0], p[1], p[2]};
            int a = p[3];
            if (!premultiplied) {
                a = alpha == 255 ? a : MulDiv(a, alpha, 255);
                for (int& c : colour)
                    c = MulDiv(c, a, 255);
            } else if (alpha < 255) {
                for (int& c : colour)
                    c = MulDiv(c, alpha, 255);
                a = MulDiv(a, alpha, 255);
            }
            for (int c = 0; c < 3; ++c)
                b[c] = static_cast<BYTE>(colour[c] + MulDiv(255 - a, b[c], 255));
            b[3] = 0;
        }
    }
    StretchBlt(dc, x, y, width, height, backgroundDC, 0, 0, width, height, SRCCOPY);
    SetStretchBltMode(backgroundDC, backgroundMode);
    SetStretchBltMode(pictureDC, pictureMode);
    SetStretchBltMode(dc, targetMode);
    return 0;
}
