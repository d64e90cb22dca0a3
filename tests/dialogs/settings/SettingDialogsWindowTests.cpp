#include "base/core/Platform.h"

#include "dialogs/settings/SettingDialogs.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

int RunDialog(CDialog& dialog, const std::function<void(HWND)>& script)
{
    CDialogAutoCloser closer(script);
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

bool Checked(HWND window, int id)
{
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

TEST(DialogOptionsTest, OpensOnTheAskedPageAndGivesBackTheChosenOne)
{
    struct CCase
    {
        int page;
        int shown;
    };
    for (const CCase& each : {CCase{3, 3}, CCase{0, 0}, CCase{-1, 0}, CCase{CDialogOptions::kPageCount, 0}}) {
        CDialogOptions dialog(nullptr, each.page);
        int shown = -1;
        EXPECT_EQ(RunDialog(dialog,
                            [&](HWND window) {
                                HWND list = GetDlgItem(window, CDialogOptions::kPageListId);
                                shown = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
                                SendMessageW(list, LB_SETCURSEL, 1, 0);
                                CDialogAutoCloser::Press(window, IDOK);
                            }),
                  IDOK);
        EXPECT_EQ(shown, each.shown) << each.page;
        EXPECT_EQ(dialog.GetPage(), 1);
    }
}

TEST(DialogBasicSettingTest, ReportsAChangeOnlyWhenAValueDiffersAndCancelWritesNothing)
{
    test::CSettingsStore store(L"BasicSetting");
    CAppContext& settings = store.Settings();
    settings.SetOpenLast(1);
    settings.SetClearHistoryWhenExit(0);
    settings.SetCheckUpdate(1);
    struct CCase
    {
        int clickId; // 0: none
        int button;
        bool changed;
        int openLast;
        int clearHistory;
    };
    const CCase cases[] = {
        {0, IDOK, false, 1, 0},
        {CDialogBasicSetting::kClearHistoryId, IDCANCEL, false, 1, 0},
        {CDialogBasicSetting::kClearHistoryId, IDOK, true, 1, 1},
        {CDialogBasicSetting::kOpenLastId, IDOK, true, 0, 1},
    };
    for (const CCase& each : cases) {
        CDialogBasicSetting dialog(nullptr, settings);
        bool shownOpenLast = false;
        EXPECT_EQ(RunDialog(dialog,
                            [&](HWND window) {
                                shownOpenLast = Checked(window, CDialogBasicSetting::kOpenLastId);
                                if (each.clickId != 0)
                                    CDialogAutoCloser::Press(window, each.clickId);
                                CDialogAutoCloser::Press(window, each.button);
                            }),
                  each.button);
        EXPECT_EQ(dialog.IsChanged(), each.changed) << each.clickId;
        EXPECT_EQ(settings.GetOpenLast(), each.openLast) << each.clickId;
        EXPECT_EQ(settings.GetClearHistoryWhenExit(), each.clearHistory) << each.clickId;
        EXPECT_EQ(settings.GetCheckUpdate(), 1);
        EXPECT_EQ(shownOpenLast, each.openLast == 1 || each.clickId == CDialogBasicSetting::kOpenLastId)
            << each.clickId;
    }
}

TEST(DialogViewSettingTest, EditsTheCopyAndComparesItWithTheOriginal)
{
    CImageViewOption original;
    original.SetLoopPlay(1);
    original.SetResetViewPos(0);
    struct CCase
    {
        int clickId;
        int button;
        bool changed;
        int loopPlay;
    };
    const CCase cases[] = {
        {0, IDOK, false, 1},
        {CDialogViewSetting::kLoopPlayId, IDCANCEL, false, 1},
        {CDialogViewSetting::kLoopPlayId, IDOK, true, 0},
    };
    for (const CCase& each : cases) {
        CImageViewOption edited(original);
        CDialogViewSetting dialog(nullptr, edited, original);
        bool shownLoop = false;
        EXPECT_EQ(RunDialog(dialog,
                            [&](HWND window) {
                                shownLoop = Checked(window, CDialogViewSetting::kLoopPlayId);
                                if (each.clickId != 0)
                                    CDialogAutoCloser::Press(window, each.clickId);
                                CDialogAutoCloser::Press(window, each.button);
                            }),
                  each.button);
        EXPECT_TRUE(shownLoop);
        EXPECT_EQ(dialog.IsChanged(), each.changed) << each.clickId;
        EXPECT_EQ(edited.GetLoopPlay(), each.loopPlay) << each.clickId;
        EXPECT_EQ(original.GetLoopPlay(), 1);
    }
}

TEST(DialogWallpaperSliderTest, AnIntervalTheSliderCannotRunKeepsTheDialogOpen)
{
    struct CCase
    {
        const wchar_t* typed;
        bool accepted;
        int interval;
    };
    const CCase cases[] = {
        {L"30", true, 30},
        {L"0", false, 60},
        {L"", false, 60},
        {L"99999999999", false, 60},
    };
    for (const CCase& each : cases) {
        CDialogWallpaperSlider dialog(nullptr);
        dialog.SetInterval(60);
        std::wstring shown;
        bool stillOpen = false;
        const int result = RunDialog(dialog, [&](HWND window) {
            shown = test::WindowText(GetDlgItem(window, CDialogWallpaperSlider::kIntervalId));
            SetDlgItemTextW(window, CDialogWallpaperSlider::kIntervalId, each.typed);
            CDialogAutoCloser::Press(window, CDialogWallpaperSlider::kRandomId);
            CDialogAutoCloser::Press(window, IDOK);
            stillOpen = IsWindowVisible(window) != FALSE;
            if (stillOpen)
                CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(shown, L"60");
        EXPECT_EQ(result, each.accepted ? IDOK : IDCANCEL) << each.typed;
        EXPECT_EQ(stillOpen, !each.accepted) << each.typed;
        EXPECT_EQ(dialog.GetInterval(), each.interval) << each.typed;
        // A refused entry takes nothing, the order included.
        EXPECT_EQ(dialog.IsRandom(), each.accepted) << each.typed;
    }
}

} // namespace
