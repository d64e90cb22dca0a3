#include "base/core/Platform.h"

#include "dialogs/settings/DialogTransformation.h"
#include "image/raster/Image.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "dialogs/FakeProcessorSteps.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the script on the sheet once; when the sheet is still there a tick
// later, notes that in stayedOpen (when given) and cancels.
int RunDialog(CDialog& dialog, const std::function<void(HWND)>& script, bool* stayedOpen = nullptr)
{
    int step = 0;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (step++ == 0) {
                script(window);
                return;
            }
            if (stayedOpen != nullptr)
                *stayedOpen = true;
            PropSheet_PressButton(window, PSBTN_CANCEL);
        },
        true);
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

// The sheet's page on show.
HWND Page(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool Checked(HWND window, int id)
{
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

bool Enabled(HWND window, int id)
{
    return IsWindowEnabled(GetDlgItem(window, id)) != FALSE;
}

std::vector<std::wstring> Lines(HWND window, int listId)
{
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(SendDlgItemMessageW(window, listId, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendDlgItemMessageW(window, listId, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

int Highlighted(HWND window, int listId)
{
    return static_cast<int>(SendDlgItemMessageW(window, listId, LB_GETCURSEL, 0, 0));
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
    std::wstring caption;
    std::vector<std::wstring> tabs;
    EXPECT_EQ(RunDialog(dialog,
                        [&](HWND window) {
                            caption = test::WindowText(window);
                            const HWND tab = PropSheet_GetTabControl(window);
                            for (int i = 0; i < TabCtrl_GetItemCount(tab); ++i) {
                                wchar_t text[32] = {};
                                TCITEMW item{};
                                item.mask = TCIF_TEXT;
                                item.pszText = text;
                                item.cchTextMax = 32;
                                TabCtrl_GetItem(tab, i, &item);
                                tabs.emplace_back(text);
                            }
                            percent =
                                test::WindowText(GetDlgItem(Page(window), CDialogTransformation::kPercentId));
                            size = test::WindowText(
                                GetDlgItem(Page(window), CDialogTransformation::kPreviewSizeId));
                            left = Checked(Page(window), CDialogTransformation::kRotateLeftId);
                            none = Checked(Page(window), CDialogTransformation::kRotateNoneId);
                            flipHorizontal = Checked(Page(window), CDialogTransformation::kFlipHorizontalId);
                            flipVertical = Checked(Page(window), CDialogTransformation::kFlipVerticalId);
                            PropSheet_PressButton(window, PSBTN_CANCEL);
                        }),
              IDCANCEL);
    EXPECT_EQ(caption, L"Transformation");
    EXPECT_EQ(tabs, (std::vector<std::wstring>{L"General", L"Advanced"}));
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
        const int result = RunDialog(
            dialog,
            [&](HWND window) {
                SetDlgItemTextW(Page(window), CDialogTransformation::kPercentId, each.typed);
                CDialogAutoCloser::Press(Page(window), CDialogTransformation::kRotateRightId);
                CDialogAutoCloser::Press(Page(window), CDialogTransformation::kFlipVerticalId);
                PropSheet_PressButton(window, PSBTN_OK);
            },
            &stillOpen);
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
        {L"800", L"600", true}, {L"800", L"0", false},  {L"0", L"600", false},
        {L"", L"600", false},   {L"800", L"6x", false},
    };
    for (const CCase& each : cases) {
        CTransformationSetting setting;
        setting.SetPercent(40);
        CDialogTransformation dialog(nullptr, CDialogTransformation::ChoiceFrom(setting));
        bool percentEnabled = true;
        bool widthEnabled = false;
        const int result = RunDialog(dialog, [&](HWND window) {
            CDialogAutoCloser::Press(Page(window), CDialogTransformation::kByPixelsId);
            percentEnabled =
                IsWindowEnabled(GetDlgItem(Page(window), CDialogTransformation::kPercentId)) != FALSE;
            widthEnabled =
                IsWindowEnabled(GetDlgItem(Page(window), CDialogTransformation::kWidthId)) != FALSE;
            SetDlgItemTextW(Page(window), CDialogTransformation::kWidthId, each.width);
            SetDlgItemTextW(Page(window), CDialogTransformation::kHeightId, each.height);
            CDialogAutoCloser::Press(Page(window), CDialogTransformation::kEnlargeId);
            PropSheet_PressButton(window, PSBTN_OK);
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
                            none = Checked(Page(window), CDialogTransformation::kRotateNoneId);
                            depth32 = Checked(Page(window), CDialogTransformation::kFirstDepthId + 5);
                            PropSheet_PressButton(window, PSBTN_OK);
                        }),
              IDOK);
    EXPECT_TRUE(none);
    EXPECT_TRUE(depth32);
    CDialogTransformation::ApplyChoice(dialog.GetChoice(), setting);
    EXPECT_EQ(setting.GetRotation(), 0);
    EXPECT_EQ(setting.GetBitDepth(), 32);
    EXPECT_EQ(setting.GetResizeByPixels(), 0);
}

TEST(DialogTransformationTest, TheProcessorChainIsEditedOnTheSheetsCopyAndTheCallersStaysAsItWas)
{
    for (const bool confirm : {false, true}) {
        test::CServiceLog callerLog;
        test::CServiceLog sheetLog;
        test::CFakeProcessor sharpen(L"Sharpen", L"Makes edges crisp", true, &callerLog);
        test::CFakeProcessor blur(L"Blur", L"Softens the picture", false, &sheetLog);
        test::CFakeProcessor unnamed(L"", L"Not listed", false, &sheetLog);
        test::CFakeProcessor refusing(L"Refuses", L"Makes no step", false, &sheetLog, true);
        CProcessorServiceArray caller;
        ASSERT_TRUE(caller.Add(new test::CFakeStep(&sharpen, &callerLog)));
        IProcessorService* original = caller.GetAt(0);

        CDialogTransformation dialog(nullptr, CDialogTransformation::CChoice{}, 1);
        CImage preview(16, 9, 24);
        dialog.SetPreview(&preview);
        dialog.SetAvailableProcessors({&sharpen, &unnamed, &blur, &refusing});
        dialog.SetProcessors(caller);
        std::vector<std::wstring> available;
        std::vector<std::wstring> opened;
        std::wstring description;
        bool addBefore = true;
        bool fourOffBefore = false;
        std::vector<std::wstring> afterAdd;
        int highlightAfterAdd = -1;
        bool upAfterAdd = false;
        bool downAfterAdd = true;
        std::vector<std::wstring> afterRefused;
        std::vector<std::wstring> afterUp;
        bool upOnFirst = true;
        bool downOnFirst = false;
        bool settingsForBlur = true;
        bool settingsForSharpen = false;
        HWND sheet = nullptr;
        std::vector<std::wstring> afterRemove;
        int highlightAfterRemove = -1;
        const int result = RunDialog(dialog, [&](HWND window) {
            sheet = window;
            using D = CDialogTransformation;
            available = Lines(Page(window), D::kAvailableId);
            opened = Lines(Page(window), D::kSelectedId);
            addBefore = Enabled(Page(window), D::kAddId);
            fourOffBefore = !Enabled(Page(window), D::kRemoveId) && !Enabled(Page(window), D::kSettingsId) &&
                            !Enabled(Page(window), D::kUpId) && !Enabled(Page(window), D::kDownId);
            // Available lines: Sharpen, Blur, Refuses.
            test::SelectLine(Page(window), D::kAvailableId, 1);
            description = test::WindowText(GetDlgItem(Page(window), D::kDescriptionId));
            CDialogAutoCloser::Press(Page(window), D::kAddId);
            afterAdd = Lines(Page(window), D::kSelectedId);
            highlightAfterAdd = Highlighted(Page(window), D::kSelectedId);
            upAfterAdd = Enabled(Page(window), D::kUpId);
            downAfterAdd = Enabled(Page(window), D::kDownId);
            test::SelectLine(Page(window), D::kAvailableId, 2);
            CDialogAutoCloser::Press(Page(window), D::kAddId);
            afterRefused = Lines(Page(window), D::kSelectedId);
            test::SelectLine(Page(window), D::kSelectedId, 1);
            CDialogAutoCloser::Press(Page(window), D::kUpId);
            afterUp = Lines(Page(window), D::kSelectedId);
            upOnFirst = Enabled(Page(window), D::kUpId);
            downOnFirst = Enabled(Page(window), D::kDownId);
            settingsForBlur = Enabled(Page(window), D::kSettingsId);
            test::SelectLine(Page(window), D::kSelectedId, 1);
            settingsForSharpen = Enabled(Page(window), D::kSettingsId);
            CDialogAutoCloser::Press(Page(window), D::kSettingsId);
            CDialogAutoCloser::Press(Page(window), D::kRemoveId);
            afterRemove = Lines(Page(window), D::kSelectedId);
            highlightAfterRemove = Highlighted(Page(window), D::kSelectedId);
            PropSheet_PressButton(window, confirm ? PSBTN_OK : PSBTN_CANCEL);
        });
        EXPECT_EQ(result, confirm ? IDOK : IDCANCEL);
        EXPECT_EQ(available, (std::vector<std::wstring>{L"Sharpen", L"Blur", L"Refuses"}));
        EXPECT_EQ(opened, std::vector<std::wstring>{L"Sharpen"});
        EXPECT_FALSE(addBefore);
        EXPECT_TRUE(fourOffBefore);
        EXPECT_EQ(description, L"Softens the picture");
        EXPECT_EQ(afterAdd, (std::vector<std::wstring>{L"Sharpen", L"Blur"}));
        EXPECT_EQ(highlightAfterAdd, 1);
        EXPECT_TRUE(upAfterAdd);
        EXPECT_FALSE(downAfterAdd);
        // A processor that makes no step adds nothing.
        EXPECT_EQ(afterRefused, afterAdd);
        EXPECT_EQ(afterUp, (std::vector<std::wstring>{L"Blur", L"Sharpen"}));
        EXPECT_FALSE(upOnFirst);
        EXPECT_TRUE(downOnFirst);
        EXPECT_FALSE(settingsForBlur);
        EXPECT_TRUE(settingsForSharpen);
        // The options ran on the sheet's clone, owned by the sheet.
        EXPECT_EQ(callerLog.optionsShown, 1);
        EXPECT_EQ(callerLog.optionsOwner, sheet);
        EXPECT_TRUE(callerLog.optionsHadImage);
        // Removing the last line highlights the new last one.
        EXPECT_EQ(afterRemove, std::vector<std::wstring>{L"Blur"});
        EXPECT_EQ(highlightAfterRemove, 0);
        // The caller's chain is untouched either way: every edit went to the copy.
        ASSERT_EQ(caller.GetCount(), 1);
        EXPECT_EQ(caller.GetAt(0), original);
        EXPECT_EQ(callerLog.releases, 1);
        const CProcessorServiceArray taken = dialog.TakeProcessors();
        ASSERT_EQ(taken.GetCount(), 1);
        EXPECT_EQ(taken.GetAt(0)->GetProcessor(), &blur);
    }
}

} // namespace
