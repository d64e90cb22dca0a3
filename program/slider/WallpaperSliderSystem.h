#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CAppContext;
class CMessageService;
class IServiceManager;

// Everything the wallpaper slider reaches outside itself: the settings, the
// service manager that finds, loads and encodes its images, the message
// service its thread posts through, its two files, the desktop and the
// system's hot keys. The program's own is the default; tests install theirs
// with SetWallpaperSliderSystem before the slider is made.
//
// Threading: GetServiceManager, GetPreparedWallpaperPath and SetWallpaper are
// called on the slider's thread too; the rest on the main thread.
class CWallpaperSliderSystem
{
public:
    virtual ~CWallpaperSliderSystem() = default;

    // The program's settings facade.
    virtual CAppContext* GetSettings();
    // The program's service manager.
    virtual IServiceManager* GetServiceManager();
    // The one SetWallpaperSliderMessageService gave (the application's).
    virtual CMessageService* GetMessageService();
    // "PixavonWallpapers.lst" in the roaming application-data folder; empty
    // when that folder cannot be found.
    virtual CString GetListPath();
    // "Pixavon Wallpaper.bmp" there; false when it cannot be named.
    virtual bool GetPreparedWallpaperPath(CString& path);
    // Makes the prepared file the desktop wallpaper with the Windows style
    // (0 centre, 1 tile, 2 stretch), remembering the user's own wallpaper
    // before the first replacement. 0 or -1.
    virtual int SetWallpaper(const CString& path, int style);
    // An unnamed auto-reset event, not signalled; null on failure.
    virtual HANDLE MakeEvent();
    virtual bool RegisterHotKey(HWND window, int id, UINT modifiers, UINT key);
    virtual bool UnregisterHotKey(HWND window, int id);
};

// Null puts the program's own back; answers the previous one (null for the
// program's own).
CWallpaperSliderSystem* SetWallpaperSliderSystem(CWallpaperSliderSystem* system);
CWallpaperSliderSystem& GetWallpaperSliderSystem();
// The application's message service, for the program's own system; set
// before the slider is first used.
void SetWallpaperSliderMessageService(CMessageService* service);
