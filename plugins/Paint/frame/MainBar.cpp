#include "base/core/Platform.h"

#include "plugins/Paint/frame/MainBar.h"

#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/PaintMainFrameResources.h"
#include "window/drawing/Metrics.h"

#include <algorithm>
#include <iterator>

namespace paint {

namespace {

// The strip (IDB_PAINT_TOOLBAR) is drawn in this order of the buttons.
constexpr WORD kToolIds[CMainBar::kToolButtonCount] = {ID_PAINT_OK,
                                                       ID_PAINT_OK_AND_SAVE,
                                                       0,
                                                       ID_PAINT_CANVAS_SIZE,
                                                       0,
                                                       ID_PAINT_UNDO,
                                                       ID_PAINT_REDO,
                                                       0,
                                                       ID_PAINT_CUT,
                                                       ID_PAINT_COPY,
                                                       ID_PAINT_PASTE,
                                                       0,
                                                       ID_PAINT_SELECT_NONE,
                                                       0,
                                                       ID_PAINT_ZOOM_OUT,
                                                       ID_PAINT_ZOOM_IN,
                                                       0,
                                                       ID_PAINT_ACTUAL_SIZE,
                                                       ID_PAINT_FIT_PICTURE};

constexpr kit::CPluginBar::SToolTip kTips[] = {
    {ID_PAINT_OK, IDS_PAINT_TIP_OK},
    {ID_PAINT_OK_AND_SAVE, IDS_PAINT_TIP_OK_AND_SAVE},
    {ID_PAINT_CANVAS_SIZE, IDS_PAINT_TIP_CANVAS_SIZE},
    {ID_PAINT_UNDO, IDS_PAINT_TIP_UNDO},
    {ID_PAINT_REDO, IDS_PAINT_TIP_REDO},
    {ID_PAINT_CUT, IDS_PAINT_TIP_CUT},
    {ID_PAINT_COPY, IDS_PAINT_TIP_COPY},
    {ID_PAINT_PASTE, IDS_PAINT_TIP_PASTE},
    {ID_PAINT_SELECT_NONE, IDS_PAINT_TIP_SELECT_NONE},
    {ID_PAINT_ZOOM_OUT, IDS_PAINT_TIP_ZOOM_OUT},
    {ID_PAINT_ZOOM_IN, IDS_PAINT_TIP_ZOOM_IN},
    {ID_PAINT_FIT_PICTURE, IDS_PAINT_TIP_FIT_PICTURE},
    {ID_PAINT_ACTUAL_SIZE, IDS_PAINT_TIP_ACTUAL_SIZE},
};

constexpr kit::CPluginBar::SLayout kLayout = {IDR_PAINT_FRAME_MENU,
                                              IDB_PAINT_TOOLBAR,
                                              kToolIds,
                                              CMainBar::kToolButtonCount,
                                              kTips,
                                              static_cast<int>(std::size(kTips))};

constexpr int kMinimumImageSide = 24;

} // namespace

CMainBar::CMainBar() : kit::CPluginBar(kLayout) {}

bool CMainBar::LoadToolBar()
{
    if (!kit::CPluginBar::LoadToolBar())
        return false;
    // The arrows open the zoom steps; the buttons themselves still zoom.
    CToolBarEx& tools = GetToolBar();
    SendMessageW(tools, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    tools.SetDropDown(ID_PAINT_ZOOM_OUT, false);
    tools.SetDropDown(ID_PAINT_ZOOM_IN, false);
    tools.UpdateBandSize(false);
    return true;
}

void CMainBar::GetImageSize(SIZE* size) const
{
    if (size != nullptr)
        *size = GetImageSizeFor(GetIconMetrics(true));
}

const WORD* CMainBar::GetToolButtonIds()
{
    return kToolIds;
}

SIZE CMainBar::GetImageSizeFor(SIZE smallIcon)
{
    return SIZE{std::max<LONG>(smallIcon.cx, kMinimumImageSide),
                std::max<LONG>(smallIcon.cy, kMinimumImageSide)};
}

} // namespace paint
