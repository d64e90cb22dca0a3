#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/components/RootContainer.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/paper/PaperViewContext.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "window/views/ScrollView.h"

class CCmdUI;

namespace paint {

class CPaintEditor;
class CPaintViewFrame;

// The scrolling child window in the middle of the paint frame. It is the
// root of the component tree whose one child is the board with the paper:
// window input becomes component input in the scrolled content's space
// (client point plus scroll position), and from there tool input on the
// paper. The view keeps the zoom and the fit mode, sizes the scroll bars to
// the board, keeps the frame's rulers and the image's status panes up to
// date, runs the zoom commands and ticks the selection outline.
//
// Root space is the scrolled content: the board lies at its origin and is at
// least as large as the client area. Client point + scroll position = root
// point.
//
// It is also the paper's view context: the paper invalidates and reports the
// pointer through it.
//
// Window thread only. The frame owns the view and outlives it; the view owns
// the board and the paper in it, never the editor.
class CPaintView : public CScrollView,
                   public CRootContainer,
                   public CPaintDocumentObserver,
                   public CSelectionObserver,
                   public CPaperViewContext
{
public:
    static constexpr int kBoardMargin = 10;
    // The selection outline's animation.
    static constexpr UINT_PTR kAnimationTimer = 100;
    static constexpr UINT kAnimationPeriod = 500;
    // Tool timers: passed to the paper with the pointer's position.
    static constexpr UINT_PTR kFirstToolTimer = 200;
    static constexpr UINT_PTR kLastToolTimer = 299;
    // Status panes of the frame the view writes.
    static constexpr int kToolPane1 = 1;
    static constexpr int kToolPane2 = 2;
    static constexpr int kSelectionPane = 3;
    static constexpr int kImageSizePane = 4;
    static constexpr int kZoomPane = 5;
    // Zoom commands.
    static constexpr UINT kZoomOutCommand = 30115;
    static constexpr UINT kZoomInCommand = 30116;
    static constexpr UINT kFitPictureCommand = 30117;
    static constexpr UINT kActualSizeCommand = 30123;
    // 25 %, 50 %, 75 %, 100 %, 200 %, 400 %, 800 %.
    static constexpr UINT kFirstPresetZoomCommand = 30139;
    static constexpr UINT kLastPresetZoomCommand = 30145;
    // The distance GetAutoScrollStep scrolls per axis.
    static constexpr int kAutoScrollStep = 10;

    CPaintView();
    ~CPaintView() override;
    CPaintView(const CPaintView&) = delete;
    CPaintView& operator=(const CPaintView&) = delete;

    // A visible child of the frame's window at 0, 0, 0, 0, with a static edge
    // unless the frame is flat. False without a frame or window.
    bool Create(CPaintViewFrame* frame);
    CPaintViewFrame* GetFrame() const { return m_frame; }

    // Binds the paper to the editor and shows its document at the initial
    // zoom. False when the paper cannot be bound (nothing changes then).
    bool AttachDocument(CPaintEditor* editor);
    void DetachDocument();
    bool HasDocument() const { return m_hasDocument != 0; }

    CPaintBoard& GetBoard() { return m_board; }
    CPaintPaper& GetPaper() { return m_board.GetPaper(); }

    double GetZoom() const { return m_zoom; }
    bool IsFitToWindow() const { return m_fit != 0; }
    // Leaves the fit mode. 0 without a change: the zoom is the current one,
    // above 100, or 0 or below. Otherwise the zoom is set, the view laid out,
    // and 1 answered.
    int SetZoom(double zoom);
    // SetZoom, then the centre of the part of the board that was shown is
    // brought back to the centre of the client area.
    int SetZoomKeepingCentre(double zoom);
    // One step of the zoom in or out (mode as StepZoomFactor), keeping the
    // centre.
    int StepZoom(bool zoomIn, int mode);
    // Fit mode on, laid out again.
    void FitToWindow();
    // One standard step at a client point, which keeps showing the same
    // image point.
    int ZoomAt(POINT clientPoint, bool zoomIn);
    // Scrolls so that the image pixel lies at the centre of the client area.
    void CenterOn(POINT imagePoint);
    // Scrolls by offset on the axes with a scroll bar; answers the distance
    // moved per axis. (CScrollView::ScrollBy answers only whether it moved.)
    SIZE ScrollViewBy(SIZE offset);
    // While a tool drags past an edge of the client area: 10 pixels towards
    // that edge per axis; answers the distance actually scrolled.
    SIZE GetAutoScrollStep(POINT clientPoint);
    // Negative positions become 0.
    virtual void SetScrollPosX(int x);
    virtual void SetScrollPosY(int y);
    // Client <-> root space (the scrolled content): the scroll position added
    // or subtracted.
    POINT ClientToPaper(POINT point) const;
    RECT ClientToPaper(const RECT& rect) const;
    POINT PaperToClient(POINT point) const;
    RECT PaperToClient(const RECT& rect) const;
    // Shows an image position on both rulers' markers.
    void SetRulerMarks(POINT imagePoint);
    // The root point at the client area's top left: the scroll position.
    // The board is never smaller than the client area and centres a smaller
    // image itself, so no axis needs a negative origin. (0, 0) without a
    // window.
    POINT GetScrollOrigin() const;
    // The tools' status panes 1 and 2; null texts are taken as empty.
    void SetToolStatus(const wchar_t* text1, const wchar_t* text2);
    // Window timers of the view for the tools; ids kFirstToolTimer to
    // kLastToolTimer come back to the current tool. False without a window.
    bool StartToolTimer(UINT_PTR id, UINT milliseconds);
    void StopToolTimer(UINT_PTR id);
    // The tools' way to the view, bound to it while the window exists.
    CViewContext& GetViewContext() { return m_viewContext; }
    // Zoom fit, board and scroll sizes, rulers and the zoom pane.
    void Layout();

    // Commands: true when the id is the view's.
    bool UpdateCommand(CCmdUI* commandUI);
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    // 0 when the view took the command.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMouseWheel(UINT keys, short delta, POINT point) override;
    void OnScrolled() override;

    // Root container: everything goes to the paper in its parent's space,
    // unless another component holds the capture.
    int OnLButtonDown(POINT point) override;
    int OnLButtonUp(POINT point) override;
    int OnLButtonDblClk(POINT point) override;
    int OnRButtonDown(POINT point) override;
    int OnRButtonUp(POINT point) override;
    int OnMouseMove(POINT point) override;
    int OnKeyDown(UINT key, UINT flags) override;
    HCURSOR GetCursor(POINT point) override;

    // Document observer.
    void OnImageSizeChanged(SIZE size) override;
    void OnLayersReplaced() override;
    void OnLayerInserted(int) override {}
    void OnLayerDeleted(int) override {}
    void OnLayersSwapped(int, int) override {}
    void OnLayerChanged(int) override {}
    void OnLayerVisibilityChanged(int, bool) override {}
    void OnLayerNameChanged(int, const std::wstring&) override {}
    void OnLayerOpacityChanged(int, uint8_t) override {}
    // Selection observer.
    void OnSelectionChanged(const RECT& oldBounds, const RECT& newBounds) override;

    // Paper view context.
    HWND GetWindow() const override { return m_window; }
    RECT RootToClient(const RECT& rect) const override { return PaperToClient(rect); }
    void SetPointerPosition(POINT imagePoint) override { SetRulerMarks(imagePoint); }

    // The cursor the component tree answers at the message's position; null
    // outside the client area or for the default cursor.
    virtual HCURSOR GetCursorAtMousePos();

private:
    void Reset();
    void ApplyInitialZoom();
    void UpdateImageSizePane();
    void UpdateZoomPane();
    void UpdateSelection(const RECT& bounds);
    void UpdateRulerOrigins();
    void SetStatus(int pane, const wchar_t* text);
    SIZE GetClientSize() const;
    // The pointer's position in root space.
    POINT GetMousePaperPoint() const;
    void OnPaint();
    // The client area outside the board; the board paints its own margins.
    void EraseOutsideBoard(HDC dc);
    // Prepared for root space, the board painted.
    void PaintInto(HDC dc);
    // Arrow and page keys nobody else took.
    bool ScrollByKey(UINT key);

    CPaintViewFrame* m_frame = nullptr;
    CPaintBoard m_board;
    CViewContext m_viewContext;
    // The document the view observes; null when none.
    CPaintDocument* m_document = nullptr;
    double m_zoom = 1.0;
    int m_fit = 1;
    int m_hasDocument = 0;
    // The paper's selection the view observes; null when none.
    CSelection* m_observedSelection = nullptr;
};

} // namespace paint
