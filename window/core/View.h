#pragma once

#include "window/core/CmdTarget.h"
#include "window/core/Window.h"

class CFrame;

// The base of child windows that show a document inside a frame: a command
// target that becomes its frame's active view when clicked and takes the
// focus when activated. Window thread only; the frame pointer is a plain
// pointer its owner sets and clears.
class CView : public CWindow, public CCmdTarget
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Activating, with the top-level parent active, takes the focus.
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
    virtual void OnActivateFrame(UINT state, CFrame* frame) {}
    // Runs the view's own message switch for WM_COMMAND; a non-zero answer
    // means the command is not the view's, and routing goes on.
    virtual LRESULT OnCommand(WPARAM wParam, LPARAM lParam)
    {
        return HandleMessage(WM_COMMAND, wParam, lParam);
    }

    HWND GetTargetWindow() override { return m_window; }

    void SetFrame(CFrame* frame) { m_frame = frame; }
    CFrame* GetFrame() const { return m_frame; }

private:
    CFrame* m_frame = nullptr;
};
