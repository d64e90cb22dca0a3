#include "base/core/Platform.h"

#include "dialogs/settings/SettingDialogIds.h"
#include "dialogs/settings/SettingDialogs.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

TEST(DialogOptionsTest, OpensTheMessageSettingsAndKeepsTheirChangeWhenCancelled)
{
    test::CSettingsStore store(L"OptionsMessages");
    CAppContext& settings = store.Settings();
    for (const bool change : {false, true}) {
        CDialogOptions dialog(nullptr);
        dialog.SetServices(nullptr, &settings);
        int step = 0;
        std::wstring nested;
        int result = 0;
        {
            CDialogAutoCloser closer(
                [&](HWND window) {
                    const std::wstring title = test::WindowText(window);
                    if (title == L"Message Settings") {
                        nested = title;
                        if (change)
                            CDialogAutoCloser::Press(window, IDC_MESSAGE_CONFLICT_SKIP);
                        PostMessageW(window, WM_COMMAND, IDOK, 0);
                    } else if (step++ == 0) {
                        PostMessageW(GetDlgItem(window, CDialogOptions::kMessageSettingsId), BM_CLICK, 0, 0);
                    } else if (!nested.empty()) {
                        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
                    }
                },
                true);
            result = dialog.DoModal();
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(nested, L"Message Settings");
        EXPECT_EQ(dialog.IsChanged(), change);
        EXPECT_EQ(settings.GetConflictAction(), change ? 0 : 3);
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
