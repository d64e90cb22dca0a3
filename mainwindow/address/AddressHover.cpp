#include "base/core/Platform.h"

#include "mainwindow/address/AddressHover.h"

#include "mainwindow/address/AddressEditObserver.h"

void CAddressHover::OnMouseMessage(UINT message, HWND window, CAddressEditObserver* observer)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!m_tracking) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
            m_tracking = TrackMouseEvent(&track) != FALSE;
        }
        if (observer != nullptr)
            observer->OnHover(1);
        break;
    case WM_MOUSELEAVE:
        m_tracking = false;
        if (observer != nullptr)
            observer->OnHover(0);
        break;
    }
}
