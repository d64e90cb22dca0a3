#include "base/core/Platform.h"

#include "plugins/Paint/service/MainFrameObserver.h"

#include "services/model/ExplorerInterfaces.h"

namespace paint {

int CMainFrameObserver::HostPaneOf(int pane)
{
    switch (pane) {
    case 3:
        return 2;
    case 4:
        return 0;
    case 5:
        return 1;
    default:
        return -1;
    }
}

void CMainFrameObserver::OnStatusText(int pane, const wchar_t* text, int extra)
{
    const int hostPane = HostPaneOf(pane);
    if (m_site == nullptr || hostPane < 0)
        return;
    m_site->ShowStatusText(hostPane, text != nullptr ? text : L"", extra);
}

} // namespace paint
