#include "base/core/Platform.h"

#include "plugins/Paint/canvas/KeyState.h"

namespace paint {

namespace {

// Window thread only, like everything that reads it.
CKeyStateOverride* g_keyStateOverride = nullptr;

bool IsKeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

bool IsControlKeyDown()
{
    return g_keyStateOverride ? g_keyStateOverride->IsControlDown() : IsKeyHeld(VK_CONTROL);
}

bool IsShiftKeyDown()
{
    return g_keyStateOverride ? g_keyStateOverride->IsShiftDown() : IsKeyHeld(VK_SHIFT);
}

CKeyStateOverride::CKeyStateOverride(bool control, bool shift)
    : m_control(control), m_shift(shift), m_previous(g_keyStateOverride)
{
    g_keyStateOverride = this;
}

CKeyStateOverride::~CKeyStateOverride()
{
    g_keyStateOverride = m_previous;
}

void CKeyStateOverride::Set(bool control, bool shift)
{
    m_control = control;
    m_shift = shift;
}

} // namespace paint
