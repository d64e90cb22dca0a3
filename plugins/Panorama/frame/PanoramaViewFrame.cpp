#include "base/core/Platform.h"

#include "plugins/Panorama/frame/PanoramaViewFrame.h"

#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/bars/BarFrame.h"
#include "window/controls/WindowDpi.h"
#include "window/core/CmdUI.h"
#include "window/core/Monitor.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

namespace panorama {

namespace {

HINSTANCE LibraryInstance()
{
    const kit::CApplication* application = kit::GetApplication();
    return application != nullptr ? application->GetInstance() : GetModuleHandleW(nullptr);
}

// A window that was minimised or hidden before full screen comes back shown.
bool IsHiddenShow(UINT show)
{
    return show == SW_HIDE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE;
}

} // namespace

CPanoramaViewFrame::CPanoramaViewFrame() = default;

CPanoramaViewFrame::~CPanoramaViewFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (IsWindowAlive())
        DestroyWindow();
}

int CPanoramaViewFrame::IsWindowAlive() const
{
    return m_window != nullptr && ::IsWindow(m_window) ? 1 : 0;
}

int CPanoramaViewFrame::Create(HWND owner, const wchar_t* title, CImage& image)
{
    // The controller is checked first, so a refused request keeps its image.
    if (m_controller == nullptr || IsWindowAlive())
        return 0;
    if (m_view.SetImage(image) == 0)
        return 0;
    m_owner = owner;
    m_title = title != nullptr ? title : L"";
    m_placement = WINDOWPLACEMENT{};
    if (!RegisterWindowClasses(kGeneralClass))
        return 0;
    CString caption;
    const kit::CApplication* application = kit::GetApplication();
    if (application != nullptr)
        application->LoadString(IDS_PANORAMA_CAPTION, caption);
    // Unowned: the main window it stands in for is hidden while it runs, and
    // an owned window would have no task-bar button then.
    if (!CFrame::Create(caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr))
        return 0;
    return IsWindowAlive();
}

// ---- Creation and layout ----

int CPanoramaViewFrame::OnCreate()
{
    CreateFrameBar(m_mainBar, this, CMainBar::kBarId, this);
    m_view.SetSite(this);
    if (!m_view.Create(m_window, CPanoramaView::kControlId))
        return -1;
    if (m_statusBar.Create(this, kStatusBarId)) {
        const int percent = static_cast<int>(GetWindowDpiPercent(m_window));
        const int widths[kStatusPaneCount] = {0, kZoomPaneWidth * percent / 100};
        const UINT ids[kStatusPaneCount] = {0, 1};
        m_statusBar.SetPanes(kStatusPaneCount, widths, ids);
        // The name takes whatever the zoom leaves.
        m_statusBar.SetPaneStyle(0, m_statusBar.GetPaneStyle(0) | CStatusBar::kStretch);
    }
    return 0;
}

void CPanoramaViewFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    HINSTANCE instance = LibraryInstance();
    const SIZE small = GetIconMetrics(true);
    HANDLE big = LoadImageW(instance, MAKEINTRESOURCEW(IDI_PANORAMA_VIEWER), IMAGE_ICON, 0, 0,
                            LR_DEFAULTSIZE | LR_SHARED);
    HANDLE little = LoadImageW(instance, MAKEINTRESOURCEW(IDI_PANORAMA_VIEWER), IMAGE_ICON, small.cx,
                               small.cy, LR_SHARED);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    LoadAccelerators(instance, MAKEINTRESOURCEW(IDR_PANORAMA_ACCELERATORS));
    if (GetActiveView() == nullptr)
        SetActiveView(&m_view, false);
    m_context.Load();
    m_view.SetFullScreen(m_context.GetFullScreen());
    ApplyBars();
    SetStatusText(0, m_title);
    TakeMainWindowPlace();
}

void CPanoramaViewFrame::TakeMainWindowPlace()
{
    m_handover.SetController(m_controller);
    m_handover.SetCloaking(m_cloaking);
    if (!m_handover.ReadPlacement(m_placement))
        m_placement = WINDOWPLACEMENT{};
    if (IsFullScreen()) {
        // The main window's placement is the one to return to.
        SetFullScreenWindow(true);
    } else {
        const CWindowCloaking& cloaking = m_handover.GetCloaking();
        if (m_placement.length == sizeof(m_placement))
            cloaking.SetPlacement(m_window, m_placement, GetSysColorBrush(COLOR_BTNFACE), nullptr, nullptr);
        else
            cloaking.Show(m_window, SW_SHOWNORMAL, GetSysColorBrush(COLOR_BTNFACE), nullptr, nullptr);
    }
    UpdateWindow(m_window);
    Layout();
    m_handover.HideMainWindow();
}

void CPanoramaViewFrame::ApplyBars()
{
    if (m_mainBar.GetHandle() != nullptr) {
        m_mainBar.ShowMenuBand(m_context.IsMenuShown());
        m_mainBar.ShowToolBand(m_context.IsToolBarShown());
    }
    if (m_statusBar.GetHandle() != nullptr)
        ::ShowWindow(m_statusBar, m_context.IsStatusShown() ? SW_SHOW : SW_HIDE);
    Layout();
}

void CPanoramaViewFrame::Layout()
{
    if (m_window == nullptr)
        return;
    const RECT rest = LayoutFrameBars(m_window, &m_mainBar, &m_statusBar, m_context.IsStatusShown());
    if (m_view.GetHandle() != nullptr)
        ::MoveWindow(m_view, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
}

// ---- Full screen ----

void CPanoramaViewFrame::EnterFullScreen()
{
    if (IsFullScreen() || m_window == nullptr)
        return;
    m_context.SetFullScreen(1);
    SetFullScreenWindow(false);
}

void CPanoramaViewFrame::SetFullScreenWindow(bool atStart)
{
    m_view.SetFullScreen(1);
    ApplyBars();
    // At start-up the main window's placement is kept instead.
    if (!atStart) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (::GetWindowPlacement(m_window, &placement))
            m_placement = placement;
    }
    ModifyStyle(kFrameEdges, 0);
    RECT monitor{};
    if (!CMonitor(m_window).GetMonitorRect(&monitor))
        ::SetRect(&monitor, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const UINT flags = SWP_FRAMECHANGED | (atStart ? SWP_NOACTIVATE : 0u);
    ::SetWindowPos(m_window, HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
                   monitor.bottom - monitor.top, flags);
    if (atStart)
        m_handover.GetCloaking().Show(m_window, SW_SHOWMAXIMIZED, GetSysColorBrush(COLOR_BTNFACE), nullptr,
                                      nullptr);
    else
        ::ShowWindow(m_window, SW_SHOWMAXIMIZED);
    // A maximised window keeps to the work area: the captionless window must
    // cover the whole monitor.
    RECT now{};
    ::GetWindowRect(m_window, &now);
    if (!::EqualRect(&now, &monitor))
        ::SetWindowPos(m_window, HWND_TOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
                       monitor.bottom - monitor.top, SWP_NOACTIVATE);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void CPanoramaViewFrame::LeaveFullScreen()
{
    if (!IsFullScreen() || m_window == nullptr)
        return;
    m_context.SetFullScreen(0);
    m_view.SetFullScreen(0);
    ModifyStyle(0, kFrameEdges);
    ::SetWindowPos(m_window, HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_placement.length == 0) {
        ::ShowWindow(m_window, SW_RESTORE);
    } else {
        WINDOWPLACEMENT placement = m_placement;
        if (IsHiddenShow(placement.showCmd))
            placement.showCmd = SW_SHOWNORMAL;
        ::SetWindowPlacement(m_window, &placement);
    }
    ::InvalidateRect(m_window, nullptr, TRUE);
    ApplyBars();
}

// ---- Closing ----

void CPanoramaViewFrame::HandBack()
{
    if (!m_handover.IsMainWindowHidden())
        return;
    if (IsFullScreen() && m_placement.length == sizeof(m_placement))
        m_handover.GiveBack(&m_placement);
    else
        m_handover.GiveBackFrom(m_window);
    if (m_controller != nullptr)
        m_controller->Reserved7();
}

void CPanoramaViewFrame::OnClose()
{
    HandBack();
    DestroyWindow();
}

void CPanoramaViewFrame::OnDestroy()
{
    m_context.Save();
    // A window destroyed without WM_CLOSE (its owner object going) still
    // gives the main window back.
    HandBack();
    if (m_observer != nullptr)
        m_observer->OnPanoramaFrameDestroyed();
}

// ---- Status ----

void CPanoramaViewFrame::SetStatusText(int pane, const wchar_t* text)
{
    if (m_statusBar.GetHandle() != nullptr && pane >= 0 && pane < m_statusBar.GetPaneCount())
        m_statusBar.SetPaneText(pane, CString(text != nullptr ? text : L""));
}

// ---- Commands ----

bool CPanoramaViewFrame::OnFrameCommand(UINT id)
{
    switch (id) {
    case ID_PANORAMA_FULL_SCREEN:
        EnterFullScreen();
        return true;
    case ID_PANORAMA_NORMAL_WINDOW:
        if (IsFullScreen())
            LeaveFullScreen();
        else
            SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case ID_PANORAMA_EXIT:
        SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case ID_PANORAMA_MENU:
    case ID_PANORAMA_TOOLBAR:
    case ID_PANORAMA_STATUS:
        // The bars cannot be switched where they are not shown at all.
        if (IsFullScreen())
            return true;
        if (id == ID_PANORAMA_MENU)
            m_context.SetShowMenu(!m_context.GetShowMenu());
        else if (id == ID_PANORAMA_TOOLBAR)
            m_context.SetShowToolBar(!m_context.GetShowToolBar());
        else
            m_context.SetShowStatus(!m_context.GetShowStatus());
        ApplyBars();
        return true;
    default:
        return false;
    }
}

void CPanoramaViewFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (m_view.GetHandle() != nullptr && m_view.UpdateCommand(commandUI))
        return;
    const bool fullScreen = IsFullScreen();
    switch (commandUI->m_id) {
    case ID_PANORAMA_FULL_SCREEN:
        commandUI->Enable(!fullScreen);
        commandUI->SetCheck(fullScreen ? 1 : 0);
        return;
    case ID_PANORAMA_NORMAL_WINDOW:
    case ID_PANORAMA_EXIT:
        commandUI->Enable(true);
        return;
    case ID_PANORAMA_MENU:
    case ID_PANORAMA_TOOLBAR:
    case ID_PANORAMA_STATUS: {
        const int flag = commandUI->m_id == ID_PANORAMA_MENU      ? m_context.GetShowMenu()
                         : commandUI->m_id == ID_PANORAMA_TOOLBAR ? m_context.GetShowToolBar()
                                                                  : m_context.GetShowStatus();
        commandUI->Enable(!fullScreen);
        commandUI->SetCheck(flag != 0 ? 1 : 0);
        return;
    }
    default:
        commandUI->Enable(false);
        return;
    }
}

bool CPanoramaViewFrame::GetToolTipText(UINT id, CString& text)
{
    return m_mainBar.GetToolTipText(id, text);
}

bool CPanoramaViewFrame::OnNotify(tagNMHDR* header, LRESULT& result)
{
    if (!AnswerToolTipRequest(*this, header))
        return false;
    result = 0;
    return true;
}

// ---- Messages ----

bool CPanoramaViewFrame::PreTranslateMessage(MSG* message)
{
    return PreTranslateWithKeysFirst(message);
}

LRESULT CPanoramaViewFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrame::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Layout();
        break;
    case WM_ERASEBKGND:
        // The bars and the view cover the client area.
        return 1;
    case WM_PAINT:
        ValidateRect(m_window, nullptr);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_COMMAND:
        // The view first, as every frame routes; the view answers 0 for a
        // command it took.
        if (m_view.GetHandle() != nullptr && m_view.OnCommand(wParam, lParam) == 0)
            return 0;
        if (OnFrameCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header != nullptr && OnNotify(header, result))
            return result;
        break;
    }
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND: {
        LRESULT result = 0;
        if (ForwardMenuBarMessage(m_mainBar, *this, message, wParam, lParam, result))
            return result;
        break;
    }
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

} // namespace panorama
