#pragma once

#include "base/core/Platform.h"

#include "mainwindow/address/AddressHover.h"
#include "window/core/Window.h"

class CAddressEditObserver;

// The combo box inside an address box, subclassed to report the pointer
// entering and leaving it. Window thread only.
class CAddressInnerComboBox : public CWindow
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetObserver(CAddressEditObserver* observer) { m_observer = observer; }
    bool IsTracking() const { return m_hover.IsTracking(); }

private:
    CAddressEditObserver* m_observer = nullptr;
    CAddressHover m_hover;
};
