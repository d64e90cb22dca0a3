#pragma once

#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"

#include <cstdint>

namespace paint {

// Every picture the paint editor holds or draws: layers, the selection
// mask, work copies, the view buffer, tool backups. A 32-bit straight-alpha
// CBGRAImage with the editor's pixel operations on top; it adds no fields,
// so any surface may be handed where a CBGRAImage or CImage is asked for.
//
// Coordinates: x and y are picture coordinates, y counted from the top;
// rectangles are top-down, right and bottom exclusive. The pixels are stored
// bottom-up, so picture line y is storage row GetHeight() - 1 - y
// (RowOfLine). The inherited GetPixel and SetPixel take the storage row;
// GetPixelAt and SetPixelAt take the picture line.
//
// Every operation answers false and changes nothing on a surface without
// pixels, or when a surface it reads is empty or not 32-bit. Rectangle
// operations clip to every image they touch, keeping the rectangles aligned
// at their top-left corners; a source may be the surface itself (the area
// is read before it is written).
//
// Threads: one owner at a time, like CImage.
class CSurface : public CBGRAImage
{
public:
    CSurface() = default;
    ~CSurface() override = default;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    using CBGRAImage::Fill;

    int RowOfLine(int y) const { return GetHeight() - 1 - y; }
    // The pixel (0xAARRGGBB) at picture position (x, y); 0 outside.
    uint32_t GetPixelAt(int x, int y) const;
    // Ignored outside.
    void SetPixelAt(int x, int y, uint32_t color);
    bool Is32Bit() const { return IsValid() && GetBitCount() == 32; }

    // Combines the source area into the destination area with a composite
    // code (CompositeMode). The two rectangles must be of one size (false,
    // nothing changed, when they are not). A code that is not a composite
    // mode changes nothing and answers true.
    bool CompositeRect(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect, int mode);
    // The same through the mask's alpha; mask, destination and source
    // rectangles must be of one size.
    bool CompositeRectMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                             const CBGRAImage& source, const RECT& sourceRect, int mode);
    // The same with every source pixel the colour (0xAARRGGBB).
    bool CompositeColorMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                              uint32_t color, int mode);
    // Through the mask's alpha m: 255 takes the source (or colour, or the
    // source over the destination), 0 keeps the destination, between mixes
    // the two by m. All rectangles of one size.
    bool CopyMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                    const CBGRAImage& source, const RECT& sourceRect);
    bool FillMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect, uint32_t color);
    bool BlendMasked(const RECT& destination, const CBGRAImage& mask, const RECT& maskRect,
                     const CBGRAImage& source, const RECT& sourceRect);
    // Multiplies the area's alpha by the mask's: 255 keeps the pixel, 0
    // makes it 0 (all four bytes), between scales the alpha.
    bool MultiplyMask(const RECT& rect, const CBGRAImage& mask, const RECT& maskRect);
    // The source over this surface with its alpha scaled by opacity
    // (0..255), rectangles aligned at their top-left corners.
    bool BlendRect(const RECT& destination, const CBGRAImage& source, const RECT& sourceRect, int opacity);

    // The colour (0xAARRGGBB, its own alpha) over every pixel of rect.
    bool BlendColorRect(const RECT& rect, uint32_t color);
    // A one-pixel line from (x0, y0) to (x1, y1), both ends included, the
    // colour over each pixel; pixels outside clip or outside the surface
    // are skipped. False only for a surface that cannot be drawn on.
    bool DrawLine(int x0, int y0, int x1, int y1, uint32_t color, const RECT& clip);

    // Every byte of the pixel memory set to value; Clear gives transparent
    // black.
    bool Fill(uint8_t value);
    bool Clear();
    // False for a side of 0 or less; true at once for the current size;
    // otherwise CImage's resampling with that mode (2 interpolates).
    bool Resample(int width, int height, int mode);
    // Both sides times factor (truncated), automatic mode.
    bool Scale(double factor);
    // 0 (nothing), 90 (clockwise), 180 and 270 (counter-clockwise); false
    // for any other angle.
    bool Rotate(int angle);
    // Any angle in degrees, clockwise on the screen; the surface grows to
    // hold the turned picture, transparent in the corners.
    bool RotateByAngle(double degrees);
    // vertical: upside down (the row order reversed); else left to right.
    bool Flip(bool vertical);

    // (windows.h turns the name into DrawTextW for this declaration and for
    // every caller alike, so the member keeps working under either name.)
    // The text in color over rect's top-left corner at full opacity, laid
    // out by format (DrawText flags) with font. With DT_CALCRECT (0x400)
    // nothing is drawn: rect keeps its left and top and gets the text's
    // width and height. False when the font's metrics cannot be read or the
    // text makes no picture.
    bool DrawText(const wchar_t* text, RECT& rect, UINT format, HFONT font, uint32_t color);
};

} // namespace paint
