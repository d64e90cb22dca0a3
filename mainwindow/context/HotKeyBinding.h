#pragma once

#include "base/core/Platform.h"

// A command bound to a hot key; the key is (modifiers << 8) | virtual key.
class CHotKeyBinding
{
public:
    CHotKeyBinding() = default;
    CHotKeyBinding(UINT commandId, DWORD hotKey) : m_commandId(commandId), m_hotKey(hotKey) {}

    UINT GetCommandId() const { return m_commandId; }
    void SetCommandId(UINT commandId) { m_commandId = commandId; }
    DWORD GetHotKey() const { return m_hotKey; }
    void SetHotKey(DWORD hotKey) { m_hotKey = hotKey; }

private:
    UINT m_commandId = 0;
    DWORD m_hotKey = 0;
};
