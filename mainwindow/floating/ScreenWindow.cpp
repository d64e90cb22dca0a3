#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenWindow.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/shell/ShellDrops.h"
#include "base/text/String.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "window/core/Monitor.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kDefaultMinTransparency = 1;
constexpr int kDefaultMaxTransparency = 80;
// Tool-button and thumbnail-bar items, lock and auto-hide texts.
constexpr UINT kToolButtonsCommand = 30481;
constexpr UINT kThumbnailBarCommand = 30482;
constexpr UINT kToolButtonsText = 2150;
constexpr UINT kThumbnailBarText = 2152;
constexpr UINT kLockText = 2110;
constexpr UINT kAutoHideText = 2111;
constexpr int kFullScreenMode = 2;
constexpr int kModernStyle = 1;
// The "Show" pop-up of the main menu starts with "Menu Bar".
constexpr UINT kShowPopupFirstCommand = 30160;
constexpr UINT kMainMenuId = 109;

using CContextMenuOwner = CMenuOwner;

CString SettingName(const wchar_t* section, const wchar_t* key)
{
    CString name = section != nullptr ? section : L"";
    name += key;
    return name;
}

void AppendText(HMENU menu, HMODULE resources, UINT text, const wchar_t* fallback, UINT command)
{
    wchar_t buffer[128] = {};
    const wchar_t* shown = fallback;
    if (resources != nullptr && LoadStringW(resources, text, buffer, static_cast<int>(std::size(buffer))) > 0)
        shown = buffer;
    AppendMenuW(menu, MF_STRING, command, shown);
}

} // namespace

int CScreenWindow::CreateScreenWindow(HWND owner, DWORD style, int width, int height)
{
    m_owner = owner;
    if (!CFloatingWindow::Create(L"", style, 0, 0, width, height, owner, nullptr, nullptr))
        return 0;
    SetHiddenOpacity(GetMinTransparency());
    SetShownOpacity(GetMaxTransparency());
    if (IsFloating())
        Reposition(IsHiddenState());
    return 1;
}

CAppContext* CScreenWindow::GetSettings() const
{
    return m_menuEnvironment.settings != nullptr ? m_menuEnvironment.settings : GetAppContext();
}

int CScreenWindow::ClampMinTransparency(int value)
{
    if (value == 0)
        return 1;
    return value < 0 || value > 100 ? 100 : value;
}

int CScreenWindow::ClampMaxTransparency(int value)
{
    return value < 1 || value > 100 ? 100 : value;
}

int CScreenWindow::GetMinTransparency()
{
    int value = kDefaultMinTransparency;
    if (CAppContext* settings = GetSettings())
        settings->ReadInt(nullptr, L"ScreenBar.MinTransparency", &value);
    return ClampMinTransparency(value);
}

int CScreenWindow::GetMaxTransparency()
{
    int value = kDefaultMaxTransparency;
    if (CAppContext* settings = GetSettings())
        settings->ReadInt(nullptr, L"ScreenBar.MaxTransparency", &value);
    return ClampMaxTransparency(value);
}

POINT CScreenWindow::ComputeAttachedPosition(const RECT& monitor, int side, int cx, int cy, bool slidOut)
{
    const int width = monitor.right - monitor.left;
    const int height = monitor.bottom - monitor.top;
    switch (side) {
    case kAttachTop:
        return POINT{monitor.left + (width - cx) / 2, slidOut ? monitor.top - cy + 1 : monitor.top};
    case kAttachBottom:
        return POINT{monitor.left + (width - cx) / 2, slidOut ? monitor.bottom - 1 : monitor.bottom - cy};
    case kAttachLeft:
        return POINT{slidOut ? monitor.left - cx + 1 : monitor.left, monitor.top + (height - cy) / 2};
    case kAttachRight:
        return POINT{slidOut ? monitor.right - 1 : monitor.right - cx, monitor.top + (height - cy) / 2};
    default:
        return POINT{0, 0};
    }
}

POINT CScreenWindow::ClampFreePosition(const RECT& monitor, int packed, int cx, int cy)
{
    const int dx = static_cast<int16_t>(static_cast<uint32_t>(packed) >> 16);
    const int dy = static_cast<int16_t>(static_cast<uint32_t>(packed) & 0xFFFF);
    POINT point{monitor.left + dx, monitor.top + dy};
    // At least one pixel stays on the monitor, whatever was stored.
    point.x = std::max<LONG>(std::min<LONG>(point.x, monitor.right - 1), monitor.left + 1 - cx);
    point.y = std::max<LONG>(std::min<LONG>(point.y, monitor.bottom - 1), monitor.top + 1 - cy);
    return point;
}

POINT CScreenWindow::ComputePosition(int cx, int cy, bool slidOut)
{
    RECT monitor{};
    if (!GetMonitorRect(monitor))
        return POINT{0, 0};
    m_monitorSize = SIZE{monitor.right - monitor.left, monitor.bottom - monitor.top};
    CAppContext* settings = GetSettings();
    const wchar_t* section = GetSectionName();
    int side = GetDefaultAttachSide();
    if (settings != nullptr && settings->ReadInt(nullptr, SettingName(section, L"Attach"), &side) == 0)
        side = GetDefaultAttachSide();
    POINT point{};
    int packed = 0;
    if (side == kAttachFree && settings != nullptr &&
        settings->ReadInt(nullptr, SettingName(section, L"Pos"), &packed) != 0) {
        point = ClampFreePosition(monitor, packed, cx, cy);
    } else {
        if (side == kAttachFree)
            side = GetDefaultAttachSide();
        point = ComputeAttachedPosition(monitor, side, cx, cy, slidOut);
    }
    AdjustPosition(point, monitor);
    return point;
}

void CScreenWindow::Reposition(bool slidOut)
{
    if (m_window == nullptr)
        return;
    const SIZE size = GetPreferredSize();
    const POINT point = ComputePosition(size.cx, size.cy, slidOut);
    ::SetWindowPos(m_window, nullptr, point.x, point.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScreenWindow::ResizeToPreferred()
{
    if (m_window == nullptr || !IsFloating())
        return;
    RECT window{};
    RECT monitor{};
    ::GetWindowRect(m_window, &window);
    const SIZE size = GetPreferredSize();
    LONG top = window.top;
    if (GetMonitorRect(monitor) && window.bottom >= monitor.bottom)
        top = window.bottom - size.cy;
    ::SetWindowPos(m_window, nullptr, window.left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScreenWindow::SavePosition()
{
    CAppContext* settings = GetSettings();
    RECT window{};
    RECT monitor{};
    if (settings == nullptr || m_window == nullptr || !::GetWindowRect(m_window, &window) ||
        !GetMonitorRect(monitor))
        return;
    const wchar_t* section = GetSectionName();
    const CString attach = SettingName(section, L"Attach");
    int edge = GetDockEdge();
    if (edge != kEdgeNone) {
        const int side = edge == kEdgeTop      ? kAttachTop
                         : edge == kEdgeBottom ? kAttachBottom
                         : edge == kEdgeLeft   ? kAttachLeft
                                               : kAttachRight;
        int stored = 0;
        // The default side stays implicit until another side was chosen.
        if (settings->ReadInt(nullptr, attach, &stored) != 0 || side != GetDefaultAttachSide()) {
            settings->WriteInt(nullptr, attach, side);
            settings->DeleteValue(nullptr, SettingName(section, L"Pos"));
        }
        return;
    }
    const int dx = window.left - monitor.left;
    const int dy = window.top - monitor.top;
    settings->WriteInt(nullptr, attach, kAttachFree);
    settings->WriteInt(
        nullptr, SettingName(section, L"Pos"),
        static_cast<int>((static_cast<uint32_t>(dx) << 16) | (static_cast<uint32_t>(dy) & 0xFFFF)));
}

int CScreenWindow::OnEndMove()
{
    SavePosition();
    return 1;
}

bool CScreenWindow::GetMonitorRect(RECT& rect)
{
    // The owner's monitor, not the one the window happens to overlap.
    return CMonitor(m_owner != nullptr ? m_owner : m_window).GetMonitorRect(&rect);
}

int CScreenWindow::HitTest()
{
    return m_menuTracking != 0 || CFloatingWindow::HitTest() != 0 || IsPointerOverChild() ? 1 : 0;
}

bool CScreenWindow::IsPointerOverChild() const
{
    POINT point{};
    if (m_window == nullptr || !::GetCursorPos(&point))
        return false;
    HWND under = ::WindowFromPoint(point);
    return under != nullptr && under != m_window && ::IsChild(m_window, under);
}

bool CScreenWindow::IsInteractionModeOn()
{
    if (CScreenFrameState* frame = m_menuEnvironment.frame)
        return frame->GetInteractionMode() != 0;
    int value = 0;
    if (CAppContext* settings = GetSettings())
        settings->ReadInt(nullptr, L"InteractionMode", &value);
    return value != 0;
}

void CScreenWindow::SetMenuTracking(bool on)
{
    m_menuTracking = on ? 1 : 0;
    if (!on)
        UpdatePointer();
}

void CScreenWindow::FillContextMenu(HMENU menu, int frameStyle, int screenMode, HMODULE resources)
{
    if (menu == nullptr)
        return;
    if (frameStyle == kModernStyle || screenMode == kFullScreenMode) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendText(menu, resources, kToolButtonsText, L"Tool Buttons", kToolButtonsCommand);
        AppendText(menu, resources, kThumbnailBarText, L"Thumbnail Bar", kThumbnailBarCommand);
    }
    if (screenMode != kFullScreenMode)
        return;
    bool separated = false;
    if (GetLockCommand() != 0) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        separated = true;
        AppendText(menu, resources, kLockText, L"Lock Bar", GetLockCommand());
    }
    if (GetAutoHideCommand() != 0) {
        if (!separated)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendText(menu, resources, kAutoHideText, L"Auto Hide", GetAutoHideCommand());
    }
}

int CScreenWindow::GetMenuFrameStyle() const
{
    CScreenFrameState* frame = m_menuEnvironment.frame;
    return frame != nullptr && frame->IsModernStyle() ? kModernStyle : 0;
}

int CScreenWindow::GetMenuScreenMode() const
{
    if (CScreenFrameState* frame = m_menuEnvironment.frame)
        return frame->IsFullScreen() ? kFullScreenMode : 0;
    // Without the frame: a screen window floats in full screen only.
    return IsFloating() ? kFullScreenMode : 0;
}

HMENU CScreenWindow::FindPopupStartingWith(HMENU menu, UINT command)
{
    if (menu == nullptr)
        return nullptr;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU popup = ::GetSubMenu(menu, i);
        if (popup == nullptr)
            continue;
        if (::GetMenuItemID(popup, 0) == command)
            return popup;
        if (HMENU found = FindPopupStartingWith(popup, command))
            return found;
    }
    return nullptr;
}

UINT CScreenWindow::ShowContextMenu(POINT point)
{
    HMODULE resources =
        m_menuEnvironment.resources != nullptr ? m_menuEnvironment.resources : ::GetModuleHandleW(nullptr);
    const UINT menuId = m_menuEnvironment.resources != nullptr ? m_menuEnvironment.menuId : kMainMenuId;
    CContextMenuOwner menu(::LoadMenuW(resources, MAKEINTRESOURCEW(menuId)));
    HMENU popup = FindPopupStartingWith(menu.Get(), kShowPopupFirstCommand);
    if (popup == nullptr)
        return 0;
    FillContextMenu(popup, GetMenuFrameStyle(), GetMenuScreenMode(), resources);
    SetMenuTracking(true);
    const UINT command = TrackContextMenu(popup, point);
    SetMenuTracking(false);
    return command;
}

UINT CScreenWindow::TrackContextMenu(HMENU menu, POINT point)
{
    // The main frame owns the menu: what is chosen goes where every other
    // command goes.
    HWND owner = m_menuEnvironment.owner != nullptr ? m_menuEnvironment.owner
                 : m_owner != nullptr               ? m_owner
                                                    : m_window;
    return static_cast<UINT>(::TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x,
                                                point.y, owner, nullptr));
}

void CScreenWindow::LoadState()
{
    CAppContext* settings = GetSettings();
    int state = IsAutoHide() ? GetShowState() : kShowShown;
    int held = IsPinned() ? 1 : 0;
    if (settings != nullptr) {
        int stored = state;
        if (settings->ReadInt(nullptr, SettingName(GetSectionName(), L"ShowState"), &stored) != 0 &&
            stored >= kShowInitial && stored <= kShowHidden)
            state = stored;
        settings->ReadInt(nullptr, SettingName(GetSectionName(), L"SlideOut"), &held);
    }
    SetShowState(state);
    SetPinned(held != 0);
}

void CScreenWindow::SaveState()
{
    if (CAppContext* settings = GetSettings()) {
        settings->WriteInt(nullptr, SettingName(GetSectionName(), L"ShowState"), GetShowState());
        settings->WriteInt(nullptr, SettingName(GetSectionName(), L"SlideOut"), IsPinned() ? 1 : 0);
    }
}

void CScreenWindow::OnDisplayChange()
{
    RECT monitor{};
    if (!IsFloating() || !GetMonitorRect(monitor))
        return;
    if (monitor.right - monitor.left != m_monitorSize.cx || monitor.bottom - monitor.top != m_monitorSize.cy)
        Reposition(IsHiddenState());
}

LRESULT CScreenWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LoadState();
        const LRESULT created = CFloatingWindow::HandleMessage(message, wParam, lParam);
        if (created != -1 && m_fileOpener != nullptr)
            ::DragAcceptFiles(m_window, TRUE);
        return created;
    }
    case WM_DROPFILES: {
        CDropOwner drop(reinterpret_cast<HDROP>(wParam));
        if (m_fileOpener != nullptr)
            m_fileOpener->OpenDroppedFiles(drop.Get());
        return 0;
    }
    case WM_DESTROY:
        SaveState();
        break;
    case WM_DISPLAYCHANGE:
        OnDisplayChange();
        break;
    case WM_CONTEXTMENU: {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // From the keyboard: at the window's top-left corner.
        if (point.x == -1 && point.y == -1) {
            RECT rect{};
            ::GetWindowRect(m_window, &rect);
            point = POINT{rect.left, rect.top};
        }
        ShowContextMenu(point);
        return 0;
    }
    }
    return CFloatingWindow::HandleMessage(message, wParam, lParam);
}

void CScreenWindow::SetFileOpener(CMainBarOwner* opener)
{
    m_fileOpener = opener;
    if (m_window != nullptr)
        ::DragAcceptFiles(m_window, opener != nullptr ? TRUE : FALSE);
}
