#include "base/core/Platform.h"

#include "program/application/ProgramSliderState.h"

#include "program/slider/WallpaperSlider.h"

// Asking must not make a slider: only one that exists can run or pause.

bool CProgramSliderState::IsSliderRunning()
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    return slider != nullptr && slider->IsRunning();
}

bool CProgramSliderState::IsSliderPaused()
{
    CWallpaperSlider* slider = FindWallpaperSlider();
    return slider != nullptr && slider->IsRunning() && slider->IsPaused();
}

bool CProgramSliderState::IsLaunchAtStartup()
{
    return ::IsLaunchAtStartup();
}

bool CProgramSliderState::IsSliderAvailable()
{
    return IsWallpaperSliderAvailable();
}

ITraySliderState* GetProgramSliderState()
{
    static CProgramSliderState state;
    return &state;
}
