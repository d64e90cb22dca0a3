#include "base/core/Platform.h"

#include "dialogs/options/DialogOptions.h"
#include "dialogs/settings/SettingDialogIds.h"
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

} // namespace
