#include "base/core/Platform.h"

#include "dialogs/confirm/DialogConfirm.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::WindowText;

// What the running dialog showed.
struct CSeen
{
    std::wstring caption;
    std::wstring checkBox;
    bool hasOk = false;
    bool hasCancel = false;
    bool checkedAtStart = false;
};

CSeen RunDialog(CDialogConfirm& dialog, bool tick, int button, int* result)
{
    CSeen seen;
    CDialogAutoCloser closer([&](HWND window) {
        seen.caption = WindowText(window);
        HWND box = GetDlgItem(window, CDialogConfirm::kDontShowAgainId);
        seen.checkBox = WindowText(box);
        seen.checkedAtStart = IsDlgButtonChecked(window, CDialogConfirm::kDontShowAgainId) == BST_CHECKED;
        seen.hasOk = GetDlgItem(window, IDOK) != nullptr;
        seen.hasCancel = GetDlgItem(window, IDCANCEL) != nullptr;
        if (tick)
            CDialogAutoCloser::Press(window, CDialogConfirm::kDontShowAgainId);
        PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(button), 0);
    });
    *result = dialog.DoModal();
    return seen;
}

TEST(DialogConfirmTest, AQuestionHasOkCancelAndTheCheckBox)
{
    CDialogConfirm dialog(nullptr, L"Really?", MB_ICONQUESTION);
    int result = 0;
    const CSeen seen = RunDialog(dialog, true, IDCANCEL, &result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(seen.caption, L"Pixavon");
    EXPECT_EQ(seen.checkBox, L"&Don't show the warning in the future");
    EXPECT_TRUE(seen.hasOk);
    EXPECT_TRUE(seen.hasCancel);
    EXPECT_FALSE(seen.checkedAtStart);
    EXPECT_TRUE(dialog.IsDontShowAgainChecked()) << "read whichever button closed it";
}

TEST(DialogConfirmTest, ErrorsAndInformationHaveOneOkButton)
{
    for (UINT icon : {static_cast<UINT>(MB_ICONERROR), static_cast<UINT>(MB_ICONINFORMATION)}) {
        SCOPED_TRACE(icon);
        CDialogConfirm dialog(nullptr, L"Note", icon, L"Own caption");
        int result = 0;
        const CSeen seen = RunDialog(dialog, false, IDOK, &result);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(seen.caption, L"Own caption");
        EXPECT_TRUE(seen.hasOk);
        EXPECT_FALSE(seen.hasCancel);
        EXPECT_FALSE(dialog.IsDontShowAgainChecked());
    }
}

TEST(DialogConfirmTest, AWarningAsksWithOkAndCancelAndShowsItsMessage)
{
    CDialogConfirm dialog(nullptr, L"Overwrite the file?", MB_ICONWARNING);
    int result = 0;
    std::wstring message;
    bool hasIcon = false;
    CDialogAutoCloser closer([&](HWND window) {
        message = WindowText(GetDlgItem(window, CDialogConfirm::kMessageId));
        hasIcon = SendDlgItemMessageW(window, CDialogConfirm::kIconId, STM_GETICON, 0, 0) != 0;
        EXPECT_NE(GetDlgItem(window, IDCANCEL), nullptr);
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    result = dialog.DoModal();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(message, L"Overwrite the file?");
    EXPECT_TRUE(hasIcon);
}

TEST(DialogConfirmTest, ThePresetStateShowsAndClosingReadsItBack)
{
    CDialogConfirm dialog(nullptr, L"Again?", MB_ICONQUESTION);
    dialog.SetDontShowAgain(true);
    int result = 0;
    const CSeen seen = RunDialog(dialog, true, IDOK, &result);
    EXPECT_TRUE(seen.checkedAtStart);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.IsDontShowAgainChecked());
}

} // namespace
