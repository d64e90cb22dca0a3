#pragma once

#include "base/core/Platform.h"

#include "mainwindow/frame/FrameCommandServices.h"

class CApplication;

// The running program's side of the frame's own commands: the Open and
// About dialogs, the wallpaper slider of this process and the application's
// uninstall. Main thread only; lent to the frame, outliving it.
class CProgramFrameCommandServices final : public IFrameCommandServices
{
public:
    explicit CProgramFrameCommandServices(CApplication& application) : m_application(application) {}

    bool RunOpenDialog(HWND owner, CStringArray& paths, CFilter& filter, bool& newWindow,
                       bool& useFilter) override;
    void RunAboutDialog(HWND owner) override;
    bool IsWallpaperSliderAvailable() override;
    bool IsWallpaperSliderRunningElsewhere() override;
    void PauseWallpaperSlider(bool pause) override;
    bool Uninstall() override;

    // Save All and the wallpaper list.
    void SaveAllModifiedImages(CImageController* controller, HWND owner) override;
    int ReplaceWallpaperList(const CStringArray& addresses) override;
    int AppendToWallpaperList(const CStringArray& addresses) override;
    bool EditWallpaperList(HWND owner) override;
    void RestartWallpaperSlider() override;
    // Command sheets
    void RunPrintSetup(HWND owner) override;
    bool RunTransitionThemes(HWND owner, const CImage* preview, int& theme) override;
    bool AskFavoriteName(HWND owner, CString& name) override;
    bool RunBasicSettings(HWND owner) override;
    bool RunViewSettings(HWND owner, CImageViewOption& edited, const CImageViewOption& original) override;
    void RunHelpWindow(HWND owner, const wchar_t* title, const void* document, DWORD size) override;

private:
    CApplication& m_application;
};
