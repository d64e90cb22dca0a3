#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

class CFilter;
class CImageController;

// What the frame's own commands ask of the program above the main window:
// its dialogs, the wallpaper slider and the uninstall. The frame reaches it
// through its environment; without one these commands do nothing.
//
// Main thread only. The frame lends the owner window for each modal run.
class IFrameCommandServices
{
public:
    // The Open dialog over the current filter: false when cancelled. On OK
    // paths holds the non-empty lines; newWindow and useFilter the two
    // choices, filter the dialog's filter.
    virtual bool RunOpenDialog(HWND owner, CStringArray& paths, CFilter& filter, bool& newWindow,
                               bool& useFilter) = 0;
    virtual void RunAboutDialog(HWND owner) = 0;
    // The slider may run in this process (not in another one).
    virtual bool IsWallpaperSliderAvailable() = 0;
    virtual bool IsWallpaperSliderRunningElsewhere() = 0;
    virtual void PauseWallpaperSlider(bool pause) = 0;
    // The uninstall without silent mode (the frame asked already): true when
    // it was done and the main window must go.
    virtual bool Uninstall() = 0;

    // --- Save All and the wallpaper list (without a program: nothing) ---
    // Writes every modified image of the controller back to its own file
    // through the save operation and its progress dialog.
    virtual void SaveAllModifiedImages(CImageController* /*controller*/, HWND /*owner*/) {}
    // Replaces the slider's list with addresses; a running slider restarts
    // from the start of the new list. 0, or negative when not written.
    virtual int ReplaceWallpaperList(const CStringArray& /*addresses*/) { return -1; }
    // The list configuration dialog over the slider's list file: true when
    // OK changed the list.
    virtual bool EditWallpaperList(HWND /*owner*/) { return false; }
    // A slider running here starts over from the start of its list.
    virtual void RestartWallpaperSlider() {}

protected:
    ~IFrameCommandServices() = default;
};
