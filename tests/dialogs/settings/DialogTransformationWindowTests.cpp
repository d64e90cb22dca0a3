#include "base/core/Platform.h"

#include "dialogs/settings/DialogTransformation.h"
#include "image/raster/Image.h"
#include "mainwindow/transform/TransformationSetting.h"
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

TEST(DialogTransformationTest, PixelSizesNeedBothSidesAndTurnKeepAspectOff)
{
    struct CCase
    {
        const wchar_t* width;
        const wchar_t* height;
        bool accepted;
    };
    const CCase cases[] = {
        {L"800", L"600", true}, {L"800", L"0", false}, {L"0", L"600", false},
        {L"", L"600", false},   {L"800", L"6x", false},
    };
    for (const CCase& each : cases) {
        CTransformationSetting setting;
        setting.SetPercent(40);
        CDialogTransformation dialog(nullptr, CDialogTransformation::ChoiceFrom(setting));
        bool percentEnabled = true;
        bool widthEnabled = false;
        const int result = RunDialog(dialog, [&](HWND window) {
            CDialogAutoCloser::Press(window, CDialogTransformation::kByPixelsId);
            percentEnabled = IsWindowEnabled(GetDlgItem(window, CDialogTransformation::kPercentId)) != FALSE;
            widthEnabled = IsWindowEnabled(GetDlgItem(window, CDialogTransformation::kWidthId)) != FALSE;
            SetDlgItemTextW(window, CDialogTransformation::kWidthId, each.width);
            SetDlgItemTextW(window, CDialogTransformation::kHeightId, each.height);
            CDialogAutoCloser::Press(window, CDialogTransformation::kEnlargeId);
            CDialogAutoCloser::Press(window, IDOK);
            if (IsWindowVisible(window))
                CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_FALSE(percentEnabled);
        EXPECT_TRUE(widthEnabled);
        EXPECT_EQ(result, each.accepted ? IDOK : IDCANCEL) << each.width << " " << each.height;
        if (result == IDOK)
            CDialogTransformation::ApplyChoice(dialog.GetChoice(), setting);
        EXPECT_EQ(setting.GetResizeByPixels(), each.accepted ? 1 : 0);
        if (each.accepted) {
            EXPECT_EQ(setting.GetWidth(), 800);
            EXPECT_EQ(setting.GetHeight(), 600);
            EXPECT_EQ(setting.GetEnlarge(), 0);
            EXPECT_EQ(setting.GetKeepAspect(), 0);
        }
        // The percentage stays for a later switch back.
        EXPECT_EQ(setting.GetPercent(), 40);
    }
}

TEST(DialogTransformationTest, UnofferedRotationsAndDepthsShowAsTheSheetSaysAndAreSavedSo)
{
    CTransformationSetting setting;
    setting.SetRotation(45);
    setting.SetBitDepth(16);
    CDialogTransformation dialog(nullptr, CDialogTransformation::ChoiceFrom(setting));
    bool none = false;
    bool depth32 = false;
    EXPECT_EQ(RunDialog(dialog,
                        [&](HWND window) {
                            none = Checked(window, CDialogTransformation::kRotateNoneId);
                            depth32 = Checked(window, CDialogTransformation::kFirstDepthId + 5);
                            CDialogAutoCloser::Press(window, IDOK);
                        }),
              IDOK);
    EXPECT_TRUE(none);
    EXPECT_TRUE(depth32);
    CDialogTransformation::ApplyChoice(dialog.GetChoice(), setting);
    EXPECT_EQ(setting.GetRotation(), 0);
    EXPECT_EQ(setting.GetBitDepth(), 32);
    EXPECT_EQ(setting.GetResizeByPixels(), 0);
}

} // namespace
