#include "base/core/Platform.h"

#include "app/application/ProgramFrameCommandServices.h"

#include "app/application/Application.h"
#include "browser/filters/Filter.h"
#include "dialogs/about/DialogAbout.h"
#include "dialogs/open/DialogOpen.h"
#include "mainwindow/slider/WallpaperSlider.h"

bool CProgramFrameCommandServices::RunOpenDialog(HWND owner, CStringArray& paths, CFilter& filter,
                                                 bool& newWindow, bool& useFilter)
{
    CDialogOpen dialog(owner);
    dialog.SetFilter(filter);
    if (dialog.DoModal() != IDOK)
        return false;
    for (const CString& path : dialog.GetPaths())
        paths.Add(path);
    filter = dialog.GetFilter();
    newWindow = dialog.IsOpenInNewWindow();
    useFilter = dialog.IsSearchOptions();
    return true;
}

void CProgramFrameCommandServices::RunAboutDialog(HWND owner)
{
    CDialogAbout dialog(owner);
    dialog.DoModal();
}

bool CProgramFrameCommandServices::IsWallpaperSliderAvailable()
{
    return ::IsWallpaperSliderAvailable();
}

bool CProgramFrameCommandServices::IsWallpaperSliderRunningElsewhere()
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    return slider != nullptr && slider->IsRunningElsewhere();
}

void CProgramFrameCommandServices::PauseWallpaperSlider(bool pause)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    if (slider == nullptr || !slider->IsRunning())
        return;
    if (pause)
        slider->Pause();
    else
        slider->Resume();
}

bool CProgramFrameCommandServices::Uninstall()
{
    return m_application.UninstallFromMenu(false) > 0;
}
