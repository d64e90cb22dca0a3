#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Paint/panes/LayerListBox.h"
#include "plugins/Paint/panes/LayerToolBar.h"
#include "plugins/Paint/panes/ToolWindowEx.h"

class CToolBarCmdTarget;

namespace paint {

class CPaintFrame;
class CPaintPaper;

// The layer pane: a titled window ("Layers") with the seven layer buttons
// over the layer list. Buttons, the double-click on a row, the popup menu
// and the close button all become WM_COMMAND at the window of the frame's
// command target; without one they do nothing. The frame also gives the
// size class (which sizes the thumbnails) and the flat look.
//
// The object destroys its window when it goes first. Window thread only.
class CLayerWindow : public CToolWindowEx
{
public:
    static constexpr UINT kListId = 100;
    static constexpr UINT kToolBarId = 102;
    // The frame's command that shows and hides this window.
    static constexpr UINT kToggleCommand = 40053;
    // Longest tip handed to the tool-tip control, without the terminator.
    static constexpr int kMaxTipLength = 79;

    // target: the frame's command target, null without a frame.
    explicit CLayerWindow(CToolBarCmdTarget* target = nullptr) : m_target(target) {}
    ~CLayerWindow() override;

    // Before Create; null for none.
    void SetFrame(CPaintFrame* frame) { m_frame = frame; }
    CPaintFrame* GetFrame() const { return m_frame; }
    CToolBarCmdTarget* GetCmdTarget() const { return m_target; }

    int Attach(CPaintPaper* paper) { return m_list.Attach(paper); }
    int Detach() { return m_list.Detach(); }

    // 1 with the tip of one of the seven layer commands; 0 for any other.
    int GetToolTipText(UINT command, CString& text);
    // The frame's size class, 0 without a frame.
    int GetSizeClass() const;
    bool IsFlatStyle() const;
    // The window of the frame's command target; null without one.
    HWND GetCommandWindow() const;
    // WM_COMMAND with the id, from the control, sent to the command window;
    // false without one.
    bool SendFrameCommand(UINT id, HWND from);

    CLayerListBox& GetList() { return m_list; }
    CLayerToolBar& GetToolBar() { return m_toolBar; }

    // The tool bar across the top below the title (its button height plus
    // 4) and the list under it, inside the client less one pixel all round.
    static void LayoutPanes(const RECT& client, int titleHeight, int toolBarHeight, RECT& toolBar,
                            RECT& list);

    void OnClose() override;
    void OnSize(WPARAM type, LPARAM size) override;
    void DrawFrame(HDC dc, const RECT& client) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreate(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnToolTipText(NMHDR* header);

    CToolBarCmdTarget* m_target;
    CPaintFrame* m_frame = nullptr;
    CLayerListBox m_list;
    CLayerToolBar m_toolBar;
};

} // namespace paint
