#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"

// The slider's states as OnStateChanged reports them.
enum WallpaperSliderState : int
{
    kWallpaperSliderStarted = 0,
    kWallpaperSliderPaused = 1,
    kWallpaperSliderResumed = 2,
    kWallpaperSliderStopped = 3,
};

// Told about the wallpaper slider on the main thread: what its thread posts
// (a new current image, a new list) and the state changes made by the main
// thread's own calls. Results are not used.
class CWallpaperSliderObserver : public CObserver
{
public:
    virtual int OnCurrentChanged(int index) = 0;
    virtual int OnListChanged(int count) = 0;
    virtual int OnStateChanged(int state) = 0;

protected:
    ~CWallpaperSliderObserver() = default;
};
