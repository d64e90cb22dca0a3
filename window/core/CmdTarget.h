#pragma once

#include "base/core/Platform.h"

class CCmdUI;

// Everything that can answer whether a command is enabled, checked or shows
// another text: views, frames, dialogs with menus, popup-menu owners. Called
// on the window thread of the menu or bar being updated.
class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;
    // Overrides switch on the record's id and fall back to their base; the
    // base disables the command it does not know.
    virtual void OnUpdateCmdUI(CCmdUI* commandUI);
    virtual HWND GetTargetWindow() = 0;
};
