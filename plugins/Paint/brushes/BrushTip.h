#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

namespace paint {

// The coverage stamp the brush, the eraser and the clone stamp paint their
// dabs with: a square surface of side 2 * ceil(radius) + 1 whose blue, green
// and red bytes are 0 and whose alpha holds the coverage. The pixels are
// made once, in the constructor, from five values:
// - radius: coverage is 0 at and beyond it;
// - roundness: the exponent of the distance measure; 1 gives a circle, 2 a
//   diamond, values towards 0 a square (below 0.01 it counts as 0.01);
// - hardness: the share of the radius over which the coverage falls off,
//   starting at radius - hardness * radius; 0 is a hard edge, 1 falls off
//   from the centre, above 1 the fall-off curve is also squared;
// - aspect: the distance across the tip's rows is divided by it;
// - angle: the tip's rotation in radians.
//
// A tip that cannot be made is an invalid surface (IsValid() false): when
// its pixel memory cannot be had, and when the values describe no tip: any
// of them not finite, a negative radius, a radius above kMaxRadius (the
// stamp would be a huge block nobody paints with) or an aspect of 0 (the
// distance would be divided by zero). A radius of 0 is a 1 x 1 tip with no
// coverage.
//
// Threads: one owner at a time, like CSurface.
class CBrushTip : public CSurface
{
public:
    // 2001 x 2001 pixels, 16 MB: far above the standard set's largest tip
    // (radius 150) and anything the brush options offer.
    static constexpr float kMaxRadius = 1000.0f;

    CBrushTip(float radius, float roundness, float hardness, float aspect, float angle);
    ~CBrushTip() override = default;

    float GetRadius() const { return m_radius; }
    float GetRoundness() const { return m_roundness; }
    float GetHardness() const { return m_hardness; }
    float GetAspect() const { return m_aspect; }
    float GetAngle() const { return m_angle; }

    // Whether the five values describe a tip that can be made (see above);
    // the tip of refused values stays without pixels.
    static bool IsDrawable(float radius, float roundness, float hardness, float aspect, float angle);

private:
    bool Generate();

    float m_radius;
    float m_roundness;
    float m_hardness;
    float m_aspect;
    float m_angle;
};

} // namespace paint
