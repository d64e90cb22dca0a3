#pragma once

#include "base/core/Platform.h"

#include "mainwindow/address/AddressHover.h"
#include "window/controls/Edit.h"

class CAddressEditObserver;

// The edit control inside an address box, subclassed so that keys typed into
// it never reach the main window's accelerators, the wheel does not change
// the box's choice, dropped files open, and focus and hover changes reach the
// box. Window thread only.
class CAddressEdit : public CEdit
{
public:
    // Posted to itself after losing the focus, so the report comes after the
    // focus has settled on its new window.
    static constexpr UINT kKillFocusMessage = WM_USER + 100;

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetObserver(CAddressEditObserver* observer) { m_observer = observer; }
    bool IsTracking() const { return m_hover.IsTracking(); }

private:
    CAddressEditObserver* m_observer = nullptr;
    CAddressHover m_hover;
};
