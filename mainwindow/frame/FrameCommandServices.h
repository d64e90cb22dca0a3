#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

class CFilter;
class CImageController;
class CImage;
class CImageViewOption;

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
    // Adds addresses at the end of the slider's list; a slider running here
    // takes them too. 0, or negative when not written.
    virtual int AppendToWallpaperList(const CStringArray& /*addresses*/) { return -1; }
    // The list configuration dialog over the slider's list file: true when
    // OK changed the list.
    virtual bool EditWallpaperList(HWND /*owner*/) { return false; }
    // A slider running here starts over from the start of its list.
    virtual void RestartWallpaperSlider() {}
    // Command sheets
    // The printer manager's set-up dialog, when a printer can be had; the
    // manager keeps what was chosen.
    virtual void RunPrintSetup(HWND owner) {}
    // The transition-theme dialog over the theme manager's current theme and
    // random flag, preview the current image or null. Unless cancelled the
    // manager has taken the random flag and theme holds the chosen index;
    // false when cancelled.
    virtual bool RunTransitionThemes(HWND owner, const CImage* preview, int& theme) { return false; }
    // The name-entry dialog for a new favorite, opening with name; false
    // when cancelled.
    virtual bool AskFavoriteName(HWND owner, CString& name) { return false; }
    // The basic settings sheet: true on OK when something changed (the sheet
    // wrote it into the settings store already).
    virtual bool RunBasicSettings(HWND owner) { return false; }
    // The view settings sheet writing into edited: true on OK when it
    // differs from original.
    virtual bool RunViewSettings(HWND owner, CImageViewOption& edited, const CImageViewOption& original)
    {
        return false;
    }
    // The help window over the rich-text document, titled title; returns
    // when it closes.
    virtual void RunHelpWindow(HWND owner, const wchar_t* title, const void* document, DWORD size) {}

protected:
    ~IFrameCommandServices() = default;
};
