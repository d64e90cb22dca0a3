#pragma once

#include "base/core/Platform.h"

class CImageListView;
class IEditor;
class IImage;
class IImageListOperations;
class IProcessor;

// The main window as its image window sees it: the frame implements it
// (beside the host it gives the thumbnail view), tests give a recording one.
// The window never owns its host, which outlives the window's handle. Window
// thread only.
class IImageWindowHost
{
public:
    // Kinds of SetStatusText: 0 to 5 the status bar's panes, 6 and 7 the
    // search and load indicators, 8 the image title, 9 the image note.
    static constexpr int kStatusImageTitle = 8;
    static constexpr int kStatusImageNote = 9;
    // Steps of StepImageHistory.
    static constexpr int kHistoryUndo = 0;
    static constexpr int kHistoryRedo = 1;
    static constexpr int kHistoryUndoAll = 2;

    // The main window: the owner of the view's menus.
    virtual HWND GetMainWindow() = 0;
    // kind 0 to 9 as above; icon only for pane 0 and the title, borrowed for
    // the call.
    virtual void SetStatusText(int kind, const wchar_t* text, HICON icon) = 0;
    virtual void SetImageTitle(const wchar_t* text, HICON icon) = 0;
    virtual void SetImageNote(const wchar_t* text) = 0;
    // The displayed scale (1 = 100 %); the frame formats it and hands it
    // back as the window's title detail.
    virtual void OnZoomChanged(float scale) = 0;
    // The window made index current; notifyFlag as its subscribers get it.
    virtual void OnCurrentIndexChanged(int index, int notifyFlag) = 0;
    // A key, button or large mouse move while running as a screen saver.
    virtual void OnUserActivity(UINT message, WPARAM value) = 0;

    // Open requests: true when the item was opened. OpenItem takes the open
    // route (images shown here, containers browsed into); ViewItem runs the
    // viewer the services provide for the item.
    virtual bool OpenItem(int index) = 0;
    virtual bool ViewItem(int index) = 0;
    virtual void OpenDroppedFiles(HDROP drop) = 0;

    // Screen modes: 0 the window, 1 simple screen, 2 full screen.
    virtual void ToggleScreenMode() = 0;
    virtual int GetScreenMode() = 0;
    virtual bool IsFullScreen() = 0;
    // False while the program runs as a screen saver, a package or another
    // start-up style without the window's title strip.
    virtual bool IsNormalRunMode() = 0;
    virtual void RefreshInformationWindow(int index) = 0;

    // The title strip: a drag hands the screen point over (the frame moves
    // the window to another place of its layout); a right click asks for
    // the placement menu at a screen point.
    virtual void BeginWindowDrag(POINT screen) = 0;
    virtual void ShowPlacementMenu(POINT screen) = 0;

    // The list view whose activations the window shows; null without one.
    virtual CImageListView* GetListView() = 0;

    // --- the window's commands ---
    // Everything below has a default, so a host overrides only what it
    // offers: the permissions are those of the normal program, every
    // operation refuses or does nothing.

    // The frame's one permission test (its run mode and a package's
    // permissions), asked for every command the window runs or enables.
    virtual bool IsCommandAllowed(UINT id) { return true; }
    // Whether a picture may leave the program (clipboard, save as, an
    // editor's copy): false in a package whose author withheld copying.
    virtual bool IsCopyOutAllowed() { return true; }
    // The program's item operations (clipboard, delete, rename, move,
    // properties, wallpaper, saving with an explorer); null: none.
    virtual IImageListOperations* GetItemOperations() { return nullptr; }

    // The edits of an item's decoded picture, each one undoable step, on
    // the same roads as the frame's own commands. Results are 0 or a
    // negative result code; a failed edit leaves the picture and its
    // history as they were.
    // kind 0 turns the picture clockwise by value degrees (90, 180, 270);
    // kind 1 flips it, value 0 left to right, 1 top to bottom.
    virtual int RotateFlipImage(int index, int kind, int value) { return -1; }
    // step: kHistoryUndo, kHistoryRedo or kHistoryUndoAll.
    virtual int StepImageHistory(int index, int step) { return -1; }
    // The processor's options, then the processor on the current picture;
    // true when applied.
    virtual bool RunProcessor(IProcessor* processor) { return false; }
    // The editor's session on the current item (the request filled, the
    // result applied); the session's answer, 0 when it did not run.
    virtual int RunEditor(IEditor* editor) { return 0; }
    // Saves the edited item in place; true when saved.
    virtual bool SaveImage(int index) { return false; }
    // The print preview of the picture under the item's name.
    virtual bool ShowPrintPreview(IImage* image, const wchar_t* documentName) { return false; }
    // The view's Print goes down the program's print road: the options
    // dialog over a copy of the picture, titled with the item's name
    // (non-zero for OK), then each page drawn with the options it left.
    virtual int RunPrintOptions(HWND owner, IImage* image, const wchar_t* title) { return 0; }
    virtual void PrintImagePage(HDC dc, IImage* image) {}

    // --- places ---
    // Opens the address as the browsed location.
    virtual bool OpenLocation(const wchar_t* address) { return false; }
    // The frame's own step one level up from the browsed location.
    virtual bool GoUp() { return false; }
    // Opens the address in a new instance of the program.
    virtual bool OpenInNewInstance(const wchar_t* address) { return false; }
    // Removes the folders from the browse.
    virtual bool HideAllFolders() { return false; }
    // The explorer pane: shown, and selecting an address in it.
    virtual bool IsFolderViewShown() { return false; }
    virtual bool LocateInFolderView(const wchar_t* address) { return false; }

    // --- the wallpaper slider ---
    // Whether its list may be changed here: false while another process
    // runs the slider.
    virtual bool IsWallpaperSliderAvailable() { return false; }
    // Adds the address at the end of the slider's list (a slider running
    // here takes it too); 0, or negative when the list was not written.
    virtual int AppendToWallpaperList(const wchar_t* address) { return -1; }

protected:
    ~IImageWindowHost() = default;
};
