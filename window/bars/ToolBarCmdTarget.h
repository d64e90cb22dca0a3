#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/CmdTarget.h"

// The command target of the owners of tool bars: besides the button states
// it answers the buttons' tool-tip texts. Window thread only.
class CToolBarCmdTarget : public CCmdTarget
{
public:
    virtual bool GetToolTipText(UINT id, CString& text) { return false; }
};
