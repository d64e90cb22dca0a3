#pragma once

#include "base/core/Platform.h"

#include "window/bars/ToolBarEx.h"

class CToolBarExPopupHelper;

// A band tool bar that shows the buttons its band clips in a drop-down
// tool-bar popup when the rebar's chevron is pressed. Window thread only.
class CToolBarExPopup : public CToolBarEx
{
public:
    void OnChevronPushed(const RECT& chevron, LPARAM lParam) override;

protected:
    // Runs the popup in a loop of its own until it closes; tests drive it.
    virtual void ShowChevronPopup(CToolBarExPopupHelper& helper, const RECT& chevron);
};
