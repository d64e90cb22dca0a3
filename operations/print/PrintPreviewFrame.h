#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "operations/print/PrintPreview.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"

class CImage;
class CPrintOption;

// A top-level window around the print preview: a tool bar (Print, Print
// Options, Zoom, Close), the preview and a status bar with the title and the
// zoom in per cent.
//
// Made on the heap. CreateFrame hands the object over to itself: it deletes
// itself when its window is destroyed, and at once when the window cannot be
// made (PostNcDestroy), so whoever made it forgets it after the call.
// Window thread only.
class CPrintPreviewFrame : public CFrame, public CToolBarCmdTarget, public CPrintPreviewObserver
{
public:
    static constexpr UINT kToolBarId = 101;
    static constexpr UINT kStatusBarId = 102;
    static constexpr UINT kViewId = 0xE900;
    static constexpr UINT kCmdClose = 30134;
    static constexpr UINT kCmdStatusBar = 30186;
    static constexpr UINT kCmdToolBar = 30207;
    static constexpr UINT kIconId = 50;
    static constexpr UINT kAcceleratorsId = 109;
    static constexpr UINT kToolBitmapId = 173;
    static constexpr UINT kHotToolBitmapId = 335;
    static constexpr SIZE kToolImageSize{24, 24};
    static constexpr int kZoomPaneWidth = 80;
    // Characters of a tool tip's own buffer, the end included.
    static constexpr size_t kToolTipBuffer = 80;

    // The texts the frame shows, with their string ids (PrintPreview.rc).
    enum : UINT
    {
        kTextCaption = 2280,
        kTextPrint = 2281,
        kTextPrintOptions = 2282,
        kTextZoom = 2283,
        kTextClose = 2284,
        kTextZoomPercent = 2285,
    };
    static CString LoadText(UINT id);

    CPrintPreviewFrame();
    ~CPrintPreviewFrame() override;

    // The plain frame: caption "Print Preview", overlapped and visible, at
    // the system's default place. False when the window cannot be made
    // (which includes a printer that cannot be set up); the object is gone
    // then.
    virtual bool CreateFrame();

    CPrintPreview& GetView() { return m_view; }
    CToolBar& GetToolBar() { return m_toolBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    bool IsToolBarShown() const { return m_toolBarVisible != 0; }
    bool IsStatusBarShown() const { return m_statusBarVisible != 0; }
    void Layout();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    bool GetToolTipText(UINT id, CString& text) override;
    void OnZoomChanged(float zoom) override;

protected:
    void PostNcDestroy() override;
    // The icons and the accelerator table of the program.
    void LoadFrameResources();
    virtual void OnClose();
    virtual bool OnFrameCommand(UINT id);

private:
    int OnCreate();
    void CreateToolBar();

    CToolBar m_toolBar;
    CPrintPreview m_view;
    CStatusBar m_statusBar;
    int m_statusBarVisible = 1;
    int m_toolBarVisible = 1;
};

// Opens the plain preview frame for a copy of the image under the title,
// with the page turned to follow the image; the option source (borrowed,
// may be null) is the application-wide print option. False, with nothing
// open, for a missing or empty image or when the frame cannot be made.
bool ShowPrintPreviewFrame(const CImage* image, const wchar_t* title, const CPrintOption* option);
