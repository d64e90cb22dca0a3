#pragma once

#include "base/core/Platform.h"

#include "browser/listview/painting/ListCellRects.h"

#include <vector>

class CImageController;
class CImageListViewContext;

// State flags of a cell as the painter draws it.
enum : int
{
    kListCellSelected = 1,
    kListCellHot = 2,
    kListCellDropHighlight = 4,
};

// One details column as drawn in a row: the column id and the horizontal
// extent of its header item, in the DC's coordinates.
struct CListColumnSpan
{
    int columnId = 0;
    int left = 0;
    int right = 0;
};

// What the painter asks of the view it paints. The view owns the geometry,
// the layout and the scroll origin; the painter only draws. All calls come
// on the window thread, from inside the painter's own calls.
class IImageListPaintHost
{
public:
    virtual HWND GetPaintWindow() const = 0;
    virtual CImageController* GetPaintController() const = 0;
    virtual const CImageListViewContext& GetPaintSettings() const = 0;
    // Whether a browse is shown (the items are drawn only then).
    virtual bool IsPaintAttached() const = 0;
    // The style being laid out (0..4; tiles already fallen back).
    virtual int GetPaintStyle() const = 0;
    // -1 when no line is visible.
    virtual int GetFirstVisibleIndex() const = 0;
    virtual int GetItemsPerLine() const = 0;
    virtual int GetLinesToDraw() const = 0;
    // The rectangles of the cell at (line, position) from the first visible
    // line, in the coordinates of a DC prepared by PreparePaintDC.
    virtual void GetCellRectsAt(int line, int position, CListCellRects& rects) const = 0;
    // The cell of an item index; false when it is not in the drawn lines.
    virtual bool GetItemCellRects(int index, CListCellRects& rects) const = 0;
    // Selected, hot and drop-highlight flags of the item.
    virtual int GetItemPaintState(int index) const = 0;
    // Details: the height of the header above the rows, 0 otherwise.
    virtual int GetHeaderHeight() const = 0;
    // Details: the shown columns in display order, with their extents.
    virtual void GetDetailsColumns(std::vector<CListColumnSpan>& columns) const = 0;
    // Sets the mapping a paint of the view uses (viewport origin at minus
    // the scroll origin while attached).
    virtual void PreparePaintDC(HDC dc) const = 0;

protected:
    ~IImageListPaintHost() = default;
};
