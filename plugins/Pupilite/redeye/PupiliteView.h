#pragma once

#include "base/core/Platform.h"

#include "plugins/Pupilite/redeye/RedEyeHandler.h"
#include "window/views/ImageScrollView.h"

#include <cstdint>

class CCmdUI;

namespace pupilite {

class CPupiliteDocument;
class CPupiliteViewSite;

// The client area of the red-eye editor: the document's working image at a
// zoom, with the eye rectangle over it. The user draws the rectangle with the
// mouse, moves it, sizes it by its corners, nudges its edges with the arrow
// commands, grows or shrinks it with Ctrl+Shift and the wheel, and removes the
// red inside its ellipse. The eye rectangle is kept in image pixels; the base
// converts between client and image pixels.
//
// The rectangle is drawn in the not-XOR mix: outside painting every change
// draws it once at the old place (erasing it) and once at the new one.
//
// How the frame forwards: WM_COMMAND goes to OnCommand (0: the view took the
// command; CFrame routes its active view that way), and a menu or tool-bar
// state goes to UpdateCommand first (true: the view answered it); the frame
// handles what is left. The arrow and edge commands (30126 to 30137) come
// from the frame's accelerator table.
//
// Window thread only. The frame owns the view and the document; the view
// borrows the document and the site (the frame's status bar).
class CPupiliteView : public CImageScrollView
{
public:
    static constexpr UINT kControlId = 1;

    // The mouse states; kMousePan is also the base's own drag mode.
    enum : int
    {
        kMouseIdle = 0,
        kMouseMove = 1,
        kMouseResize = 2,
        kMousePending = 3,
        kMousePan = kDragMode,
    };
    // The frame's status panes.
    enum : int
    {
        kPathPane = 0,
        kRectPane = 1,
        kSizePane = 2,
        kZoomPane = 3,
        kPaneCount = 4,
    };
    // A click with no rectangle yet marks one of this size around it.
    static constexpr int kDefaultEyeSize = 25;
    // A drag past the client area scrolls by this much per mouse move.
    static constexpr int kEdgeScroll = 10;
    // The eye rectangle is drawn only while its client rectangle stays inside
    // this range: Wine's GDI falls over on an ellipse millions of pixels wide
    // (a large rectangle at a high zoom), and such a rectangle runs far past
    // the window anyway.
    static constexpr int kDrawLimit = 0x7FFF;

    CPupiliteView();
    ~CPupiliteView() override;
    CPupiliteView(const CPupiliteView&) = delete;
    CPupiliteView& operator=(const CPupiliteView&) = delete;

    // A visible child of parent with a client edge and the id kControlId.
    bool Create(HWND parent);
    void SetSite(CPupiliteViewSite* site) { m_site = site; }
    CPupiliteViewSite* GetSite() const { return m_site; }

    // Shows document (null: none): clears the eye rectangle, zooms in by the
    // largest whole factor at which the image fits (else fits it to the
    // window), lays out and rewrites every status pane. Answers 1.
    int SetDocument(CPupiliteDocument* document);
    CPupiliteDocument* GetDocument() const { return m_document; }

    // The edit request's colour-management bit; before the window is made.
    void SetColorManagement(int flag) { m_colorManaged = flag != 0 ? 1 : 0; }
    int GetColorManagement() const { return m_colorManaged; }
    // The host's "ShowCheckBoard", read when the window is made.
    int GetCheckerBoard() const { return m_checkerBoard; }
    // What DrawImage hands CImage::DrawInRect.
    uint32_t GetImageDrawFlags() const;
    // Whether the rectangle is drawn with its coordinate labels.
    int GetShowLabels() const { return m_handler.GetShowLabels() ? 1 : 0; }
    void SetShowLabels(int show);

    CRedEyeHandler& GetHandler() { return m_handler; }
    const CRedEyeHandler& GetHandler() const { return m_handler; }
    // The base's mouse mode: this view's states share it with the base's
    // own drag.
    int GetMouseState() const { return m_mouseMode; }
    int GetDragCode() const { return m_dragCode; }

    // "Remove Red Eye" (40004) on the eye rectangle: 1 when the working image
    // changed, which marks the document modified; the rectangle stays.
    int RemoveRedEye();
    bool CanRemoveRedEye() const;
    // "Undo All" (30124): the working image back to the image as opened, the
    // document unmodified, the rectangle cleared. 0 when the document is not
    // modified or cannot revert.
    int UndoAll();
    // One of the arrow and edge commands (30126 to 30137); false for any
    // other id. An edge at the image border stays where it is.
    bool MoveByKey(UINT command);

    // The rectangle with a too-large size cut to the image, moved inside it,
    // set and repainted; pane 1 rewritten. rect is normalised by the caller.
    void ApplyRect(const RECT& rect);
    // Draws the rectangle once into the window outside painting: a second
    // call at the same place erases it.
    void RedrawEyeRect();
    // The rectangle in client pixels (normalised).
    RECT GetEyeClientRect() const;
    // The image pixel under a client point, rounded.
    POINT ClientToImagePixel(POINT point) const;
    bool IsInImage(POINT point) const;
    // The sizing cursor for a corner or edge code, the arrow otherwise.
    HCURSOR GetHitCursor(int hit) const;

    void UpdateStatus();
    void UpdateRectPane();
    void UpdateZoomPane();

    // True when the command is the view's (its state is then set).
    bool UpdateCommand(CCmdUI* commandUI);
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    // 0 when the command was the view's.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMouseWheel(UINT keys, short delta, POINT point) override;
    const CImage* GetImage() override;
    void Refresh() override;
    HCURSOR GetCursorAt(HWND window, WPARAM hitTest, LPARAM mouseMessage) override;
    void DrawImage(HDC dc, const RECT& rect) override;
    void UpdateLayout() override;

private:
    SIZE GetWorkingSize() const;
    // The client offset of the image's top-left pixel.
    POINT GetImageOrigin() const;
    double GetDrawZoom() const;
    void DrawHandler(HDC dc, POINT offset);
    void ClampRect(double& left, double& top, double& right, double& bottom) const;
    void ClampPoint(double& x, double& y) const;
    void SetInitialZoom();
    void SetStatus(int pane, const wchar_t* text);
    void RepaintNow();
    void OnButtonDown(POINT point, UINT keys);
    void OnMouseMove(POINT point);
    void OnButtonUp(POINT point);
    void ScrollAtEdge(POINT point);
    void MoveEdge(int hit, double x, double y);

    CPupiliteDocument* m_document = nullptr;
    CPupiliteViewSite* m_site = nullptr;
    CRedEyeHandler m_handler;
    // The grab offset in client pixels (moving) or the anchor in image
    // pixels (pending); panning keeps its last point in the base.
    POINT m_dragPoint{0, 0};
    int m_dragCode = 0;
    int m_checkerBoard = 0;
    int m_colorManaged = 0;
};

} // namespace pupilite
