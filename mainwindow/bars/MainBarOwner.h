#pragma once

#include "base/core/Platform.h"

#include <shellapi.h>

class CMenuBarEventHandler;
class CToolBarCmdTarget;

// What the main bar needs of the frame that holds it: opening what the user
// typed or dropped, a new layout when the bar's height changes, the command
// target of the bars and the keyboard access to the menus.
class CMainBarOwner
{
public:
    virtual int OpenAddress(const wchar_t* address) = 0;
    virtual bool OpenDroppedFiles(HDROP drop) = 0;
    virtual void OnBarHeightChanged() {}
    virtual CToolBarCmdTarget* GetToolBarCmdTarget() { return nullptr; }
    // Null: the menus have no keyboard access (the menu band is hidden).
    virtual void SetMenuBarEventHandler(CMenuBarEventHandler* handler) {}

protected:
    ~CMainBarOwner() = default;
};
