#pragma once

#include "base/core/Platform.h"

namespace pupilite {

// What the red-eye view needs of the window around it: its status bar.
class CPupiliteViewSite
{
public:
    // Writes status pane 0 to 3; nothing for other panes or without a bar.
    virtual void SetStatusText(int pane, const wchar_t* text) = 0;

protected:
    ~CPupiliteViewSite() = default;
};

} // namespace pupilite
