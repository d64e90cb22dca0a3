#pragma once

#include "base/core/Platform.h"

#include "window/theme/VisualThemeObserver.h"
#include "window/tools/TitledToolWindow.h"

class CVisualManager;

// The base of the program's themed tool windows (image window, floating
// windows, screen-mode windows): a titled tool window whose title bar and
// close button the visual manager draws in the modern look, and which
// repaints itself when the look changes. In the classic look, and for any
// element the manager has not loaded, the titled tool window draws its own.
//
// The window registers with the manager when it is created and leaves it
// when it is destroyed; the manager must outlive the window. Window thread
// only.
class CToolWindowEx : public CTitledToolWindow, public CVisualThemeObserver
{
public:
    // manager null: the program's manager (GetVisualManager) at creation.
    explicit CToolWindowEx(CVisualManager* manager = nullptr);
    ~CToolWindowEx() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The manager's close-button size taken at creation; before that, or
    // when the manager has no close-button bitmap, the plain button's size.
    SIZE GetCloseButtonSize() override;
    void DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed) override;
    int GetTitleHeight() override;
    void DrawFrame(HDC dc, const RECT& client) override;
    COLORREF GetBodyColor() override;
    COLORREF GetTitleTextColor() override;
    HFONT GetTitleFont() override;

    // CVisualThemeObserver.
    void OnThemeChanged(int code) override;

    CVisualManager* GetManager() const { return m_manager; }

private:
    void Register();
    void Unregister();

    CVisualManager* m_manager = nullptr;
    bool m_registered = false;
    SIZE m_closeButtonSize{0, 0};
};
