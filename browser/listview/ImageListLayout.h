#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"

// What one layout pass of the list view starts from.
struct SListLayoutInput
{
    int style = 0;
    // 1 vertical (rows scroll vertically), 0 horizontal; details always lay
    // out vertically.
    int scrollMode = 1;
    // The window rectangle's size (the client edge and visible bars
    // included).
    CSize window{0, 0};
    // The client size with the room of visible scroll bars added back.
    CSize client{0, 0};
    // Width of a vertical bar, height of a horizontal one.
    CSize scrollBar{0, 0};
    int headerHeight = 0;
    CSize cell{0, 0};
    int count = 0;
    // The settings' scroll-bar flag: off shows no bar, ranges are still
    // computed.
    int showScrollBars = 1;
};

// The arithmetic of the list view's layout and scroll model, free of any
// window so that it can be checked case by case. Sizes are 32-bit signed;
// scroll positions are in scroll units, one axis each (x, y).
//
// A line is a row in vertical layout and a column in horizontal layout. The
// scroll axis is the one lines advance along; the cross axis is the other.
class CImageListLayout
{
public:
    static constexpr int kDefaultScrollLineLevel = 6;

    static bool IsVertical(int style, int scrollMode);

    void Compute(const SListLayoutInput& input);

    bool IsVertical() const { return m_vertical; }
    int GetStyle() const { return m_style; }
    int GetCount() const { return m_count; }
    int GetWholeCellsPerLine() const { return m_wholeCellsPerLine; }
    int GetWholeLinesVisible() const { return m_wholeLinesVisible; }
    int GetLinesToDraw() const { return m_linesToDraw; }
    int GetItemsPerLine() const { return m_itemsPerLine; }
    CSize GetDrawnExtent() const { return m_drawn; }
    CSize GetCellSize() const { return m_cell; }
    // Columns (cx) and rows (cy) of the whole list.
    CSize GetLineCounts() const { return m_lineCounts; }
    CSize GetScrollUnit() const { return m_unit; }
    CSize GetScrollRange() const { return m_range; }
    CSize GetPage() const { return m_page; }
    // Whether the content needs a bar on that axis; the view shows it only
    // with the settings' scroll-bar flag on (ShowsBars).
    bool HasHorizontalBar() const { return m_horizontalBar != 0; }
    bool HasVerticalBar() const { return m_verticalBar != 0; }
    bool ShowsBars() const { return m_showBars != 0; }
    // The client area the bars leave, below the header in details.
    CSize GetClientSize() const { return m_client; }
    int GetHeaderHeight() const { return m_headerHeight; }

    // The highest position of an axis (0 horizontal, 1 vertical): range -
    // page (range - 1 when the page is below 2), at least 0.
    int GetHighestPosition(int axis) const;
    int ClampPosition(int axis, int position) const;
    int GetScrollAxis() const { return m_vertical ? 1 : 0; }
    int GetCrossAxis() const { return m_vertical ? 0 : 1; }
    // Scroll-axis position that shows the anchor's line about mid-window.
    int GetAnchorPosition(int anchor) const;
    // The scroll-axis position of the line that holds index, plus an offset
    // in pixels into it, clamped.
    int GetPositionOfLine(int line, int pixelOffset) const;
    // From a scroll-axis position: the first visible line and the pixel
    // offset into it.
    int GetFirstVisibleLine(int position) const;
    int GetLineOffset(int position) const;
    // First visible index; -1 when that line holds no item.
    int GetFirstVisibleIndex(int position) const;
    // The last index the view can show: first + items per line * lines to
    // draw, not cut at the count.
    int GetVisibleEnd(int position) const;
    // The pixel origin of the view from both positions (x, y): along the
    // scroll axis the offset into the first visible line, across it the
    // position in pixels. Never negative.
    CPoint GetOrigin(int horizontalPosition, int verticalPosition) const;
    // The cell at (line, position) counted from the first visible line, in
    // content coordinates (the origin not applied; details below the
    // header).
    CRect GetCellRect(int line, int position) const;
    // line and position of an index relative to a first visible index;
    // false when it is not among the lines to draw.
    bool GetCellOfIndex(int index, int firstVisible, int& line, int& position) const;

    // One scroll line of an axis in units before the level is applied.
    int GetBaseScrollLine(int axis, int wheelScrollLines) const;
    // The step scaled by a scroll-line level (6 keeps it), never below 1.
    static int ApplyScrollLineLevel(int step, int level);
    int GetScrollLine(int axis, int wheelScrollLines, int level = kDefaultScrollLineLevel) const
    {
        return ApplyScrollLineLevel(GetBaseScrollLine(axis, wheelScrollLines), level);
    }
    // The axis the wheel scrolls: -1 when no bar is present.
    int GetWheelAxis(int scrollMode) const;
    // Units one wheel event moves (signed), before clamping to the range.
    int GetWheelDelta(int axis, int wheelDelta, int wheelScrollLines,
                      int level = kDefaultScrollLineLevel) const;

private:
    static int AxisOf(const CSize& size, int axis) { return axis == 0 ? size.cx : size.cy; }

    bool m_vertical = true;
    int m_style = 0;
    int m_count = 0;
    int m_headerHeight = 0;
    int m_wholeCellsPerLine = 0;
    int m_wholeLinesVisible = 0;
    CSize m_drawn{0, 0};
    int m_linesToDraw = 0;
    int m_itemsPerLine = 1;
    CSize m_cell{0, 0};
    CSize m_lineCounts{0, 0};
    CSize m_unit{0, 0};
    CSize m_range{0, 0};
    CSize m_page{0, 0};
    int m_horizontalBar = 0;
    int m_verticalBar = 0;
    int m_showBars = 1;
    CSize m_client{0, 0};
};
