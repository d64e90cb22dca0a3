#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/PluginBar.h"

namespace pupilite {

// The red-eye editor's top bar: menu 119 in the menu band, and OK, OK & Save,
// Remove Red Eye, then the zoom buttons in the tool band, with their tips.
// Window thread; the frame owns the bar and its windows go with the frame's.
class CMainBar : public kit::CPluginBar
{
public:
    static constexpr int kToolButtonCount = 9;

    CMainBar();

    // The command ids of the tool bar in order, 0 for a separator.
    static const WORD* GetToolButtonIds();
};

} // namespace pupilite
