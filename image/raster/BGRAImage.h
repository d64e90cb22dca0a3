#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <cstdint>

// The 32-bit working image of the user-interface code: always 32 bits per
// pixel, blue, green, red, alpha in memory (0xAARRGGBB read little-endian),
// straight alpha. The colour controls draw their swatches, gradients and the
// swap icon through it.
//
// Rectangles of the fills, blits and blends are top-down picture coordinates
// (right and bottom exclusive); GetPixel and SetPixel take the storage row
// (row 0 is the bottom line) and check nothing, like the unchecked pixel
// calls of CImage.
//
// Blits and blends clip by one rule (ClipRects): the destination and the
// source rectangle are aligned at their top-left corners, nothing is scaled,
// and the smaller extent wins.
class CBGRAImage : public CImage
{
public:
    CBGRAImage() = default;
    ~CBGRAImage() override = default;

    // The same size at 32 bits keeps the pixels; anything else gives
    // transparent black. False for a zero side or a size CImage refuses.
    bool Create(int width, int height);
    // False when the source has no pixels. CopyFrom keeps the source's bit
    // count; the other forms end at 32 bits.
    bool CopyFrom(const CImage& source);
    bool CopyFromAs32(const CImage& source);
    // The part of the source inside rect (clipped to the source) as this
    // whole image; false when nothing of rect lies in the source.
    bool CopyRectFrom(const CImage& source, const RECT& rect);
    bool CreateFromBitmap(HDC dc, HBITMAP bitmap, bool keep32);
    bool CreateFromIcon(HICON icon);
    bool CreateFromText(const wchar_t* text, UINT format, uint32_t background, uint32_t textColor, HFONT font,
                        int angle);
    bool ConvertTo32();

    // True when any pixel was filled.
    bool Fill(const RECT& rect, uint32_t color);
    bool FillAll(uint32_t color);

    uint32_t GetPixel(int x, int row) const;
    void SetPixel(int x, int row, uint32_t color);

    // SRCCOPY copies, SRCINVERT exclusive-ors every byte (alpha included);
    // any other raster operation is refused and changes nothing.
    bool Blit(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect, DWORD rop);
    bool Copy(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect);
    // Exchanges the two areas by three exclusive-or blits.
    bool Swap(const RECT& rect, CBGRAImage& other, const RECT& otherRect);
    // The source over this image with straight alpha; constantAlpha 0..255
    // scales the source's alpha.
    bool AlphaBlend(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect,
                    int constantAlpha);

    // Aligns sourceRect's top-left with destinationRect's, clips both to
    // their bounds and to each other's extent; false when nothing is left.
    static bool ClipRects(const RECT& destinationBounds, const RECT& destinationRect,
                          const RECT& sourceBounds, const RECT& sourceRect, RECT& destinationResult,
                          RECT& sourceResult);

    RECT GetBounds() const { return RECT{0, 0, GetWidth(), GetHeight()}; }

private:
    // The clipped areas of a blit or blend; false when either image is empty
    // or nothing is left.
    bool ClipAgainst(const CBGRAImage& source, const RECT& destination, const RECT& sourceRect, RECT& outDest,
                     RECT& outSource) const;
};
