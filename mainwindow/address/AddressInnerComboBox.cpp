#include "base/core/Platform.h"

#include "mainwindow/address/AddressInnerComboBox.h"

#include "mainwindow/address/AddressEditObserver.h"

LRESULT CAddressInnerComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
        m_hover.OnMouseMessage(message, m_window, m_observer);
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}
