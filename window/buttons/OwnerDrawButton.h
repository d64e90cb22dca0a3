#pragma once

#include "base/core/Platform.h"

#include "window/platform/Button.h"
#include "window/platform/ThemeAPI.h"

#include <memory>

// A push button that draws itself: with the visual style of push buttons (or
// of tool-bar buttons) when a theme opens, with classic 3-D edges otherwise,
// and with a hot look while the mouse is over it. Attached to an existing
// button by subclassing; the parent reflects WM_DRAWITEM to it.
//
// Threading: the window thread of the button only.
class COwnerDrawButton : public CButton
{
public:
    COwnerDrawButton();
    // Draws through the given theme table instead of the system's, so that a
    // caller can record the themed calls or take visual styles away.
    explicit COwnerDrawButton(std::unique_ptr<CThemeAPI> theme);
    ~COwnerDrawButton() override = default;

    void PreSubclassWindow() override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 when no theme can be opened; the caller then draws classic.
    virtual int DrawThemed(const DRAWITEMSTRUCT& item);
    virtual int DrawClassic(const DRAWITEMSTRUCT& item);
    virtual void DrawContent(const DRAWITEMSTRUCT& item, HTHEME theme, const RECT& content) {}

    void SetToolbarLook(bool toolbarLook);
    bool GetToolbarLook() const { return m_toolbarLook != 0; }
    bool IsHot() const { return m_hot != 0; }
    const CThemeAPI& GetThemeAPI() const { return *m_theme; }

protected:
    void RedrawNow();

    int m_hot = 0;
    int m_toolbarLook = 0;
    std::unique_ptr<CThemeAPI> m_theme;
};
