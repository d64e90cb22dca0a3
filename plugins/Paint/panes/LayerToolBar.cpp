#include "base/core/Platform.h"

#include "plugins/Paint/panes/LayerToolBar.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintPanesResources.h"
#include "window/drawing/Metrics.h"

namespace paint {

const UINT CLayerToolBar::kCommands[kButtonCount] = {40063, 40057, 40058, 40059, 40064, 40065, 40062};
const UINT CLayerToolBar::kTipStrings[kButtonCount] = {
    IDS_PANES_NEW_LAYER,     IDS_PANES_DELETE_LAYER,    IDS_PANES_DUPLICATE_LAYER, IDS_PANES_MERGE_LAYER_DOWN,
    IDS_PANES_MOVE_LAYER_UP, IDS_PANES_MOVE_LAYER_DOWN, IDS_PANES_LAYER_PROPERTIES};

LRESULT CLayerToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        if (CToolBar::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        AddLayerButtons();
        return 0;
    }
    return CToolBar::HandleMessage(message, wParam, lParam);
}

bool CLayerToolBar::AddLayerButtons()
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return false;
    int ids[kButtonCount];
    for (int i = 0; i < kButtonCount; ++i)
        ids[i] = static_cast<int>(kCommands[i]);
    ToolBitmapDesc strip;
    strip.instance = application->GetInstance();
    strip.resource = MAKEINTRESOURCEW(IDB_PANES_LAYER_BUTTONS);
    strip.flags = ILC_COLOR32 | ILC_MASK;
    strip.mask = RGB(255, 255, 255);
    // GetIconMetrics gives 16 x 16 when the system reports no size.
    return AddBitmapButtons(ids, kButtonCount, GetIconMetrics(true), strip);
}

} // namespace paint
