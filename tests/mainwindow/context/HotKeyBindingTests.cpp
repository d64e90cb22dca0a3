#include "base/core/Platform.h"

#include "mainwindow/context/HotKeyBinding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The layout's own name of a key, asked of the system directly: Wine's
// keymap names keys differently from Windows, so the expected texts are
// never spelt out.
std::wstring SystemKeyName(UINT virtualKey, bool extended)
{
    const UINT scanCode = ::MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    wchar_t name[64] = {};
    const int length =
        ::GetKeyNameTextW(static_cast<LONG>((scanCode << 16) | (extended ? 1u << 24 : 0u)), name, 64);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::wstring Joined(std::initializer_list<std::wstring> parts)
{
    std::wstring text;
    for (const std::wstring& part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += L'+';
        text += part;
    }
    return text;
}

TEST(HotKeyBinding, PackingRoundTrips)
{
    struct Case
    {
        int modifiers;
        int key;
        int packed;
    };
    const Case cases[] = {
        {0, 0, 0},
        {kHotKeyControl | kHotKeyShift, 'P', 0x0350},
        {kHotKeyControl | kHotKeyShift | kHotKeyExtended, VK_LEFT, 0x0B25},
        {kHotKeyAlt, VK_F4, 0x0473},
        {0xFF, 0xFF, 0xFFFF},
        // Only the low byte of each part is kept.
        {0x103, 0x150, 0x0350},
        {-1, 'A', 0xFF41},
    };
    for (const Case& c : cases) {
        CHotKeyBinding binding;
        binding.SetHotKeyParts(c.modifiers, c.key);
        EXPECT_EQ(binding.GetHotKey(), c.packed) << c.modifiers << " " << c.key;
        WORD modifiers = 0xAAAA;
        WORD key = 0xAAAA;
        binding.GetHotKeyParts(modifiers, key);
        EXPECT_EQ(modifiers, c.packed >> 8);
        EXPECT_EQ(key, c.packed & 0xFF);
        EXPECT_EQ(binding.GetModifiers(), modifiers);
        EXPECT_EQ(binding.GetVirtualKey(), key);

        CHotKeyBinding stored;
        stored.SetHotKey(binding.GetHotKey());
        EXPECT_EQ(stored.GetModifiers(), modifiers);
        EXPECT_EQ(stored.GetVirtualKey(), key);
    }
}

TEST(HotKeyBinding, NewIsEmptyAndCopiesCarryAllFields)
{
    const CHotKeyBinding empty;
    EXPECT_EQ(empty.GetCommand(), 0);
    EXPECT_EQ(empty.GetDescriptionId(), 0);
    EXPECT_EQ(empty.GetHotKey(), 0);
    EXPECT_EQ(empty.GetState(), CHotKeyBinding::kNotRegistered);
    EXPECT_TRUE(empty.GetDescription().IsEmpty());
    EXPECT_TRUE(empty.GetHotKeyText().IsEmpty());

    CHotKeyBinding original(32801, 1103, 0x0350);
    original.SetState(CHotKeyBinding::kRegistrationFailed);
    CHotKeyBinding copy(original);
    CHotKeyBinding assigned;
    assigned = original;
    for (const CHotKeyBinding* binding : {&copy, &assigned}) {
        EXPECT_EQ(binding->GetCommand(), 32801);
        EXPECT_EQ(binding->GetDescriptionId(), 1103);
        EXPECT_EQ(binding->GetHotKey(), 0x0350);
        EXPECT_EQ(binding->GetState(), CHotKeyBinding::kRegistrationFailed);
    }
    // 1103 is the program's name, built in when no language module has it.
    EXPECT_EQ(std::wstring(copy.GetDescription().GetText()), L"Pixavon");
}

TEST(HotKeyNames, ModifiersComeInTheFixedOrderWithTheLayoutsNames)
{
    const std::wstring ctrl = SystemKeyName(VK_CONTROL, false);
    const std::wstring alt = SystemKeyName(VK_MENU, false);
    const std::wstring shift = SystemKeyName(VK_SHIFT, false);
    const std::wstring p = SystemKeyName('P', false);
    ASSERT_FALSE(ctrl.empty());
    ASSERT_FALSE(p.empty());
    struct Case
    {
        int hotKey;
        std::wstring expected;
    };
    const Case cases[] = {
        {0x0350, Joined({ctrl, shift, p})},
        {0x0750, Joined({ctrl, alt, shift, p})},
        {0x0150, Joined({shift, p})},
        {0x0450, Joined({alt, p})},
        {0x0050, p},
        {0x0B25, Joined({ctrl, shift, SystemKeyName(VK_LEFT, true)})},
        // No key: the modifiers alone, without a trailing "+".
        {0x0600, Joined({ctrl, alt})},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_TRUE(HotKeyToText(c.hotKey, text));
        EXPECT_EQ(std::wstring(text.GetText()), c.expected) << std::hex << c.hotKey;
        CHotKeyBinding binding(1, c.hotKey);
        EXPECT_EQ(std::wstring(binding.GetHotKeyText().GetText()), c.expected);
    }
    // Only the low 16 bits name a combination.
    CString high;
    HotKeyToText(0x7F000350, high);
    EXPECT_EQ(std::wstring(high.GetText()), Joined({ctrl, shift, p}));
}

TEST(HotKeyNames, ExtendedFlagAsksForTheExtendedKeysName)
{
    for (UINT key : {UINT(VK_LEFT), UINT(VK_HOME), UINT(VK_INSERT), UINT('A')}) {
        for (bool extended : {false, true}) {
            CString name;
            const std::wstring expected = SystemKeyName(key, extended);
            EXPECT_EQ(GetKeyName(static_cast<int>(key), name, extended), !expected.empty());
            EXPECT_EQ(std::wstring(name.GetText()), expected.substr(0, 18)) << key << " " << extended;
        }
    }
}

TEST(HotKeyNames, KeyWithoutNameIsLeftOut)
{
    // 0xFF is no key in any layout.
    CString name = L"stale";
    EXPECT_FALSE(GetKeyName(0xFF, name, false));
    EXPECT_TRUE(name.IsEmpty());
    CString text;
    EXPECT_TRUE(FormatHotKey(kHotKeyControl, 0xFF, text));
    EXPECT_EQ(std::wstring(text.GetText()), SystemKeyName(VK_CONTROL, false));
    EXPECT_TRUE(FormatHotKey(0, 0, text));
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
