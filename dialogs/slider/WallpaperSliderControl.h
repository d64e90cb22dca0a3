#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/context/HotKeyBinding.h"

#include <memory>
#include <vector>

// Told what the wallpaper slider does while a settings page shows it; called
// on the main thread, the slider's own thread posting through the message
// service first.
class IWallpaperSliderListener
{
public:
    virtual void OnSliderCurrentChanged(int index) = 0;
    virtual void OnSliderListChanged(int count) = 0;
    // 0 started, 1 paused, 2 resumed, 3 stopped.
    virtual void OnSliderStateChanged(int state) = 0;

protected:
    ~IWallpaperSliderListener() = default;
};

// What the wallpaper slider sheet asks of the slider and of the program that
// runs it. The opener implements it over the process's slider; the sheet
// takes none when the slider cannot be had and then disables its controls.
// Main thread only.
class IWallpaperSliderControl
{
public:
    virtual ~IWallpaperSliderControl() = default;

    // Runs in this process.
    virtual bool IsRunning() = 0;
    // Another process holds the running slider.
    virtual bool IsRunningElsewhere() = 0;
    virtual bool IsPaused() = 0;

    // What the Status page shows; the position counts from 0, -1 for none.
    virtual int GetCurrentPosition() = 0;
    virtual CString GetCurrentAddress() = 0;
    virtual CString GetCurrentStatus() = 0;
    virtual int GetCount() = 0;

    virtual bool Previous() = 0;
    virtual bool Next() = 0;
    virtual bool JumpTo(int index) = 0;
    // -1 when the slider is not running in that state, or when its thread did
    // not take the request within the slider's bounded wait.
    virtual int Pause() = 0;
    virtual int Resume() = 0;

    // The program's start and stop of its slider; -1 on failure.
    virtual int Start() = 0;
    virtual int Stop() = 0;
    // The start-with-Windows shortcut made or deleted; -1 on failure.
    virtual int SetRunAtStartup(bool enable) = 0;

    virtual std::vector<std::unique_ptr<CHotKeyBinding>>& GetHotKeyBindings() = 0;
    virtual bool AreHotKeysEnabled() = 0;
    // False when nothing changed.
    virtual bool SetHotKeysEnabled(bool enabled) = 0;
    virtual bool ChangeHotKey(CHotKeyBinding& binding, int hotKey) = 0;
    // Whether the system refuses the combination because another program
    // holds it.
    virtual bool IsHotKeyTaken(int hotKey) = 0;

    virtual void AddListener(IWallpaperSliderListener* listener) = 0;
    virtual void RemoveListener(IWallpaperSliderListener* listener) = 0;
};
