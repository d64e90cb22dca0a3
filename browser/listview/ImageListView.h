#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/core/ComPtr.h"
#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"
#include "base/text/String.h"
#include "base/threads/ObserverTarget.h"
#include "browser/context/ImageListViewContext.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/listview/ImageListGeometry.h"
#include "browser/listview/ImageListLayout.h"
#include "browser/listview/ImageListLoading.h"
#include "browser/listview/ImageListTransfer.h"
#include "browser/listview/ImageListViewObserver.h"
#include "browser/listview/ImageListOperations.h"
#include "browser/listview/ImageListViewEdit.h"
#include "browser/listview/SearchOnTypingContext.h"
#include "browser/containers/SortContext.h"
#include "browser/listview/header/ImageListViewHeaderCtrl.h"
#include "browser/listview/painting/ImageListPaintHost.h"
#include "browser/listview/painting/ImageListPainter.h"
#include "window/dnd/DropTarget.h"
#include "window/drawing/PaintBuffer.h"
#include "window/panes/RectTracker.h"
#include "window/panes/WindowScrollerHandler.h"
#include "window/theme/VisualThemeObserver.h"
#include "window/views/ScrollView.h"

#include <memory>
#include <vector>

class CCmdUI;
class CImageController;
class CImageItem;
class CPrintInfo;
class IExplorer;
class IImage;
class IImageSource;

// The scrolling window that shows the browsed items of a CImageController in
// one of five styles (thumbnails, large icons, small icons, details under a
// header, tiles). It lays out only the lines in view, computes every cell
// arithmetically, asks the controller for the thumbnails of exactly the
// visible range and keeps its bars in step with the item count.
//
// Scroll positions live in the settings record, one per axis, in scroll
// units (not pixels); -1 means "not set": the next layout derives it from the
// anchor index, so that the anchor's line lands about mid-window.
//
// Attached (a browse is open) the view lays out and paints items; idle it
// paints nothing of its own and leaves the background to DrawIdleBackground.
//
// Window thread only: controller notifications arrive there too. The view
// never owns the controller; it subscribes in AttachController and
// unsubscribes in DetachController and at WM_DESTROY.
class CImageListView : public CScrollView,
                       public CImageControllerObserver,
                       public CObserverTarget,
                       public CDropTargetHandler,
                       public CVisualThemeObserver,
                       public IImageListPaintHost
{
public:
    // Child id of the details header.
    static constexpr UINT kHeaderId = 100;
    // Timer that reloads the thumbnails after they grew.
    static constexpr UINT_PTR kRebuildTimer = 1;
    static constexpr UINT kRebuildDelay = 500;
    // Item state flags handed to the painter.
    static constexpr UINT kItemSelected = 1;
    static constexpr UINT kItemHot = 2;
    static constexpr UINT kItemDropHighlight = 4;

    explicit CImageListView(CImageController* controller);
    ~CImageListView() override;

    CImageListView(const CImageListView&) = delete;
    CImageListView& operator=(const CImageListView&) = delete;

    // Creates the child window inside owner and runs the set-up; false when
    // the window cannot be made.
    bool Create(HWND owner);
    // 1, or 0 without doing anything when already in that state.
    int Show();
    int Hide();
    bool IsShown() const { return m_shown != 0; }

    void Reload();
    void ResetFromController();
    const CPositionSet& GetSelection() const { return m_context.GetSelection(); }

    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_painter.GetBackgroundColor(); }
    int ApplyStyle(int style, int size);
    int ApplyStyleKeepSize(int style);
    int ApplyScrollMode(int vertical);
    int ApplyShowUri(int on);
    int ApplyShowExif(int on);
    int ApplyShowEncrypt(int on);
    int ApplyShowExtension(int show, int hideKnown);
    void SetBorderAndScrollBars(int border, int scrollBars);
    void SetCheckerBoard(int on);
    // Every item looks its system icon up again (after the shell's icons
    // changed); the header takes the GUI font again.
    void RefreshIcons();
    int GetCheckerBoard() const { return m_painter.GetCheckerBoard() ? 1 : 0; }

    // First visible index and first + items per line * lines to draw; false
    // when there is no first visible line.
    bool GetVisibleRange(int& first, int& last) const;
    void RequestVisibleThumbnails(int anchor, bool force);

    // Scrolls by whole units per axis, clamped; 0 when nothing moved.
    int ScrollByUnits(int dx, int dy);

    // --- geometry, shared with the painter ---
    const CImageListViewContext& GetContext() const { return m_context; }
    CImageListViewContext& GetContext() { return m_context; }
    const CImageListLayout& GetLayout() const { return m_layout; }
    // What the cell size and rectangles depend on, as things stand.
    SListCellMetrics GetCellMetrics() const;
    CSize GetCellSize() const { return CImageListGeometry::GetCellSize(GetCellMetrics()); }
    // The view's pixel origin: painting and hit testing shift cells by it.
    CPoint GetOrigin() const;
    int GetFirstVisibleIndex() const override;
    // The cell of an index in client coordinates; false when it is not
    // among the lines drawn.
    bool GetItemCellRect(int index, RECT& cell) const;
    bool IsItemVisible(int index) const;
    // The index of the cell at (line, position) counted from the first
    // visible line; it may name no item.
    int GetIndexOfCell(int line, int position) const;
    UINT GetItemState(int index) const;
    int GetLineHeight() const { return m_lineHeight; }
    // Details: the header's height; 0 in the other styles.
    int GetHeaderHeight() const override
    {
        return m_context.GetThumbnailStyle() == kListStyleDetails ? m_headerHeight : 0;
    }
    int GetHeaderWidth() const { return m_headerWidth; }
    int GetHotIndex() const { return m_hotIndex; }
    int GetDropHighlightIndex() const { return m_dropHighlight; }
    HBRUSH GetBackgroundBrush() { return m_painter.GetBackgroundBrush(); }
    CImageListViewHeaderCtrl& GetHeader() { return m_header; }
    CImageListPainter& GetPainter() { return m_painter; }
    CImageController* GetController() const { return m_controller; }
    // Icon sizes of the system image lists (0 for a missing list).
    void SetIconSizes(SIZE large, SIZE small, SIZE extraLarge);
    CSize GetLargeIconSize() const { return m_largeIcon; }
    CSize GetSmallIconSize() const { return m_smallIcon; }
    CSize GetExtraLargeIconSize() const { return m_extraLargeIcon; }
    // Replaces the loading seam (tests record through it); null restores
    // the controller's own.
    void SetLoading(IImageListLoading* loading);
    IImageListLoading* GetLoading() const { return m_loading; }
    // The anchor the last thumbnail request named, -1 before any.
    int GetRequestedAnchor() const { return m_requestedAnchor; }

    // --- operations a derived view may replace ---
    virtual bool Subscribe(CImageListViewObserver* observer);
    virtual bool Unsubscribe(CImageListViewObserver* observer);
    virtual void DrawItems(HDC dc);
    virtual void ExcludeItemRects(HDC dc);
    virtual void FireItemActivated();
    virtual void FireSelectionCountChanged();
    virtual void AttachController();
    virtual void DetachController();
    virtual void DrawIdleBackground(HDC dc) {}
    virtual bool HandleCommand(UINT id) { return false; }
    virtual bool HandleUpdateCommand(CCmdUI* cmdUI, UINT id) { return false; }
    virtual void ApplyStyleSetting();
    virtual int ShowContextMenu(POINT screenPoint) { return 0; }
    virtual int OnLButtonDoubleClick(POINT point) { return 0; }
    virtual int GetCurrentIndex(int count) { return count > 0 ? 0 : -1; }
    virtual int GetScrollLineLevel(int axis) { return CImageListLayout::kDefaultScrollLineLevel; }
    virtual bool IsOrganizeMode() { return false; }
    virtual bool IsAutoRebuildEnabled() { return true; }
    virtual HWND GetOwnerWindow() { return ::GetParent(m_window); }
    virtual void SetStyle(int oldStyle, int newStyle);
    virtual void SetShowUri(int on);
    virtual void SetShowExif(int on);
    virtual void SetShowEncrypt(int on);
    virtual void SetScrollMode(int vertical, int anchorIndex);
    virtual void SetShowExtension(int show, int hideKnown);
    virtual int CaptureMouse();
    virtual void ReleaseMouse();
    virtual bool HasMouseCapture();
    virtual void TrackMouseLeave();
    virtual void ClearMouseTracking() { m_trackingMouse = 0; }
    virtual bool IsTrackingMouse() { return m_trackingMouse != 0; }
    // Draws one cell given in content coordinates (the DC prepared by
    // OnPrepareDC) with its state flags; index may name no item. The base
    // hands it to the painter.
    virtual void DrawItem(HDC dc, int index, const RECT& cell, UINT state);

    // Lays the items out again and repaints; keeps the positions, clamped.
    void Relayout();
    // The layout is worked out at once; its bars and the repaint follow in
    // one Relayout once the merge that added the items has returned.
    void RelayoutSoon();
    // Repaints one item's cell through a window DC, outside WM_PAINT.
    virtual void RepaintItem(int index);
    // Repaints the picture area of one item (thumbnails).
    virtual void RepaintPicture(int index);
    // Invalidates the cells from index to the end of the visible range.
    void InvalidateFrom(int index);

    // CScrollView.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The selection looks different in the active view: its visible
    // selected items are repainted.
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    int OnScroll(UINT code, int position, int doScroll) override;
    int OnMouseWheel(UINT keys, short delta, POINT point) override;
    int DoMouseWheel(UINT keys, short delta, POINT point) override;
    void OnPrepareDC(HDC dc) override;
    void OnScrolled() override {}
    int OnPanBy(SIZE offset, int doScroll) override;
    void OnPanBegin(POINT point) override { m_panRemainder = CSize(0, 0); }
    CSize GetPanRemainder() const { return m_panRemainder; }

    // CImageControllerObserver.
    int OnOpened() override;
    int OnSearchFinished() override;
    int OnItemAdded(int position) override;
    int OnItemInserted(int position) override;
    int OnItemsRemoved(const std::vector<int>& positions) override;
    int OnSorted() override;
    int OnImageLoaded(int position) override;
    int OnImageModified(int position) override;
    int OnImageUnloaded(int position) override { return 0; }
    int OnThumbnailLoaded(int position) override;
    int OnThumbnailUnloaded(int position) override;
    int OnTaskStarted(int position, int kind) override { return 0; }
    int OnTaskCompleted(int position, int kind, int result) override;
    int QueryClose() override { return 0; }
    int OnClosed() override;
    int OnItemUpdated(int position, uint32_t mask) override;

    // CDropTargetHandler: the drop itself belongs to the selection and
    // mouse handling.
    void OnDragOver(POINT point) override;
    void OnDragLeave() override;
    void OnBeforeDrop() override;
    BOOL QueryDropEffect(POINT point, DWORD* suggested, DWORD allowed) override;
    void OnDrop(IDataObject* data, DWORD effect) override;

    // CVisualThemeObserver.
    void OnThemeChanged(int code) override;

    // IImageListPaintHost: the painter draws what this view lays out.
    HWND GetPaintWindow() const override { return m_window; }
    CImageController* GetPaintController() const override { return m_controller; }
    const CImageListViewContext& GetPaintSettings() const override { return m_context; }
    bool IsPaintAttached() const override { return m_context.GetAttached() != 0; }
    int GetPaintStyle() const override { return m_context.GetThumbnailStyle(); }
    int GetItemsPerLine() const override { return m_layout.GetItemsPerLine(); }
    int GetLinesToDraw() const override { return m_layout.GetLinesToDraw(); }
    void GetCellRectsAt(int line, int position, CListCellRects& rects) const override;
    bool GetItemCellRects(int index, CListCellRects& rects) const override;
    int GetItemPaintState(int index) const override { return static_cast<int>(GetItemState(index)); }
    void GetDetailsColumns(std::vector<CListColumnSpan>& columns) const override;
    void PreparePaintDC(HDC dc) const override;

    // Selection and mouse
    //
    // A press moving the pointer more than this many pixels on either axis
    // starts dragging the selection out.
    static constexpr int kDragThreshold = 4;
    enum : int
    {
        kDragNone = 0,
        kDragOut = 1,
        kDragBand = 2,
    };
    static constexpr UINT kMetadataMenuId = 350;
    static constexpr UINT kFirstMetadataCommand = 46901;
    // Cursors of the middle-button auto-scroll window: neutral, left, up,
    // right, down.
    static constexpr UINT kScrollCursors[5] = {345, 341, 343, 342, 340};
    // The item under a client point, or -1; only the item's inner rectangle
    // counts (in details only the part under the name column).
    int HitTest(POINT point) const;
    // The item whose cell holds the client point, without the inner
    // rectangle test; -1 outside the drawn lines or past the items.
    int HitTestCell(POINT point) const;
    int SelectSingle(int index, bool quiet);
    int ToggleItem(int index, bool makeCurrent);
    int SelectRange(int toIndex);
    int SelectAll();
    int MakeCurrentAndShow(int index, bool extend);
    // Applies a rubber band given in client coordinates as it was dragged
    // (left/top where the press was, right/bottom where the pointer ended)
    // with the key state of the release.
    void ApplyRubberBand(const RECT& band, UINT keys);
    // The seam through which items leave and enter the view by drag and
    // drop, borrowed (its owner keeps it alive while the view lives);
    // without one nothing is dragged out and no drop is accepted.
    void SetTransfer(IImageListTransfer* transfer) { m_transfer = transfer; }
    IImageListTransfer* GetTransfer() const { return m_transfer; }
    int GetDragState() const { return m_dragState; }
    bool IsButtonDown() const { return m_buttonDown != 0; }
    int GetRenameIndex() const { return m_renameIndex; }
    // The image window made index current; notifyFlag is set while it steps
    // through the items on its own, and the view then keeps its place.
    virtual void OnCurrentItemChanged(int index, int notifyFlag);
    virtual int OnMButtonDown(POINT point);
    virtual int OnLButtonUp(POINT point);
    // A press and release on a selected item's caption asks for its rename.
    virtual void OnRenameClicked(int index) { BeginRename(index); }
    // The metadata menu of the active item at a screen point; the choice is
    // not acted on. 0 when there is nothing to show.
    virtual int ShowMetadataMenu(POINT screenPoint);
    // Fills a popup menu with the item's displayable attributes; the number
    // of entries made.
    int FillMetadataMenu(HMENU menu, int index);
    // The auto-scroll window's questions (1 horizontal, 2 vertical, 3 both;
    // pixel amounts).
    int GetAutoScrollDirections();
    void AutoScrollBy(int dx, int dy);

    // Keys, commands and rename
    //
    // The type-to-find context's timer and the rename edit's child id.
    static constexpr UINT_PTR kSearchTimer = 2;
    static constexpr UINT kRenameEditId = 101;
    // Posted to itself after a column was resized: the header holds the new
    // width only once the notification is answered.
    static constexpr UINT kColumnsChangedMessage = WM_APP + 0x124;
    // Posted by RelayoutSoon: a merge of a thousand items lays the view out
    // once, not once per item.
    static constexpr UINT kRelayoutMessage = WM_APP + 0x125;
    // Commands the view carries out itself.
    enum : UINT
    {
        kCmdLeft = 30106,
        kCmdRight = 30107,
        kCmdUp = 30108,
        kCmdDown = 30109,
        kCmdHome = 30129,
        kCmdEnd = 30130,
        kCmdRefresh = 30143,
        kCmdCopy = 30165,
        kCmdPrint = 30168,
        kCmdDelete = 30172,
        kCmdCloseImage = 30173,
        kCmdProperties = 30177,
        kCmdSelectAll = 30180,
        kCmdPrintPreview = 30184,
        kCmdWallpaperCenter = 30195,
        kCmdWallpaperStretch = 30196,
        kCmdWallpaperTile = 30197,
        kCmdCut = 30214,
        kCmdPaste = 30215,
        kCmdWallpaperFitPicture = 30227,
        kCmdWallpaperFitDesktop = 30288,
        kCmdRename = 30346,
        kCmdCopyAddress = 30386,
        kCmdRefreshAll = 30406,
        kCmdShiftUp = 30467,
        kCmdShiftDown = 30468,
        kCmdShiftLeft = 30469,
        kCmdShiftRight = 30470,
        kCmdShiftHome = 30471,
        kCmdShiftEnd = 30472,
        kCmdFirstColumn = 46801,
        kCmdLastColumn = 46900,
    };
    // The application core's operations the commands run; lent, null for
    // none (every such command then does nothing).
    void SetOperations(IImageListOperations* operations) { m_operations = operations; }
    IImageListOperations* GetOperations() const { return m_operations; }
    // Carries out one of the view's commands; false when the id is not one
    // of them and HandleCommand did not take it either.
    bool ExecuteCommand(UINT id);
    // CCmdTarget: the view's own commands, then HandleUpdateCommand, then
    // the framework (which disables what nobody knows).
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    // The item a navigation command moves to; -1 when it moves nowhere.
    int GetNavigationTarget(UINT id) const;
    // Shift or Ctrl with the wheel: the next style or size; 1 when applied.
    int StepStyleByWheel(UINT keys, short delta);
    // A character typed into the view: type-to-find, or the category keys
    // in organize mode.
    void OnTypedCharacter(wchar_t character);
    // Sorts by kind and attribute, descending when the same choice comes
    // again while ascending; the item at the primary selection stays
    // current. 0, -1 when not attached or the sort failed, or the code of a
    // loader that could not be stopped.
    virtual int Sort(int kind, int attribute);
    const CSortContext& GetSortContext() const { return m_sort; }
    void SetSortContext(const CSortContext& sort) { m_sort = sort; }
    // Type-to-find from currentIndex: the index found, -1 for none.
    virtual int SearchOnTyping(int currentIndex, wchar_t character);
    const CSearchOnTypingContext& GetSearchContext() const { return m_search; }
    virtual void RenameSelection();
    // Opens the rename edit over the item's name; false when no edit could
    // be opened there.
    bool BeginRename(int index);
    // Commits a rename: true when renamed or unchanged. A name that would
    // put the file elsewhere, or that no file can carry, is refused with a
    // message and never reaches the storage.
    bool SetItemName(int index, const wchar_t* text);
    // Whether a typed name can be a file's new name in its own folder: not
    // empty, not "." or "..", none of \ / : * ? " < > | and no control
    // character. Every rename of a browsed item (this view's, the image
    // window's) checks with this one test.
    static bool IsValidItemName(const wchar_t* name);
    // The text a refused name is answered with.
    static const wchar_t* GetInvalidNameMessage();
    CImageListViewEdit* GetRenameEdit() const { return m_renameEdit.get(); }
    // The edit's window is gone; it is let go.
    void OnRenameEditGone(CImageListViewEdit* edit);
    // The item's file name in client coordinates, where the caption shows
    // it; false when the item shows no name in view.
    bool GetItemNameRect(int index, RECT& rect);
    void SaveHeaderLayout();
    void ReloadHeaderTitles();
    void RepaintIfIdle();
    // The selected items (sorted) copied or moved into the folder; true when
    // the operation answered 0 or more.
    bool TransferSelectionToFolder(const wchar_t* folder, bool copy);
    // Appends the source of every selected item (sorted); false when none is
    // selected.
    bool CollectSelectedSources(std::vector<IImageSource*>& sources);
    // The one selected item saved through the save-as explorer; false with
    // any other selection or when nothing was saved.
    bool SaveSelectionWith(IExplorer* explorer);
    // A preview of one image; the base has none.
    virtual void PrintPreview(IImage* image, const wchar_t* documentName) {}
    // Header notifications; true when the notification was one of them.
    bool OnHeaderNotify(const NMHDR* header);
    // CPrintableView: one page, named by the item's address.
    int OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(HDC dc, CPrintInfo* info) override;

protected:
    // The window's own reactions.
    int OnCreate();
    void OnDestroy();
    void OnSize(UINT type, int width, int height);
    void OnPaint();
    bool OnEraseBackground(HDC dc);
    void OnTimer(UINT_PTR id);

    // Anchor, positions, count, current item, selection and range anchor
    // back to "none"; the header placed again in details.
    void ClearState();
    // Ends an in-place rename that is open.
    virtual void EndRename();
    // The background the theme asks for.
    virtual COLORREF GetThemeBackgroundColor();
    // Recomputes the layout from the window and the settings; false while
    // there is no window.
    bool ComputeLayout();
    // Makes index current (selected) without telling the subscribers.
    void MakeCurrentQuietly(int index);
    // Scrolls so that the current item is in view, as after keyboard
    // navigation.
    void EnsureCurrentVisible();
    void PlaceHeader();
    void UpdateHeaderMetrics();
    void SetBars();
    // Whether the bar is shown with exactly this range, page and position.
    bool ScrollBarShows(int bar, const SCROLLINFO& wanted) const;
    void UpdatePanningMode();
    // The rectangles of a cell given in content coordinates.
    void GetCellRectsFor(const RECT& cell, CListCellRects& rects) const;
    // first + (last - first + 1) / 2 over the visible items; -1 with none.
    int GetMiddleVisibleIndex() const;
    int GetCount() const;

    CImageController* m_controller;
    CImageListViewContext m_context;
    CImageListLayout m_layout;
    int m_fireGuard = 0;
    int m_lineHeight = 20;
    int m_shown = 0;
    CSize m_largeIcon{32, 32};
    CSize m_smallIcon{16, 16};
    CSize m_extraLargeIcon{48, 48};
    CImageListViewHeaderCtrl m_header;
    int m_headerWidth = 0;
    int m_headerHeight = 0;
    int m_firstColumnWidth = 0;
    int m_renameIndex = -1;
    int m_relayoutNesting = 0;
    bool m_relayoutPosted = false;
    // Registered for the window at creation, revoked at WM_DESTROY.
    CComPtr<CDropTarget> m_dropTarget;
    int m_dropHighlight = -1;
    int m_hotIndex = -1;
    int m_trackingMouse = 0;
    // Details paint through it; reused between paints.
    CPaintBuffer m_paintBuffer;
    CSize m_panRemainder{0, 0};
    int m_requestedAnchor = -1;

    // Draws what the view lays out; the view is its host.
    CImageListPainter m_painter{*this};

private:
    std::unique_ptr<CControllerListLoading> m_controllerLoading;
    IImageListLoading* m_loading = nullptr;

    // Selection and mouse
    // True when the message was a mouse message the view took.
    bool HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(POINT point, UINT keys);
    void OnMouseMove(POINT point, UINT keys);
    void OnLButtonRelease(POINT point, UINT keys);
    void OnRButtonDown(POINT point);
    void OnRButtonUp(POINT point);
    void OnMouseLeaveView();
    void ClickSelect(int hit, UINT keys);
    void SetHotIndex(int index);
    void SetDropHighlight(int index);
    void RunRubberBand(POINT point, UINT keys);
    void EndRubberBand();
    void DragOut();
    // Whether the selection may be dragged out of the window at all.
    virtual bool CanDragOut() { return true; }
    // Whether the client point lies on the metadata mark of index.
    bool IsOnMetadataMark(POINT point, int index) const;
    // Where new items go at a client point: the item's or the browsed
    // location's address; false when there is none.
    bool GetDropAddress(int index, CString& address) const;
    void RepaintChanged(const CPositionSet& before);
    int m_buttonDown = 0;
    int m_selectionDone = 0;
    int m_dragAllowed = 0;
    int m_bandStarted = 0;
    int m_dragState = kDragNone;
    CPoint m_downPoint{0, 0};
    // The key state of the last button message.
    UINT m_keys = 0;
    // The highlighted item when the drop arrived; -1 empty space.
    int m_dropIndex = -1;
    IImageListTransfer* m_transfer = nullptr;
    CRectTracker m_tracker;
    class CScrollerHandler : public CWindowScrollerHandler
    {
    public:
        explicit CScrollerHandler(CImageListView& view) : m_view(view) {}
        int GetAutoScrollDirections() override { return m_view.GetAutoScrollDirections(); }
        void AutoScrollBy(int dx, int dy) override { m_view.AutoScrollBy(dx, dy); }

    private:
        CImageListView& m_view;
    };
    CScrollerHandler m_scrollerHandler{*this};

    // Keys, commands and rename
    bool IsCommandEnabled(UINT id);
    // Exactly one item selected, and its full image loaded.
    CImageItem* GetSingleImageItem();
    void OnCategoryKey(wchar_t character);
    void DeleteSelection(bool permanent);
    void PrintSelection();
    void ShowColumnCommand(int column);
    // The header's width, the layout and the header's place after the
    // columns changed.
    void OnColumnsChanged();
    CSortContext m_sort;
    CSearchOnTypingContext m_search;
    std::unique_ptr<CImageListViewEdit> m_renameEdit;
    IImageListOperations* m_operations = nullptr;
    // The item being printed while the print loop runs.
    int m_printIndex = -1;
};
