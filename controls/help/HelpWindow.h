#pragma once

#include "base/core/Platform.h"

#include "window/controls/RichEditCtrl.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/Window.h"

class Stream;

// A read-only rich-text document in a top-level window that takes its
// owner's place: it opens where the owner was, with its size and state, hides
// the owner and runs a loop of its own; when it closes the owner comes back
// where the help window was.
//
// Threading: made, run and destroyed on the owner's thread. The loop ends
// through EndLoop, never a quit, so an enclosing loop keeps running.
class CHelpWindow : public CWindow, public CMessageDispatcher
{
public:
    // 0 at once without an owner; otherwise runs a help window to its end.
    // A caller with an RTF resource reads it into a memory stream first.
    static bool ShowHelpWindow(HWND owner, const wchar_t* title, UINT iconId, Stream* rtf, HMODULE module);

    CHelpWindow() = default;

    bool RunHelp(HWND owner, const wchar_t* title, UINT iconId, Stream* rtf, HMODULE module);
    // Hands its placement back to the owner and destroys the window.
    bool Close();

    // For the window and for its own loop: Escape closes from anywhere in it.
    bool PreTranslateMessage(MSG* message) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CRichEditCtrl m_text;
    HWND m_owner = nullptr;
};
