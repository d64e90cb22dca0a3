#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/CellularFilter.h"

// Cells of one colour each, the colour of the picture at the cell's feature
// point, with borders in the edge colour (or, with fadeEdges, a blend of
// the two neighbouring cells).
class CCrystallizeFilter : public CCellularFilter
{
public:
    explicit CCrystallizeFilter(CRandom& random);

    // Turns the cell grid: m00 = cos a, m01 = sin a, m10 = -sin a, m11 = cos a.
    void SetAngle(float a);
    float GetAngle() const { return m_angle; }

    uint32_t GetPixel(int x, int y, const uint32_t* in, int width, int height) override;

    // Cell size in pixels; below 1 counts as 1.
    float scale = 16.0f;
    // Height of a cell over its width; not positive counts as 1.
    float stretch = 1.0f;
    // Width of the border, in units of the distance between the two nearest
    // feature points; 0 or less draws a hard border only where a second
    // point is farther than the first.
    float edgeThickness = 0.4f;
    bool fadeEdges = false;
    uint32_t edgeColour = 0xFF000000u;
    float m00 = 1.0f;
    float m01 = 0.0f;
    float m10 = 0.0f;
    float m11 = 1.0f;

private:
    float m_angle = 0.0f;
};
