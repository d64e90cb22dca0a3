#pragma once

#include "base/core/Platform.h"

// What the main frame asks of the parts of the program that lie above the
// main window (the file operations, the prompts with a do-not-ask box, the
// wallpaper slider, the application's exit state). The application fills it;
// tests give their own. The defaults answer as a program with nothing of that
// running: nothing to wait for, nothing to ask, nothing to stop.
//
// Threading: main thread only, as the frame itself.
class CMainFrameHost
{
public:
    // The file operations running in the background.
    virtual bool HasRunningOperations() { return false; }
    // The program's OLE data objects still alive (a drag or the clipboard).
    virtual int GetDataObjectCount() { return 0; }
    // The clipboard holds one of the program's data objects.
    virtual bool IsClipboardOwner() { return false; }
    // A question the user may silence under valueName (a stored "don't ask"
    // counts as yes); true when the user agreed.
    virtual bool Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text) { return true; }

    virtual bool IsWallpaperSliderRunning() { return false; }
    virtual void StopWallpaperSlider() {}
    // A WM_HOTKEY that reached the frame: the slider's hot keys.
    virtual void OnHotKey(WPARAM id, LPARAM keys) {}

    // The application decided that this exit leaves the settings alone (an
    // uninstall from the menu).
    virtual bool IsExitUnsaved() { return false; }

protected:
    ~CMainFrameHost() = default;
};
