#include "base/core/Platform.h"

#include "window/dialogs/ResizableDialog.h"

#include "base/geometry/Rect.h"

LRESULT CResizableDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: {
        // The system sends WM_SIZE while it creates the dialog, before the
        // layout has a window; Apply ignores those.
        const LRESULT result = CDialog::HandleMessage(message, wParam, lParam);
        m_layout.Apply();
        return result;
    }
    case WM_GETMINMAXINFO: {
        const LRESULT result = CDialog::HandleMessage(message, wParam, lParam);
        CSize size;
        if (!GetMinTrackSize(size))
            return result;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = size.cx;
        info->ptMinTrackSize.y = size.cy;
        return 0;
    }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

int CResizableDialog::OnInitDialog(WPARAM, LPARAM)
{
    InitLayout();
    return TRUE;
}

void CResizableDialog::InitLayout()
{
    m_layout.Init(m_window, CResizeLayout::kStay, CResizeLayout::kStay);
}

bool CResizableDialog::GetMinTrackSize(CSize& size)
{
    if (m_minTrackSize.cx == 0 || m_minTrackSize.cy == 0) {
        CRect rect(0, 0, 0, 0);
        GetWindowRect(m_window, &rect);
        m_minTrackSize = rect.Size();
    }
    size = m_minTrackSize;
    return true;
}
