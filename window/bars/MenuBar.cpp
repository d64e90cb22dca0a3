#include "base/core/Platform.h"

#include "window/bars/MenuBar.h"

#include "window/bars/BarMessages.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/SystemInfo.h"

#include <utility>

namespace {

// REBARBANDINFOW without the chevron fields, which older controls refuse.
constexpr UINT kBandInfoSize = 112;
// TBBUTTONINFOW of a 64-bit process.
constexpr UINT kButtonInfoSize = 48;
static_assert(sizeof(TBBUTTONINFOW) == kButtonInfoSize);
// A drop-down request from the keyboard: above 0xFFFF, first item selected.
constexpr LPARAM kKeyboardRequest = 0x10001;
// The hot-item changes caused by the mouse, arrow keys or accelerators.
constexpr DWORD kUserHotItemChange = HICF_MOUSE | HICF_ARROWKEYS | HICF_ACCELERATOR | HICF_DUPACCEL;

using CHookOwner = CHandleOwner<NullHandleTraits<HHOOK, &::UnhookWindowsHookEx>>;

// The bar whose sub-menu the system is tracking and the filter installed for
// it; set only around TrackPopupMenuEx.
CMenuBar* g_trackedBar = nullptr;
HHOOK g_filterHook = nullptr;

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LPARAM PackPoint(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                      static_cast<WORD>(static_cast<short>(point.y)));
}

// The character after the first "&" that does not start a "&&" pair; 0 for none.
wchar_t FindMnemonic(const CString& text)
{
    const wchar_t* characters = text.GetText();
    const size_t length = text.GetLength();
    for (size_t i = 0; i + 1 < length; ++i) {
        if (characters[i] != L'&')
            continue;
        if (characters[i + 1] == L'&') {
            ++i;
            continue;
        }
        return characters[i + 1];
    }
    return 0;
}

} // namespace

const CSystemInfo& CMenuBar::SystemInfo() const
{
    return m_systemInfo != nullptr ? *m_systemInfo : GetProcessSystemInfo();
}

bool CMenuBar::HasMenuAnimation() const
{
    const int os = SystemInfo().GetOsVersion();
    return os == kOsWindows98 || (os >= kOsWindows2000 && os != kOsOther);
}

HWND CMenuBar::GetTargetWindowHandle() const
{
    return m_target != nullptr ? m_target->GetTargetWindow() : nullptr;
}

int CMenuBar::GetBandIndex() const
{
    if (m_window == nullptr)
        return -1;
    return static_cast<int>(
        SendMessageW(GetParent(m_window), RB_IDTOINDEX, static_cast<WPARAM>(GetDlgCtrlID(m_window)), 0));
}

void CMenuBar::InjectKey(BYTE key)
{
    keybd_event(key, 0, 0, 0);
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

bool CMenuBar::SetMenu(HMENU menu)
{
    // The bar's own menu handed in again only rebuilds the buttons; destroying
    // it first would leave the bar holding a destroyed handle.
    if (menu != m_menu.Get())
        m_menu.Attach(menu);
    if (m_window == nullptr)
        return true;

    for (int i = static_cast<int>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0)); i > 0; --i)
        SendMessageW(m_window, TB_DELETEBUTTON, static_cast<WPARAM>(i - 1), 0);
    m_buttonCount = 0;

    if (menu != nullptr) {
        const int count = GetMenuItemCount(menu);
        if (count > 0 && SetButtons(nullptr, count)) {
            for (int position = 0; position < count; ++position) {
                UINT id = GetMenuItemID(menu, position);
                DWORD style = BTNS_AUTOSIZE;
                if (GetSubMenu(menu, position) != nullptr) {
                    id = kFirstPopupId + static_cast<UINT>(position);
                    style = BTNS_DROPDOWN | BTNS_AUTOSIZE;
                } else if (id == 0) {
                    style = BTNS_SEP;
                }
                wchar_t text[kMaxItemText]{};
                GetMenuStringW(menu, static_cast<UINT>(position), text, kMaxItemText, MF_BYPOSITION);
                SetButtonInfo(position, id, style, 0);
                SetButtonText(position, text);
            }
        }
    }
    UpdateMenuFont();
    return true;
}

LRESULT CMenuBar::UpdateMenuFont()
{
    if (m_window == nullptr)
        return 0;
    // The new font is in the control before the old one is deleted.
    LOGFONTW logFont = SystemInfo().GetNonClientMetrics().lfMenuFont;
    CGdiObject<HFONT> font(CreateFontIndirectW(&logFont));
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    m_menuFont = std::move(font);

    SendMessageW(m_window, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    SendMessageW(m_window, TB_AUTOSIZE, 0, 0);
    int height = HIWORD(SendMessageW(m_window, TB_GETBUTTONSIZE, 0, 0));
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    if (height < menuHeight) {
        const int padding = HIWORD(SendMessageW(m_window, TB_GETPADDING, 0, 0));
        SendMessageW(m_window, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, menuHeight - padding));
        height = menuHeight;
    }
    int width = 0;
    for (int i = 0; i < m_buttonCount; ++i) {
        RECT rect{};
        if (SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)))
            width += rect.right - rect.left;
    }
    REBARBANDINFOW band{};
    band.cbSize = kBandInfoSize;
    band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.cxMinChild = 0;
    band.cyMinChild = static_cast<UINT>(height);
    band.cx = static_cast<UINT>(width + 4);
    band.cxIdeal = static_cast<UINT>(width);
    return SendMessageW(GetParent(m_window), RB_SETBANDINFOW, static_cast<WPARAM>(GetBandIndex()),
                        reinterpret_cast<LPARAM>(&band));
}

LRESULT CMenuBar::SetButtonWidth(UINT id, int width)
{
    if (m_window == nullptr)
        return 0;
    TBBUTTONINFOW info{};
    info.cbSize = kButtonInfoSize;
    info.dwMask = TBIF_SIZE;
    info.cx = static_cast<WORD>(width);
    return SendMessageW(m_window, TB_SETBUTTONINFOW, id, reinterpret_cast<LPARAM>(&info));
}

void CMenuBar::EnterMenuMode(int index)
{
    if (m_menuMode || m_window == nullptr)
        return;
    m_menuMode = 1;
    HWND previous = SetFocus(m_window);
    m_savedFocus = previous != m_window ? previous : nullptr;
    if (GetCapture() != m_window) {
        SetCapture(m_window);
        SendMessageW(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_window), HTCLIENT);
    }
    SendMessageW(m_window, TB_SETHOTITEM, static_cast<WPARAM>(index), 0);
}

void CMenuBar::ExitMenuMode()
{
    if (!m_menuMode)
        return;
    SendMessageW(m_window, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
    HWND saved = m_savedFocus;
    if (GetFocus() == m_window && saved != nullptr && IsWindow(saved))
        SetFocus(saved);
    if (GetCapture() == m_window)
        ReleaseCapture();
    m_menuMode = 0;
    m_savedFocus = nullptr;
}

bool CMenuBar::IsButtonClipped(int index)
{
    if (m_window == nullptr)
        return false;
    RECT button{};
    if (!SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&button)))
        return false;
    RECT client{};
    GetClientRect(m_window, &client);
    return button.right > client.right;
}

bool CMenuBar::PreTranslateMessage(MSG* message)
{
    // Keys go to the bar itself while it navigates, never to the frame's
    // accelerators.
    if (!m_menuMode)
        return false;
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

bool CMenuBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_NOTIFY || lParam == 0)
        return CToolBar::OnChildNotify(message, wParam, lParam, result);
    LRESULT answer = 0;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    switch (header->code) {
    case TBN_DROPDOWN: {
        const auto* dropDown = reinterpret_cast<const NMTOOLBARW*>(lParam);
        if (!m_dropDownSuppressed)
            PostMessageW(m_window, WM_MENUBAR_TRACK, static_cast<WPARAM>(CommandToIndex(dropDown->iItem)),
                         IsKeyDown(VK_LBUTTON) ? 0 : kKeyboardRequest);
        answer = TBDDRET_DEFAULT;
        break;
    }
    case TBN_HOTITEMCHANGE:
        answer = OnHotItemChange(reinterpret_cast<const NMTBHOTITEM*>(lParam));
        break;
    case TTN_GETDISPINFOW:
        // The menu bar shows no tips.
        break;
    case NM_CUSTOMDRAW:
        answer = OnCustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(lParam));
        break;
    default:
        return CToolBar::OnChildNotify(message, wParam, lParam, result);
    }
    if (result != nullptr)
        *result = answer;
    return true;
}

LRESULT CMenuBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CToolBar::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        SendMessageW(m_window, TB_SETIMAGELIST, 0, 0);
        return 0;
    case WM_DESTROY:
        return CToolBar::HandleMessage(message, wParam, lParam);
    case WM_KILLFOCUS:
        CToolBar::HandleMessage(message, wParam, lParam);
        if (m_menuMode)
            ExitMenuMode();
        return 0;
    case WM_SETTINGCHANGE:
        CToolBar::HandleMessage(message, wParam, lParam);
        UpdateMenuFont();
        return 0;
    case WM_GETDLGCODE:
        return CToolBar::HandleMessage(message, wParam, lParam) | (m_menuMode ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
        if (m_menuMode && wParam == VK_ESCAPE) {
            ExitMenuMode();
            return 0;
        }
        if (m_menuMode && wParam == VK_SPACE) {
            ExitMenuMode();
            PostMessageW(GetTargetWindowHandle(), WM_SYSCOMMAND, SC_KEYMENU, L' ');
            return 0;
        }
        return CToolBar::HandleMessage(message, wParam, lParam);
    case WM_SYSKEYUP:
        ExitMenuMode();
        return 0;
    case WM_TIMER:
        if (wParam == kDropDownTimer) {
            KillTimer(m_window, kDropDownTimer);
            m_dropDownSuppressed = 0;
        }
        return 0;
    case WM_MOUSEMOVE:
        return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return OnButtonDown(message, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
        RECT first{};
        GetItemRect(0, &first);
        if (PtInRect(&first, PointOf(lParam))) {
            // Nothing is closed when no window was named.
            if (m_closeTarget != nullptr)
                PostMessageW(m_closeTarget, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        return CToolBar::HandleMessage(message, wParam, lParam);
    }
    case WM_MENUBAR_TRACK:
        TrackSubMenu(static_cast<int>(wParam), lParam);
        return 0;
    case WM_BAND_CHEVRON_PUSHED: {
        RECT chevron{};
        if (wParam != 0)
            chevron = *reinterpret_cast<const RECT*>(wParam);
        ShowChevronMenu(chevron, static_cast<int>(lParam));
        return 0;
    }
    }
    // The idle update does not reach the buttons: UpdateButtons runs only
    // when the owner calls it.
    return CWindow::HandleMessage(message, wParam, lParam);
}

void CMenuBar::UpdateButtons(CCmdTarget*)
{
    if (m_window == nullptr)
        return;
    CToolBarCmdUI record;
    record.m_toolBar = this;
    record.m_count = static_cast<UINT>(SendMessageW(m_window, TB_BUTTONCOUNT, 0, 0));
    for (record.m_index = 0; record.m_index < record.m_count; ++record.m_index) {
        TBBUTTON button{};
        if (!GetButton(static_cast<int>(record.m_index), button) || (button.fsStyle & BTNS_SEP) != 0)
            continue;
        record.m_id = static_cast<UINT>(button.idCommand);
        record.Enable(true);
    }
    // After the buttons: a button that changes toggles the window style, and
    // the control starts its text flags afresh on a style change.
    const int os = SystemInfo().GetOsVersion();
    if (os >= kOsWindows2000 && os != kOsOther && !m_menuMode) {
        const bool show = SystemInfo().IsKeyboardCues() || IsKeyDown(VK_MENU) || IsKeyDown(VK_F10);
        const LPARAM flags = show ? 0 : DT_HIDEPREFIX;
        const LRESULT previous = SendMessageW(m_window, TB_SETDRAWTEXTFLAGS, DT_HIDEPREFIX, flags);
        if ((previous & DT_HIDEPREFIX) != flags)
            InvalidateRect(m_window, nullptr, TRUE);
    }
}

bool CMenuBar::OnSysCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_window == nullptr || (GetStyle() & WS_VISIBLE) == 0 || (wParam & 0xFFF0) != SC_KEYMENU ||
        lParam != 0)
        return false;
    if (IsButtonClipped(0))
        ShowChevronFor(0);
    else
        EnterMenuMode(0);
    return true;
}

bool CMenuBar::OnMenuChar(WPARAM wParam, LPARAM)
{
    if (m_window == nullptr || (GetStyle() & WS_VISIBLE) == 0 || (HIWORD(wParam) & MF_SYSMENU) == 0)
        return false;
    UINT id = 0;
    if (!SendMessageW(m_window, TB_MAPACCELERATORW, LOWORD(wParam), reinterpret_cast<LPARAM>(&id)))
        return false;
    PostMessageW(m_window, WM_MENUBAR_TRACK, static_cast<WPARAM>(CommandToIndex(id)), kKeyboardRequest);
    return true;
}

void CMenuBar::OnNcActivate(WPARAM wParam)
{
    m_frameActive = wParam == 1;
    // Without a window there is nothing to paint; a null window would repaint
    // every window of the desktop.
    if (m_window == nullptr)
        return;
    InvalidateRect(m_window, nullptr, TRUE);
    UpdateWindow(m_window);
}

void CMenuBar::OnInitMenuPopup(HMENU popup, LPARAM lParam)
{
    if (m_window == nullptr || m_openPopup == nullptr)
        return;
    m_topLevelPopup = popup == m_openPopup;
    m_itemOpensSubMenu = GetSubMenu(popup, LOWORD(lParam)) != nullptr;
}

void CMenuBar::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    if (m_window == nullptr || m_openPopup == nullptr)
        return;
    m_topLevelPopup = reinterpret_cast<HMENU>(lParam) == m_openPopup;
    m_itemOpensSubMenu = (HIWORD(wParam) & MF_POPUP) != 0;
}

void CMenuBar::TrackSubMenu(int index, LPARAM lParam)
{
    // A request while a popup is open would nest the system's menu loop.
    if (m_window == nullptr || m_tracking || index < 0 || index >= m_buttonCount ||
        GetTargetWindowHandle() == nullptr)
        return;
    if (static_cast<ULONG_PTR>(lParam) > 0xFFFF && IsButtonClipped(index)) {
        ShowChevronFor(index);
        return;
    }
    EnterMenuMode(index);
    m_currentIndex = index;
    m_selectFirst = LOWORD(lParam) != 0;
    m_escapePressed = 0;
    m_openNext = 1;
    RunTrackingLoop();
    if (m_escapePressed && m_menuMode) {
        SetCapture(m_window);
        SendMessageW(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_window), HTCLIENT);
    } else {
        ExitMenuMode();
    }
}

void CMenuBar::RunTrackingLoop()
{
    const int os = SystemInfo().GetOsVersion();
    UINT flags = TPM_VERTICAL | (HasMenuAnimation() ? TPM_VERPOSANIMATION : 0);
    while (m_openNext) {
        const int index = m_currentIndex;
        HMENU popup = GetSubMenu(m_menu, index);
        if (popup == nullptr) {
            // A switch onto a button without a popup still has to end the
            // suppression of drop-downs, or no click would open a menu again.
            if (m_dropDownSuppressed)
                SetTimer(m_window, kDropDownTimer, kDropDownDelay, nullptr);
            break;
        }
        m_openPopup = popup;
        const UINT id = GetItemID(index);
        SendMessageW(m_window, TB_PRESSBUTTON, id, TRUE);
        if (m_selectFirst)
            InjectKey(VK_DOWN);
        RECT button{};
        SendMessageW(m_window, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
        ClientToScreen(&button);
        m_topLevelPopup = 0;
        m_openNext = 0;
        m_tracking = 1;
        m_dropDownSuppressed = 1;
        {
            CHookOwner filter(SetWindowsHookExW(WH_MSGFILTER, &MessageFilter, nullptr, GetCurrentThreadId()));
            g_trackedBar = this;
            g_filterHook = filter;
            TPMPARAMS params{sizeof(TPMPARAMS), button};
            TrackPopup(popup, flags, button.left, button.bottom, GetTargetWindowHandle(), &params);
            g_trackedBar = nullptr;
            g_filterHook = nullptr;
        }
        m_openPopup = nullptr;
        m_tracking = 0;
        if (!m_openNext)
            SetTimer(m_window, kDropDownTimer, kDropDownDelay, nullptr);
        SendMessageW(m_window, TB_PRESSBUTTON, id, FALSE);
        // The next popup of a switch appears at once.
        if (os >= kOsWindows2000 && os != kOsOther)
            flags = TPM_VERTICAL | TPM_NOANIMATION;
    }
}

LRESULT CALLBACK CMenuBar::MessageFilter(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && g_trackedBar != nullptr && lParam != 0)
        g_trackedBar->OnFilteredMessage(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(g_filterHook, code, wParam, lParam);
}

void CMenuBar::OnFilteredMessage(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_ESCAPE)
            m_escapePressed = m_topLevelPopup;
        else if (message.wParam == VK_LEFT && m_topLevelPopup)
            SendMessageW(m_window, WM_KEYDOWN, VK_LEFT, message.lParam);
        else if (message.wParam == VK_RIGHT && !m_itemOpensSubMenu)
            SendMessageW(m_window, WM_KEYDOWN, VK_RIGHT, message.lParam);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDBLCLK: {
        POINT point = PointOf(message.lParam);
        ScreenToClient(&point);
        SendMessageW(m_window, message.message, message.wParam, PackPoint(point));
        break;
    }
    }
}

LRESULT CMenuBar::OnHotItemChange(const NMTBHOTITEM* change)
{
    if (!m_menuMode)
        return 0;
    const int next =
        (change->dwFlags & HICF_LEAVING) != 0 ? -1 : CommandToIndex(static_cast<UINT>(change->idNew));
    if (next == m_currentIndex)
        return 0;
    if ((change->dwFlags & kUserHotItemChange) != 0) {
        // The hot button stays when the pointer leaves the bar.
        if (next == -1)
            return 1;
        if (IsButtonClipped(next)) {
            ShowChevronFor(next);
        } else if (m_tracking) {
            PostMessageW(GetTargetWindowHandle(), WM_CANCELMODE, 0, 0);
            m_selectFirst = (change->dwFlags & HICF_MOUSE) == 0;
            m_openNext = 1;
        }
    }
    m_currentIndex = next;
    return 0;
}

LRESULT CMenuBar::OnCustomDraw(NMTBCUSTOMDRAW* draw) const
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_PREERASE:
        return CDRF_NOTIFYPOSTERASE;
    case CDDS_ITEMPREPAINT:
        break;
    default:
        return 0;
    }
    const int os = SystemInfo().GetOsVersion();
    if (!HasMenuAnimation())
        return 0;
    LRESULT result = 0;
    if (os > kOsWindows2000 && os != kOsOther && SystemInfo().IsFlatMenu()) {
        result = TBCDRF_NOEDGES | TBCDRF_NOOFFSET;
        if ((draw->nmcd.uItemState & CDIS_DISABLED) != 0) {
            draw->clrText = GetSysColor(COLOR_GRAYTEXT);
            return result;
        }
        if ((draw->nmcd.uItemState & (CDIS_HOT | CDIS_SELECTED)) != 0) {
            draw->clrHighlightHotTrack = GetSysColor(COLOR_MENUHILIGHT);
            draw->clrText = GetSysColor(m_frameActive ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT);
            return result | TBCDRF_HILITEHOTTRACK;
        }
    }
    if (!m_frameActive)
        draw->clrText = GetSysColor(COLOR_GRAYTEXT);
    return result;
}

LRESULT CMenuBar::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    const POINT point = PointOf(lParam);
    if (m_menuMode) {
        if (m_tracking && point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
            return 0;
        if (IsOverOwnChevron(point)) {
            ShowChevronFor(0);
            return 0;
        }
        POINT screen = point;
        ClientToScreen(&screen);
        if (WindowFromPoint(screen) != m_window)
            return 0;
    }
    m_lastMousePoint = point;
    return CToolBar::HandleMessage(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CMenuBar::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_menuMode && m_openPopup == nullptr) {
        POINT screen = PointOf(lParam);
        ClientToScreen(&screen);
        HWND under = WindowFromPoint(screen);
        if (under != m_window) {
            // A click elsewhere ends menu mode and reaches the window it was meant for.
            ExitMenuMode();
            if (under != nullptr) {
                const LRESULT hit = SendMessageW(under, WM_NCHITTEST, 0, PackPoint(screen));
                if (hit == HTCLIENT) {
                    POINT client = screen;
                    ::ScreenToClient(under, &client);
                    PostMessageW(under, message, wParam, PackPoint(client));
                } else {
                    PostMessageW(under, message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCRBUTTONDOWN,
                                 static_cast<WPARAM>(hit), PackPoint(screen));
                }
            }
            return 0;
        }
    }
    return CToolBar::HandleMessage(message, wParam, lParam);
}

bool CMenuBar::IsOverOwnChevron(POINT client) const
{
    HWND reBar = GetParent(m_window);
    POINT screen = client;
    ClientToScreen(&screen);
    if (reBar == nullptr || WindowFromPoint(screen) != reBar)
        return false;
    RBHITTESTINFO hit{};
    hit.pt = screen;
    ::ScreenToClient(reBar, &hit.pt);
    SendMessageW(reBar, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.flags == RBHT_CHEVRON && hit.iBand == GetBandIndex();
}

void CMenuBar::ShowChevronFor(int index)
{
    if (m_window == nullptr)
        return;
    if (m_tracking)
        PostMessageW(GetTargetWindowHandle(), WM_CANCELMODE, 0, 0);
    PostMessageW(GetParent(m_window), RB_PUSHCHEVRON, static_cast<WPARAM>(GetBandIndex()), index);
}

void CMenuBar::ShowChevronMenu(const RECT& chevron, int index)
{
    ExitMenuMode();
    if (m_window == nullptr || !m_menu)
        return;
    CMenuOwner popup(CreatePopupMenu());
    if (!popup)
        return;
    const int count = GetMenuItemCount(m_menu);
    for (int position = 0; position < count; ++position) {
        if (!IsButtonClipped(position))
            continue;
        wchar_t text[kMaxItemText]{};
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
        item.dwTypeData = text;
        item.cch = kMaxItemText;
        if (!GetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &item))
            continue;
        const int made = GetMenuItemCount(popup);
        if ((item.fType & MFT_SEPARATOR) != 0 && made == 0)
            continue;
        InsertMenuItemW(popup, static_cast<UINT>(made), TRUE, &item);
    }
    // Nothing is cut off: there is no menu to show.
    if (GetMenuItemCount(popup) <= 0)
        return;
    // The letter opens the button's own item, which is only there when the
    // button is cut off; a virtual key is the upper-case letter.
    CString text;
    if (index >= 0 && IsButtonClipped(index) && GetButtonText(index, text)) {
        wchar_t mnemonic = FindMnemonic(text);
        if (mnemonic != 0) {
            CharUpperBuffW(&mnemonic, 1);
            InjectKey(LOBYTE(mnemonic));
        }
    }
    const UINT flags = TPM_VERTICAL | (HasMenuAnimation() ? TPM_VERPOSANIMATION : 0);
    TPMPARAMS params{sizeof(TPMPARAMS), chevron};
    TrackPopup(popup, flags, chevron.left, chevron.bottom, GetTargetWindowHandle(), &params);
    // The sub-menus belong to the bar's menu and must survive.
    while (GetMenuItemCount(popup) > 0)
        RemoveMenu(popup, 0, MF_BYPOSITION);
}
