#pragma once

#include "base/core/Platform.h"

namespace paint {

class CTool;
class CToolConfigBox;

// A tool's option object: it shows and hides the tool's option box in the
// host strip, and at the same moments has the tool load and save its
// settings. A tool's GetConfig answers its CToolConfig converted to void*
// (never a pointer to a derived class), so GetToolConfig can read it back.
//
// Window thread only.
class CToolConfig
{
public:
    // Loads the tool's settings, then creates the option box window in the
    // host at rect; false when the box cannot be made.
    virtual bool Create(CToolConfigBox* host, const RECT& rect, int margin) = 0;
    // Saves the tool's settings, then destroys the option box window.
    virtual bool Destroy() = 0;
    // The option box window; null while it is not shown.
    virtual HWND GetWindow() const = 0;
    // The tool the object belongs to; null before it is bound.
    virtual CTool* GetTool() const = 0;

protected:
    CToolConfig() = default;
    ~CToolConfig() = default;
    CToolConfig(const CToolConfig&) = default;
    CToolConfig& operator=(const CToolConfig&) = default;
};

// The option object a tool's GetConfig answers; null for none.
CToolConfig* GetToolConfig(CTool* tool);

} // namespace paint
