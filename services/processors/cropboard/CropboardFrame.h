#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/MainWindowHandover.h"
#include "services/processors/cropboard/CropboardFrameContext.h"
#include "services/processors/cropboard/CropboardMainBar.h"
#include "services/processors/cropboard/CropboardView.h"
#include "window/bars/StatusBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"
#include "window/panes/RulerWindow.h"

class CAppContext;
class CImage;
class CWindowCloaking;
class IEditorServiceController;
struct tagNMTTDISPINFOW;

// Told on the frame's thread when the frame window is gone.
class CCropboardFrameObserver
{
public:
    virtual void OnCropboardFrameDestroyed() = 0;

protected:
    ~CCropboardFrameObserver() = default;
};

// The crop board: a top-level frame with a menu and tool bar, two rulers, the
// crop view and a status bar, in which the user marks and crops a rectangle
// of a copy of the image. It takes the main window's place on the screen
// while it runs (the main window hidden through the editor's controller) and
// hands its own place back when it closes. "OK" and "OK && Save" end it with
// result 1 or 2 and the cropped image; Exit and the close box with result 0.
//
// A member object of its editor service, made, run and destroyed on the
// window thread; a window still open when the object goes is destroyed with
// it. The controller and observer are borrowed.
class CCropboardFrame final : public CFrame,
                              public CPopupMenuHandler,
                              public CToolBarCmdTarget,
                              public CCropboardViewSite
{
public:
    // The confirming commands, as WM_COMMAND identifiers.
    static constexpr int kCommandOk = 30313;
    static constexpr int kCommandOkAndSave = 30245;
    static constexpr UINT kViewId = 0xE900;
    static constexpr UINT kStatusBarId = 102;
    static constexpr int kStatusPaneCount = 5;
    static constexpr int kPresetCount = 13;
    static constexpr SIZE kPresets[kPresetCount] = {
        {160, 120},  {320, 240},  {400, 300},  {480, 360},  {640, 480},  {800, 600},  {960, 600},
        {1024, 768}, {1280, 720}, {1280, 768}, {1280, 800}, {1280, 960}, {1280, 1024}};
    // Characters of a tool tip's own buffer, the end included.
    static constexpr size_t kToolTipBuffer = 80;

    enum : int
    {
        kResultNone = 0,
        kResultOk = 1,
        kResultOkAndSave = 2,
    };

    // settings: null for the program's facade.
    explicit CCropboardFrame(CAppContext* settings = nullptr);
    ~CCropboardFrame() override;

    // Kept for the session; not owned.
    void SetController(IEditorServiceController* controller) { m_controller = controller; }
    IEditorServiceController* GetController() const { return m_controller; }
    void SetObserver(CCropboardFrameObserver* observer) { m_observer = observer; }
    // The cloaking used to take the main window's place; the process's by
    // default. Borrowed.
    void SetCloaking(const CWindowCloaking* cloaking) { m_cloaking = cloaking; }
    // Before Open: the settings facade of the frame, its view and its
    // context; null for the program's.
    void SetSettings(CAppContext* settings)
    {
        m_settings = settings;
        m_view.SetSettings(settings);
        m_context.SetSettings(settings);
    }
    // Before Open: false disables the clipboard copies.
    void SetCopyAllowed(bool allowed) { m_view.SetCopyAllowed(allowed); }

    // Shows a copy of image titled by the crop board's caption, with name
    // in the status bar, in the main window's place. False without a
    // controller, for a missing or empty image, while a window is open, or
    // when the window cannot be made.
    bool Open(HWND owner, const wchar_t* name, const CImage* image);
    // As Open, showing image itself: its pixels are taken over, leaving it
    // empty, instead of copied.
    bool OpenTaking(HWND owner, const wchar_t* name, CImage& image);
    // 1 while the window exists.
    int IsWindowAlive() const;
    int GetResult() const { return m_result; }
    // The view's current image; null when it holds no pixels.
    const CImage* GetCroppedImage() const;

    CCropboardView& GetView() { return m_view; }
    CCropboardMainBar& GetMainBar() { return m_mainBar; }
    CStatusBar& GetStatusBar() { return m_statusBar; }
    CRulerWindow& GetRuler(bool vertical) { return vertical ? m_verticalRuler : m_horizontalRuler; }
    CCropboardFrameContext& GetContext() { return m_context; }
    int GetRulerThickness() const { return m_rulerThickness; }
    const CString& GetName() const { return m_name; }

    // Stores the size (sides of 0..65535) and applies it to the rectangle
    // without centring; false, changing nothing, for sides out of range.
    bool ApplyCropSize(int width, int height);
    // Rebuilds the crop-size popup: the presets and a separator before its
    // last two items ("Customize..." and "Swap").
    static void RebuildCropSizeMenu(HMENU menu);
    // Copies at most kToolTipBuffer - 1 characters of text into the tool
    // tip's own buffer and ends it there.
    static void FillToolTip(tagNMTTDISPINFOW* info, const wchar_t* text);
    void Layout();

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    void OnPopupMenu(HMENU menu, UINT index) override;
    bool GetToolTipText(UINT id, CString& text) override;

    // CCropboardViewSite.
    void SetCropStatus(int pane, const CString& text) override;
    CRulerWindow* GetCropRuler(bool vertical) override;
    void EndCropboard(int result) override;

private:
    CAppContext* Settings() const;
    // Makes the window for the picture the view holds now.
    bool OpenWindow(HWND owner, const wchar_t* name);
    int OnCreate();
    void OnClose();
    void OnDestroy();
    bool OnFrameCommand(UINT id);
    bool OnNotify(NMHDR* header, LRESULT& result);
    void ShowDropDown(UINT command, const RECT& button);
    void ShowHelp();
    void Customize();
    void TakeMainWindowPlace();

    CAppContext* m_settings;
    HWND m_owner = nullptr;
    CString m_name;
    CCropboardMainBar m_mainBar;
    CCropboardView m_view;
    CStatusBar m_statusBar;
    CCropboardFrameContext m_context;
    IEditorServiceController* m_controller = nullptr;
    CCropboardFrameObserver* m_observer = nullptr;
    const CWindowCloaking* m_cloaking = nullptr;
    CRulerWindow m_horizontalRuler{false};
    CRulerWindow m_verticalRuler{true};
    int m_rulerThickness = 0;
    int m_result = kResultNone;
    CMainWindowHandover m_handover;
};
