#pragma once

#include "base/core/Platform.h"

#include <shellapi.h>

// Where a notification-area icon is registered: the shell in the program,
// a recording fake in the tests (Wine's tray may do nothing on a desktop
// without a task bar). The answer is Shell_NotifyIconW's.
class ITrayHost
{
public:
    virtual BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) = 0;

protected:
    virtual ~ITrayHost() = default;
};

// Shell_NotifyIconW itself; one object for the process.
ITrayHost* GetShellTrayHost();

// What the icon's menu shows of the wallpaper slider: its pause and resume
// entries and the start-up check mark follow the slider's state.
class ITraySliderState
{
public:
    virtual bool IsSliderRunning() = 0;
    virtual bool IsSliderPaused() = 0;
    virtual bool IsLaunchAtStartup() = 0;
    // False exactly when another process runs the slider.
    virtual bool IsSliderAvailable() { return true; }

protected:
    virtual ~ITraySliderState() = default;
};
