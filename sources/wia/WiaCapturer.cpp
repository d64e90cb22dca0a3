#include "base/core/Platform.h"

#include "sources/wia/WiaCapturer.h"

#include "appcore/settings/AppContext.h"
#include "base/geometry/Point.h"
#include "sources/common/CaptureWindowParts.h"
#include "sources/wia/WiaResourceIds.h"
#include "sources/wia/WiaText.h"
#include "window/drawing/Fills.h"
#include "window/drawing/GuiText.h"
#include "window/tools/WindowPlacement.h"

namespace {

constexpr wchar_t kSection[] = L"Services\\Acquire";
// The capture window's key table: ESC closes, SPACE does nothing here.
constexpr UINT kKeyTable = 267;
constexpr UINT kCancelCommand = 30295;
constexpr int kIconSize = 32;

constexpr ACCEL kBuiltInKeys[] = {
    {FVIRTKEY, VK_ESCAPE, kCancelCommand},
};

} // namespace

CWiaCapturer::CWiaCapturer(CAppContext* settings) : m_settings(settings) {}

CWiaCapturer::~CWiaCapturer()
{
    if (m_window != nullptr)
        DestroyWindow();
}

CAppContext* CWiaCapturer::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

bool CWiaCapturer::Create()
{
    if (m_window != nullptr)
        return false;
    m_continue = false;
    m_moving = false;
    m_icon.Attach(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ACQUIRE),
                                                IMAGE_ICON, kIconSize, kIconSize, 0)));
    const CString title = LoadWiaText(IDS_ACQUIRE_TITLE);
    if (!CreateEx(0, nullptr, title.GetText(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 0, 0,
                  kWidth, kHeight, nullptr, nullptr, nullptr))
        return false;
    m_keys.Load(kKeyTable, kBuiltInKeys);
    ::SetWindowPos(m_window, HWND_TOPMOST, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_FRAMECHANGED);

    CWindowPlacement stored;
    CAppContext* settings = Settings();
    const bool known = settings != nullptr && settings->ReadWindowPlacement(kSection, stored) != 0;
    const RECT& rect = *stored.GetRect();
    if (known && rect.left != rect.right && rect.top != rect.bottom) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        placement.flags = stored.GetFlags();
        // A stored hidden or minimised state would leave the acquisition
        // without a window to end it by.
        const UINT show = stored.GetShowCmd();
        placement.showCmd = show == SW_HIDE || show == SW_MINIMIZE || show == SW_SHOWMINIMIZED ||
                                    show == SW_SHOWMINNOACTIVE || show == SW_FORCEMINIMIZE
                                ? SW_SHOWNORMAL
                                : show;
        placement.ptMinPosition = POINT{0, 0};
        placement.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
        placement.rcNormalPosition = RECT{rect.left, rect.top, rect.left + kWidth, rect.top + kHeight};
        SetWindowPlacement(m_window, &placement);
    } else {
        ShowWindow(SW_SHOW);
    }
    UpdateWindow(m_window);
    return true;
}

bool CWiaCapturer::PreTranslateMessage(MSG* message)
{
    return m_keys.Translate(m_window, message);
}

LRESULT CWiaCapturer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(static_cast<DWORD>(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint(static_cast<DWORD>(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case kCloseMessage:
        DestroyWindow();
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

int CWiaCapturer::OnCreate()
{
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    const CString buttonText = LoadWiaText(IDS_ACQUIRE_CONTINUE);
    const SIZE text = MeasureCaptureText(m_window, buttonText.GetText());
    // The button is centred on the icon's height.
    const int height = text.cy + 10;
    const int top = 10 + (32 - height) / 2;
    const RECT button{62, top, 62 + text.cx + 20, top + height};
    m_button = CreateCaptureControl(m_window, L"BUTTON", buttonText.GetText(), BS_PUSHBUTTON | WS_TABSTOP,
                                    button, IDC_ACQUIRE_CONTINUE);
    const RECT help{62, button.bottom + 10, 290, button.bottom + 50};
    CreateCaptureControl(m_window, L"STATIC", LoadWiaText(IDS_ACQUIRE_MORE_HELP).GetText(), 0, help, -1);
    CreateCaptureControl(m_window, L"STATIC", L"", 0, RECT{62, help.bottom, 290, 290}, IDC_ACQUIRE_SPACE);
    return 0;
}

void CWiaCapturer::OnDestroy()
{
    // A move still going on gives the pointer back first, as a release does.
    OnLButtonUp();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    CAppContext* settings = Settings();
    if (settings != nullptr && GetWindowPlacement(m_window, &placement)) {
        CWindowPlacement stored;
        stored.SetFlags(placement.flags);
        stored.SetShowCmd(placement.showCmd);
        stored.SetRect(placement.rcNormalPosition);
        settings->WriteWindowPlacement(kSection, stored);
    }
    m_button = nullptr;
    PostQuitMessage(0);
}

void CWiaCapturer::OnPaint()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    Draw3dRect(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 1);
    if (m_icon)
        DrawIconEx(dc, kIconRect.left, kIconRect.top, m_icon.Get(), kIconRect.right - kIconRect.left,
                   kIconRect.bottom - kIconRect.top, 0, nullptr, DI_NORMAL);
    EndPaint(m_window, &paint);
}

void CWiaCapturer::OnLButtonDown(POINT client)
{
    if (m_moving)
        return;
    m_moving = true;
    m_last = client;
    ::ClientToScreen(m_window, &m_last);
    SetCapture(m_window);
}

void CWiaCapturer::OnMouseMove(POINT client)
{
    if (!m_moving)
        return;
    POINT screen = client;
    ::ClientToScreen(m_window, &screen);
    RECT rect{};
    GetWindowRect(m_window, &rect);
    ::SetWindowPos(m_window, nullptr, rect.left + screen.x - m_last.x, rect.top + screen.y - m_last.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(m_window);
    m_last = screen;
}

void CWiaCapturer::OnLButtonUp()
{
    if (!m_moving)
        return;
    m_moving = false;
    if (GetCapture() == m_window)
        ReleaseCapture();
}

bool CWiaCapturer::OnCommand(UINT id)
{
    switch (id) {
    case IDC_ACQUIRE_CONTINUE:
        m_continue = true;
        DestroyWindow();
        return true;
    case kCancelCommand:
        DestroyWindow();
        return true;
    default:
        return false;
    }
}
