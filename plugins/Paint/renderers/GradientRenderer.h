#pragma once

#include "base/core/Platform.h"

#include <array>
#include <cstdint>

class CBGRAImage;

namespace paint {

class CSurface;

// The gradient generator of the gradient tool and of the gradient picker's
// previews. Every pixel position becomes a parameter t along the gradient
// (0 at the start point, 1 at the end point; GetParameter), t is mapped
// into 0..1 (MapParameter), and the mapped value picks one of 256 colours
// interpolated from the start to the end colour. Pixels just beyond the
// mapped range fade out over 2.55 % of the gradient's length instead of
// ending on a hard edge.
//
// The shapes are the subclasses: linear clamped, linear reflected, linear
// diamond and radial. The parameters are computed in single precision, as
// the tool always drew them; a test's expected pixel depends on that.
//
// Points are image pixels, colours 0xAARRGGBB with straight alpha. The
// pixel mode says how a colour meets the pixel under it: erase, put over,
// or replace (kPixelModeReplace stands for every other value).
//
// Window thread only (the picker and the tool draw on it); an object is
// used by one caller at a time.
class CGradientRenderer
{
public:
    static constexpr int kTableSize = 256;
    static constexpr int kPixelModeErase = 1;
    static constexpr int kPixelModeReplace = 2;
    static constexpr int kPixelModeOver = 4;
    // Pixels this far beyond the mapped range (in units of the gradient's
    // length) still get a fading share of the colour.
    static constexpr float kFadeBand = 0.0255f;

    CGradientRenderer() = default;
    virtual ~CGradientRenderer() = default;
    CGradientRenderer(const CGradientRenderer&) = delete;
    CGradientRenderer& operator=(const CGradientRenderer&) = delete;

    void SetStartPoint(POINT point) { m_start = point; }
    void SetEndPoint(POINT point) { m_end = point; }
    POINT GetStartPoint() const { return m_start; }
    POINT GetEndPoint() const { return m_end; }
    // A changed colour makes the colour table stale; Prepare builds it again.
    void SetStartColor(uint32_t color);
    void SetEndColor(uint32_t color);
    uint32_t GetStartColor() const { return m_startColor; }
    uint32_t GetEndColor() const { return m_endColor; }
    void SetPixelMode(int mode) { m_pixelMode = mode; }
    int GetPixelMode() const { return m_pixelMode; }

    // The shape's factors from the current points, then the colour table
    // when it is stale. Render and RenderMasked prepare on their own, so a
    // gradient is never drawn with factors of earlier points.
    virtual void Prepare();
    // Called at the end of every render; nothing here.
    virtual void Finish() {}
    // The gradient's parameter at picture position (x, y): 0 at the start
    // point, 1 at the end point. Valid after Prepare.
    virtual float GetParameter(int x, int y) const = 0;
    // t into 0..1.
    virtual float MapParameter(float t) const = 0;
    // Whether t lies inside the gradient proper (mapped is MapParameter(t)):
    // here when mapping left it as it was.
    virtual bool IsInRange(float t, float mapped) const { return mapped == t; }
    // How far t lies beyond the gradient proper, in units of its length;
    // |t - mapped| here.
    virtual float GetFadeDistance(float t, float mapped) const;

    // Fills rect of target (picture coordinates, clipped to the target) and
    // puts in out the bounding box of the pixels written, empty when none.
    // Nothing is drawn when the start point equals the end point. False,
    // with nothing drawn, for a target that is not a 32-bit surface.
    bool Render(CSurface& target, const RECT& rect, RECT& out);
    // The same through the alpha of mask: maskRect lies over rect, aligned
    // at their top-left corners, and must be as large (false otherwise).
    // Mask alpha 0 keeps the pixel, 255 draws as Render does, a value
    // between weakens the colour in proportion.
    bool RenderMasked(CSurface& target, const RECT& rect, const CBGRAImage& mask, const RECT& maskRect,
                      RECT& out);

    bool IsTableReady() const { return m_tableReady; }
    // Table entry i (0..255) as 0xAARRGGBB; 0 outside. Valid after Prepare.
    uint32_t GetTableEntry(int i) const;
    // The colour for a mapped parameter (0..1): entry (int)(mapped * 255).
    uint32_t GetColorAt(float mapped) const;

protected:
    // Differences from the start point in single precision; the sums are
    // taken wide first, so points far apart cannot wrap.
    float OffsetX(int x) const;
    float OffsetY(int y) const;
    float GetDeltaX() const;
    float GetDeltaY() const;

private:
    void BuildTable();
    bool RenderArea(CSurface& target, const RECT& rect, const CBGRAImage* mask, const RECT* maskRect,
                    RECT& out);

    POINT m_start{0, 0};
    POINT m_end{0, 0};
    uint32_t m_startColor = 0;
    uint32_t m_endColor = 0;
    int m_pixelMode = kPixelModeOver;
    bool m_tableReady = false;
    std::array<uint32_t, kTableSize> m_table{};
};

} // namespace paint
