#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"
#include "base/graphics/GdiOwners.h"
#include "controls/skins/DIBBlock.h"

#include <cstdint>
#include <vector>

class CMsImageAPI;
class Stream;

// The bitmap behind every skinned surface: one DIB block of its own (see
// DIBBlock.h) loaded from bitmap resources, BMP files, memory, streams, GDI
// bitmaps, device contexts and icons, with pixel access, an optional
// premultiplied state and raw, alpha and nine-grid drawing.
//
// Coordinates: x from the left, y from the top (the block stores its rows
// bottom-up; the functions convert). Every change of pixels or of the block
// ends in OnChanged, which derived classes use to drop what they derived from
// the pixels. A failed load leaves the image empty, except LoadFromResource
// on a missing resource, which keeps what was loaded before. Window thread
// only.
class CSkinImage
{
public:
    // The resampling kernel of Resize (SkinFilter.h).
    class Filter;

    CSkinImage() = default;
    CSkinImage(const CSkinImage& other) { CSkinImage::CopyFrom(other); }
    CSkinImage& operator=(const CSkinImage& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    virtual ~CSkinImage() = default;

    // A premultiplied 32-bit icon image (alpha from the mask for icons
    // without alpha); fromCursor is unused and kept for callers' symmetry.
    virtual bool CreateFromIcon(HICON icon, bool fromCursor = false);
    // A deep copy; an empty source gives an empty image and true.
    virtual bool CopyFrom(const CSkinImage& image);
    virtual void Destroy();
    virtual bool IsEmpty() const { return !m_dib; }
    // A 32-bit word (bit 0 set: empty) followed by a BMP file.
    virtual bool Serialize(Stream* stream, bool storing);
    virtual bool CanPremultiplyInPlace() const { return true; }
    // Colours times alpha / 255, or back (alpha 0 pixels stay); 32 bits
    // only. The flag is the caller's to set.
    virtual void Premultiply(bool premultiply);
    virtual bool IsPremultiplied() const;
    virtual void SetPremultipliedFlag(bool premultiplied);

    // Scan lines drawn as StretchDIBits reports them; -1 when empty or dc is
    // null. DrawRaw's source is in stored (bottom-up) coordinates.
    virtual int DrawRaw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight, DWORD rop) const;
    // The source rectangle, top-down, drawn upright into the destination.
    virtual int Draw(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop) const;
    // Nine-grid drawing; margins hold the left, top, right and bottom border
    // widths. Modes: 0 nothing, 1 centred, 2 stretch, 3 tile across, 4 tile
    // down, 5 tile both ways; tiles are cut at the end, never squeezed.
    // Parts outside the clip are skipped; the stretch mode is restored.
    virtual bool DrawStretched(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                               int destinationBand, int sourceBand, bool drawCentre, bool halftone,
                               DWORD rop) const;
    virtual bool DrawNineGrid(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                              UINT mode, bool drawCentre, bool halftone, DWORD rop) const;
    // Per-pixel alpha times the constant alpha: through AlphaBlend when the
    // system has it and the DC is left-to-right (the image is premultiplied
    // in place on the way), else blended by hand. Images without alpha are
    // drawn opaque. 0 on success, -1 on failure.
    virtual int DrawAlpha(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                          int sourceWidth, int sourceHeight, int alpha);
    virtual bool DrawNineGridAlpha(HDC dc, const RECT& destination, const RECT& source, const RECT& margins,
                                   UINT mode, bool drawCentre, bool halftone, int alpha);
    // Blue, green, red, alpha at 16, 24 and 32 bits (straight colours also
    // from a premultiplied image); false outside the image or at 8 bits and
    // less.
    virtual bool GetPixel(int x, int y, BYTE* bgra) const;
    virtual bool SetPixel(int x, int y, const BYTE* bgra, bool setRed, bool setGreen, bool setBlue,
                          bool setAlpha);
    virtual void NotifyChanged() { OnChanged(); }
    virtual void OnChanged() {}
    // Two-pass resampling to a new size, 16 bits and more; colours come out
    // straight (SkinFilter.cpp).
    virtual bool Resize(int width, int height, const Filter& filter);
    bool ResizeBox(int width, int height);

    // Pixel effects (SkinEffects.cpp), through GetPixel and SetPixel, so at
    // 16, 24 and 32 bits; rectangles are top-down, null for the whole image,
    // and clipped to it. Most return a premultiplied image to straight
    // colours first. Colours are COLORREF, -1 for none where allowed.
    bool AdjustAlpha(double factor, const RECT* rect = nullptr);
    bool AdjustHSL(COLORREF keep, COLORREF keepTolerance, double hue, double lightness, double saturation,
                   const RECT* rect = nullptr);
    void SetAlphaForColorRange(COLORREF key, COLORREF tolerance, BYTE alpha, const RECT* rect = nullptr);
    void SetAlphaByDotProduct(COLORREF color, int limit, BYTE alpha, const RECT* rect = nullptr);
    void MaskByColors(const RECT* rect, BYTE otherAlpha, COLORREF transparent, COLORREF opaque);
    void MaskFrameByColors(const RECT* rect, const RECT& margins, BYTE otherAlpha, COLORREF transparent,
                           COLORREF opaque);
    void FillColor(COLORREF color, const RECT* rect, BYTE alpha);
    void FillGradient(COLORREF start, COLORREF end, bool vertical, const RECT* rect, int steps,
                      BYTE startAlpha, BYTE endAlpha);
    bool Colorize(COLORREF keep, COLORREF tint, const RECT* rect = nullptr);
    void Grayscale(COLORREF tint, const RECT* rect = nullptr);
    bool Convolve(const int* kernel, int size, int divisor, int bias, const RECT* rect = nullptr);
    bool CreateFilled(COLORREF color, SIZE size, BYTE alpha);
    bool CreateGradient(COLORREF start, COLORREF end, bool vertical, SIZE size, int steps, BYTE startAlpha,
                        BYTE endAlpha);

    // Copies (SkinCopies.cpp). CreateIcon: -1 masks magenta; mapping turns
    // the 3-D greys into the system's colours. CreateKeyedBitmap: an opaque
    // bitmap over a key colour the image does not use; colors, when given,
    // lists the image's colours with the key first.
    CIcon CreateIcon(bool mapSystemColors, COLORREF maskColor) const;
    bool CreateKeyedBitmap(CGdiObject<HBITMAP>& bitmap, COLORREF& key, std::vector<int>* colors,
                           void** bits) const;
    // The distinct GetPixelColor values, ascending; answers the bit count.
    int CollectColors(std::vector<int>& colors) const;
    bool Flip(bool horizontal, bool vertical, const RECT* rect = nullptr);
    bool FlipHorizontal(const RECT* rect = nullptr) { return Flip(true, false, rect); }
    bool FlipVertical(const RECT* rect = nullptr) { return Flip(false, true, rect); }
    bool CopyFromRect(const CSkinImage& source, const RECT* rect);
    // Frames of source turned by 0, 90 (clockwise), 180, 270 or 360 degrees.
    bool CreateRotatedStrip(const CSkinImage& source, int angle, int frames, int frameWidth, int frameHeight,
                            bool sourceSideBySide, bool destinationSideBySide);

    // Window regions (SkinRegion.cpp), owned by the caller; null when there is
    // no region. Key and tolerance: key <= channel <= min(255, key + tolerance).
    CGdiObject<HRGN> CreateRegion(bool mirror, COLORREF key, COLORREF tolerance) const;
    CGdiObject<HRGN> CreateCornerAlphaRegion(bool mirror, const RECT& destination, const RECT* source,
                                             const RECT& margins, bool left, bool top, int alphaLow,
                                             int alphaHigh) const;
    CGdiObject<HRGN> CreateCornerColorRegion(bool mirror, const RECT& destination, const RECT* source,
                                             const RECT& margins, COLORREF color, bool left, bool top) const;
    CGdiObject<HRGN> CreateCornerRegion(bool mirror, const RECT& destination, const RECT* source,
                                        const RECT& margins, int alphaLow, int alphaHigh) const;
    CGdiObject<HRGN> CreateCornerRegionByColor(bool mirror, const RECT& destination, const RECT* source,
                                               const RECT& margins, COLORREF color) const;

    CSize GetSize() const;
    int GetBitsPerPixel() const { return m_dib ? m_dib->biBitCount : 0; }
    uint32_t GetFlags() const { return m_dib ? GetDIBFlags(m_dib.get()) : 0; }
    void SetFlags(uint32_t flags);
    uint32_t GetRedMask() const { return m_dib ? GetDIBMask(m_dib.get(), 0) : 0; }
    uint32_t GetGreenMask() const { return m_dib ? GetDIBMask(m_dib.get(), 1) : 0; }
    uint32_t GetBlueMask() const { return m_dib ? GetDIBMask(m_dib.get(), 2) : 0; }
    uint32_t GetAlphaMask() const { return m_dib ? GetDIBMask(m_dib.get(), 3) : 0; }
    bool HasAlpha() const { return GetBitsPerPixel() == 32 && GetAlphaMask() != 0; }
    const BITMAPINFOHEADER* GetHeader() const { return m_dib.get(); }

    // Loaders. make32 turns the image into 32 bits with alpha (EnsureAlpha32).
    bool LoadFromResource(HMODULE module, const wchar_t* name, const wchar_t* type = RT_BITMAP,
                          bool make32 = false);
    bool LoadFromMemory(const void* bytes, uint32_t size, bool make32, bool noFileHeader);
    bool LoadFromFile(const wchar_t* path, bool make32 = false, bool noFileHeader = false);
    bool LoadFromStream(Stream* stream, bool make32, bool noFileHeader);
    // rect null: the whole bitmap. Without keepAlpha a 32-bit bitmap's alpha
    // becomes 255.
    bool LoadFromBitmap(HBITMAP bitmap, const RECT* rect, bool keepAlpha);
    bool LoadFromBitmap(HBITMAP bitmap, bool keepAlpha) { return LoadFromBitmap(bitmap, nullptr, keepAlpha); }
    bool LoadFromDC(HDC dc, const RECT& rect);
    // 32 bits with an alpha mask: other depths converted with alpha 255.
    bool EnsureAlpha32();

    // BMP out; a premultiplied image is made straight first. False when the
    // stream or file took fewer bytes than written.
    bool SaveToStream(Stream* stream, bool make32, bool rle);
    bool SaveToFile(const wchar_t* path, bool make32, bool rle);

    // The pixel as a COLORREF, -1 when GetPixel fails.
    COLORREF GetPixelColor(int x, int y, int* alpha = nullptr) const;
    // color -1 leaves the colour, a negative alpha the alpha; alpha above
    // 255 is 255.
    bool SetPixelColor(int x, int y, COLORREF color, int alpha);

    // The caller owns the bitmap. Device-dependent: CreateDIBitmap on dc;
    // else a 32-bit bottom-up DIB section holding the pixels.
    HBITMAP CreateBitmap(HDC dc, bool deviceDependent) const;
    HBITMAP CreateBitmap(bool deviceDependent) const;
    // A 32-bit bottom-up DIB section of the image's size: filled with the
    // background colour (CLR_INVALID: left zero) and the image drawn over it
    // with DrawAlpha. The caller owns it; bits (may be null) receives its
    // pixels. Null when empty, when dc is null or when drawing fails.
    HBITMAP CreateCompositedBitmap(HDC dc, void** bits, COLORREF background);
    HBITMAP CreateCompositedBitmap(void** bits, COLORREF background);
    // A packed DIB (header, colour table, rows) of CreateBitmap's 32-bit
    // pixels, read through palette (the stock default palette for null), in
    // GMEM_FIXED memory the caller frees with GlobalFree. Null when empty.
    HGLOBAL CreatePackedDIB(HPALETTE palette) const;

    // Whole-image forms.
    int Draw(HDC dc, const RECT& destination, const RECT& source, DWORD rop) const;
    int Draw(HDC dc, const RECT& destination, DWORD rop) const;
    int Draw(HDC dc, int x, int y, int width, int height, DWORD rop) const;
    int DrawAlpha(HDC dc, const RECT& destination, const RECT& source, int alpha);
    int DrawAlpha(HDC dc, const RECT& destination, int alpha);
    int DrawAlpha(HDC dc, int x, int y, int width, int height, int alpha);
    bool DrawNineGrid(HDC dc, const RECT& destination, const RECT& margins, UINT mode, bool drawCentre,
                      bool halftone, DWORD rop) const;
    bool DrawNineGridAlpha(HDC dc, const RECT& destination, const RECT& margins, UINT mode, bool drawCentre,
                           bool halftone, int alpha);
    bool DrawStretched(HDC dc, const RECT& destination, const RECT& margins, int destinationBand,
                       int sourceBand, bool drawCentre, bool halftone, DWORD rop) const;

    // The AlphaBlend binding of every skin image: the process's msimg32
    // unless a test names another (null restores it).
    static void SetMsImageAPI(const CMsImageAPI* api);
    static const CMsImageAPI& GetSkinMsImageAPI();

protected:
    // Takes the block; NotifyChanged follows.
    void TakeBlock(CDIBPtr block);
    // Blending by hand into the destination area.
    int BlendByHand(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, int alpha) const;
    // The premultiplied pixels AlphaBlend needs, drawn through memory DC.
    int AlphaBlendBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                         int sourceY, int sourceWidth, int sourceHeight, int alpha) const;

    CDIBPtr m_dib;

private:
    friend class CFrameSectionScope;
    // While a nine-grid alpha frame is drawn: the premultiplied section its
    // parts share, made at the first part that needs one. Null otherwise.
    CGdiObject<HBITMAP>* m_frameSection = nullptr;
};
