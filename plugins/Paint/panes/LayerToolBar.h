#pragma once

#include "base/core/Platform.h"

#include "window/bars/ToolBar.h"

namespace paint {

// The seven layer buttons above the layer list. Its pictures come from the
// library's own strip (the language packs carry strings only); its button
// states and tips come from the command target the layer window gives it.
// Window thread only.
class CLayerToolBar : public CToolBar
{
public:
    static constexpr int kButtonCount = 7;
    // Commands in button order; button i shows picture i of the strip.
    static const UINT kCommands[kButtonCount];
    // The tip string of each button, in the same order.
    static const UINT kTipStrings[kButtonCount];

    CLayerToolBar() = default;
    ~CLayerToolBar() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool AddLayerButtons();
};

} // namespace paint
