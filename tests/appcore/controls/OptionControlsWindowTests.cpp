#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "support/TemplateDialog.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/images/RelativePosition.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kEdit = 0x81;
constexpr WORD kCombo = 0x85;

using CTestDialog = test::CTemplateDialog;
using test::ReadCombo;

// The four margin edits and the two alignment drop-downs.
void BuildMarginDialog(CDlgTemplate& dialogTemplate)
{
    test::StartTemplate(dialogTemplate);
    dialogTemplate.AddItem(10, 10, 40, 12, kMarginLeftId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(60, 10, 40, 12, kMarginTopId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(110, 10, 40, 12, kMarginRightId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(160, 10, 40, 12, kMarginBottomId, kChild | ES_AUTOHSCROLL, kEdit, L"");
    dialogTemplate.AddItem(10, 30, 80, 80, kVerticalAlignId, kChild | CBS_DROPDOWNLIST, kCombo, L"");
    dialogTemplate.AddItem(100, 30, 80, 80, kHorizontalAlignId, kChild | CBS_DROPDOWNLIST, kCombo, L"");
}

TEST(MarginControlsTest, EmptyAndNonNumericBoxesReadAsZero)
{
    CDlgTemplate dialogTemplate;
    BuildMarginDialog(dialogTemplate);
    CTestDialog dialog(dialogTemplate);
    ASSERT_NE(static_cast<HWND>(dialog), nullptr);
    struct Case
    {
        const wchar_t* left;
        const wchar_t* top;
        const wchar_t* right;
        const wchar_t* bottom;
        RECT margins;
    };
    const Case cases[] = {
        {L"10", L"", L"5", L"20", {10, 0, 5, 20}},
        {L"abc", L"7x", L"-3", L" 4", {0, 7, -3, 4}},
    };
    for (const Case& c : cases) {
        dialog.SetText(kMarginLeftId, c.left);
        dialog.SetText(kMarginTopId, c.top);
        dialog.SetText(kMarginRightId, c.right);
        dialog.SetText(kMarginBottomId, c.bottom);
        RECT margins{99, 99, 99, 99};
        GetMarginsFromDialog(dialog, margins);
        EXPECT_EQ(margins.left, c.margins.left);
        EXPECT_EQ(margins.top, c.margins.top);
        EXPECT_EQ(margins.right, c.margins.right);
        EXPECT_EQ(margins.bottom, c.margins.bottom);
    }
}

TEST(MarginControlsTest, MarginsAreWrittenToTheirBoxesAndLimitedToFiveCharacters)
{
    CDlgTemplate dialogTemplate;
    BuildMarginDialog(dialogTemplate);
    CTestDialog dialog(dialogTemplate);
    SetMarginsToDialog(dialog, RECT{1, 2, 3, 4});
    EXPECT_EQ(dialog.Text(kMarginLeftId), L"1");
    EXPECT_EQ(dialog.Text(kMarginTopId), L"2");
    EXPECT_EQ(dialog.Text(kMarginRightId), L"3");
    EXPECT_EQ(dialog.Text(kMarginBottomId), L"4");
    EXPECT_EQ(dialog.Send(kMarginLeftId, EM_GETLIMITTEXT), 5);
    EXPECT_EQ(dialog.Send(kMarginBottomId, EM_GETLIMITTEXT), 5);
}

TEST(RelativePositionControlsTest, AlignmentsAreSelectedAndOffsetsScaled)
{
    CDlgTemplate dialogTemplate;
    BuildMarginDialog(dialogTemplate);
    CTestDialog dialog(dialogTemplate);
    FillHorizontalAlignCombo(GetDlgItem(dialog, kHorizontalAlignId));
    FillVerticalAlignCombo(GetDlgItem(dialog, kVerticalAlignId));
    struct Case
    {
        double scale;
        const wchar_t* right;
        const wchar_t* top;
    };
    // The click 25 pixels from the right and 7 from the top of 300 x 150.
    const Case cases[] = {
        {0, L"25", L"7"}, {1, L"25", L"7"}, {2, L"12", L"3"}, {-4, L"-6", L"-1"}, {0.5, L"50", L"14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CRelativePosition position;
        SetRelativePositionToDialog(dialog, RECT{0, 0, 300, 150}, POINT{275, 7}, c.scale, position);
        EXPECT_EQ(dialog.Send(kHorizontalAlignId, CB_GETCURSEL), 2);
        EXPECT_EQ(dialog.Send(kVerticalAlignId, CB_GETCURSEL), 0);
        EXPECT_EQ(dialog.Text(kMarginRightId), c.right);
        EXPECT_EQ(dialog.Text(kMarginTopId), c.top);
        EXPECT_EQ(dialog.Text(kMarginLeftId), L"0");
        // The record keeps the unscaled offsets.
        EXPECT_EQ(position.GetOffsets()->right, 25);
    }
}

TEST(ComboControlsTest, TheDropDownsListTheirEntriesWithTheirValues)
{
    CDlgTemplate dialogTemplate;
    BuildMarginDialog(dialogTemplate);
    CTestDialog dialog(dialogTemplate);
    using Entries = std::vector<std::pair<std::wstring, LPARAM>>;
    struct Case
    {
        void (*fill)(HWND);
        Entries entries;
    };
    const Case cases[] = {
        {&FillHorizontalAlignCombo, {{L"Left", 0}, {L"Centered", 1}, {L"Right", 2}}},
        {&FillVerticalAlignCombo, {{L"Top", 0}, {L"Centered", 1}, {L"Bottom", 2}}},
        {[](HWND combo) { FillEdgeModeCombo(combo, 4); },
         {{L"Transparent", 0},
          {L"Smart Color", 1},
          {L"Black", 2},
          {L"White", 3},
          {L"Wrap", 4},
          {L"Repeat", 5},
          {L"Mirror", 6}}},
    };
    for (const Case& c : cases) {
        HWND combo = GetDlgItem(dialog, kHorizontalAlignId);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        c.fill(combo);
        EXPECT_EQ(ReadCombo(combo), c.entries);
    }
    EXPECT_EQ(dialog.Send(kHorizontalAlignId, CB_GETCURSEL), 4) << "the current edge mode is selected";
}

} // namespace
