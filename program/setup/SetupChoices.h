#pragma once

#include "base/core/Platform.h"

// The setup wizard's answers, each at its default until a page that the
// user saw reads its controls.
struct CSetupChoices
{
    int accepted = 0;
    // 0 registry, 1 local XML file, 2 portable.
    int settingMode = 0;
    int modernStyle = 1;
    int startMenu = 1;
    int desktop = 1;
    int quickLaunch = 1;
    int uninstallEntry = 1;
    int wallpaperSlider = 1;
    int desktopMenu = 1;
};
