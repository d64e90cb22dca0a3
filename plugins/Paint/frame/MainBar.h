#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/PluginBar.h"

namespace paint {

// The paint editor's top bar: menu 119 in the menu band, and OK, OK & Save,
// Canvas Size, Undo, Redo, Cut, Copy, Paste, Select None and the zoom buttons
// in the tool band, with their tips. Zoom Out and Zoom In carry a drop-down
// arrow whose menu the frame shows. Buttons are the system's small-icon size,
// never below 24 by 24.
//
// Window thread; the frame owns the bar and its windows go with the frame's.
class CMainBar : public kit::CPluginBar
{
public:
    static constexpr int kToolButtonCount = 19;

    CMainBar();

    bool LoadToolBar() override;
    void GetImageSize(SIZE* size) const override;

    // The command ids of the tool bar in order, 0 for a separator.
    static const WORD* GetToolButtonIds();
    // The image size for a small-icon size: at least 24 a side.
    static SIZE GetImageSizeFor(SIZE smallIcon);
};

} // namespace paint
