#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/MainBar.h"

#include "plugins/Pupilite/PupiliteResources.h"

#include <iterator>

namespace pupilite {

namespace {

// The strip (IDB_PUPILITE_TOOLBAR) is drawn in this order of the buttons.
constexpr WORD kToolIds[CMainBar::kToolButtonCount] = {ID_PUPILITE_OK,
                                                       ID_PUPILITE_OK_AND_SAVE,
                                                       ID_PUPILITE_REMOVE_RED_EYE,
                                                       0,
                                                       ID_PUPILITE_ZOOM_OUT,
                                                       ID_PUPILITE_ZOOM_IN,
                                                       0,
                                                       ID_PUPILITE_ACTUAL_SIZE,
                                                       ID_PUPILITE_FIT_PICTURE};

constexpr kit::CPluginBar::SToolTip kTips[] = {
    {ID_PUPILITE_OK, IDS_PUPILITE_TIP_OK},
    {ID_PUPILITE_OK_AND_SAVE, IDS_PUPILITE_TIP_OK_AND_SAVE},
    {ID_PUPILITE_REMOVE_RED_EYE, IDS_PUPILITE_TIP_REMOVE_RED_EYE},
    {ID_PUPILITE_ZOOM_OUT, IDS_PUPILITE_TIP_ZOOM_OUT},
    {ID_PUPILITE_ZOOM_IN, IDS_PUPILITE_TIP_ZOOM_IN},
    {ID_PUPILITE_FIT_PICTURE, IDS_PUPILITE_TIP_FIT_PICTURE},
    {ID_PUPILITE_ACTUAL_SIZE, IDS_PUPILITE_TIP_ACTUAL_SIZE},
};

constexpr kit::CPluginBar::SLayout kLayout = {IDR_PUPILITE_MENU,
                                              IDB_PUPILITE_TOOLBAR,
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

} // namespace pupilite
