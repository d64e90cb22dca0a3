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
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view, bool notify = true);

private:
    CView* m_activeView = nullptr;
    // Loaded from resources: the system frees it with the module.
    HACCEL m_accelerators = nullptr;
};
