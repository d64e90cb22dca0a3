#pragma once

#include "base/core/Platform.h"

#include "services/processors/filters/PerspectiveTransform.h"

// "Perspective": the map of the unit square onto the quadrilateral the
// picture is warped to, in units of the picture's width and height (the
// identity at first: no change), and whether the result keeps the picture's
// rectangle instead of the warped picture's bounding box.
class CPerspectiveOption
{
public:
    CPerspectiveOption() = default;
    CPerspectiveOption(const CPerspectiveOption&) = default;
    CPerspectiveOption& operator=(const CPerspectiveOption&) = default;
    virtual ~CPerspectiveOption() = default;

    const CPerspectiveTransform& GetTransform() const { return m_transform; }
    void SetTransform(const CPerspectiveTransform& transform) { m_transform = transform; }
    int GetKeepSize() const { return m_keepSize; }
    void SetKeepSize(int keepSize) { m_keepSize = keepSize; }

private:
    CPerspectiveTransform m_transform;
    int m_keepSize = 0;
};
