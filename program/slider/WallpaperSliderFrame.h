#pragma once

#include "base/core/Platform.h"

// What the wallpaper slider asks of the main window: the window its hot keys
// are registered against and the few things its hot keys do there. The main
// frame implements it and sets itself with SetWallpaperSliderFrame while it
// exists. Main thread.
class CWallpaperSliderFrame
{
public:
    // Screen modes as ShowInScreenMode takes them.
    static constexpr int kKeepScreenMode = 0;
    static constexpr int kWindowMode = 3;

    virtual HWND GetWindow() = 0;
    virtual bool IsMainWindowVisible() = 0;
    // Whether an address may be opened in the window now (no modal
    // operation runs).
    virtual bool CanOpenInPlace() = 0;
    virtual int ShowInScreenMode(int mode) = 0;
    virtual int OpenAddress(const wchar_t* address, const wchar_t* filter, int autoLocate,
                            int navigation) = 0;
    virtual int HideToTray() = 0;
    // The slider's settings sheet on page 0 ("General") or 1 ("Status"); the
    // sheet's result.
    virtual int ShowWallpaperSliderSettings(int page) = 0;

protected:
    ~CWallpaperSliderFrame() = default;
};

// Null when no main window exists; answers the previous one.
CWallpaperSliderFrame* SetWallpaperSliderFrame(CWallpaperSliderFrame* frame);
CWallpaperSliderFrame* GetWallpaperSliderFrame();
