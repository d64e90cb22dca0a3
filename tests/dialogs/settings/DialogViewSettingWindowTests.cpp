// The view settings sheet: its three pages over the sheet's copy of the
// view option, what typed and chosen values store, the record's clamps, and
// the changed flags that tell the owner whether anything differs.
#include "base/core/Platform.h"

#include "dialogs/settings/SettingDialogIds.h"
#include "dialogs/settings/SettingDialogs.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"
#include "window/colors/ColorBox.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>

namespace {

constexpr int kGeneralPage = 0;
constexpr int kInputPage = 1;
constexpr int kPlayingPage = 2;

// Shows page index of the sheet and answers its window.
HWND ShowPage(HWND sheet, int index)
{
    PropSheet_SetCurSel(sheet, nullptr, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int Selected(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
}

void Select(HWND page, int id, int index)
{
    SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool Enabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

// Runs the sheet over option as its initial and edited option; the script
// gets the sheet and presses its button. A sheet the script leaves open is
// cancelled a tick later and noted in stayedOpen.
int RunSheet(CDialogViewSetting& sheet, const CImageViewOption& option,
             const std::function<void(HWND)>& script, bool* stayedOpen = nullptr)
{
    sheet.GetInitialOption().Assign(option);
    sheet.GetEditedOption().Assign(option);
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
    const int result = sheet.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

bool SameOption(const CImageViewOption& a, const CImageViewOption& b)
{
    return a.GetViewMode() == b.GetViewMode() && a.GetZoomModeAll() == b.GetZoomModeAll() &&
           a.GetScaleAll() == b.GetScaleAll() && a.GetFitModeAll() == b.GetFitModeAll() &&
           a.GetAutoDirection() == b.GetAutoDirection() && a.GetAutoSpeedLevel() == b.GetAutoSpeedLevel() &&
           a.GetAutoSlideInterval() == b.GetAutoSlideInterval() && a.GetScrollMode() == b.GetScrollMode() &&
           a.GetLoopPlay() == b.GetLoopPlay() && a.GetLeftButtonAction() == b.GetLeftButtonAction() &&
           a.GetForceWheelSwitch() == b.GetForceWheelSwitch() &&
           a.GetForceMButtonFullscreen() == b.GetForceMButtonFullscreen() &&
           a.GetResetViewPos() == b.GetResetViewPos() &&
           a.GetWindowColor().GetColor() == b.GetWindowColor().GetColor() &&
           a.GetScreenColor().GetColor() == b.GetScreenColor().GetColor() &&
           a.GetScaleAlgorithm() == b.GetScaleAlgorithm() &&
           a.GetImageScrollLineLevel() == b.GetImageScrollLineLevel() &&
           a.GetThumbnailScrollLineLevel() == b.GetThumbnailScrollLineLevel() &&
           a.GetShowCheckBoard() == b.GetShowCheckBoard() && a.GetZoomLock() == b.GetZoomLock() &&
           a.GetMinimumScrollSpan() == b.GetMinimumScrollSpan();
}

TEST(DialogViewSettingTest, TypedSecondsBecomeWholeMillisecondsWithoutLosingTheLastOne)
{
    struct Case
    {
        const wchar_t* typed;
        int milliseconds;
    };
    const Case cases[] = {
        {L"2.01", 2010}, {L"0.29", 290},       {L"1.2345", 1234}, {L"0.1", 100},   {L"51200", 51200000},
        {L"0.05", 50},   {L"60000", 60000000}, {L"abc", 0},       {L"", 0},        {L"-0.5", -499},
        {L"1e30", 0},    {L"inf", 0},          {L"nan", 0},       {L"4.35", 4350}, {L" 3", 3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDialogViewSettingPlaying::ParseSlideInterval(c.typed), c.milliseconds) << c.typed;
    EXPECT_EQ(CDialogViewSettingPlaying::ParseSlideInterval(nullptr), 0);
    EXPECT_EQ(std::wstring(CDialogViewSettingPlaying::FormatSlideInterval(2000).GetText()), L"2.00");
    EXPECT_EQ(std::wstring(CDialogViewSettingPlaying::FormatSlideInterval(1234).GetText()), L"1.23");
}

TEST(DialogViewSettingTest, TheIntervalTypedOnThePlayingPageIsStoredWithinItsRange)
{
    struct Case
    {
        const wchar_t* typed;
        int stored;
        bool changed;
    };
    const Case cases[] = {
        {L"2.01", 2010, true},      {L"0.29", 290, true},  {L"0.1", 100, true},
        {L"51200", 51200000, true}, {L"0.05", 2000, true}, {L"not a number", 2000, true},
        {L"60000", 2000, true},     {L"5", 5000, false},   {L"5.0001", 5000, false},
    };
    CImageViewOption option;
    option.SetAutoSlideInterval(5000);
    for (const Case& c : cases) {
        CDialogViewSetting sheet(nullptr, 1);
        std::wstring shown;
        EXPECT_EQ(RunSheet(sheet, option,
                           [&](HWND window) {
                               HWND page = ShowPage(window, kPlayingPage);
                               shown = test::WindowText(GetDlgItem(page, IDC_VIEW_SLIDE_INTERVAL));
                               SetDlgItemTextW(page, IDC_VIEW_SLIDE_INTERVAL, c.typed);
                               PropSheet_PressButton(window, PSBTN_OK);
                           }),
                  IDOK)
            << c.typed;
        EXPECT_EQ(shown, L"5.00");
        EXPECT_EQ(sheet.GetEditedOption().GetAutoSlideInterval(), c.stored) << c.typed;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.typed;
        EXPECT_EQ(sheet.GetInitialOption().GetAutoSlideInterval(), 5000);
    }
}

TEST(DialogViewSettingTest, AnIntervalShownRoundedIsStoredAsShown)
{
    CImageViewOption option;
    option.SetAutoSlideInterval(1234);
    CDialogViewSetting sheet(nullptr, 0);
    std::wstring shown;
    EXPECT_EQ(RunSheet(sheet, option,
                       [&](HWND window) {
                           shown = test::WindowText(
                               GetDlgItem(ShowPage(window, kPlayingPage), IDC_VIEW_SLIDE_INTERVAL));
                           PropSheet_PressButton(window, PSBTN_OK);
                       }),
              IDOK);
    EXPECT_EQ(shown, L"1.23");
    EXPECT_EQ(sheet.GetEditedOption().GetAutoSlideInterval(), 1230);
    EXPECT_TRUE(sheet.IsChanged());
}

TEST(DialogViewSettingTest, OkWithoutAChangeLeavesEveryPageUnchanged)
{
    // Values the pages show as they are; a flag of 2 reads as a checked box.
    CImageViewOption odd;
    odd.SetResetViewPos(2);
    odd.SetLoopPlay(2);
    odd.SetShowCheckBoard(1);
    odd.SetViewMode(1);
    odd.SetScrollMode(0);
    odd.SetFitModeAll(5);
    odd.SetScaleAlgorithm(3);
    odd.SetWindowColor(CContrastColor(0x01123456));
    odd.SetLeftButtonAction(3);
    odd.SetForceWheelSwitch(2);
    odd.SetForceMButtonFullscreen(1);
    odd.SetImageScrollLineLevel(11);
    odd.SetThumbnailScrollLineLevel(1);
    odd.SetAutoDirection(-1);
    odd.SetAutoSpeedLevel(3);
    odd.SetMinimumScrollSpan(1080);
    for (const CImageViewOption& option : {CImageViewOption(), odd}) {
        CDialogViewSetting sheet(nullptr, 1);
        EXPECT_EQ(RunSheet(sheet, option,
                           [&](HWND window) {
                               for (int page = 0; page < 3; ++page)
                                   ShowPage(window, page);
                               PropSheet_PressButton(window, PSBTN_OK);
                           }),
                  IDOK);
        EXPECT_FALSE(sheet.IsChanged());
        EXPECT_TRUE(SameOption(sheet.GetEditedOption(), option));
    }
}

TEST(DialogViewSettingTest, TheZoomListShowsTheRecordAndStoresItsEntry)
{
    struct Case
    {
        const char* what;
        int flag;
        float factor;
        int fit;
        int shown;
        int chosen; // -1: left as shown
        int storedFlag;
        float storedFactor;
        int storedFit;
        bool changed;
    };
    const Case cases[] = {
        {"the factor shows as actual size and becomes 1", 1, 2.5f, 3, 4, -1, 1, 1.0f, 3, true},
        {"actual size at 1 is no change", 1, 1.0f, 2, 4, -1, 1, 1.0f, 2, false},
        {"fit view", 0, 1.5f, 4, 1, -1, 0, 1.5f, 4, false},
        {"fill view", 0, 1.0f, 1, 5, -1, 0, 1.0f, 1, false},
        {"limit height", 0, 1.0f, 6, 7, -1, 0, 1.0f, 6, false},
        {"fit width chosen", 0, 1.5f, 0, 0, 2, 0, 1.5f, 2, true},
        {"a fit chosen over the factor", 1, 2.0f, 3, 4, 3, 0, 2.0f, 3, true},
        {"actual size chosen", 0, 3.0f, 5, 6, 4, 1, 1.0f, 5, true},
    };
    for (const Case& c : cases) {
        CImageViewOption option;
        option.SetZoomModeAll(c.flag);
        option.SetScaleAll(c.factor);
        option.SetFitModeAll(c.fit);
        CDialogViewSetting sheet(nullptr, 0);
        int shown = -1;
        EXPECT_EQ(RunSheet(sheet, option,
                           [&](HWND window) {
                               HWND page = ShowPage(window, kGeneralPage);
                               shown = Selected(page, IDC_VIEW_ZOOM_MODE);
                               if (c.chosen >= 0)
                                   Select(page, IDC_VIEW_ZOOM_MODE, c.chosen);
                               PropSheet_PressButton(window, PSBTN_OK);
                           }),
                  IDOK)
            << c.what;
        const CImageViewOption& stored = sheet.GetEditedOption();
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(stored.GetZoomModeAll(), c.storedFlag) << c.what;
        EXPECT_EQ(stored.GetScaleAll(), c.storedFactor) << c.what;
        EXPECT_EQ(stored.GetFitModeAll(), c.storedFit) << c.what;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.what;
    }
}

TEST(DialogViewSettingTest, TheGeneralPageStoresItsListsBoxesAndTheClampedScrollSpan)
{
    struct Case
    {
        const char* what;
        int algorithm;
        int shownAlgorithm;
        int chosenAlgorithm; // -1: left
        const wchar_t* span;
        int storedAlgorithm;
        int storedSpan;
        bool changed;
    };
    const Case cases[] = {
        {"algorithm 2 shows bilinear and stores 0", 2, 1, -1, L"500", 0, 500, true},
        {"nearest neighbour", 1, 0, -1, L"500", 1, 500, false},
        {"halftone chosen", 0, 1, 2, L"500", 3, 500, true},
        {"an empty span", 0, 1, -1, L"", 0, 200, true},
        {"a zero span", 0, 1, -1, L"0", 0, 200, true},
        {"the longest span", 0, 1, -1, L"1080", 0, 1080, true},
        {"a span past the longest", 0, 1, -1, L"1081", 0, 200, true},
    };
    for (const Case& c : cases) {
        CImageViewOption option;
        option.SetScaleAlgorithm(c.algorithm);
        option.SetMinimumScrollSpan(500);
        CDialogViewSetting sheet(nullptr, 0);
        int shown = -1;
        std::wstring shownSpan;
        EXPECT_EQ(RunSheet(sheet, option,
                           [&](HWND window) {
                               HWND page = ShowPage(window, kGeneralPage);
                               shown = Selected(page, IDC_VIEW_SCALE_ALGORITHM);
                               shownSpan = test::WindowText(GetDlgItem(page, IDC_VIEW_SCROLL_SPAN));
                               if (c.chosenAlgorithm >= 0)
                                   Select(page, IDC_VIEW_SCALE_ALGORITHM, c.chosenAlgorithm);
                               SetDlgItemTextW(page, IDC_VIEW_SCROLL_SPAN, c.span);
                               PropSheet_PressButton(window, PSBTN_OK);
                           }),
                  IDOK)
            << c.what;
        EXPECT_EQ(shown, c.shownAlgorithm) << c.what;
        EXPECT_EQ(shownSpan, L"500");
        EXPECT_EQ(sheet.GetEditedOption().GetScaleAlgorithm(), c.storedAlgorithm) << c.what;
        EXPECT_EQ(sheet.GetEditedOption().GetMinimumScrollSpan(), c.storedSpan) << c.what;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.what;
    }

    // The lists and the boxes.
    CDialogViewSetting sheet(nullptr, 0);
    EXPECT_EQ(RunSheet(sheet, CImageViewOption(),
                       [&](HWND window) {
                           HWND page = ShowPage(window, kGeneralPage);
                           Select(page, IDC_VIEW_IMAGE_STYLE, 1);
                           Select(page, IDC_VIEW_SCROLL_ORIENTATION, 0);
                           CDialogAutoCloser::Press(page, IDC_VIEW_RESET_POSITION);
                           CDialogAutoCloser::Press(page, IDC_VIEW_CHECKERBOARD);
                           CDialogAutoCloser::Press(page, IDC_VIEW_ZOOM_LOCK);
                           PropSheet_PressButton(window, PSBTN_OK);
                       }),
              IDOK);
    const CImageViewOption& stored = sheet.GetEditedOption();
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_EQ(stored.GetViewMode(), 1);
    EXPECT_EQ(stored.GetScrollMode(), 0);
    EXPECT_EQ(stored.GetResetViewPos(), 0);
    EXPECT_EQ(stored.GetShowCheckBoard(), 1);
    EXPECT_EQ(stored.GetZoomLock(), 1);
}

// The system colour dialog's stand-in: picks one colour and confirms.
BOOL WINAPI PickColor(CHOOSECOLORW* choice)
{
    EXPECT_EQ(choice->Flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR));
    EXPECT_EQ(choice->lpCustColors, CColorBox::GetCustomColors());
    choice->rgbResult = 0x00123456;
    return TRUE;
}

TEST(DialogViewSettingTest, TheColourBoxesAndButtonsChangeTheSheetsCopyAtOnce)
{
    CImageViewOption option;
    option.SetWindowColor(CContrastColor(0x01AABBCC));
    option.SetScreenColor(CContrastColor(0x00102030));
    const CColorBox::ChooseColorFunction previous = CColorBox::SetChooseColorFunction(&PickColor);

    // Unchecking the view background disables its button at once and keeps
    // the colour; checking the full-screen one enables its button, which
    // picks a colour into the copy.
    CDialogViewSetting sheet(nullptr, 0);
    bool windowButtonBefore = false;
    bool screenButtonBefore = true;
    bool windowButtonAfter = true;
    bool screenButtonAfter = false;
    COLORREF editedWindow = 0;
    EXPECT_EQ(RunSheet(sheet, option,
                       [&](HWND window) {
                           HWND page = ShowPage(window, kGeneralPage);
                           windowButtonBefore = Enabled(page, IDC_VIEW_BACKGROUND_COLOR);
                           screenButtonBefore = Enabled(page, IDC_VIEW_SCREEN_COLOR);
                           CDialogAutoCloser::Press(page, IDC_VIEW_BACKGROUND_SPECIFIED);
                           CDialogAutoCloser::Press(page, IDC_VIEW_SCREEN_SPECIFIED);
                           windowButtonAfter = Enabled(page, IDC_VIEW_BACKGROUND_COLOR);
                           screenButtonAfter = Enabled(page, IDC_VIEW_SCREEN_COLOR);
                           editedWindow = sheet.GetEditedOption().GetWindowColor().GetColor();
                           CDialogAutoCloser::Press(page, IDC_VIEW_SCREEN_COLOR);
                           PropSheet_PressButton(window, PSBTN_OK);
                       }),
              IDOK);
    EXPECT_TRUE(windowButtonBefore);
    EXPECT_FALSE(screenButtonBefore);
    EXPECT_FALSE(windowButtonAfter);
    EXPECT_TRUE(screenButtonAfter);
    EXPECT_EQ(editedWindow, 0x00AABBCCu);
    EXPECT_EQ(sheet.GetEditedOption().GetScreenColor().GetColor(), 0x01123456u);
    EXPECT_TRUE(sheet.IsChanged());

    // A colour change alone marks the page changed; Cancel through the
    // owner's round leaves the owner's option as it was.
    for (const int button : {PSBTN_OK, PSBTN_CANCEL}) {
        CImageViewOption owned(option);
        bool changed = false;
        CDialogAutoCloser closer([&](HWND window) {
            CDialogAutoCloser::Press(ShowPage(window, kGeneralPage), IDC_VIEW_BACKGROUND_COLOR);
            PropSheet_PressButton(window, button);
        });
        const int result = CDialogViewSetting::Run(nullptr, 1, L"View", owned, &changed);
        EXPECT_EQ(result, button == PSBTN_OK ? IDOK : IDCANCEL);
        EXPECT_EQ(changed, button == PSBTN_OK);
        EXPECT_EQ(owned.GetWindowColor().GetColor(), button == PSBTN_OK ? 0x01123456u : 0x01AABBCCu);
    }
    CColorBox::SetChooseColorFunction(previous);
}

TEST(DialogViewSettingTest, TheInputAndPlayingPagesStoreTheirChoices)
{
    CDialogViewSetting sheet(nullptr, 0);
    int shownWheel = -1;
    int shownLevel = -1;
    int shownDirection = -1;
    CImageViewOption option;
    option.SetAutoDirection(-1);
    EXPECT_EQ(RunSheet(sheet, option,
                       [&](HWND window) {
                           HWND input = ShowPage(window, kInputPage);
                           shownWheel = Selected(input, IDC_VIEW_WHEEL);
                           shownLevel = static_cast<int>(
                               SendDlgItemMessageW(input, IDC_VIEW_IMAGE_SCROLL_LINE, TBM_GETPOS, 0, 0));
                           Select(input, IDC_VIEW_LEFT_BUTTON, 2);
                           Select(input, IDC_VIEW_WHEEL, 0);
                           Select(input, IDC_VIEW_MIDDLE_BUTTON, 1);
                           SendDlgItemMessageW(input, IDC_VIEW_IMAGE_SCROLL_LINE, TBM_SETPOS, TRUE, 11);
                           SendDlgItemMessageW(input, IDC_VIEW_THUMBNAIL_SCROLL_LINE, TBM_SETPOS, TRUE, 1);
                           HWND playing = ShowPage(window, kPlayingPage);
                           shownDirection = Selected(playing, IDC_VIEW_DIRECTION);
                           Select(playing, IDC_VIEW_DIRECTION, 0);
                           CDialogAutoCloser::Press(playing, IDC_VIEW_LOOP_PLAY);
                           SendDlgItemMessageW(playing, IDC_VIEW_SCROLL_SPEED, TBM_SETPOS, TRUE, 9);
                           PropSheet_PressButton(window, PSBTN_OK);
                       }),
              IDOK);
    EXPECT_EQ(shownWheel, 1);
    EXPECT_EQ(shownLevel, 6);
    EXPECT_EQ(shownDirection, 1);
    const CImageViewOption& stored = sheet.GetEditedOption();
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_EQ(stored.GetLeftButtonAction(), 2);
    EXPECT_EQ(stored.GetForceWheelSwitch(), 0);
    EXPECT_EQ(stored.GetForceMButtonFullscreen(), 1);
    EXPECT_EQ(stored.GetImageScrollLineLevel(), 11);
    EXPECT_EQ(stored.GetThumbnailScrollLineLevel(), 1);
    EXPECT_EQ(stored.GetAutoDirection(), 1);
    EXPECT_EQ(stored.GetLoopPlay(), 0);
    EXPECT_EQ(stored.GetAutoSpeedLevel(), 9);
    EXPECT_EQ(stored.GetAutoSlideInterval(), 2000);
}

TEST(DialogViewSettingTest, CancelReportsNoChangeAndTheSheetHasOkAndCancelOnly)
{
    CDialogViewSetting sheet(nullptr, 1);
    bool hasApply = true;
    EXPECT_EQ(RunSheet(sheet, CImageViewOption(),
                       [&](HWND window) {
                           hasApply = IsWindowVisible(GetDlgItem(window, 0x3021)) != FALSE;
                           HWND page = ShowPage(window, kPlayingPage);
                           SetDlgItemTextW(page, IDC_VIEW_SLIDE_INTERVAL, L"9");
                           PropSheet_PressButton(window, PSBTN_CANCEL);
                       }),
              IDCANCEL);
    EXPECT_FALSE(hasApply);
    EXPECT_FALSE(sheet.IsChanged());
    EXPECT_EQ(sheet.GetEditedOption().GetAutoSlideInterval(), 2000);
    EXPECT_TRUE(sheet.ShouldAutoCenter());
    EXPECT_FALSE(CDialogViewSetting(nullptr, 0).ShouldAutoCenter());
}

} // namespace
