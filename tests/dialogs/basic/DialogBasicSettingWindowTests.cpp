#include "base/core/Platform.h"

#include "dialogs/basic/DialogBasicSetting.h"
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

} // namespace
