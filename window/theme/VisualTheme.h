#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/threads/ObserverTarget.h"
#include "window/theme/VisualThemeObserver.h"

// The program's light or dark appearance: the colours and fonts windows use
// for faces, text and backgrounds, and the observers told when it changes.
// The main window's visual manager derives from it with colours of its own.
// Window thread only; notifications run inside SetDarkMode.
class CVisualTheme : public CObserverTarget
{
public:
    CVisualTheme() = default;
    ~CVisualTheme() override = default;

    virtual bool AddThemeObserver(CVisualThemeObserver* observer, void* data, int flags)
    {
        return AddObserver(observer, data, flags);
    }
    virtual bool RemoveThemeObserver(CVisualThemeObserver* observer) { return RemoveObserver(observer); }
    virtual int RemoveAllThemeObservers()
    {
        RemoveAll();
        return 1;
    }
    // The window background: 0x343434 dark, COLOR_WINDOW light.
    virtual COLORREF GetBackColor() const;
    // The background of full-screen views: black dark, COLOR_WINDOW light.
    virtual COLORREF GetScreenBackColor() const;

    bool IsDarkMode() const { return m_darkMode != 0; }
    // Notifies the observers (code 0) only when the value changes; 1.
    int SetDarkMode(int dark);
    COLORREF GetFaceColor() const;
    COLORREF GetTextColor() const;
    COLORREF GetScreenTextColor() const;
    // Made on first use and kept by the theme.
    HFONT GetBoldFont();
    // The system's GUI font: never deleted by the theme.
    HFONT GetGuiFont();
    HFONT GetTextFont() { return GetGuiFont(); }
    HFONT GetScreenFont() { return GetGuiFont(); }
    // 0 once every observer was told; -1 when the theme went away while
    // being notified.
    int NotifyThemeObservers(int code);

private:
    int m_darkMode = 0;
    CGdiObject<HFONT> m_boldFont;
    HFONT m_guiFont = nullptr;
};
