#pragma once

#include "base/core/Platform.h"

namespace paint {

// Whether Ctrl and Shift are held, as the window thread's key state says.
// Tools and the paint view read the modifiers only here, so a test can hold
// them without touching the real keyboard (see CKeyStateOverride).
//
// Window thread only.
bool IsControlKeyDown();
bool IsShiftKeyDown();

// While it lives, the modifiers are answered from it instead of the key
// state. Overrides nest: the newest one answers.
class CKeyStateOverride
{
public:
    CKeyStateOverride(bool control, bool shift);
    ~CKeyStateOverride();
    CKeyStateOverride(const CKeyStateOverride&) = delete;
    CKeyStateOverride& operator=(const CKeyStateOverride&) = delete;

    void Set(bool control, bool shift);
    bool IsControlDown() const { return m_control; }
    bool IsShiftDown() const { return m_shift; }

private:
    bool m_control;
    bool m_shift;
    CKeyStateOverride* m_previous;
};

} // namespace paint
