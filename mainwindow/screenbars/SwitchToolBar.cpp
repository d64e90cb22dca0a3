#include "base/core/Platform.h"

#include "mainwindow/screenbars/SwitchToolBar.h"

#include "mainwindow/bars/MainBar.h"
#include "window/images/MenuImageMgr.h"

#include <iterator>

namespace {

const CCoolToolBarEntry kButtons[] = {
    {30481, 0, CCoolBar::kText},
    {30451, 0, CCoolBar::kText},
    {30446, 0, CCoolBar::kText},
    {30485, 0, CCoolBar::kText},
    {0, 0, 0},
    {30452, 0, CCoolBar::kText},
};

bool IsSwitch(UINT id)
{
    return id == 30446 || id == 30451 || id == 30452 || id == 30481 || id == 30485;
}

} // namespace

CSwitchToolBar::CSwitchToolBar(const CScreenBarEnvironment& environment) : CScreenToolBar(environment) {}

void CSwitchToolBar::GetButtonTable(std::vector<CCoolToolBarEntry>& table)
{
    table.assign(std::begin(kButtons), std::end(kButtons));
}

UINT CSwitchToolBar::GetShownCommand(UINT id) const
{
    CScreenFrameState* frame = m_environment.frame;
    if (!IsSwitch(id))
        return id;
    switch (id) {
    case 30446:
        return frame != nullptr && frame->IsImageMode() ? 30449 : 30448;
    case 30451:
        return frame != nullptr && frame->IsModernStyle() ? 30444 : 30445;
    case 30452:
        return frame != nullptr && frame->IsFullScreen() ? 30359 : 30119;
    case 30481:
        return frame != nullptr && frame->AreToolButtonsHidden() ? 30483 : 30481;
    case 30485:
        return frame != nullptr && frame->GetInteractionMode() != 0 ? 30486 : 30487;
    }
    return id;
}

void CSwitchToolBar::DrawButtonText(HDC dc, int index, const RECT& rect)
{
    const UINT id = GetButtonID(index);
    const UINT shown = GetShownCommand(id);
    if (!IsSwitch(id))
        return;
    CToolBarImageMgr* images =
        m_environment.mainBar != nullptr ? m_environment.mainBar->GetCurrentImageMgr() : nullptr;
    if (images == nullptr)
        return;
    const int kind =
        (GetButtonState(index) & kDisabled) != 0 ? CToolBarImageMgr::Disabled : CToolBarImageMgr::Normal;
    HIMAGELIST list = images->GetImageList(kind);
    const int at = images->GetImageIndex(kind, shown);
    int width = 0;
    int height = 0;
    if (list == nullptr || at < 0 || !ImageList_GetIconSize(list, &width, &height))
        return;
    ImageList_Draw(list, at, dc, rect.left + (rect.right - rect.left - width) / 2,
                   rect.top + (rect.bottom - rect.top - height) / 2, ILD_TRANSPARENT);
}

bool CSwitchToolBar::GetToolTipText(UINT id, CString& text)
{
    return CScreenToolBar::GetToolTipText(GetShownCommand(id), text);
}
