#include "base/core/Platform.h"

#include "mainwindow/address/AddressInnerComboBox.h"

#include "mainwindow/address/AddressEditObserver.h"

LRESULT CAddressInnerComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!m_tracking) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_window, 0};
            m_tracking = TrackMouseEvent(&track) != FALSE;
        }
        if (m_observer != nullptr)
            m_observer->OnHover(1);
        break;
    case WM_MOUSELEAVE:
        m_tracking = false;
        if (m_observer != nullptr)
            m_observer->OnHover(0);
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
