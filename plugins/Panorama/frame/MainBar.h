#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/PluginBar.h"

namespace panorama {

// The panorama window's top bar: its menu in the menu band and Play
// Forward, Play Backward, Stop and Full Screen in the tool band, with their
// tool tips. Window thread; the frame owns the bar and its windows go with
// the frame's.
class CMainBar : public kit::CPluginBar
{
public:
    static constexpr UINT kBarId = 101;
    static constexpr int kToolButtonCount = 5;

    CMainBar();

    // The command ids of the tool bar in order, 0 for a separator.
    static const WORD* GetToolButtonIds();
};

} // namespace panorama
