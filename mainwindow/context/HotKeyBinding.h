#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// A hot-key value packs a combination into 16 bits: the virtual key in the
// low byte, the hot-key control's modifier flags (1 Shift, 2 Ctrl, 4 Alt,
// 8 extended key) in the second; 0 means none.
constexpr int kHotKeyShift = 1;
constexpr int kHotKeyControl = 2;
constexpr int kHotKeyAlt = 4;
constexpr int kHotKeyExtended = 8;
// The largest value a stored hot key may have.
constexpr int kHotKeyMaxValue = 0xFFFF;

// A slider command bound to a system-wide hot key. A plain record: copies
// carry all four fields.
class CHotKeyBinding
{
public:
    enum State
    {
        kNotRegistered = 0,
        kRegistered = 1,
        kRegistrationFailed = 2,
    };

    CHotKeyBinding() = default;
    CHotKeyBinding(int command, int hotKey) : m_command(command), m_hotKey(hotKey) {}
    CHotKeyBinding(int command, int description, int hotKey)
        : m_command(command), m_description(description), m_hotKey(hotKey)
    {}

    // Also the id registered with the system.
    int GetCommand() const { return m_command; }
    void SetCommand(int command) { m_command = command; }
    int GetDescriptionId() const { return m_description; }
    void SetDescriptionId(int description) { m_description = description; }
    // The description in the current language; empty when no table has it.
    CString GetDescription() const;
    int GetHotKey() const { return m_hotKey; }
    void SetHotKey(int hotKey) { m_hotKey = hotKey; }
    void SetHotKeyParts(int modifiers, int key) { m_hotKey = ((modifiers & 0xFF) << 8) | (key & 0xFF); }
    void GetHotKeyParts(WORD& modifiers, WORD& key) const
    {
        modifiers = GetModifiers();
        key = GetVirtualKey();
    }
    WORD GetModifiers() const { return static_cast<WORD>((m_hotKey >> 8) & 0xFF); }
    WORD GetVirtualKey() const { return static_cast<WORD>(m_hotKey & 0xFF); }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    CString GetHotKeyText() const;

private:
    int m_command = 0;
    int m_description = 0;
    int m_hotKey = 0;
    int m_state = kNotRegistered;
};

// The text of a combination in the current keyboard layout: the names of
// Ctrl, Alt, Shift and the key joined by "+", always in that order. A key
// without a name is left out; the modifiers never are. True.
bool FormatHotKey(int modifiers, int key, CString& text);
// FormatHotKey of a packed value.
bool HotKeyToText(int hotKey, CString& text);
// The key's name in the calling thread's keyboard layout, the extended key
// when extended is set (the arrow Left, not the keypad 4). False, with text
// empty, when the layout has no name for it.
bool GetKeyName(int virtualKey, CString& text, bool extended);

// Asked before a combination is accepted for a command.
class CHotKeyValidator
{
public:
    virtual ~CHotKeyValidator() = default;
    // Whether hotKey may be bound to command: 0 always may, any other value
    // only when no other command's binding has it.
    virtual bool IsHotKeyFree(int command, int hotKey) = 0;
};
