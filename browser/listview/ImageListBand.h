#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"

#include <vector>

class CImageListLayout;

// The items a rubber band covers, worked out from the layout alone: the
// lines and positions between the band's corners (a corner cell counts only
// when the band covers its centre), cut at the item count, and the item at
// the corner where the drag ended.
class CImageListBand
{
public:
    // band in content coordinates (the view's origin added, the header
    // height taken off), as dragged: left/top is the press point,
    // right/bottom the end point. False when it covers no item.
    bool Collect(const CImageListLayout& layout, int firstVisible, int count, const RECT& band);

    // Ascending: line by line, position by position.
    const std::vector<int>& GetItems() const { return m_items; }
    // The covered item at the ending corner: up-left the first, down-right
    // the last, up-right the top-right and down-left the bottom-left one.
    int GetEndItem() const { return m_endItem; }

private:
    // The covered item whose cell (x across, y down) is nearest to the cell
    // at x, y.
    int NearestTo(int x, int y, bool vertical, int firstVisible, int perLine) const;

    std::vector<int> m_items;
    int m_endItem = -1;
};
