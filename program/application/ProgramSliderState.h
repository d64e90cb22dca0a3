#pragma once

#include "base/core/Platform.h"

#include "mainwindow/tray/TrayHost.h"

// The process's wallpaper slider as the main window's states see it. One
// object for the process; main thread only.
class CProgramSliderState final : public ITraySliderState
{
public:
    bool IsSliderRunning() override;
    bool IsSliderPaused() override;
    bool IsLaunchAtStartup() override;
    bool IsSliderAvailable() override;
};

ITraySliderState* GetProgramSliderState();
