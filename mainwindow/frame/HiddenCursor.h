#pragma once

#include "base/core/Platform.h"

// The mouse cursor hidden by the frame. The display count of ShowCursor is a
// count, not a switch: it is lowered at most once here and raised again by
// Show or when the owner goes, so the cursor is never left hidden by an
// unbalanced count.
//
// Threading: the thread of the window that hid it (the count is per thread).
class CHiddenCursor
{
public:
    CHiddenCursor() = default;
    ~CHiddenCursor() { Show(); }

    CHiddenCursor(const CHiddenCursor&) = delete;
    CHiddenCursor& operator=(const CHiddenCursor&) = delete;

    // True when this call hid it.
    bool Hide()
    {
        if (m_hidden)
            return false;
        ::ShowCursor(FALSE);
        m_hidden = true;
        return true;
    }
    // True when this call showed it again.
    bool Show()
    {
        if (!m_hidden)
            return false;
        ::ShowCursor(TRUE);
        m_hidden = false;
        return true;
    }
    bool IsHidden() const { return m_hidden; }

private:
    bool m_hidden = false;
};
