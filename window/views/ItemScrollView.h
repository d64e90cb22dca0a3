#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"
#include "window/gdi/CachedSolidBrush.h"
#include "window/bars/ControlBar.h"
#include "window/views/PanGesture.h"

// The abstract base of a window that shows a numbered sequence of items along
// one scrolling axis: scrolled by the wheel (one line per notch), by dragging
// the content with the left button and by touch panning; one item is picked
// by clicking it. It keeps no item data: an item is an index from 0 to the
// count minus one, and a derived class supplies the geometry, draws the items
// and reacts to selection and clicks. Scroll positions live in the view's own
// members; it never shows scroll bars.
//
// Content coordinates are client coordinates plus the scroll position; item
// rectangles are in content coordinates. Orientation 1: the main axis is
// vertical (lines are rows); any other value: horizontal (lines are columns).
//
// The selection index is not adjusted when the count shrinks under it; every
// use of it here checks it against the count first, and derived classes are
// only ever handed indexes below the count.
//
// Window thread only; the view does not destroy its window.
class CItemScrollView : public CControlBar
{
public:
    static constexpr int kClickTolerance = 5;

    CItemScrollView() = default;
    ~CItemScrollView() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(WPARAM type, LPARAM size) override { Relayout(); }

    virtual bool IsLayoutValid() = 0;
    virtual void RedrawItem(int index) { RedrawItemIfVisible(index); }
    virtual bool GetItemRect(int index, RECT& rect) = 0;
    virtual int ItemFromPoint(POINT point, bool exact) = 0;
    virtual int OnMouseWheel(UINT keys, short delta, POINT point);
    virtual int OnScroll(UINT code, int position, int doScroll);
    virtual void PrepareDC(HDC dc) { OnPrepareDC(dc); }
    virtual void OnPrepareDC(HDC dc);
    virtual int DoMouseWheel(UINT keys, short delta, POINT point);
    virtual int UsePanningFeedback(const GESTUREINFO& info) { return 1; }
    virtual void OnGestureBegin(const GESTUREINFO& info) {}
    virtual void OnGestureEnd(const GESTUREINFO& info) {}
    virtual int OnSelectionChanging(int oldIndex, int newIndex) { return 1; }
    virtual int OnSelectionChanged(int index) { return 1; }
    virtual int OnItemRButtonDown(int index) { return 1; }
    virtual int OnItemRButtonUp(int index) { return 1; }
    virtual int OnItemDoubleClick(int index) { return 1; }
    virtual void OnEraseBackground(HDC dc);
    virtual void OnDraw(HDC dc) = 0;
    virtual void DrawItem(HDC dc, int index, const RECT& rect) {}
    virtual int CanSelectItem(int index) { return 1; }
    virtual int IgnoreItemStateChange(int index) { return 0; }
    virtual int ClickItem(int index);
    virtual void StoreScrollPos(int axis, int position);
    virtual void UpdateVisibleLines() {}
    virtual void RecalcAndInvalidate();
    virtual void RecalcLayout();
    virtual CSize GetTotalSize() = 0;
    virtual CSize GetLineSize() = 0;
    virtual int GetItemOffset(int index) = 0;
    virtual void ExcludeItemsFromClip(HDC dc) = 0;
    virtual bool GetVisibleRange(int& first, int& last) = 0;
    virtual int GetItemExtent(int index);
    virtual int GetScrollTrackPos(int bar);
    virtual HBRUSH GetBackgroundBrush() { return m_background.GetBrush(); }
    virtual int RevealSelection(int newIndex, int oldIndex);
    virtual int GetKeepOffsetPos(int newIndex, int oldIndex);
    virtual int CanStartDrag(POINT point) { return 1; }

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override;
    void OnHotLeave(int item) override;
    void OnPressed(POINT point, int item) override;
    void OnReleasedOver(POINT point, int item) override;
    void OnUnpressed(int item) override;

    int GetItemCount() const { return m_itemCount; }
    void SetItemCount(int count);
    int AppendItem(int index, bool reveal);
    int InsertItem(int index, bool reveal, bool redraw);
    int RemoveItem(int index, bool reveal, bool redraw);
    int GetSelection() const { return m_selection; }
    bool IsValidIndex(int index) const { return index >= 0 && index < m_itemCount; }
    int SelectItem(int index, bool quiet, bool immediate);
    int SetSelectionIndex(int index, bool quiet, bool redraw, bool immediate);
    int SelectItemAndReveal(int index, bool quiet);
    int SelectFirstItem();
    int SelectLastItem();
    int SelectNextItem(int index);
    int SelectPreviousItem(int index);
    int FindSelectableItem(int index);
    int GetOrientation() const { return m_orientation; }
    void SetOrientation(int orientation);
    bool IsVertical() const { return m_orientation == 1; }
    void SetMainScrollPos(int position);
    void SetCrossScrollPos(int position);
    int GetMainScrollPos() const { return IsVertical() ? m_scrollPosition.y : m_scrollPosition.x; }
    int GetCrossScrollPos() const { return IsVertical() ? m_scrollPosition.x : m_scrollPosition.y; }
    int GetMainClientExtent() const { return IsVertical() ? m_clientExtent.cy : m_clientExtent.cx; }
    // Axis 0 horizontal, 1 vertical.
    int GetItemScrollLimit(int axis) const;
    int GetMainScrollLimit() const { return GetItemScrollLimit(IsVertical() ? 1 : 0); }
    CPoint GetScrollPosition() const;
    // Alignment 0 start, 1 centred, 2 end.
    int GetItemScrollPos(int index, int alignment);
    void EnsureVisible(int index);
    int ScrollMainTo(int position);
    int ScrollBy(SIZE offset, int doScroll);
    bool IsItemVisible(int index);
    void InvalidateItem(int index);
    void InvalidateAll();
    void RedrawItemIfVisible(int index);
    void RedrawItemNow(int index);
    void RedrawItemsFrom(int index);
    void EraseItem(int index);
    void EraseItemIfVisible(int index);
    bool IsPointInItem(int index, POINT point);
    COLORREF GetBackgroundColor() const { return m_background.GetColor(); }
    void SetBackgroundColor(COLORREF color);
    void Relayout();
    void SetTotalSize(SIZE size);
    void UpdateBars();

    bool CanScrollHorizontally() const { return m_canScrollHorz != 0; }
    bool CanScrollVertically() const { return m_canScrollVert != 0; }
    const CSize& GetTotalSizeValue() const { return m_totalSize; }
    const CSize& GetPageSize() const { return m_pageSize; }
    const CSize& GetLineSizeValue() const { return m_lineSize; }
    bool IsDraggingContent() const { return m_dragging != 0; }

protected:
    void ClampScrollPositions();
    int OnGesture(HGESTUREINFO handle);
    int OnPan(const GESTUREINFO& info);
    void UpdatePanFeedback(BOOL inertia);

    int m_orientation = 1;
    CSize m_totalSize{0, 0};
    CSize m_pageSize{0, 0};
    CSize m_lineSize{0, 0};
    int m_canScrollHorz = 0;
    int m_canScrollVert = 0;
    CSize m_clientExtent{0, 0};
    int m_itemCount = 0;
    int m_selection = -1;
    CPoint m_scrollPosition{0, 0};
    int m_insideUpdate = 0;
    CCachedSolidBrush m_background{0};
    CPanGesture m_pan;
    int m_dragging = 0;
    CPoint m_lastDragPoint{0, 0};
    CPoint m_pressPoint{0, 0};
};
