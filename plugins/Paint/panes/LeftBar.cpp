#include "base/core/Platform.h"

#include "plugins/Paint/panes/LeftBar.h"

namespace paint {

CLeftBar::~CLeftBar()
{
    // The window's messages come to this object; it must not outlive it.
    if (m_window != nullptr)
        DestroyWindow();
}

LRESULT CLeftBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT created = CSplitter::HandleMessage(message, wParam, lParam);
        if (created != 0)
            return created;
        SetCenterAndPane(nullptr, kBottom, nullptr);
        return 0;
    }
    return CSplitter::HandleMessage(message, wParam, lParam);
}

} // namespace paint
