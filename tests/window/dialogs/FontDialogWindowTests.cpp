#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "window/dialogs/FontDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the stand-in for the system's dialog saw, and how it answers.
struct CFontLog
{
    int calls = 0;
    std::wstring face;
    COLORREF color = 0;
    BOOL answer = TRUE;
};

CFontLog* g_log = nullptr;

BOOL WINAPI StandInChooseFont(CHOOSEFONTW* choice)
{
    ++g_log->calls;
    g_log->face = choice->lpLogFont->lfFaceName;
    g_log->color = choice->rgbColors;
    if (g_log->answer)
        choice->rgbColors = RGB(1, 2, 3);
    return g_log->answer;
}

TEST(FontDialogTest, AStandInAnswersInTheSystemsPlaceUntilItIsTakenAway)
{
    CFontLog log;
    g_log = &log;
    EXPECT_EQ(SetChooseFontFunction(&StandInChooseFont), nullptr);
    LOGFONTW font{};
    wcscpy_s(font.lfFaceName, L"Asked Face");
    CHOOSEFONTW choice{};
    choice.lStructSize = sizeof(choice);
    choice.lpLogFont = &font;
    choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
    choice.rgbColors = RGB(9, 8, 7);
    EXPECT_TRUE(ShowFontDialog(choice));
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.face, L"Asked Face");
    EXPECT_EQ(log.color, RGB(9, 8, 7));
    EXPECT_EQ(choice.rgbColors, RGB(1, 2, 3));
    log.answer = FALSE;
    EXPECT_FALSE(ShowFontDialog(choice));
    EXPECT_EQ(SetChooseFontFunction(nullptr), &StandInChooseFont);
    g_log = nullptr;
}

// Wine's own font dialog, answered from a timer as a person would.
TEST(FontDialogTest, TheSystemsDialogRunsAndAnswersOkOrCancel)
{
    for (const int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        LOGFONTW font{};
        font.lfHeight = -16;
        font.lfWeight = FW_NORMAL;
        wcscpy_s(font.lfFaceName, L"Tahoma");
        CHOOSEFONTW choice{};
        choice.lStructSize = sizeof(choice);
        choice.lpLogFont = &font;
        choice.Flags = CF_INITTOLOGFONTSTRUCT | CF_TTONLY | CF_SCREENFONTS | CF_EFFECTS;
        choice.rgbColors = RGB(0x10, 0x20, 0x30);
        CDialogAutoCloser closer([&](HWND dialog) { CDialogAutoCloser::Press(dialog, button); });
        EXPECT_EQ(ShowFontDialog(choice), button == IDOK);
        EXPECT_TRUE(closer.Ran());
        EXPECT_NE(font.lfFaceName[0], L'\0');
    }
}

} // namespace
