#include "base/core/Platform.h"

#include "dialogs/settings/DialogTransformation.h"
#include "image/raster/Image.h"
#include "support/DialogAutoCloser.h"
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

TEST(DialogTransformationTest, ShowsTheChoiceItWasGivenAndThePreviewsSize)
{
    CDialogTransformation::CChoice choice;
    choice.percent = 50;
    choice.rotation = 270;
    choice.flipHorizontal = true;
    CDialogTransformation dialog(nullptr, choice);
    CImage preview(12, 7, 24);
    dialog.SetPreview(&preview);
    std::wstring percent;
    std::wstring size;
    bool left = false;
    bool none = true;
    bool flipHorizontal = false;
    bool flipVertical = true;
    EXPECT_EQ(RunDialog(dialog,
                        [&](HWND window) {
                            percent = test::WindowText(GetDlgItem(window, CDialogTransformation::kPercentId));
                            size =
                                test::WindowText(GetDlgItem(window, CDialogTransformation::kPreviewSizeId));
                            left = Checked(window, CDialogTransformation::kRotateLeftId);
                            none = Checked(window, CDialogTransformation::kRotateNoneId);
                            flipHorizontal = Checked(window, CDialogTransformation::kFlipHorizontalId);
                            flipVertical = Checked(window, CDialogTransformation::kFlipVerticalId);
                            CDialogAutoCloser::Press(window, IDCANCEL);
                        }),
              IDCANCEL);
    EXPECT_EQ(percent, L"50");
    EXPECT_EQ(size, L"12 x 7");
    EXPECT_TRUE(left);
    EXPECT_FALSE(none);
    EXPECT_TRUE(flipHorizontal);
    EXPECT_FALSE(flipVertical);
    // A cancel takes nothing.
    EXPECT_EQ(dialog.GetChoice().percent, 50);
    EXPECT_EQ(dialog.GetChoice().rotation, 270);
}

TEST(DialogTransformationTest, ASizeTheImageCannotTakeKeepsTheSheetOpenAndTakesNothing)
{
    struct CCase
    {
        const wchar_t* typed;
        bool accepted;
        int percent;
        int rotation;
    };
    const CCase cases[] = {
        {L"25", true, 25, 90},    {L"1000", true, 1000, 90}, {L"0", false, 100, 0},
        {L"1001", false, 100, 0}, {L"", false, 100, 0},      {L"12x", false, 100, 0},
    };
    for (const CCase& each : cases) {
        CDialogTransformation dialog(nullptr, CDialogTransformation::CChoice{});
        bool stillOpen = false;
        const int result = RunDialog(dialog, [&](HWND window) {
            SetDlgItemTextW(window, CDialogTransformation::kPercentId, each.typed);
            CDialogAutoCloser::Press(window, CDialogTransformation::kRotateRightId);
            CDialogAutoCloser::Press(window, CDialogTransformation::kFlipVerticalId);
            CDialogAutoCloser::Press(window, IDOK);
            stillOpen = IsWindowVisible(window) != FALSE;
            if (stillOpen)
                CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(result, each.accepted ? IDOK : IDCANCEL) << each.typed;
        EXPECT_EQ(stillOpen, !each.accepted) << each.typed;
        EXPECT_EQ(dialog.GetChoice().percent, each.percent) << each.typed;
        EXPECT_EQ(dialog.GetChoice().rotation, each.rotation) << each.typed;
        EXPECT_EQ(dialog.GetChoice().flipVertical, each.accepted) << each.typed;
    }
}

} // namespace
