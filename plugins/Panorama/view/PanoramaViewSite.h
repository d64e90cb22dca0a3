#pragma once

#include "base/core/Platform.h"

namespace panorama {

// What the panorama view needs of the window around it: its status bar. The
// frame itself is the view's parent window, which gets the view's close and
// context-menu commands.
class CPanoramaViewSite
{
public:
    // Writes status pane 0 or 1; nothing for other panes or without a bar.
    virtual void SetStatusText(int pane, const wchar_t* text) = 0;

protected:
    ~CPanoramaViewSite() = default;
};

} // namespace panorama
