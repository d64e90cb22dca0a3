#pragma once

#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "base/text/String.h"

class CImageController;
class IExplorer;
class IImage;

// The application core's item operations that the list view's commands run:
// clipboard, delete, rename, move, properties, wallpaper, categories and the
// print options. They live above the browser (with their dialogs, progress
// and messages), so the application lends the view an object that forwards
// to them. Every default refuses: a view without one changes no file and
// shows nothing. Window thread only.
class IImageListOperations
{
public:
    virtual ~IImageListOperations() = default;

    // The items to the clipboard with the preferred drop effect (1 copy,
    // 2 cut); true when they are there.
    virtual bool CopyToClipboard(CImageController* controller, const CPositionSet& positions, DWORD effect)
    {
        return false;
    }
    // Whether the clipboard holds something a paste can take.
    virtual bool CanPaste() { return false; }
    // Whether the browsed location can take new items.
    virtual bool CanAcceptNewItems(CImageController* controller) { return false; }
    // The clipboard's files into the browsed location; 0 or more on success.
    virtual int Paste(CImageController* controller, HWND owner) { return -1; }
    virtual bool CopyAddresses(CImageController* controller, HWND owner, const CPositionSet& positions)
    {
        return false;
    }
    // The confirmation box whose do-not-ask-again choice is stored under
    // valueName; true to go on.
    virtual bool Confirm(HWND owner, const wchar_t* valueName, const wchar_t* text, UINT icon)
    {
        return false;
    }
    // With the progress dialog; 0 or more on success.
    virtual int DeleteItems(CImageController* controller, const CPositionSet& positions, bool permanent)
    {
        return -1;
    }
    // Renames through the item's storage provider, telling the user of a
    // failure; 0 or more on success.
    virtual int RenameItem(CImageController* controller, int index, HWND owner, const CString& name)
    {
        return -1;
    }
    // Copies or moves the items into the folder; 0 or more on success.
    virtual int MoveItems(CImageController* controller, const CString& folder, const CPositionSet& positions,
                          bool copy, HWND owner)
    {
        return -1;
    }
    // The folder of the category whose shortcut key the typed character
    // names, made when missing; false for no category, or a folder that
    // cannot be made or is a file.
    virtual bool GetCategoryFolder(wchar_t typed, CString& folder) { return false; }
    // The properties of the items (one item's own sheet when only one).
    virtual int ShowProperties(CImageController* controller, const CPositionSet& positions) { return -1; }
    virtual int SetWallpaper(CImageController* controller, int index, int style) { return -1; }
    // The print options dialog over a copy of the image; true when it ended
    // with OK.
    virtual bool RunPrintOptions(HWND owner, IImage* image, const wchar_t* documentName) { return false; }
    // Draws the image on the page with the options the dialog left.
    virtual void PrintPage(HDC dc, IImage* image) {}
    // Runs the save-as explorer for the item (its name, extension and texts
    // filled in) and, when it confirms and the item's full image is loaded,
    // saves that image as described; 0 or more when saved.
    virtual int SaveItemWith(CImageController* controller, int index, HWND owner, IExplorer* explorer)
    {
        return -1;
    }
};
