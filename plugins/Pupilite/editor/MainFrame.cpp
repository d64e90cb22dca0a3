#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/MainFrame.h"

namespace pupilite {

CMainFrame::~CMainFrame()
{
    // Here, not in the base: the window's last messages still reach the
    // document and the bar, which go before the base's destructor runs.
    if (IsWindowAlive())
        DestroyWindow();
}

} // namespace pupilite
