#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/system/SystemModule.h"
#include "base/graphics/GdiOwners.h"

#include <shlwapi.h>

// What CSystemInfo asks the system through calls other than GetSystemMetrics.
// The system's own answers come from GetSystemInfoSource; tests hand in their
// own, since Wine caps neither the version nor the comctl32 answer the way
// Windows does (its comctl32 says 5.81 even when version 6 is loaded).
struct SystemInfoSource
{
    BOOL(WINAPI* getVersionEx)(OSVERSIONINFOW* info);
    // The version-condition entry points; null when the system lacks them.
    ULONGLONG(WINAPI* verSetConditionMask)(ULONGLONG mask, DWORD type, BYTE condition);
    BOOL(WINAPI* verifyVersionInfo)(OSVERSIONINFOEXW* info, DWORD typeMask, DWORDLONG conditionMask);
    BOOL(WINAPI* systemParametersInfo)(UINT action, UINT parameter, void* data, UINT winIni);
    // DllGetVersion of the common controls library.
    HRESULT (*getCommonControlsVersion)(DLLVERSIONINFO* info);
};

// The system's calls; the version-condition entry points are looked up in
// kernel32 and null when absent.
SystemInfoSource GetSystemInfoSource();

// DllGetVersion of the comctl32 the process already uses, else of the one in
// the system directory; E_FAIL when there is none.
HRESULT QueryCommonControlsVersion(DLLVERSIONINFO* info);

// OS version index.
enum : int
{
    kOsWindows95 = 0,
    kOsWindows98 = 1,
    kOsWindowsNT4 = 2,
    kOsWindows2000 = 3,
    kOsWindowsXP = 4,
    kOsWindowsVista = 5,
    kOsWindows7 = 6,
    kOsWindows8 = 7,
    kOsWindows10 = 8,
    kOsOther = 9,
};

// The system metrics, menu font, interface-effect flags and OS version index
// the windows consult. One object serves the process (GetProcessSystemInfo).
//
// Threading: written when built and by Refresh, both on the main thread; read
// from any thread afterwards without a lock. Owns its menu font.
class CSystemInfo
{
public:
    CSystemInfo();
    explicit CSystemInfo(const SystemInfoSource& source);
    CSystemInfo(const CSystemInfo&) = delete;
    CSystemInfo& operator=(const CSystemInfo&) = delete;

    SIZE GetIconSize(bool small) const { return small ? m_smallIconSize : m_iconSize; }
    SIZE GetBorderSize() const { return m_borderSize; }
    int GetScrollBarSize(bool vertical) const
    {
        return vertical ? m_verticalScrollWidth : m_horizontalScrollHeight;
    }
    static SIZE GetScreenSize();
    static SIZE GetCursorSize();
    // Compare as a number, but kOsOther apart: above kOsWindowsXP and not
    // kOsOther means Vista or later.
    int GetOsVersion() const { return m_osVersion; }
    HFONT GetMenuFont() const { return m_menuFont; }
    int GetMenuLineHeight() const { return m_menuLineHeight; }
    const NONCLIENTMETRICSW& GetNonClientMetrics() const { return m_nonClientMetrics; }
    bool IsCommonControls6() const { return m_commonControls6; }

    bool IsMenuAnimation() const;
    bool IsMenuFade() const { return m_uiEffects && m_menuFade; }
    bool IsKeyboardCues() const { return m_uiEffects && m_keyboardCues; }
    bool IsFlatMenu() const { return m_uiEffects && m_flatMenu; }

    // False when the version-condition entry points are missing.
    bool IsVersionOrGreater(DWORD major, DWORD minor, WORD servicePackMajor) const;

    // Reads the metrics, flags and menu font again, after the user changed
    // the system settings.
    void Refresh();

private:
    int ReadOsVersion() const;
    void ReadMetrics();
    void ReadMenuLineHeight();

    SystemInfoSource m_source;
    SIZE m_iconSize{};
    SIZE m_smallIconSize{};
    SIZE m_borderSize{};
    int m_verticalScrollWidth = 0;
    int m_horizontalScrollHeight = 0;
    int m_osVersion = kOsOther;
    NONCLIENTMETRICSW m_nonClientMetrics{};
    BOOL m_menuAnimation = FALSE;
    BOOL m_keyboardCues = FALSE;
    BOOL m_menuFade = FALSE;
    BOOL m_uiEffects = FALSE;
    BOOL m_flatMenu = FALSE;
    bool m_commonControls6 = false;
    CGdiObject<HFONT> m_menuFont;
    int m_menuLineHeight = 0;
};

// The process's object, built on the first call (on the main thread, at
// start-up).
CSystemInfo& GetProcessSystemInfo();
