#include "base/core/Platform.h"

#include "mainwindow/bars/ToolBarExPopup.h"

#include "window/bars/ToolBarPopup.h"
#include "window/core/MessageDispatcher.h"

void CToolBarExPopup::OnChevronPushed(const RECT& chevron, LPARAM)
{
    CToolBarExPopupHelper helper(this);
    ShowChevronPopup(helper, chevron);
}

void CToolBarExPopup::ShowChevronPopup(CToolBarExPopupHelper& helper, const RECT& chevron)
{
    CMessageDispatcher dispatcher;
    helper.ShowPopup(dispatcher, chevron);
}
