#include "base/core/Platform.h"

#include "window/bars/ToolBarPopup.h"

#include "base/system/SystemModule.h"
#include "window/bars/BarMessages.h"
#include "window/bars/ToolBar.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/Monitor.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/Fills.h"

namespace {

const wchar_t kShadowClassName[] = L"PIXAVONSHADOW";
const wchar_t kGeneralClassName[] = L"PIXAVONWND";

CToolBarPopup* g_openPopup = nullptr;
HHOOK g_keyboardHook = nullptr;

// XP and later: flat menus, the shadow class and menu fading exist.
bool IsXpOrLater(int os)
{
    return os > kOsWindows2000 && os != kOsOther;
}

// Windows 2000 and later: menu fading exists.
bool Is2000OrLater(int os)
{
    return os >= kOsWindows2000 && os != kOsOther;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool Overlaps(const RECT& a, const RECT& b)
{
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

} // namespace

const ToolBarPopupFunctions& GetToolBarPopupFunctions()
{
    static const ToolBarPopupFunctions functions = [] {
        ToolBarPopupFunctions found{};
        // USER32 is always loaded in a windowed process: the loaded module is
        // taken, so a file of that name in the program's folder is never
        // loaded. Should it be missing, only the system directory's copy is.
        static CLibraryHandle loaded;
        FindProc(FindSystemModule(L"user32.dll", loaded), "AnimateWindow", found.animateWindow);
        return found;
    }();
    return functions;
}

CToolBarPopup::CToolBarPopup() : CToolBarPopup(GetProcessSystemInfo(), GetToolBarPopupFunctions()) {}

CToolBarPopup::CToolBarPopup(const CSystemInfo& info, const ToolBarPopupFunctions& functions)
    : m_info(info), m_functions(functions)
{
    m_flat = IsXpOrLater(info.GetOsVersion()) && info.IsFlatMenu();
}

CToolBarPopup::~CToolBarPopup()
{
    if (m_window != nullptr)
        DestroyWindow();
}

CToolBarPopup* CToolBarPopup::GetOpenPopup()
{
    return g_openPopup;
}

bool CToolBarPopup::RegisterShadowClass() const
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW existing{};
    if (GetClassInfoW(instance, kShadowClassName, &existing))
        return true;
    WNDCLASSW shadow{};
    shadow.style = CS_DROPSHADOW | CS_SAVEBITS;
    shadow.lpfnWndProc = ::DefWindowProcW;
    shadow.hInstance = instance;
    shadow.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    shadow.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
    shadow.lpszClassName = kShadowClassName;
    return RegisterClassW(&shadow) != 0;
}

bool CToolBarPopup::Track(CMessageDispatcher& dispatcher, UINT flags, POINT point, const RECT& exclusion,
                          CToolBarPopupHandler* handler)
{
    m_handler = handler;
    const wchar_t* className = kGeneralClassName;
    RegisterWindowClasses(CWindow::kGeneralClass);
    if (IsXpOrLater(m_info.GetOsVersion()) && RegisterShadowClass())
        className = kShadowClassName;
    const DWORD exStyle =
        m_flat ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
    const DWORD style = m_flat ? WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER
                               : WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME;
    if (!CreateEx(exStyle, className, L"", style, 0, 0, 0, 0, nullptr, nullptr, nullptr))
        return false;

    PlaceAndShow(flags, point, exclusion);
    SetCapture(m_window);
    SendMessageW(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_window), MAKELPARAM(HTCLIENT, 0));
    g_openPopup = this;
    g_keyboardHook = SetWindowsHookExW(WH_KEYBOARD, KeyboardProc, nullptr, GetCurrentThreadId());

    RunModalLoop(dispatcher, kIdleOnTrigger);

    if (g_keyboardHook != nullptr)
        UnhookWindowsHookEx(g_keyboardHook);
    g_keyboardHook = nullptr;
    g_openPopup = nullptr;
    if (GetCapture() == m_window || GetCapture() == m_toolBar.GetHandle())
        ReleaseCapture();
    DestroyWindow();
    return true;
}

bool CToolBarPopup::FillToolBar()
{
    SendMessageW(m_toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    if (m_handler == nullptr)
        return true;
    SendMessageW(m_toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_handler->GetNormalImageList()));
    SendMessageW(m_toolBar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(m_handler->GetHotImageList()));
    SendMessageW(m_toolBar, TB_SETDISABLEDIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(m_handler->GetDisabledImageList()));

    int added = 0;
    int widest = 0;
    const int count = m_handler->GetButtonCount();
    for (int index = 0; index < count; ++index) {
        TBBUTTON button{};
        if (!m_handler->GetButtonAt(index, &button))
            continue;
        if ((button.fsStyle & BTNS_SEP) != 0 || (button.fsState & TBSTATE_HIDDEN) != 0)
            continue;
        button.iString = -1;
        CString label;
        if (m_handler->GetButtonLabel(index, label)) {
            // The control takes a list of strings ending in an empty one.
            wchar_t text[262] = {};
            const size_t length = label.GetLength() < 260 ? label.GetLength() : 259;
            wmemcpy(text, label.GetText(), length);
            button.iString = SendMessageW(m_toolBar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(text));
            if (m_showTexts)
                button.fsStyle |= BTNS_SHOWTEXT;
        }
        button.fsStyle |= BTNS_AUTOSIZE;
        if (!SendMessageW(m_toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            continue;
        ++added;
        RECT item{};
        const LRESULT at =
            SendMessageW(m_toolBar, TB_COMMANDTOINDEX, static_cast<WPARAM>(button.idCommand), 0);
        SendMessageW(m_toolBar, TB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
        if (Width(item) > widest)
            widest = Width(item);
    }
    if (added == 0)
        return true;

    if (m_showTexts) {
        for (int index = 0; index < added; ++index) {
            TBBUTTON button{};
            SendMessageW(m_toolBar, TB_GETBUTTON, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(&button));
            TBBUTTONINFOW info{};
            info.cbSize = sizeof(info);
            info.dwMask = TBIF_STYLE | TBIF_SIZE;
            info.fsStyle = static_cast<BYTE>(button.fsStyle & ~BTNS_AUTOSIZE);
            info.cx = static_cast<WORD>(widest);
            SendMessageW(m_toolBar, TB_SETBUTTONINFOW, static_cast<WPARAM>(button.idCommand),
                         reinterpret_cast<LPARAM>(&info));
        }
    }
    SendMessageW(m_toolBar, TB_AUTOSIZE, 0, 0);
    RECT bounds{};
    if (added < 2)
        SendMessageW(m_toolBar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&bounds));
    else
        SendMessageW(m_toolBar, TB_SETROWS, MAKEWPARAM(added, m_showTexts ? TRUE : FALSE),
                     reinterpret_cast<LPARAM>(&bounds));
    m_toolBar.MoveWindow(bounds);
    return true;
}

UINT CToolBarPopup::PlaceRect(UINT flags, POINT point, const RECT& exclusion, const RECT& area, RECT* rect)
{
    const int width = Width(*rect);
    const int height = Height(*rect);
    int x = point.x;
    if ((flags & TPM_CENTERALIGN) != 0)
        x -= width / 2;
    else if ((flags & TPM_RIGHTALIGN) != 0)
        x -= width;
    int y = point.y;
    if ((flags & TPM_VCENTERALIGN) != 0)
        y -= height / 2;
    else if ((flags & TPM_BOTTOMALIGN) != 0)
        y -= height;

    if (x + width > area.right)
        x = area.right - width;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (x < area.left)
        x = area.left;
    if (y < area.top)
        y = area.top;
    SetRect(rect, x, y, x + width, y + height);

    if (IsRectEmpty(&exclusion) || !Overlaps(*rect, exclusion))
        return flags;
    UINT direction = 0;
    if ((flags & TPM_VERTICAL) != 0) {
        const int above = exclusion.top - height;
        const int below = exclusion.bottom;
        const bool aboveFits = above >= area.top;
        const bool belowLeaves = below + height > area.bottom;
        if (aboveFits && (belowLeaves || y - above < below - y)) {
            y = above;
            direction = TPM_VERNEGANIMATION;
        } else {
            y = below;
            direction = TPM_VERPOSANIMATION;
        }
    } else {
        const int left = exclusion.left - width;
        const int right = exclusion.right;
        const bool leftInside = left >= area.left;
        bool chooseLeft;
        if (!leftInside || right + width > area.right)
            chooseLeft = leftInside;
        else
            chooseLeft = x - left < right - x;
        if (chooseLeft) {
            x = left;
            direction = TPM_HORNEGANIMATION;
        } else {
            x = right;
            direction = TPM_HORPOSANIMATION;
        }
    }
    SetRect(rect, x, y, x + width, y + height);
    return (flags & ~kAnimationBits) | direction;
}

DWORD CToolBarPopup::GetAnimation(UINT flags) const
{
    const int os = m_info.GetOsVersion();
    if (!(os == kOsWindows98 || Is2000OrLater(os)) || (flags & TPM_NOANIMATION) != 0 ||
        !m_info.IsMenuAnimation())
        return 0;
    if (Is2000OrLater(os) && m_info.IsMenuFade())
        return AW_BLEND;
    const DWORD direction = (flags & kAnimationBits) >> 10;
    return direction != 0 ? AW_SLIDE | direction : AW_SLIDE | AW_HOR_POSITIVE | AW_VER_POSITIVE;
}

void CToolBarPopup::PlaceAndShow(UINT flags, POINT point, const RECT& exclusion)
{
    RECT rect{};
    GetWindowRect(m_toolBar, &rect);
    OffsetRect(&rect, -rect.left, -rect.top);
    AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle() & ~WS_EX_CLIENTEDGE);
    OffsetRect(&rect, -rect.left, -rect.top);

    // Inside the work area, like a menu: the popup must not sink under a task
    // bar along the monitor's edge.
    RECT area{};
    const CMonitor nearest(point);
    if (!nearest.GetWorkAreaRect(&area))
        SetRect(&area, INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
    flags = PlaceRect(flags, point, exclusion, area, &rect);

    ::SetWindowPos(m_window, HWND_TOPMOST, rect.left, rect.top, Width(rect), Height(rect), SWP_NOACTIVATE);
    const DWORD animation = GetAnimation(flags);
    if (animation == 0 || m_functions.animateWindow == nullptr ||
        !m_functions.animateWindow(m_window, kAnimationTime, animation))
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CToolBarPopup::PaintFlatBorder(HDC dc)
{
    RECT window{};
    GetWindowRect(m_window, &window);
    RECT client{};
    GetClientRect(m_window, &client);
    ::ClientToScreen(m_window, reinterpret_cast<POINT*>(&client.left));
    ::ClientToScreen(m_window, reinterpret_cast<POINT*>(&client.right));
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillSolidRectXY(dc, 0, 0, Width(window), Height(window), GetSysColor(COLOR_BTNSHADOW));
}

LRESULT CToolBarPopup::OnNotifyFromToolBar(WPARAM wParam, NMHDR* header)
{
    if (header->code == NM_RELEASEDCAPTURE) {
        SetCapture(m_window);
        return 0;
    }
    if (header->code == TBN_GETINFOTIPW) {
        auto* tip = reinterpret_cast<NMTBGETINFOTIPW*>(header);
        CString label;
        if (!m_showTexts && m_handler != nullptr && tip->cchTextMax > 0 && tip->pszText != nullptr) {
            const LRESULT index =
                SendMessageW(m_toolBar, TB_COMMANDTOINDEX, static_cast<WPARAM>(tip->iItem), 0);
            if (index >= 0 && m_handler->GetButtonLabel(static_cast<int>(index), label)) {
                const size_t room = static_cast<size_t>(tip->cchTextMax) - 1;
                const size_t length = label.GetLength() < room ? label.GetLength() : room;
                wmemcpy(tip->pszText, label.GetText(), length);
                tip->pszText[length] = L'\0';
            }
        }
        return 0;
    }
    return m_handler != nullptr ? m_handler->ForwardNotify(wParam, header) : 0;
}

LRESULT CToolBarPopup::OnMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The point is the message's own, not GetMessagePos: a posted mouse
    // message carries its point in lParam, while GetMessagePos gives wherever
    // the pointer was at posting time. With the capture held the point is in
    // the popup's client coordinates; the wheel's is in screen coordinates.
    POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message != WM_MOUSEWHEEL)
        ::ClientToScreen(m_window, &screen);
    HWND under = WindowFromPoint(screen);
    if (under == nullptr)
        return CModalableWindow::HandleMessage(message, wParam, lParam);

    if (message == WM_MOUSEMOVE) {
        const bool over = under == m_toolBar.GetHandle();
        if (over) {
            POINT client = screen;
            ::ScreenToClient(m_toolBar, &client);
            const LRESULT hit = SendMessageW(m_toolBar, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client));
            SendMessageW(m_toolBar, TB_SETHOTITEM, static_cast<WPARAM>(hit), 0);
            if (HWND tips = reinterpret_cast<HWND>(SendMessageW(m_toolBar, TB_GETTOOLTIPS, 0, 0))) {
                MSG relay{m_toolBar,
                          WM_MOUSEMOVE,
                          wParam,
                          MAKELPARAM(client.x, client.y),
                          static_cast<DWORD>(GetMessageTime()),
                          screen};
                SendMessageW(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
            }
        } else if (m_overToolBar) {
            SendMessageW(m_toolBar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
        }
        m_overToolBar = over;
        return 0;
    }
    if (message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN)
        return CModalableWindow::HandleMessage(message, wParam, lParam);

    if (under == m_window)
        return 0;
    if (under != m_toolBar.GetHandle())
        SendMessageW(m_window, WM_TOOLBAR_POPUP_CLOSE, 0, 0);
    const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTCLIENT) {
        POINT client = screen;
        ::ScreenToClient(under, &client);
        PostMessageW(under, message, wParam, MAKELPARAM(client.x, client.y));
    } else {
        PostMessageW(under, message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCRBUTTONDOWN,
                     static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    }
    return 0;
}

LRESULT CToolBarPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CModalableWindow::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_LIST |
                            TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                            CCS_NOPARENTALIGN | CCS_NORESIZE;
        if (!m_toolBar.Create(style, RECT{}, m_window, kToolBarId))
            return -1;
        return FillToolBar() ? 0 : -1;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATEANDEAT;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == m_toolBar.GetHandle() &&
            m_toolBar.GetHandle() != nullptr)
            return OnNotifyFromToolBar(wParam, header);
        break;
    }
    case WM_NCPAINT:
        if (m_flat) {
            if (HDC dc = GetWindowDC(m_window)) {
                PaintFlatBorder(dc);
                ReleaseDC(m_window, dc);
            }
            return 0;
        }
        break;
    case WM_PRINT: {
        const LRESULT result = CModalableWindow::HandleMessage(message, wParam, lParam);
        // AnimateWindow draws the window through WM_PRINT, border included.
        if (m_flat && (lParam & PRF_NONCLIENT) != 0) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const int saved = SaveDC(dc);
            PaintFlatBorder(dc);
            RestoreDC(dc, saved);
        }
        return result;
    }
    case WM_COMMAND:
        SendMessageW(m_window, WM_TOOLBAR_POPUP_CLOSE, 0, 0);
        if (m_handler != nullptr && m_handler->OnCommand(wParam) == 0)
            return 0;
        break;
    case WM_CAPTURECHANGED: {
        HWND taker = reinterpret_cast<HWND>(lParam);
        if (taker != m_window && taker != m_toolBar.GetHandle() && ContinueModal())
            PostMessageW(m_window, WM_TOOLBAR_POPUP_CLOSE, 0, 0);
        break;
    }
    case WM_TOOLBAR_POPUP_CLOSE:
        EndModalLoop(0);
        return 0;
    default:
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
            return OnMouse(message, wParam, lParam);
        break;
    }
    return CModalableWindow::HandleMessage(message, wParam, lParam);
}

void CToolBarPopup::OnKey(WPARAM key)
{
    switch (key) {
    case VK_RETURN: {
        const LRESULT hot = SendMessageW(m_toolBar, TB_GETHOTITEM, 0, 0);
        TBBUTTON button{};
        if (hot >= 0 &&
            SendMessageW(m_toolBar, TB_GETBUTTON, static_cast<WPARAM>(hot),
                         reinterpret_cast<LPARAM>(&button)) &&
            button.idCommand != 0) {
            SendMessageW(m_window, WM_COMMAND, static_cast<WPARAM>(button.idCommand), 0);
            return;
        }
        SendMessageW(m_window, WM_TOOLBAR_POPUP_CLOSE, 0, 0);
        return;
    }
    case VK_ESCAPE:
    case VK_MENU:
        SendMessageW(m_window, WM_TOOLBAR_POPUP_CLOSE, 0, 0);
        return;
    case VK_UP:
    case VK_DOWN: {
        const int count = static_cast<int>(SendMessageW(m_toolBar, TB_BUTTONCOUNT, 0, 0));
        int hot = static_cast<int>(SendMessageW(m_toolBar, TB_GETHOTITEM, 0, 0));
        for (int step = 0; step < count; ++step) {
            if (hot < 0)
                hot = key == VK_DOWN ? 0 : count - 1;
            else if (key == VK_UP)
                hot = hot == 0 ? count - 1 : hot - 1;
            else
                hot = hot + 1 >= count ? 0 : hot + 1;
            SendMessageW(m_toolBar, TB_SETHOTITEM, static_cast<WPARAM>(hot), 0);
            // Buttons that cannot be hot, disabled ones among them, are passed.
            if (SendMessageW(m_toolBar, TB_GETHOTITEM, 0, 0) == hot)
                break;
        }
        return;
    }
    default:
        return;
    }
}

LRESULT CALLBACK CToolBarPopup::KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    CToolBarPopup* popup = g_openPopup;
    if (code == HC_ACTION && popup != nullptr) {
        HWND capture = GetCapture();
        if (capture != nullptr && (capture == popup->m_window || capture == popup->m_toolBar.GetHandle())) {
            if ((static_cast<DWORD>(lParam) & 0x80000000u) == 0)
                popup->OnKey(wParam);
            return 1;
        }
    }
    return CallNextHookEx(g_keyboardHook, code, wParam, lParam);
}

HIMAGELIST CToolBarExPopupHelper::GetDisabledImageList()
{
    return m_toolBar != nullptr
               ? reinterpret_cast<HIMAGELIST>(SendMessageW(*m_toolBar, TB_GETDISABLEDIMAGELIST, 0, 0))
               : nullptr;
}

HIMAGELIST CToolBarExPopupHelper::GetHotImageList()
{
    return m_toolBar != nullptr
               ? reinterpret_cast<HIMAGELIST>(SendMessageW(*m_toolBar, TB_GETHOTIMAGELIST, 0, 0))
               : nullptr;
}

HIMAGELIST CToolBarExPopupHelper::GetNormalImageList()
{
    return m_toolBar != nullptr
               ? reinterpret_cast<HIMAGELIST>(SendMessageW(*m_toolBar, TB_GETIMAGELIST, 0, 0))
               : nullptr;
}

int CToolBarExPopupHelper::GetButtonCount()
{
    if (m_firstHidden < 0 || m_toolBar == nullptr)
        return 0;
    const int count = static_cast<int>(SendMessageW(*m_toolBar, TB_BUTTONCOUNT, 0, 0)) - m_firstHidden;
    return count > 0 ? count : 0;
}

LRESULT CToolBarExPopupHelper::GetButtonAt(int index, TBBUTTON* button)
{
    if (m_toolBar == nullptr || m_firstHidden < 0 || index < 0)
        return 0;
    return SendMessageW(*m_toolBar, TB_GETBUTTON, static_cast<WPARAM>(m_firstHidden + index),
                        reinterpret_cast<LPARAM>(button));
}

bool CToolBarExPopupHelper::GetButtonLabel(int index, CString& label)
{
    if (m_toolBar == nullptr || m_firstHidden < 0 || index < 0)
        return false;
    const int at = m_firstHidden + index;
    return m_toolBar->GetButtonText(at, label) || m_toolBar->GetButtonTipByIndex(at, label);
}

LRESULT CToolBarExPopupHelper::OnCommand(WPARAM id)
{
    if (m_toolBar != nullptr)
        PostMessageW(*m_toolBar, WM_COMMAND, LOWORD(id), 0);
    return 0;
}

LRESULT CToolBarExPopupHelper::ForwardNotify(WPARAM wParam, NMHDR* header)
{
    HWND parent = m_toolBar != nullptr ? GetParent(*m_toolBar) : nullptr;
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(header)) : 0;
}

bool CToolBarExPopupHelper::ShowPopup(CMessageDispatcher& dispatcher, const RECT& chevron)
{
    return ShowPopup(dispatcher, chevron, GetProcessSystemInfo(), GetToolBarPopupFunctions());
}

bool CToolBarExPopupHelper::ShowPopup(CMessageDispatcher& dispatcher, const RECT& chevron,
                                      const CSystemInfo& info, const ToolBarPopupFunctions& functions)
{
    if (m_toolBar == nullptr || m_toolBar->GetHandle() == nullptr)
        return false;
    m_firstHidden = -1;
    const POINT point{chevron.left, chevron.bottom};
    RECT client{};
    GetClientRect(*m_toolBar, &client);
    const int count = static_cast<int>(SendMessageW(*m_toolBar, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        RECT item{};
        m_toolBar->GetItemRect(index, &item);
        if (item.right >= client.right) {
            m_firstHidden = index;
            break;
        }
    }
    if (m_firstHidden < 0)
        return false;
    CToolBarPopup popup(info, functions);
    popup.Track(dispatcher, TPM_VERTICAL | TPM_VERPOSANIMATION, point, chevron, this);
    return true;
}
