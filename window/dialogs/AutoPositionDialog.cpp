#include "base/core/Platform.h"

#include "window/dialogs/AutoPositionDialog.h"

#include "base/geometry/Rect.h"

int CAutoPositionDialog::OnInitDialog(WPARAM, LPARAM)
{
    const POINT pointer = GetPointerPosition();
    CRect rect(0, 0, 0, 0);
    GetWindowRect(m_window, &rect);
    int x = pointer.x - rect.Width() / 2;
    int y = pointer.y - rect.Height() / 2;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    ::SetWindowPos(m_window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

POINT CAutoPositionDialog::GetPointerPosition() const
{
    // The words are signed: a pointer on a monitor left of or above the
    // primary one has negative coordinates.
    const DWORD position = GetMessagePos();
    return POINT{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
}
