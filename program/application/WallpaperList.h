#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

class CAppContext;

// The wallpaper slider's list file ("PixavonWallpapers.lst" in the user's
// roaming application-data folder: UTF-16LE with a byte-order mark, one
// address a line) and the restart that makes a running slider take a
// replaced list from its start. Main thread.

enum WallpaperListMode : int
{
    kWallpaperListAppend = 0,
    kWallpaperListReplace = 1,
};

// Writes the addresses (mode 0 appends, 1 replaces; any other mode writes
// nothing and answers 0); with notify a slider running in this process gets
// them too. -1 when the list file cannot be named or opened.
int SaveWallpaperList(int mode, const CStringArray& addresses, bool notify);
// Nothing when the slider runs in another instance. Otherwise stops a slider
// running here, resets its progress for mode 1 and starts it again when it
// was stopped. 0, or the negative result of the stop or the start.
int RestartWallpaperSlider(int mode);
// SaveWallpaperList without notify, then on success RestartWallpaperSlider.
int SaveWallpaperListAndRestart(int mode, const CStringArray& addresses);

// What the functions above reach of the slider and the settings. The
// default goes through the application object and its start-up seams;
// tests install their own. Null puts the default back.
class CWallpaperSliderHost
{
public:
    virtual ~CWallpaperSliderHost() = default;
    // The list file; empty when it cannot be named.
    virtual CString GetListFilePath();
    virtual bool IsRunningElsewhere();
    virtual bool IsRunningHere();
    virtual void SetList(bool replace, const CStringArray& addresses);
    virtual int Stop();
    virtual int Start();
    virtual CAppContext* GetSettings();
};
CWallpaperSliderHost* SetWallpaperSliderHost(CWallpaperSliderHost* host);
