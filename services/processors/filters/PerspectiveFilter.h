#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/PerspectiveTransform.h"
#include "services/processors/filters/TransformFilter.h"

// Warps the picture onto a quadrilateral: transform maps the unit square
// onto the quadrilateral in units of the picture's width and height, so the
// same transform suits the picture at any size. Outside the warped picture
// the result is transparent (edge mode 3, so the result is 32-bit).
//
// A quadrilateral that is not a proper one (a corner that is not finite,
// corners on a line, sides that cross, a corner sent past the horizon) is
// refused: Apply answers false and the image stays as it was. The result is
// at most 8 times the picture's side and 32767 pixels in each direction;
// a warp that would reach further is cut to a window of that size around
// the warped picture's middle.
class CPerspectiveFilter : public CTransformFilter
{
public:
    enum BoundsMode
    {
        // The bounding box of the warped picture.
        kBoundsWarped = 0,
        // The picture's own rectangle.
        kBoundsSource = 1,
        // boundsRect when it is not empty, else as kBoundsWarped.
        kBoundsGiven = 2,
    };

    CPerspectiveFilter();

    bool Apply(CImage* image) override;
    void AdjustDestRect(RECT& rect) override;
    bool MapPoint(int x, int y, float& sourceX, float& sourceY) override;

    // True when transform maps the unit square onto a proper, convex
    // quadrilateral of some area at a picture of that size.
    bool IsValidTransform(int width, int height) const;

    CPerspectiveTransform transform;
    int boundsMode = kBoundsWarped;
    RECT boundsRect = {};

private:
    // Destination pixel to source pixel: the transform's adjugate.
    float m_a = 0, m_b = 0, m_c = 0, m_d = 0, m_e = 0, m_f = 0, m_g = 0, m_h = 0, m_i = 0;
    int m_width = 0;
    int m_height = 0;
};
