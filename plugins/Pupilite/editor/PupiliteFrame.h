#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Pupilite/editor/PupiliteFrameContext.h"
#include "plugins/Pupilite/redeye/PupiliteView.h"
#include "plugins/Pupilite/redeye/PupiliteViewSite.h"
#include "services/bases/MainWindowHandover.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"

class CImage;
class CSimpleBar;
class CWindowCloaking;
class IEditorServiceController;

namespace pupilite {

class CPupiliteDocument;

// Told on the frame's thread when the frame window is gone, so that the
// editing service can end its loop. The frame posts no quit: the service's
// loop is nested inside the program's, and a quit would end that one too.
class CPupiliteFrameObserver
{
public:
    virtual void OnPupiliteFrameDestroyed() = 0;

protected:
    ~CPupiliteFrameObserver() = default;
};

// The red-eye editor window: a top-level frame with the red-eye view, a
// status bar of four panes and, in the completed frame, a menu and tool bar.
// It takes the main window's place while it runs (the main window hidden
// through the editor's controller) and hands its own place back when it
// closes. "OK" and "OK & Save" end it with result 1 or 2, only after the
// image was changed; Exit and the close box with result 0.
//
// The bare frame has no document and no bar: CMainFrame adds both through
// GetDocumentObject and GetMainBar. A member object of the editing service,
// made, run and destroyed on the window thread; a window still open when the
// object goes is destroyed with it. The controller, observer and cloaking are
// borrowed.
class CPupiliteFrame : public CFrame,
                       public CPopupMenuHandler,
                       public CToolBarCmdTarget,
                       public CPupiliteViewSite
{
public:
    enum : int
    {
        kResultNone = 0,
        kResultOk = 1,
        kResultOkAndSave = 2,
    };
    static constexpr UINT kBarId = 101;
    static constexpr UINT kStatusBarId = 102;
    // Pane 0 takes what the other three leave.
    static constexpr int kStatusPaneWidths[CPupiliteView::kPaneCount] = {-1, 300, 100, 50};

    CPupiliteFrame() = default;
    ~CPupiliteFrame() override;
    CPupiliteFrame(const CPupiliteFrame&) = delete;
    CPupiliteFrame& operator=(const CPupiliteFrame&) = delete;

    // Kept for the session; not owned.
    void SetController(IEditorServiceController* controller) { m_controller = controller; }
    IEditorServiceController* GetController() const { return m_controller; }
    void SetObserver(CPupiliteFrameObserver* observer) { m_observer = observer; }
    // The cloaking used to take the main window's place; the process's by
    // default. Borrowed; for tests.
    void SetCloaking(const CWindowCloaking* cloaking) { m_cloaking = cloaking; }

    // Makes the window captioned with string 1, title in status pane 0, at
    // the main window's placement; owner is kept and not used. 0 without a
    // controller, while a window is open, or when the window or its view
    // cannot be made.
    int Create(HWND owner, const wchar_t* title);
    // The document takes image over (image is left empty) and the view shows
    // it; 0, image untouched, without a document or when the document
    // refuses it.
    int OpenImage(const wchar_t* path, CImage& image);
    // 1 while the window exists.
    int IsWindowAlive() const;
    int GetResult() const { return m_result; }
    // The document's working image; null without one.
    CImage* GetWorkingImage();

    // Stores the result and closes the window once the message being
    // handled is done; 1.
    virtual int EndEditing(int result);
    virtual int CanClose() { return 1; }
    // The bar of the completed frame; none here.
    virtual CSimpleBar* GetMainBar() { return nullptr; }

    CPupiliteView& GetView() { return m_view; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CPupiliteFrameContext& GetContext() { return m_context; }
    const CString& GetTitle() const { return m_title; }
    // Whether the document has changes to hand back: OK and OK & Save are
    // disabled, and do nothing, without them.
    bool HasChanges() const;
    void Layout();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    bool GetToolTipText(UINT id, CString& text) override;

    // CPupiliteViewSite.
    void SetStatusText(int pane, const wchar_t* text) override;

protected:
    // The document of the completed frame; none here.
    virtual CPupiliteDocument* GetDocumentObject() { return nullptr; }
    const CPupiliteDocument* GetDocumentObject() const
    {
        return const_cast<CPupiliteFrame*>(this)->GetDocumentObject();
    }

private:
    int OnCreate();
    void OnClose();
    void OnDestroy();
    bool OnFrameCommand(UINT id);
    void ApplyShowFlags();
    void ShowHelp();
    void TakeMainWindowPlace();

    HWND m_owner = nullptr;
    CString m_title;
    CPupiliteView m_view;
    CStatusBar m_statusBar;
    CPupiliteFrameContext m_context;
    IEditorServiceController* m_controller = nullptr;
    CPupiliteFrameObserver* m_observer = nullptr;
    const CWindowCloaking* m_cloaking = nullptr;
    CMainWindowHandover m_handover;
    int m_result = kResultNone;
};

} // namespace pupilite
