// The batch print options dialog: the images-per-page choice with automatic
// orientation offered only for one image to a page, both read back on OK and
// left as they were on Cancel.
#include "base/core/Platform.h"

#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/BatchDialogs.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void ChooseImagesPerPage(HWND window, int index)
{
    SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_BATCH_PRINT_MULTIPLE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_BATCH_PRINT_MULTIPLE)));
}

bool AutoOrientationEnabled(HWND window)
{
    return IsWindowEnabled(GetDlgItem(window, IDC_BATCH_PRINT_AUTO_ORIENTATION)) != FALSE;
}

TEST(BatchPrintOptionDialog, OffersTheGridsAndAutoOrientationOnlyForOneImageAPage)
{
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    dialog.GetOptions().layout.SetImagesPerPage(2);
    int count = 0;
    int shown = -1;
    std::vector<bool> enabled;
    CDialogAutoCloser closer([&](HWND window) {
        count = static_cast<int>(SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCOUNT, 0, 0));
        shown = static_cast<int>(SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0));
        enabled.push_back(AutoOrientationEnabled(window));
        ChooseImagesPerPage(window, 0);
        enabled.push_back(AutoOrientationEnabled(window));
        CheckDlgButton(window, IDC_BATCH_PRINT_AUTO_ORIENTATION, BST_UNCHECKED);
        ChooseImagesPerPage(window, 5);
        enabled.push_back(AutoOrientationEnabled(window));
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dialog.GetOptions().layout.GetImagesPerPage(), 5);
    EXPECT_FALSE(dialog.GetOptions().layout.IsAutoOrientation());
}

TEST(BatchPrintOptionDialog, CancelKeepsTheOptionsItWasGiven)
{
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    dialog.GetOptions().layout.SetImagesPerPage(7); // not a choice: shown as one a page
    CDialogAutoCloser closer([&](HWND window) {
        EXPECT_EQ(SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0), 0);
        ChooseImagesPerPage(window, 4);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetOptions().layout.GetImagesPerPage(), 7);
    EXPECT_TRUE(dialog.GetOptions().layout.IsAutoOrientation());
}

} // namespace
