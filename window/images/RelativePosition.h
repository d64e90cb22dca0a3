#pragma once

#include "base/core/Platform.h"

// Where a box sits inside an image or page: an alignment on each axis and a
// margin on each side, in pixels. Page-layout and add-text or add-image
// options derive from it.
class CRelativePosition
{
public:
    enum Align
    {
        AlignStart = 0, // left or top
        AlignCenter = 1,
        AlignEnd = 2, // right or bottom
    };

    CRelativePosition() = default;
    CRelativePosition(const CRelativePosition& other) { Assign(other); }
    CRelativePosition& operator=(const CRelativePosition& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CRelativePosition() = default;

    void Assign(const CRelativePosition& other)
    {
        if (this == &other)
            return;
        m_offsets = other.m_offsets;
        m_verticalAlign = other.m_verticalAlign;
        m_horizontalAlign = other.m_horizontalAlign;
    }

    int GetHorizontalAlign() const { return m_horizontalAlign; }
    void SetHorizontalAlign(int align) { m_horizontalAlign = align; }
    int GetVerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(int align) { m_verticalAlign = align; }
    // Left, top, right and bottom margins.
    const RECT* GetOffsets() const { return &m_offsets; }
    void SetOffsets(const RECT& offsets) { m_offsets = offsets; }

    // The top-left corner of a box of that size placed in image less the
    // margins. A box larger than the space on an axis starts at the space's
    // start whatever the alignment.
    POINT PlaceBox(const RECT& image, SIZE box) const;

private:
    int m_verticalAlign = AlignCenter;
    int m_horizontalAlign = AlignCenter;
    RECT m_offsets{};
};
