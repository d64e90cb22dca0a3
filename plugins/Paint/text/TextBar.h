#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/text/TextToolBar.h"
#include "window/bars/ReBarCtrl.h"

class CToolBarCmdTarget;

namespace paint {

// The rebar along the top of the text input window: one band, without a
// gripper, holding the text tool bar. When the band's height changes by
// itself (the boxes' font, a theme change) it asks its parent to lay out
// again. Window thread; the frame owns the bar, the frame and its command
// target are borrowed.
class CTextBar : public CReBarCtrl
{
public:
    static constexpr UINT kBarId = 101;
    static constexpr UINT kToolBarId = 103;

    // Creates the rebar and, on its creation, the tool bar as its only band.
    // frame takes the tool bar's commands, target answers its button states
    // and tips. False when either window cannot be made.
    bool Create(CWindow* frame, CToolBarCmdTarget* target);

    CTextToolBar& GetToolBar() { return m_toolBar; }
    // The height the band needs; 0 before creation.
    int GetBarHeight() const;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool CreateToolBand();

    CTextToolBar m_toolBar;
    CWindow* m_frame = nullptr;
    CToolBarCmdTarget* m_target = nullptr;
};

} // namespace paint
