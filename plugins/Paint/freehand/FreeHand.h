#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

#include <cstdint>

namespace paint {

class CFreeHandHandler;

// What a free-hand tool fills in before each stroke. The brush, the eraser
// and the clone stamp set brush, mode, blend operation, colour, spacing and
// pressure (and the clone stamp the two points); the rest keep these values.
struct SStrokeParams
{
    enum : int
    {
        kModeColor = 0,
        kModeClone = 1,
    };

    // Index of the tip in the frame's brush manager.
    int brush = 0;
    // kModeColor lays the colour; kModeClone copies from the source surface.
    int mode = kModeColor;
    // The composite code every dab is blended with (CompositeMode).
    int blendOperation = 4;
    // 0xAARRGGBB, kModeColor only.
    uint32_t color = 0xFF000000;
    // Least distance in pixels between dab centres; below 1 counts as 1.
    int spacing = 0;
    // When non-zero the dab opacity falls linearly to 0 over this many dabs.
    int fadeLength = 0;
    // Applied to the tip before the stroke; degrees (0: none) and a factor
    // (1: none).
    float rotation = 0.0f;
    float scale = 1.0f;
    // Base opacity of a dab.
    float flow = 1.0f;
    // Dab opacity factor; above 1 counts as 1, and its square is used.
    float pressure = 1.0f;
    // 0: the first dab lies at the press point; else only once the pointer
    // moves.
    uint8_t deferredStart = 0;
    // kModeClone: the source point, and where the destination started, both
    // in image coordinates. Their offset is the clone's.
    POINT sourcePoint{0, 0};
    POINT destinationPoint{0, 0};
};

// The stroke engine of the brush, the eraser and the clone stamp. It smooths
// the pointer's positions with a uniform cubic B-spline, lays tip-shaped
// dabs along the curve at least the spacing apart, and blends each through
// the tip's coverage (times the opacity, times the optional mask) into the
// target. Each segment reports the area it changed to the handler once.
//
// Points are image coordinates. The tip and the scratch surfaces live from
// Begin to End; a failure to get any of them makes the stroke do nothing.
//
// Window thread only.
class CFreeHand
{
public:
    CFreeHand() = default;
    CFreeHand(const CFreeHand&) = delete;
    CFreeHand& operator=(const CFreeHand&) = delete;

    // Stores what the stroke works on. source is sampled in clone mode; mask
    // (optional, alpha is the coverage) weights every dab, its pixel for
    // image point p at p - clip's corner + maskRect's corner; without
    // maskRect the clip rectangle is used. Dabs never reach outside clip.
    // False for a missing handler or target, or an empty clip rectangle.
    bool Attach(CFreeHandHandler* handler, CSurface* target, const RECT& clip, const CSurface* source,
                const CSurface* mask, const RECT* maskRect);
    void SetParams(const SStrokeParams& params) { m_params = params; }
    const SStrokeParams& GetParams() const { return m_params; }

    // Starts a stroke at an image point; unless the start is deferred, one
    // dab is laid centred on it.
    void Begin(POINT point);
    // Extends the stroke toward the point.
    void AddPoint(POINT point);
    // Ends the stroke: the point (when given and points were added) is
    // added once more, so the smoothed curve reaches further toward it; the
    // tip and scratch surfaces are freed.
    void End(const POINT* point);

    bool IsActive() const { return m_active; }
    // The number of dabs laid since Begin.
    int GetDabCount() const { return m_dabCount; }

private:
    struct SPointF
    {
        float x;
        float y;
    };

    bool PrepareTip();
    bool FillColorSurface(int left, int top);
    void DrawSegment();
    // Lays one dab centred at (x, y), widening the segment's changed box;
    // false when it was skipped.
    bool LayDab(float x, float y, RECT& box);
    void ReportBox(const RECT& box);

    SStrokeParams m_params;
    CFreeHandHandler* m_handler = nullptr;
    CSurface* m_target = nullptr;
    const CSurface* m_source = nullptr;
    const CSurface* m_mask = nullptr;
    RECT m_clip{0, 0, 0, 0};
    RECT m_maskRect{0, 0, 0, 0};

    CSurface m_tip;
    CSurface m_colorSurface;
    CSurface m_dabSurface;

    SPointF m_points[4]{};
    SPointF m_lastDab{-10000.0f, -10000.0f};
    float m_opacityBase = 1.0f;
    float m_pressureFactor = 1.0f;
    int m_spacing = 1;
    int m_fadeCounter = 0;
    bool m_deferred = false;
    bool m_started = false;
    bool m_active = false;
    int m_dabCount = 0;

    bool m_colorValid = false;
    uint32_t m_lastColor = 0;
    POINT m_lastCloneOrigin{0, 0};
};

} // namespace paint
