#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "transitions/DialogTransitionThemes.h"
#include "transitions/TransitionThemeMgr.h"

#include <gtest/gtest.h>

namespace {

struct CThemeRun
{
    int initialTheme;
    bool initialRandom;
    int pickTheme; // -1: leave the list alone
    bool clickRandom;
    int button;
    int expectShown;
    int expectTheme;
    bool expectRandom;
};

TEST(DialogTransitionThemesTest, OkGivesBackTheChoiceAndCancelKeepsTheInitialOne)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_EQ(themes.Build(), 0);
    ASSERT_GE(themes.GetCount(), 3);
    const CThemeRun runs[] = {
        {1, false, 2, true, IDOK, 1, 2, true},
        {2, true, -1, true, IDOK, 2, 2, false},
        {1, false, 2, true, IDCANCEL, 1, 1, false},
        // An index the themes do not reach opens on the first theme.
        {99, false, -1, false, IDOK, 0, 0, false},
    };
    for (const CThemeRun& run : runs) {
        CDialogTransitionThemes dialog(nullptr, &themes);
        dialog.SetTheme(run.initialTheme);
        dialog.SetRandom(run.initialRandom);
        int shown = -2;
        int count = 0;
        CDialogAutoCloser closer([&](HWND window) {
            HWND list = GetDlgItem(window, CDialogTransitionThemes::kThemeListId);
            count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
            shown = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
            if (run.pickTheme >= 0)
                SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(run.pickTheme), 0);
            if (run.clickRandom)
                CDialogAutoCloser::Press(window, CDialogTransitionThemes::kRandomId);
            CDialogAutoCloser::Press(window, run.button);
        });
        EXPECT_EQ(dialog.DoModal(), run.button);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(count, themes.GetCount());
        EXPECT_EQ(shown, run.expectShown) << run.initialTheme;
        if (run.button == IDOK) {
            EXPECT_EQ(dialog.GetTheme(), run.expectTheme) << run.initialTheme;
            EXPECT_EQ(dialog.IsRandom(), run.expectRandom) << run.initialTheme;
        } else {
            EXPECT_EQ(dialog.GetTheme(), run.initialTheme);
            EXPECT_EQ(dialog.IsRandom(), run.initialRandom);
        }
    }
}

} // namespace
