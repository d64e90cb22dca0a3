#include "base/core/Platform.h"

#include "app/application/ProgramFrameCommandServices.h"

#include "app/application/Application.h"
#include "app/messages/MessageBoxes.h"
#include "app/operations/BrowserItemOperations.h"
#include "app/slider/WallpaperList.h"
#include "app/wallpaper/DesktopWallpaper.h"
#include "browser/filters/Filter.h"
#include "dialogs/about/DialogAbout.h"
#include "dialogs/listconfig/DialogListConfigure.h"
#include "dialogs/open/DialogOpen.h"
#include "mainwindow/slider/WallpaperSlider.h"
#include "operations/implementers/ImplementerSave.h"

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

namespace {

constexpr UINT kWallpaperListTitleId = 1763;

} // namespace

void CProgramFrameCommandServices::SaveAllModifiedImages(CImageController* controller, HWND)
{
    SaveModifiedItems(controller, CImplementerSave::kModeInPlace, CString(), true);
}

int CProgramFrameCommandServices::ReplaceWallpaperList(const CStringArray& addresses)
{
    return SaveWallpaperListAndRestart(kWallpaperListReplace, addresses);
}

bool CProgramFrameCommandServices::EditWallpaperList(HWND owner)
{
    CString path;
    if (!GetWallpaperListFilePath(path) || path.IsEmpty())
        return false;
    CString title;
    LoadMessageText(kWallpaperListTitleId, title);
    CDialogListConfigure dialog(owner, title, path);
    return dialog.DoModal() == IDOK && dialog.IsListChanged();
}

void CProgramFrameCommandServices::RestartWallpaperSlider()
{
    ::RestartWallpaperSlider(kWallpaperListReplace);
}
