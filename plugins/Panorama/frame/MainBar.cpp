#include "base/core/Platform.h"

#include "plugins/Panorama/frame/MainBar.h"

#include "plugins/Panorama/PanoramaResources.h"

#include <iterator>

namespace panorama {

namespace {

// The strip (IDB_PANORAMA_TOOLBAR) is drawn in this order of the buttons.
constexpr WORD kToolIds[CMainBar::kToolButtonCount] = {ID_PANORAMA_PLAY_FORWARD, ID_PANORAMA_PLAY_BACKWARD,
                                                       ID_PANORAMA_STOP, 0, ID_PANORAMA_FULL_SCREEN};

constexpr kit::CPluginBar::SToolTip kTips[] = {
    {ID_PANORAMA_PLAY_FORWARD, IDS_PANORAMA_TIP_PLAY_FORWARD},
    {ID_PANORAMA_PLAY_BACKWARD, IDS_PANORAMA_TIP_PLAY_BACKWARD},
    {ID_PANORAMA_STOP, IDS_PANORAMA_TIP_STOP},
    {ID_PANORAMA_FULL_SCREEN, IDS_PANORAMA_TIP_FULL_SCREEN},
};

constexpr kit::CPluginBar::SLayout kLayout = {IDR_PANORAMA_MENU,
                                              IDB_PANORAMA_TOOLBAR,
                                              kToolIds,
                                              CMainBar::kToolButtonCount,
                                              kTips,
                                              static_cast<int>(std::size(kTips))};

} // namespace

CMainBar::CMainBar() : kit::CPluginBar(kLayout) {}

const WORD* CMainBar::GetToolButtonIds()
{
    return kToolIds;
}

} // namespace panorama
