#pragma once

#include "base/core/Platform.h"

#include "browser/listview/painting/ImageListPainter.h"

class CImageListView;

// The painter of one CImageListView, with the view as its host: the view's
// layout, scroll origin, cell geometry, item states and details header tell
// the painter where and what to draw. The view (or a view derived from it)
// routes its DrawItem and RepaintPicture here. Window thread only; the view
// outlives its painter.
class CImageListViewPainter final : public IImageListPaintHost
{
public:
    explicit CImageListViewPainter(CImageListView& view);
    CImageListViewPainter(const CImageListViewPainter&) = delete;
    CImageListViewPainter& operator=(const CImageListViewPainter&) = delete;

    CImageListPainter& GetPainter() { return m_painter; }

    // The view's DrawItem: one cell given in the view's content
    // coordinates (the DC prepared by the view), with its state flags.
    void DrawItem(HDC dc, int index, const RECT& cell, UINT state);
    // The view's RepaintPicture.
    int RepaintPicture(int index);

    // IImageListPaintHost.
    HWND GetPaintWindow() const override;
    CImageController* GetPaintController() const override;
    const CImageListViewContext& GetPaintSettings() const override;
    bool IsPaintAttached() const override;
    int GetPaintStyle() const override;
    int GetFirstVisibleIndex() const override;
    int GetItemsPerLine() const override;
    int GetLinesToDraw() const override;
    void GetCellRectsAt(int line, int position, CListCellRects& rects) const override;
    bool GetItemCellRects(int index, CListCellRects& rects) const override;
    int GetItemPaintState(int index) const override;
    int GetHeaderHeight() const override;
    void GetDetailsColumns(std::vector<CListColumnSpan>& columns) const override;
    void PreparePaintDC(HDC dc) const override;

private:
    // The view's colours and checker board, which the view may change at
    // any time, taken over before drawing.
    void Sync();

    CImageListView& m_view;
    CImageListPainter m_painter;
};
