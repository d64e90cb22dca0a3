#pragma once

#include "base/core/Platform.h"

#include "window/drawing/WindowCloaking.h"

class IWindowController;

// The hand-over between the main window and a session window that takes its
// place while it runs (an editor or a viewer of its own): the session window
// opens where the main window was, painted before it is seen, the main window
// is hidden, and when the session window closes the main window comes back
// with the session window's last placement. Whatever way the session window
// goes, the main window is shown again exactly once.
//
// A member of the session window's object; window thread. The controller and
// the cloaking are borrowed.
class CMainWindowHandover
{
public:
    void SetController(IWindowController* controller) { m_controller = controller; }
    IWindowController* GetController() const { return m_controller; }
    // Null for the process's.
    void SetCloaking(const CWindowCloaking* cloaking) { m_cloaking = cloaking; }
    const CWindowCloaking& GetCloaking() const;

    // The main window's placement, made showable: a hidden or minimised main
    // window would hide the session window too, so anything but maximised
    // becomes normal. False without a controller or a placement.
    bool ReadPlacement(WINDOWPLACEMENT& placement) const;
    // Shows window at the main window's placement (normal where it has none),
    // its client painted by paint (else the brush) before it becomes visible.
    // The main window stays until HideMainWindow.
    void ShowAtMainPlacement(HWND window, HBRUSH clientBrush, CloakedPaintProc paint, void* data) const;
    // Hides the main window; nothing without a controller.
    void HideMainWindow();
    // Shows the main window again, at placement when given (else where it
    // was); nothing while it is not hidden.
    void GiveBack(const WINDOWPLACEMENT* placement);
    // GiveBack with window's own current placement.
    void GiveBackFrom(HWND window);
    bool IsMainWindowHidden() const { return m_hidden; }

private:
    IWindowController* m_controller = nullptr;
    const CWindowCloaking* m_cloaking = nullptr;
    bool m_hidden = false;
};
