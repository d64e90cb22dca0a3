#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CImageController;

// Type-to-find: the characters typed within a second of each other form a
// prefix that finds the next item whose name starts with it. Repeating one
// letter cycles through the items that begin with it; a second, different
// letter makes the text "mixed" and from then on the whole text is looked
// for, from the active item itself.
//
// The context runs its forget timer on the window it is bound to (the list
// view binds its own, the main frame its frame window with another id); that
// window hands every WM_TIMER to OnTimer, which takes only its own id.
//
// Window thread only.
class CSearchOnTypingContext
{
public:
    // How long the typed text is kept after the last character.
    static constexpr UINT kForgetDelay = 1000;

    CSearchOnTypingContext() = default;
    ~CSearchOnTypingContext();

    CSearchOnTypingContext(const CSearchOnTypingContext&) = delete;
    CSearchOnTypingContext& operator=(const CSearchOnTypingContext&) = delete;

    // The window the timer runs on and its id; a context bound elsewhere
    // before kills its old timer first.
    void Bind(HWND window, UINT_PTR timerId);
    HWND GetWindow() const { return m_window; }
    UINT_PTR GetTimerId() const { return m_timerId; }

    // Empties the text, clears the mixed flag and kills the timer.
    void Reset();

    // Adds one typed character and returns the index of the item it finds
    // (-1 for none). Control characters (Enter, Escape, Backspace arrive as
    // characters too) are not typed text: they change nothing and find
    // nothing. The timer restarts with every character taken.
    int Find(CImageController* controller, int activeIndex, wchar_t character);

    // True when id is this context's timer: the text is then forgotten.
    bool OnTimer(UINT_PTR id);

    const CString& GetText() const { return m_text; }
    bool IsMixed() const { return m_mixed; }

private:
    void KillTimer();

    HWND m_window = nullptr;
    UINT_PTR m_timerId = 0;
    bool m_timerRunning = false;
    CString m_text;
    bool m_mixed = false;
};
