#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/tray/TrayHost.h"

class CModule;

// One icon in the task bar's notification area, kept while the wallpaper
// slider runs so the slider and the hidden main window stay reachable. It
// registers and removes the icon through its tray host, changes the tip,
// shows the context menu on a right click and runs the default command on a
// double click. The icon id is also the id of the menu resource whose first
// sub-menu is the context menu. Window thread of the owner only.
class CSystemTray
{
public:
    // The tip keeps the first layout of the shell's record: 63 characters
    // and a terminating zero.
    static constexpr size_t kMaxTipLength = 63;
    static constexpr DWORD kRecordSize = NOTIFYICONDATAW_V1_SIZE;

    // host null: the shell.
    explicit CSystemTray(ITrayHost* host = nullptr);
    virtual ~CSystemTray();
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // Fills the record and, with addNow, registers the icon; the icon is
    // then usable when the host accepted it. Without addNow it is prepared
    // and hidden. 0 without an owner window.
    int Create(HWND owner, UINT callbackMessage, const wchar_t* tip, HICON icon, UINT id, bool addNow);
    int Show();
    int Hide();
    // Longer tips are cut to kMaxTipLength characters.
    int SetTip(const wchar_t* tip);
    // item is a command id, or a position in the menu when byPosition.
    int SetDefaultItem(UINT item, bool byPosition);
    // The callback message's parameters: the icon id and the mouse message.
    // 0 for another icon id, else 1.
    virtual int OnNotify(UINT id, UINT mouseMessage);

    // The module the context menu is loaded from; null: the application's
    // text module, else the program itself.
    void SetResourceModule(const CModule* module) { m_module = module; }
    // Optional; the slider entries of the menu follow it.
    void SetSliderState(ITraySliderState* state) { m_slider = state; }

    bool IsUsable() const { return m_usable != 0; }
    bool IsHidden() const { return m_hidden != 0; }
    const NOTIFYICONDATAW& GetRecord() const { return m_record; }
    UINT GetDefaultItem() const { return m_defaultItem; }
    bool IsDefaultByPosition() const { return m_defaultByPosition != 0; }

protected:
    // The loaded menu resource of the icon id; null when there is none.
    HMENU LoadTrayMenu() const;
    void UpdateSliderEntries(HMENU menu);
    void CopyTip(const wchar_t* tip);

    int m_usable = 0;
    int m_hidden = 0;
    NOTIFYICONDATAW m_record{};
    UINT m_defaultItem = 0;
    int m_defaultByPosition = 1;
    ITrayHost* m_host;
    const CModule* m_module = nullptr;
    ITraySliderState* m_slider = nullptr;
};
