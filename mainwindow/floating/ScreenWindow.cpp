#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenWindow.h"

#include "appcore/settings/AppContext.h"
#include "base/text/String.h"
#include "window/core/Monitor.h"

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
    if (CAppContext* settings = GetAppContext())
        settings->ReadInt(nullptr, L"ScreenBar.MinTransparency", &value);
    return ClampMinTransparency(value);
}

int CScreenWindow::GetMaxTransparency()
{
    int value = kDefaultMaxTransparency;
    if (CAppContext* settings = GetAppContext())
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
    CAppContext* settings = GetAppContext();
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
    CAppContext* settings = GetAppContext();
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
    return m_menuTracking != 0 || CFloatingWindow::HitTest() != 0 ? 1 : 0;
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
