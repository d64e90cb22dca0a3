#pragma once

#include "base/text/String.h"
#include "window/core/Window.h"

class CView;

// The base of top-level frame windows: owns an accelerator table, knows its
// active view (the one last activated by the mouse) and hands keyboard
// messages and commands to that view first; after creation it sends every
// bound descendant WM_INITIAL_UPDATE.
//
// Threading: made, used and destroyed on its window's thread. A frame is on
// that thread's idle-update list for its whole life as an object. It does not
// own its views, and it does not end the message loop when its window goes: a
// main frame posts the quit itself.
//
// The active view is borrowed from whoever owns it, and owners delete views
// with their windows (a splitter's panes go at the splitter's WM_DESTROY,
// while messages may still be pumped). So the frame keeps the view's window
// beside the pointer and believes the pointer only while that window is still
// bound to that view; it drops the view when its own window starts going, and
// a frame whose window is going takes no more messages before translation.
class CFrame : public CWindow
{
public:
    CFrame();
    ~CFrame() override;

    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void InitialUpdateFrame();

    // Creates the window (an empty caption for an empty string), updates it
    // and runs InitialUpdateFrame. False when the window cannot be made.
    bool Create(const CString& caption, DWORD style, int x, int y, int width, int height, HWND parent,
                HMENU menu, void* parameter);
    bool LoadAccelerators(HINSTANCE instance, const wchar_t* tableName);
    bool TranslateAccelerator(MSG* message);
    // Null once the active view's window was destroyed, and while the
    // frame's own window is going.
    CView* GetActiveView() const;
    void SetActiveView(CView* view, bool notify = true);
    // From WM_DESTROY of the frame's window until it is made again.
    bool IsDestroying() const { return m_destroying != 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The pre-translation of a frame that stands in for the main window (an
    // editor's or viewer's own window): its keys come first for it and every
    // window inside it, never for another top-level window the same loop
    // serves (a help window); then the usual pre-translation.
    bool PreTranslateWithKeysFirst(MSG* message);

private:
    CView* m_activeView = nullptr;
    // The view's window when it was made active; null for a view without one
    // (it has no window that could go before it).
    HWND m_activeViewWindow = nullptr;
    int m_destroying = 0;
    // Loaded from resources: the system frees it with the module.
    HACCEL m_accelerators = nullptr;
};
