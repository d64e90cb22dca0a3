#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

class CAppContext;
class CCmdUI;
class CImageMenuHandler;
class CProviderPtrArray;
class IExplorer;

// What the folder view, its explorer bar and its tab strip need of the main
// window: the on-site explorers, the browse, the image window's commands and
// the frame's command states. The main frame implements it; the view lends
// the pointer and never outlives its host. Window thread only.
class CFolderViewHost
{
public:
    // The on-site explorers in list order, lent; null when there are none.
    virtual const CProviderPtrArray* GetOnSiteExplorers() = 0;
    // The explorer's provider and service are enabled.
    virtual bool IsExplorerEnabled(IExplorer* explorer) = 0;

    // Closes the current browse; false when that was refused.
    virtual bool CloseLocation() = 0;
    // Opens an address as the address bar would: the frame's result code.
    virtual int OpenAddress(const wchar_t* uri) = 0;
    // Writes the data object's items into the folder; false when nothing
    // could be started.
    virtual bool DropIntoFolder(const wchar_t* folder, IDataObject* data, DWORD effect) = 0;
    // Pastes the clipboard's items into the folder, the main window owning
    // any prompt; the paste's result.
    virtual int PasteIntoFolder(const wchar_t* folder) = 0;

    // The image window's handlers; false when there is no image window.
    virtual bool RouteImageCommand(UINT id) = 0;
    virtual void UpdateImageCommand(CCmdUI* commandUI) = 0;
    // The frame's own command states (menus of the tab strip).
    virtual void UpdateFrameCommand(CCmdUI* commandUI) = 0;
    // Prepares the pictures of a popup and draws its owner-drawn items; may
    // be null.
    virtual CImageMenuHandler* GetMenuImageHandler() = 0;

    // The window that receives the explorer menu's commands and the bar's
    // close command.
    virtual HWND GetMainWindow() = 0;
    // The close button of the bar works only in the window screen mode.
    virtual bool IsWindowScreenMode() = 0;
    // Panels go without their client edge when the frame style is modern or
    // the screen mode is full screen.
    virtual bool WantsEdgelessPanel() = 0;
    // Where the chosen explorer is stored; null: the program's facade.
    virtual CAppContext* GetSettings() { return nullptr; }

protected:
    ~CFolderViewHost() = default;
};

// The program's own explorer list and enabled test, for hosts that have no
// other: the service manager's on-site list (null before the services are
// started) and its provider test.
const CProviderPtrArray* GetProgramOnSiteExplorers();
bool IsProgramExplorerEnabled(IExplorer* explorer);
