#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/bars/SimpleBar.h"

namespace kit {

// The top bar of a plug-in library's own window: a menu of the library's
// resources in the menu band, a row of buttons with pictures from one
// language-neutral strip of the library in the tool band, and tool tips from
// a table of command to string. Menu and tips come in the library's chosen
// language (the module object's resource instance); the strip always comes
// from the library itself, since the language packs carry no pictures.
//
// Window thread; the frame owns the bar and its windows go with the frame's.
// The tables are the subclass's own static data and are only borrowed.
class CPluginBar : public CSimpleBar
{
public:
    struct SToolTip
    {
        UINT command;
        UINT text;
    };
    struct SLayout
    {
        UINT menuId;
        UINT bitmapId;
        // Command ids in order, 0 for a separator; the strip holds one
        // picture for each non-separator button, in the same order.
        const WORD* buttons;
        int buttonCount;
        const SToolTip* tips;
        int tipCount;
    };

    explicit CPluginBar(const SLayout& layout) : m_layout(layout) {}

    // False when the library or its menu is missing.
    bool LoadMenu() override;
    // Without the picture strip the buttons still work, as blank ones; false
    // only when not even those can be made.
    bool LoadToolBar() override;
    // False, text untouched, for a command without a tip or a missing string.
    bool GetToolTipText(UINT id, CString& text) override;

    const SLayout& GetLayout() const { return m_layout; }

private:
    const SLayout& m_layout;
};

} // namespace kit
