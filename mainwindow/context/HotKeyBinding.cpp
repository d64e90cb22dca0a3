#include "base/core/Platform.h"

#include "mainwindow/context/HotKeyBinding.h"

#include "appcore/messages/MessageBoxes.h"

CString CHotKeyBinding::GetDescription() const
{
    CString text;
    if (m_description > 0)
        LoadMessageText(static_cast<UINT>(m_description), text);
    return text;
}

CString CHotKeyBinding::GetHotKeyText() const
{
    CString text;
    HotKeyToText(m_hotKey, text);
    return text;
}

bool GetKeyName(int virtualKey, CString& text, bool extended)
{
    text.Assign(L"");
    const UINT scanCode =
        ::MapVirtualKeyExW(static_cast<UINT>(virtualKey & 0xFF), MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    // Bit 25 stays clear so the layout may tell left and right keys apart.
    LONG request = static_cast<LONG>((scanCode & 0xFF) << 16);
    if (extended)
        request |= 1L << 24;
    wchar_t name[20] = {};
    const int length = ::GetKeyNameTextW(request, name, 19);
    if (length <= 0)
        return false;
    text.Assign(name, static_cast<size_t>(length < 19 ? length : 18));
    return true;
}

bool FormatHotKey(int modifiers, int key, CString& text)
{
    text.Assign(L"");
    CString name;
    auto append = [&text, &name]() {
        if (!text.IsEmpty())
            text.AppendChar(L'+');
        text += name;
    };
    // The fixed order whatever order the flags come in.
    if ((modifiers & kHotKeyControl) != 0) {
        GetKeyName(VK_CONTROL, name, false);
        append();
    }
    if ((modifiers & kHotKeyAlt) != 0) {
        GetKeyName(VK_MENU, name, false);
        append();
    }
    if ((modifiers & kHotKeyShift) != 0) {
        GetKeyName(VK_SHIFT, name, false);
        append();
    }
    if (GetKeyName(key, name, (modifiers & kHotKeyExtended) != 0))
        append();
    return true;
}

bool HotKeyToText(int hotKey, CString& text)
{
    return FormatHotKey((hotKey >> 8) & 0xFF, hotKey & 0xFF, text);
}
