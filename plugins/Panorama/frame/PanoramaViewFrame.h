#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Panorama/frame/MainBar.h"
#include "plugins/Panorama/frame/PanoramaViewFrameContext.h"
#include "plugins/Panorama/view/PanoramaView.h"
#include "plugins/Panorama/view/PanoramaViewSite.h"
#include "services/bases/MainWindowHandover.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"

class CImage;
class CWindowCloaking;
class IOffSiteViewerServiceController;
struct tagNMHDR;

namespace panorama {

// Told on the frame's thread when the frame window is gone. The viewing
// service ends its loop there: a posted quit would end the whole program,
// since a nested loop hands a quit it pulls on to the loops around it.
class CPanoramaFrameObserver
{
public:
    virtual void OnPanoramaFrameDestroyed() = 0;

protected:
    ~CPanoramaFrameObserver() = default;
};

// The panorama viewer's window: a menu and tool bar, the scrolling view and
// a status bar with the item's name and the zoom. It takes the main window's
// place while it runs (the main window hidden through the viewer's
// controller) and hands a placement back on every way it closes: its own,
// or in full screen the one it had before (the main window's own when it
// started in full screen). Full screen covers the whole monitor without
// caption or bars; the bars' flags stay as the user set them.
//
// A member object of the viewing service, made, run and destroyed on the
// window thread; a window still open when the object goes is destroyed with
// it. The controller and the observer are borrowed.
class CPanoramaViewFrame final : public CFrame,
                                 public CPopupMenuHandler,
                                 public CToolBarCmdTarget,
                                 public CPanoramaViewSite
{
public:
    static constexpr UINT kStatusBarId = 102;
    static constexpr int kStatusPaneCount = 2;
    // The zoom pane's width at 100 % scaling.
    static constexpr int kZoomPaneWidth = 50;
    // What full screen takes off the window and gives back afterwards.
    static constexpr DWORD kFrameEdges = WS_CAPTION | WS_THICKFRAME;

    CPanoramaViewFrame();
    ~CPanoramaViewFrame() override;

    // Before Create: non-zero opens the window in full screen.
    void SetFullScreenFlag(int fullScreen) { m_context.SetFullScreen(fullScreen); }
    // Kept for the session; not owned.
    void SetController(IOffSiteViewerServiceController* controller) { m_controller = controller; }
    IOffSiteViewerServiceController* GetController() const { return m_controller; }
    void SetObserver(CPanoramaFrameObserver* observer) { m_observer = observer; }
    // The cloaking used to show the window before it is seen; the process's
    // by default. Borrowed.
    void SetCloaking(const CWindowCloaking* cloaking) { m_cloaking = cloaking; }

    // Shows image (taken over, leaving it empty) titled by the viewer's
    // caption, with title in the status bar, in the main window's place.
    // 0, the image left as it was, without a controller or while a window
    // is open; 0 when the view refuses the image or the window cannot be
    // made.
    int Create(HWND owner, const wchar_t* title, CImage& image);
    // 1 while the window exists.
    int IsWindowAlive() const;

    CPanoramaView& GetView() { return m_view; }
    CMainBar& GetMainBar() { return m_mainBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CPanoramaViewFrameContext& GetContext() { return m_context; }
    const CString& GetTitle() const { return m_title; }
    HWND GetOwner() const { return m_owner; }
    // The placement full screen returns to, and that the main window gets
    // when the viewer closes in full screen; length 0 while none is known.
    const WINDOWPLACEMENT& GetSavedPlacement() const { return m_placement; }
    bool IsFullScreen() const { return m_context.GetFullScreen() != 0; }

    // Nothing when already in (or out of) full screen.
    void EnterFullScreen();
    void LeaveFullScreen();
    // The status bar at the bottom while shown, the bar at the top, the view
    // in the rest.
    void Layout();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    bool GetToolTipText(UINT id, CString& text) override;

    // CPanoramaViewSite.
    void SetStatusText(int pane, const wchar_t* text) override;

private:
    int OnCreate();
    void OnClose();
    void OnDestroy();
    bool OnFrameCommand(UINT id);
    bool OnNotify(tagNMHDR* header, LRESULT& result);
    // Shows or hides the bands and the status bar as the flags and full
    // screen say, then lays out.
    void ApplyBars();
    void SetFullScreenWindow(bool atStart);
    void TakeMainWindowPlace();
    // Gives the main window back once, with the placement of the way the
    // viewer ends, and tells the host that it did.
    void HandBack();

    HWND m_owner = nullptr;
    CString m_title;
    CMainBar m_mainBar;
    CPanoramaView m_view;
    CStatusBar m_statusBar;
    CPanoramaViewFrameContext m_context;
    WINDOWPLACEMENT m_placement{};
    IOffSiteViewerServiceController* m_controller = nullptr;
    CPanoramaFrameObserver* m_observer = nullptr;
    const CWindowCloaking* m_cloaking = nullptr;
    CMainWindowHandover m_handover;
};

} // namespace panorama
