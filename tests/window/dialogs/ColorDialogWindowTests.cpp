// The colour dialog built in memory around the colour box: its texts and
// font, the box laid over the placeholder, and the colour after OK and
// Escape. Each run is driven by a CDialogAutoCloser.
#include "base/core/Platform.h"

#include "window/dialogs/ColorDialog.h"
#include "support/DialogAutoCloser.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

struct Seen
{
    std::wstring title;
    std::wstring ok;
    std::wstring cancel;
    std::wstring face;
    bool placeholderHidden = false;
    bool boxOnPlaceholder = false;
    bool boxVisible = false;
    HWND owner = nullptr;
};

struct TextCase
{
    const char* name;
    const wchar_t* title;
    const wchar_t* ok;
    const wchar_t* cancel;
    const wchar_t* face;
    WORD size;
    bool escape;
    int result;
};

TEST(ColorDialogRun, ShowsItsTextsAndEndsWithTheColourSetSoFar)
{
    const TextCase cases[] = {
        {"defaults, OK", L"", L"", L"", L"", 0, false, IDOK},
        {"own texts, Escape", L"Pick a colour", L"Take", L"Leave", L"Arial", 10, true, IDCANCEL},
    };
    const wchar_t* defaults[] = {L"Choose Color", L"OK", L"Cancel", L"MS Sans Serif"};
    for (const TextCase& c : cases) {
        CTestWindow owner;
        ASSERT_TRUE(owner.CreateHidden());
        CColorDialog dialog(nullptr, owner);
        dialog.m_title = c.title;
        dialog.m_okText = c.ok;
        dialog.m_cancelText = c.cancel;
        dialog.m_fontFace = c.face;
        dialog.m_fontSize = c.size;
        dialog.SetColor(0xFF102030);
        dialog.SetColorManagement(1);
        EXPECT_EQ(1, dialog.m_colorBox.GetColorManagement()) << c.name;

        Seen seen;
        CDialogAutoCloser closer([&](HWND window) {
            seen.title = WindowText(window);
            seen.ok = WindowText(GetDlgItem(window, IDOK));
            seen.cancel = WindowText(GetDlgItem(window, IDCANCEL));
            seen.owner = GetWindow(window, GW_OWNER);
            LOGFONTW font = {};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
            seen.face = font.lfFaceName;
            HWND placeholder = GetDlgItem(window, CColorDialog::kPlaceholderId);
            seen.placeholderHidden = placeholder != nullptr && !IsWindowVisible(placeholder);
            RECT frame;
            RECT box;
            GetWindowRect(placeholder, &frame);
            GetWindowRect(dialog.m_colorBox.GetHandle(), &box);
            seen.boxOnPlaceholder =
                GetParent(dialog.m_colorBox.GetHandle()) == window && EqualRect(&frame, &box);
            seen.boxVisible = IsWindowVisible(dialog.m_colorBox.GetHandle()) != FALSE;
            // The user picks a colour while the dialog runs.
            dialog.SetColor(0xFF405060);
            if (c.escape)
                PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
            else
                CDialogAutoCloser::Press(window, IDOK);
        });
        EXPECT_EQ(c.result, dialog.DoModal()) << c.name;
        ASSERT_TRUE(closer.Ran()) << c.name;
        EXPECT_EQ(*c.title != 0 ? c.title : defaults[0], seen.title) << c.name;
        EXPECT_EQ(*c.ok != 0 ? c.ok : defaults[1], seen.ok) << c.name;
        EXPECT_EQ(*c.cancel != 0 ? c.cancel : defaults[2], seen.cancel) << c.name;
        EXPECT_EQ(*c.face != 0 ? c.face : defaults[3], seen.face) << c.name;
        EXPECT_EQ(static_cast<HWND>(owner), seen.owner) << c.name;
        EXPECT_TRUE(seen.placeholderHidden) << c.name;
        EXPECT_TRUE(seen.boxOnPlaceholder) << c.name;
        EXPECT_TRUE(seen.boxVisible) << c.name;
        EXPECT_EQ(0xFF405060u, dialog.GetColor()) << c.name;
    }
}

} // namespace
