#include "base/core/Platform.h"

#include "mainwindow/tray/SystemTray.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/HandleOwner.h"
#include "base/system/Module.h"
#include "mainwindow/tray/TrayMenuIds.h"

#include <cwchar>

namespace {

class CShellTrayHost final : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) override
    {
        return Shell_NotifyIconW(message, data);
    }
};

void EnableEntry(HMENU menu, UINT command, bool enable)
{
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

} // namespace

ITrayHost* GetShellTrayHost()
{
    static CShellTrayHost host;
    return &host;
}

CSystemTray::CSystemTray(ITrayHost* host) : m_host(host != nullptr ? host : GetShellTrayHost())
{
    m_record.cbSize = kRecordSize;
}

CSystemTray::~CSystemTray()
{
    if (m_usable != 0) {
        if (m_hidden == 0)
            m_host->NotifyIcon(NIM_DELETE, &m_record);
        m_usable = 0;
    }
}

void CSystemTray::CopyTip(const wchar_t* tip)
{
    // The first layout of the record has room for 64 characters only; the
    // shell reads no further, whatever the array's size in newer headers.
    size_t length = 0;
    if (tip != nullptr) {
        while (length < kMaxTipLength && tip[length] != L'\0')
            ++length;
        wmemcpy(m_record.szTip, tip, length);
    }
    m_record.szTip[length] = L'\0';
}

int CSystemTray::Create(HWND owner, UINT callbackMessage, const wchar_t* tip, HICON icon, UINT id,
                        bool addNow)
{
    if (owner == nullptr)
        return 0;
    m_record = NOTIFYICONDATAW{};
    m_record.cbSize = kRecordSize;
    m_record.hWnd = owner;
    m_record.uID = id;
    m_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_record.uCallbackMessage = callbackMessage;
    m_record.hIcon = icon;
    CopyTip(tip);
    if (addNow) {
        m_usable = m_host->NotifyIcon(NIM_ADD, &m_record) ? 1 : 0;
        m_hidden = 0;
    } else {
        m_usable = 1;
        m_hidden = 1;
    }
    return m_usable;
}

int CSystemTray::Show()
{
    if (m_usable == 0 || m_hidden == 0)
        return 0;
    m_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_host->NotifyIcon(NIM_ADD, &m_record);
    m_hidden = 0;
    return 1;
}

int CSystemTray::Hide()
{
    if (m_usable == 0 || m_hidden != 0)
        return 0;
    m_host->NotifyIcon(NIM_DELETE, &m_record);
    m_hidden = 1;
    return 1;
}

int CSystemTray::SetTip(const wchar_t* tip)
{
    if (m_usable == 0)
        return 0;
    CopyTip(tip);
    // A hidden icon takes the tip with its next registration.
    if (m_hidden != 0)
        return 1;
    m_record.uFlags = NIF_TIP;
    const BOOL done = m_host->NotifyIcon(NIM_MODIFY, &m_record);
    m_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return done ? 1 : 0;
}

int CSystemTray::SetDefaultItem(UINT item, bool byPosition)
{
    if (item != m_defaultItem || (byPosition ? 1 : 0) != m_defaultByPosition) {
        m_defaultItem = item;
        m_defaultByPosition = byPosition ? 1 : 0;
    }
    return 1;
}

HMENU CSystemTray::LoadTrayMenu() const
{
    const CModule* module = m_module != nullptr ? m_module : GetAppTextModule();
    if (module != nullptr)
        return module->LoadMenu(m_record.uID);
    return ::LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_record.uID));
}

void CSystemTray::UpdateSliderEntries(HMENU menu)
{
    if (m_slider == nullptr)
        return;
    const bool running = m_slider->IsSliderRunning();
    const bool paused = running && m_slider->IsSliderPaused();
    EnableEntry(menu, ID_TRAY_PAUSE, running && !paused);
    EnableEntry(menu, ID_TRAY_RESUME, paused);
    EnableEntry(menu, ID_TRAY_STOP_SLIDER, running);
    CheckMenuItem(menu, ID_TRAY_LAUNCH_AT_STARTUP,
                  MF_BYCOMMAND | (m_slider->IsLaunchAtStartup() ? MF_CHECKED : MF_UNCHECKED));
}

int CSystemTray::OnNotify(UINT id, UINT mouseMessage)
{
    if (id != m_record.uID)
        return 0;
    HWND owner = m_record.hWnd;
    if (mouseMessage == WM_RBUTTONUP) {
        CMenuOwner menu(LoadTrayMenu());
        HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
        if (popup == nullptr)
            return 1;
        SetMenuDefaultItem(popup, m_defaultItem, m_defaultByPosition);
        UpdateSliderEntries(popup);
        // The owner must be in front, or the menu stays open when the user
        // clicks elsewhere; the null message afterwards lets the next click
        // on the icon open it again (the shell's documented work-around).
        SetForegroundWindow(owner);
        POINT point{};
        GetCursorPos(&point);
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, owner, nullptr);
        PostMessageW(owner, WM_NULL, 0, 0);
        return 1;
    }
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        if (IsIconic(owner))
            ShowWindow(owner, SW_RESTORE);
        if (IsWindowVisible(owner))
            SetForegroundWindow(owner);
        UINT command = m_defaultItem;
        if (m_defaultByPosition != 0) {
            CMenuOwner menu(LoadTrayMenu());
            HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
            if (popup == nullptr)
                return 1;
            const UINT found = GetMenuItemID(popup, static_cast<int>(m_defaultItem));
            if (found == static_cast<UINT>(-1))
                return 1;
            command = found;
        }
        SendMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return 1;
    }
    return 1;
}
