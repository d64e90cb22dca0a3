#include "base/core/Platform.h"

#include "window/core/Window.h"

#include "window/core/Monitor.h"
#include "window/core/Monitors.h"
#include "window/core/StateService.h"

#include <commctrl.h>

#include <new>

namespace {

struct CClassEntry
{
    UINT flag;
    const wchar_t* name;
    UINT style;
    int brush;
};

constexpr CClassEntry kClasses[] = {
    {CWindow::kGeneralClass, L"PIXAVONWND", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, COLOR_WINDOW + 1},
    {CWindow::kBarClass, L"PIXAVONBAR", CS_VREDRAW | CS_HREDRAW, COLOR_BTNFACE + 1},
};

LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    if (code == HCBT_CREATEWND && state->m_pendingWindow != nullptr) {
        CWindow* object = state->m_pendingWindow;
        HWND window = reinterpret_cast<HWND>(wParam);
        // The pending object is taken even when binding fails, so the creator
        // sees that no window was bound to it.
        state->m_pendingWindow = nullptr;
        if (object->Attach(window)) {
            object->PreSubclassWindow();
            WNDPROC old = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CommonWindowProc)));
            if (old != &CommonWindowProc)
                *object->GetSuperWndProcAddr() = old;
        }
    }
    return CallNextHookEx(state->m_creationHook, code, wParam, lParam);
}

BOOL MapRect(HWND window, RECT* rect, bool toScreen)
{
    POINT* corners = reinterpret_cast<POINT*>(rect);
    if (toScreen)
        return ::ClientToScreen(window, &corners[0]) && ::ClientToScreen(window, &corners[1]);
    return ::ScreenToClient(window, &corners[0]) && ::ScreenToClient(window, &corners[1]);
}

// A tool bar's tool-tip control asks for a tip with its own window as the
// sender, and the tool bar passes the request on to its parent unchanged; no
// object is bound to the tool-tip window, so the parent finds the tool bar
// among its children by the tool-tip control each one has.
HWND ToolBarOfToolTip(HWND parent, HWND tips)
{
    constexpr size_t kNameLength = sizeof(TOOLBARCLASSNAMEW) / sizeof(wchar_t) - 1;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // TB_GETTOOLTIPS lies in the WM_USER range, where other classes
        // mean something else; only tool bars are asked. The name may carry
        // a version prefix ("6.0...!ToolbarWindow32") when a manifest asks
        // for the newer controls.
        wchar_t name[64] = {};
        const int length = GetClassNameW(child, name, 64);
        if (length < static_cast<int>(kNameLength) ||
            lstrcmpiW(name + length - kNameLength, TOOLBARCLASSNAMEW) != 0)
            continue;
        if (reinterpret_cast<HWND>(SendMessageW(child, TB_GETTOOLTIPS, 0, 0)) == tips)
            return child;
    }
    return nullptr;
}

bool WorkArea(const CMonitor& monitor, RECT& area)
{
    if (monitor.GetWorkAreaRect(&area))
        return true;
    return SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) != FALSE;
}

} // namespace

bool ArmCreationHook(CWindow* window)
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return false;
    if (state->m_pendingWindow == window)
        return true;
    if (state->m_creationHook == nullptr) {
        state->m_creationHook = SetWindowsHookExW(WH_CBT, &CreationHookProc, nullptr, GetCurrentThreadId());
        if (state->m_creationHook == nullptr)
            return false;
    }
    state->m_pendingWindow = window;
    return true;
}

bool DisarmCreationHook()
{
    CThreadState* state = GetThreadState();
    if (state == nullptr || state->m_pendingWindow == nullptr)
        return true;
    state->m_pendingWindow = nullptr;
    return false;
}

LRESULT CALLBACK CommonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // No exception may unwind into the system's dispatch code.
    try {
        CThreadState* state = GetThreadState();
        CWindow* object =
            state != nullptr ? static_cast<CWindow*>(state->m_windowMap.Lookup(window)) : nullptr;
        if (object == nullptr)
            return DefWindowProcW(window, message, wParam, lParam);

        // Restored however the handler leaves, so an outer message sees its own.
        struct CRestore
        {
            CThreadState* state;
            MSG saved;
            ~CRestore() { state->m_currentMessage = saved; }
        } restore{state, state->m_currentMessage};
        state->m_currentMessage.hwnd = window;
        state->m_currentMessage.message = message;
        state->m_currentMessage.wParam = wParam;
        state->m_currentMessage.lParam = lParam;

        LRESULT result;
        if (message == WM_INITDIALOG) {
            RECT before{};
            GetWindowRect(window, &before);
            const DWORD styleBefore = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
            result = object->WindowProc(message, wParam, lParam);
            // The object may have gone with its window during the call.
            if (IsWindow(window) && state->m_windowMap.Lookup(window) == object) {
                RECT after{};
                GetWindowRect(window, &after);
                const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
                HWND owner = GetWindow(window, GW_OWNER);
                if (!(styleBefore & WS_VISIBLE) && !(style & (WS_VISIBLE | WS_CHILD)) &&
                    after.left == before.left && after.top == before.top &&
                    (owner == nullptr || !::IsWindowEnabled(owner)) && object->ShouldAutoCenter())
                    object->CenterWindow(nullptr);
            }
        } else {
            result = object->WindowProc(message, wParam, lParam);
        }
        return result;
    } catch (...) {
        return 0;
    }
}

bool ReflectLastMessage(HWND child, LRESULT* result)
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return false;
    CWindow* object = static_cast<CWindow*>(state->m_windowMap.Lookup(child));
    if (object == nullptr)
        return false;
    const MSG& current = state->m_currentMessage;
    return object->OnChildNotify(current.message, current.wParam, current.lParam, result);
}

bool WalkPreTranslateTree(HWND stop, MSG* message)
{
    for (HWND window = message->hwnd; window != nullptr; window = GetParent(window)) {
        CWindow* object = CWindow::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(message))
            return true;
        if (window == stop)
            break;
    }
    return false;
}

bool CWindow::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (cs.lpszClass == nullptr) {
        RegisterWindowClasses(kGeneralClass);
        cs.lpszClass = L"PIXAVONWND";
    }
    return true;
}

LRESULT CWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_superWndProc != nullptr)
        return CallWindowProcW(m_superWndProc, m_window, message, wParam, lParam);
    WNDPROC* cell = GetSuperWndProcAddr();
    if (cell != nullptr && *cell != nullptr)
        return CallWindowProcW(*cell, m_window, message, wParam, lParam);
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A menu or accelerator command (lParam 0) has no control to reflect to.
        if (lParam != 0 && ReflectLastMessage(reinterpret_cast<HWND>(lParam), nullptr))
            return 1;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType != ODT_MENU && ReflectLastMessage(item->hwndItem, nullptr))
            return 1;
        break;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item != nullptr && item->CtlType != ODT_MENU) {
            HWND child = GetDescendantWindow(static_cast<int>(item->CtlID));
            if (child != nullptr && ReflectLastMessage(child, nullptr))
                return 1;
        }
        break;
    }
    case WM_CTLCOLORSTATIC: {
        // A control that colours itself (a link) answers with its brush.
        LRESULT brush = 0;
        if (lParam != 0 && ReflectLastMessage(reinterpret_cast<HWND>(lParam), &brush))
            return brush;
        break;
    }
    case WM_DELETEITEM: {
        const auto* item = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
        if (item != nullptr && ReflectLastMessage(item->hwndItem, nullptr))
            return 1;
        break;
    }
    case WM_COMPAREITEM: {
        // The answer is the order of the two items, which the control's
        // object gives.
        const auto* item = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
        LRESULT order = 0;
        if (item != nullptr && ReflectLastMessage(item->hwndItem, &order))
            return order;
        break;
    }
    case WM_NCDESTROY:
        return OnNcDestroy();
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWindow::OnNcDestroy()
{
    const LRESULT result = Default();
    WNDPROC* cell = GetSuperWndProcAddr();
    // Put the control's own procedure back only while ours is still the
    // window's: a procedure installed after ours (before or during this
    // message) stays, or its owner would lose it.
    if (GetWindowLongPtrW(m_window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CommonWindowProc) &&
        cell != nullptr && *cell != nullptr)
        SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*cell));
    Detach();
    PostNcDestroy();
    return result;
}

bool CWindow::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return false;
    if (ReflectLastMessage(header->hwndFrom, result))
        return true;
    // Only the request for the text goes to the tool bar: the tool-tip's other
    // notices (its own custom draw among them) would read as the bar's.
    if (header->code != TTN_GETDISPINFOW || FromHandlePermanent(header->hwndFrom) != nullptr)
        return false;
    HWND toolBar = ToolBarOfToolTip(m_window, header->hwndFrom);
    return toolBar != nullptr && ReflectLastMessage(toolBar, result);
}

bool CWindow::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                       int y, int width, int height, HWND parent, HMENU menu, void* parameter)
{
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menu;
    cs.hInstance = GetFrameworkInstance();
    cs.lpCreateParams = parameter;
    if (!PreCreateWindow(cs) || !ArmCreationHook(this)) {
        PostNcDestroy();
        return false;
    }
    HWND window =
        CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                        cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that was bound and then refused its creation has already had
    // its PostNcDestroy through WM_NCDESTROY; only an unbound failure gets it here.
    if (!DisarmCreationHook())
        PostNcDestroy();
    return window != nullptr;
}

bool CWindow::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                       const RECT& rect, CWindow* parent, UINT id, void* parameter)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent != nullptr ? parent->m_window : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), parameter);
}

bool CWindow::Create(const wchar_t* windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                     HMENU menu, void* parameter)
{
    return CreateEx(0, nullptr, windowName, style, x, y, width, height, parent, menu, parameter);
}

bool CWindow::CreateChild(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                          CWindow* parent, UINT id, void* parameter)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, parameter);
}

bool CWindow::Attach(HWND window)
{
    CThreadState* state = GetThreadState();
    if (window == nullptr || state == nullptr)
        return false;
    // A handle bound to another object stays with it: rebinding would leave
    // the earlier object believing it owns the window.
    if (!state->m_windowMap.SetAt(window, this))
        return false;
    m_window = window;
    return true;
}

HWND CWindow::Detach()
{
    HWND window = m_window;
    if (window == nullptr)
        return nullptr;
    CThreadState* state = GetThreadState();
    if (state != nullptr && state->m_windowMap.Lookup(window) == this)
        state->m_windowMap.RemoveKey(window);
    m_window = nullptr;
    return window;
}

bool CWindow::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return false;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CommonWindowProc)));
    WNDPROC* cell = GetSuperWndProcAddr();
    if (*cell == nullptr)
        *cell = old;
    return true;
}

bool CWindow::SubclassDlgItem(int id, CWindow* parent)
{
    HWND control = parent != nullptr ? GetDlgItem(parent->m_window, id) : nullptr;
    return control != nullptr && SubclassWindow(control);
}

HWND CWindow::UnsubclassWindow()
{
    WNDPROC* cell = GetSuperWndProcAddr();
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*cell));
    *cell = nullptr;
    return Detach();
}

bool CWindow::DestroyWindow()
{
    if (m_window == nullptr)
        return false;
    CThreadState* state = GetThreadState();
    const bool bound = state != nullptr && state->m_windowMap.Lookup(m_window) == this;
    HWND window = m_window;
    const bool destroyed = ::DestroyWindow(window) != FALSE;
    if (!bound)
        Detach();
    return destroyed;
}

CWindow* CWindow::FromHandlePermanent(HWND window)
{
    CThreadState* state = GetThreadState();
    return state != nullptr ? static_cast<CWindow*>(state->m_windowMap.Lookup(window)) : nullptr;
}

LRESULT CWindow::Default()
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return 0;
    const MSG& current = state->m_currentMessage;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWindow::CallCurrentWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_window, GWLP_WNDPROC));
    if (procedure == nullptr)
        return -1;
    return CallWindowProcW(procedure, m_window, message, wParam, lParam);
}

bool CWindow::RegisterWindowClasses(UINT classes)
{
    CModuleState* module = GetModuleState();
    if (module == nullptr)
        return false;
    UINT wanted = classes & ~module->m_registeredClasses;
    if (wanted == 0)
        return true;
    bool all = true;
    for (const CClassEntry& entry : kClasses) {
        if (!(wanted & entry.flag))
            continue;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = entry.style;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = GetFrameworkInstance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(entry.brush));
        wc.lpszClassName = entry.name;
        if (RegisterClassExW(&wc) != 0)
            module->m_registeredClasses |= entry.flag;
        else
            all = false;
        wanted &= ~entry.flag;
    }
    return all && wanted == 0;
}

BOOL CWindow::ClientToScreen(HWND window, RECT* rect)
{
    return MapRect(window, rect, true);
}

BOOL CWindow::ScreenToClient(HWND window, RECT* rect)
{
    return MapRect(window, rect, false);
}

void CWindow::OffsetChildWindow(HWND child, int dx, int dy)
{
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ScreenToClient(m_window, &rect);
    ::MoveWindow(child, rect.left + dx, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

static bool ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    const DWORD old = static_cast<DWORD>(GetWindowLongW(window, index));
    const DWORD value = (old & ~remove) | add;
    if (value == old)
        return false;
    SetWindowLongW(window, index, static_cast<LONG>(value));
    if (flags != 0)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool CWindow::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_window, GWL_STYLE, remove, add, flags);
}

bool CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyLong(m_window, GWL_EXSTYLE, remove, add, flags);
}

bool CWindow::GetWindowTextOf(HWND window, CString& text)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        text.Assign(nullptr);
        return true;
    }
    wchar_t* buffer = new (std::nothrow) wchar_t[static_cast<size_t>(length) + 1];
    if (buffer == nullptr)
        return false;
    const int copied = ::GetWindowTextW(window, buffer, length + 1);
    text.Assign(buffer, copied);
    delete[] buffer;
    return true;
}

BOOL CWindow::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_window, bar, info);
}

bool CWindow::SetScrollInfo(int bar, SCROLLINFO* info, bool redraw)
{
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_window, bar, info, redraw);
    ::GetScrollInfo(m_window, bar, info);
    return true;
}

int CWindow::GetScrollLimit(int bar) const
{
    int minimum = 0, maximum = 0;
    ::GetScrollRange(m_window, bar, &minimum, &maximum);
    SCROLLINFO info{};
    if (GetScrollInfo(bar, &info, SIF_PAGE))
        maximum -= static_cast<int>(info.nPage) - 1;
    return maximum;
}

void CWindow::ShowScrollBar(int bar, bool show)
{
    if (bar == SB_BOTH) {
        ::ShowScrollBar(m_window, SB_HORZ, show);
        bar = SB_VERT;
    }
    ::ShowScrollBar(m_window, bar, show);
}

bool CWindow::ScrollWindow(int dx, int dy, const RECT* scroll, const RECT* clip)
{
    if (!IsWindowVisible(m_window) && scroll == nullptr && clip == nullptr)
        return false;
    return ::ScrollWindow(m_window, dx, dy, scroll, clip) != FALSE;
}

HWND CWindow::GetDescendantWindowOf(HWND window, int id)
{
    HWND control = GetDlgItem(window, id);
    if (control != nullptr) {
        if (GetTopWindow(control) != nullptr) {
            HWND deeper = GetDescendantWindowOf(control, id);
            if (deeper != nullptr)
                return deeper;
        }
        return control;
    }
    for (HWND child = GetTopWindow(window); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        HWND found = GetDescendantWindowOf(child, id);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

void CWindow::SendMessageToDescendantsOf(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool deep,
                                         bool objectsOnly)
{
    for (HWND child = GetTopWindow(window); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (objectsOnly) {
            CWindow* object = FromHandlePermanent(child);
            if (object != nullptr)
                object->CallCurrentWndProc(message, wParam, lParam);
        } else {
            SendMessageW(child, message, wParam, lParam);
        }
        if (deep && GetTopWindow(child) != nullptr)
            SendMessageToDescendantsOf(child, message, wParam, lParam, deep, objectsOnly);
    }
}

HWND CWindow::GetParentOrOwner(HWND window)
{
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        return GetParent(window);
    return GetWindow(window, GW_OWNER);
}

HWND CWindow::GetTopLevelParentOf(HWND window)
{
    if (window == nullptr)
        return nullptr;
    HWND top = window;
    for (HWND next = GetParentOrOwner(top); next != nullptr; next = GetParentOrOwner(top))
        top = next;
    return top;
}

HWND CWindow::GetOutermostParent() const
{
    HWND last = nullptr;
    for (HWND parent = GetParent(m_window); parent != nullptr; parent = GetParent(parent))
        last = parent;
    return last;
}

bool CWindow::IsTopParentActive() const
{
    HWND top = GetTopLevelParent();
    return top != nullptr && GetLastActivePopup(top) == GetForegroundWindow();
}

void CWindow::ForegroundTopParent()
{
    HWND foreground = GetForegroundWindow();
    for (HWND window = m_window; window != nullptr; window = GetParentOrOwner(window)) {
        if (window == foreground)
            return;
    }
    HWND top = GetTopLevelParent();
    if (top != nullptr)
        SetForegroundWindow(top);
}

void CWindow::CenterWindow(const CWindow* on)
{
    RECT self{};
    GetWindowRect(m_window, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    RECT centre{}, area{};
    HWND onWindow = on != nullptr ? on->m_window : nullptr;
    if (GetStyle() & WS_CHILD) {
        HWND parent = GetParent(m_window);
        if (onWindow == nullptr)
            onWindow = parent;
        GetClientRect(parent, &area);
        GetClientRect(onWindow, &centre);
        MapWindowPoints(onWindow, parent, reinterpret_cast<POINT*>(&centre), 2);
    } else {
        if (onWindow == nullptr)
            onWindow = GetWindow(m_window, GW_OWNER);
        const DWORD style = onWindow != nullptr ? static_cast<DWORD>(GetWindowLongW(onWindow, GWL_STYLE)) : 0;
        if (onWindow != nullptr && (style & WS_VISIBLE) && !(style & WS_MINIMIZE)) {
            GetWindowRect(onWindow, &centre);
            WorkArea(CMonitor(onWindow), area);
        } else {
            CMonitor primary;
            CMonitors::GetPrimaryMonitor(&primary);
            WorkArea(primary, area);
            centre = area;
        }
    }
    int x = (centre.left + centre.right) / 2 - width / 2;
    if (x < area.left)
        x = area.left;
    else if (x + width > area.right)
        x = area.right - width;
    int y = (centre.top + centre.bottom) / 2 - height / 2;
    if (y < area.top)
        y = area.top;
    else if (y + height > area.bottom)
        y = area.bottom - height;
    ::SetWindowPos(m_window, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
