// The batch print options dialog: the images-per-page choice with automatic
// orientation offered only for one image to a page and the cell margins only
// for several, the margins shown and read in whole millimetres in either
// measure, both written into the shared print option as they change, the
// page preview over its frame, and OK and Cancel.
#include "base/core/Platform.h"

#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/BatchDialogs.h"
#include "dialogs/print/DialogPrintOptions.h"
#include "operations/print/PrintPreviewSupport.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMarginIds[] = {IDC_BATCH_PRINT_MARGIN_LEFT, IDC_BATCH_PRINT_MARGIN_TOP,
                              IDC_BATCH_PRINT_MARGIN_RIGHT, IDC_BATCH_PRINT_MARGIN_BOTTOM};

void ChooseImagesPerPage(HWND window, int index)
{
    SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_BATCH_PRINT_MULTIPLE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_BATCH_PRINT_MULTIPLE)));
}

bool Enabled(HWND window, int id)
{
    return IsWindowEnabled(GetDlgItem(window, id)) != FALSE;
}

// Auto orientation, then each margin edit.
std::vector<bool> EnabledStates(HWND window)
{
    std::vector<bool> states{Enabled(window, IDC_BATCH_PRINT_AUTO_ORIENTATION)};
    for (int id : kMarginIds)
        states.push_back(Enabled(window, id));
    return states;
}

std::wstring Text(HWND window, int id)
{
    wchar_t text[32] = {};
    GetDlgItemTextW(window, id, text, 32);
    return text;
}

// Left, top, right, bottom as the edits show them.
std::vector<std::wstring> MarginTexts(HWND window)
{
    std::vector<std::wstring> texts;
    for (int id : kMarginIds)
        texts.push_back(Text(window, id));
    return texts;
}

std::vector<int> Values(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT ClientRectOf(HWND dialog, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A stand-in default printer, so the preview has a page to show, and a
// locale that measures in the metric system or in inches.
class BatchPrintOptionDialog : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = SetDeviceMetrics(&m_metrics); }
    void TearDown() override { SetDeviceMetrics(m_previous); }
    void SetMetric(bool metric) { s_metric = metric; }

    static bool Metric() { return s_metric; }
    static inline bool s_metric = false;

    CPreviewPrinter m_printer;
    CDeviceMetrics m_metrics{&CPreviewPrinter::Caps, &CPreviewPrinter::Screen, &Metric};
    const CDeviceMetrics* m_previous = nullptr;
};

TEST_F(BatchPrintOptionDialog, OffersAutoOrientationForOneImageAPageAndCellMarginsForSeveral)
{
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    dialog.GetOptions().layout.SetImagesPerPage(2);
    int count = 0;
    int shown = -1;
    std::vector<std::vector<bool>> enabled;
    CDialogAutoCloser closer([&](HWND window) {
        count = static_cast<int>(SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCOUNT, 0, 0));
        shown = static_cast<int>(SendDlgItemMessageW(window, IDC_BATCH_PRINT_MULTIPLE, CB_GETCURSEL, 0, 0));
        enabled.push_back(EnabledStates(window));
        ChooseImagesPerPage(window, 0);
        enabled.push_back(EnabledStates(window));
        CheckDlgButton(window, IDC_BATCH_PRINT_AUTO_ORIENTATION, BST_UNCHECKED);
        ChooseImagesPerPage(window, 5);
        enabled.push_back(EnabledStates(window));
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(shown, 2);
    const std::vector<bool> several{false, true, true, true, true};
    const std::vector<bool> one{true, false, false, false, false};
    EXPECT_EQ(enabled, (std::vector<std::vector<bool>>{several, one, several}));
    EXPECT_EQ(dialog.GetOptions().layout.GetImagesPerPage(), 5);
    EXPECT_FALSE(dialog.GetOptions().layout.IsAutoOrientation());
}

TEST_F(BatchPrintOptionDialog, CancelKeepsTheOptionsItWasGiven)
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

TEST_F(BatchPrintOptionDialog, ShowsAndReadsCellMarginsInWholeMillimetresOfEitherMeasure)
{
    struct Case
    {
        const char* name;
        bool metric;
        RECT units; // page-setup units given: left, top, right, bottom
        std::vector<std::wstring> shown;
        const wchar_t* typedLeft;
        RECT read; // after the typed left margin
    };
    const Case cases[] = {
        // Hundredths of a millimetre; a part of a millimetre is dropped.
        {"metric", true, RECT{100, 250, 1000, 0}, {L"1", L"2", L"10", L"0"}, L"7", RECT{700, 200, 1000, 0}},
        // Thousandths of an inch, rounded to the nearest millimetre.
        {"US", false, RECT{39, 39, 394, 0}, {L"1", L"1", L"10", L"0"}, L"7", RECT{276, 39, 394, 0}},
    };
    for (const Case& c : cases) {
        SetMetric(c.metric);
        CPrintOption shared;
        shared.SetImagesPerPage(1);
        shared.SetOffsets(c.units);
        CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
        dialog.SetPrintOption(&shared);
        std::vector<std::wstring> shown;
        int limit = 0;
        std::vector<int> whileOpen;
        CDialogAutoCloser closer([&](HWND window) {
            shown = MarginTexts(window);
            limit = static_cast<int>(
                SendDlgItemMessageW(window, IDC_BATCH_PRINT_MARGIN_LEFT, EM_GETLIMITTEXT, 0, 0));
            SetDlgItemTextW(window, IDC_BATCH_PRINT_MARGIN_LEFT, c.typedLeft);
            // Taken as typed, before OK.
            whileOpen = Values(*shared.GetOffsets());
            CDialogAutoCloser::Press(window, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(limit, 5) << c.name;
        EXPECT_EQ(whileOpen[0], c.read.left) << c.name;
        EXPECT_EQ(Values(*shared.GetOffsets()), Values(c.read)) << c.name;
        EXPECT_EQ(Values(*dialog.GetOptions().layout.GetOffsets()), Values(c.read)) << c.name;
    }
}

TEST_F(BatchPrintOptionDialog, AnEmptyMarginChangesNothingAndKeepsTheDialogOpen)
{
    SetMetric(true);
    CPrintOption shared;
    shared.SetImagesPerPage(2);
    shared.SetOffsets(RECT{300, 300, 300, 300});
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    dialog.SetPrintOption(&shared);
    std::vector<int> afterEmpty;
    bool openAfterOk = false;
    CDialogAutoCloser closer([&](HWND window) {
        SetDlgItemTextW(window, IDC_BATCH_PRINT_MARGIN_TOP, L"");
        afterEmpty = Values(*shared.GetOffsets());
        CDialogAutoCloser::Press(window, IDOK);
        openAfterOk = IsWindowVisible(window) != FALSE;
        SetDlgItemTextW(window, IDC_BATCH_PRINT_MARGIN_TOP, L"12");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterEmpty, (std::vector<int>{300, 300, 300, 300}));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(Values(*shared.GetOffsets()), (std::vector<int>{300, 1200, 300, 300}));
}

TEST_F(BatchPrintOptionDialog, CancelPutsTheImagesPerPageBackButKeepsTypedMargins)
{
    SetMetric(true);
    CPrintOption shared;
    shared.SetImagesPerPage(1);
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    dialog.SetPrintOption(&shared);
    int whileOpen = -1;
    CDialogAutoCloser closer([&](HWND window) {
        ChooseImagesPerPage(window, 3);
        whileOpen = shared.GetImagesPerPage();
        SetDlgItemTextW(window, IDC_BATCH_PRINT_MARGIN_RIGHT, L"4");
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(whileOpen, 3);
    EXPECT_EQ(shared.GetImagesPerPage(), 1);
    EXPECT_EQ(shared.GetOffsets()->right, 400);
}

TEST_F(BatchPrintOptionDialog, ThePreviewCoversItsHiddenFrameAndFollowsTheChoice)
{
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    EXPECT_FALSE(dialog.SetImage(nullptr));
    const auto sample = MakeSolidImage(640, 480, 0x2080C0);
    ASSERT_TRUE(dialog.SetImage(sample.get()));
    CPrintOption shared;
    dialog.SetPrintOption(&shared);
    bool frameHidden = false;
    bool previewShown = false;
    RECT frame{};
    RECT preview{};
    int previewImagesPerPage = -1;
    CDialogAutoCloser closer([&](HWND window) {
        HWND frameWindow = GetDlgItem(window, IDC_BATCH_PRINT_PREVIEW_FRAME);
        HWND previewWindow = GetDlgItem(window, IDC_BATCH_PRINT_PREVIEW_VIEW);
        frameHidden = IsWindowVisible(frameWindow) == FALSE;
        previewShown = previewWindow != nullptr && IsWindowVisible(previewWindow) != FALSE;
        frame = ClientRectOf(window, frameWindow);
        if (previewWindow != nullptr)
            preview = ClientRectOf(window, previewWindow);
        ChooseImagesPerPage(window, 2);
        previewImagesPerPage = dialog.GetPreview().GetPrintOption().GetImagesPerPage();
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(frameHidden);
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(Values(preview), Values(frame));
    EXPECT_EQ(dialog.GetPreview().GetBorder(), 5);
    EXPECT_EQ(dialog.GetPreview().GetMultiImagePreview(), 1);
    EXPECT_TRUE(dialog.GetPreview().IsSampleReduced());
    EXPECT_EQ(previewImagesPerPage, 2);
}

TEST(BatchPrintOptionDialogWithoutPrinter, ShowsNoPreviewAndAsksForNoPrinter)
{
    // Printers, none of them the default: a preview would have to ask.
    CPreviewPrinter printer(false);
    CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
    const auto sample = MakeSolidImage(64, 48, 0x2080C0);
    ASSERT_TRUE(dialog.SetImage(sample.get()));
    bool frameShown = false;
    HWND preview = nullptr;
    CDialogAutoCloser closer([&](HWND window) {
        frameShown = IsWindowVisible(GetDlgItem(window, IDC_BATCH_PRINT_PREVIEW_FRAME)) != FALSE;
        preview = GetDlgItem(window, IDC_BATCH_PRINT_PREVIEW_VIEW);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(frameShown);
    EXPECT_EQ(preview, nullptr);
}

TEST_F(BatchPrintOptionDialog, NewPrintOptionsKeepOneMillimetreCellMarginsInTheLocalesUnit)
{
    const int margin = CPrintOption::GetDefaultCellMargin(IsMetricLocale());
    EXPECT_EQ(Values(*CPrintOption().GetOffsets()), (std::vector<int>{margin, margin, margin, margin}));
    EXPECT_EQ(CPrintOption::GetDefaultCellMargin(true), 100);
    EXPECT_EQ(CPrintOption::GetDefaultCellMargin(false), 39);
}

TEST_F(BatchPrintOptionDialog, PrintOptionsEditTheSharedOptionAndThePreviewFollows)
{
    struct Case
    {
        const char* name;
        int button;   // ending the print options
        int vertical; // the shared option's afterwards
    };
    const Case cases[] = {{"accepted", IDOK, 0}, {"cancelled", IDCANCEL, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogBatchPrintOption dialog(nullptr, &test::ProgramModule());
        const auto sample = MakeSolidImage(320, 240, 0x2080C0);
        ASSERT_TRUE(dialog.SetImage(sample.get()));
        CPrintOption shared;
        dialog.SetPrintOption(&shared);
        HWND batch = nullptr;
        bool asked = false;
        int optionsShown = 0;
        bool optionsClosed = false;
        int previewVertical = -1;
        std::wstring buttonText;
        // The print options run their own loop inside the button's click, so
        // everything is posted and the script looks on every tick.
        CDialogAutoCloser closer(
            [&](HWND) {
                HWND options = FindWindowW(L"#32770", L"Print Options");
                if (options != nullptr && IsWindowVisible(options)) {
                    if (optionsShown++ == 0) {
                        HWND combo = GetDlgItem(options, CDialogPrintOptions::kVerticalId);
                        SendMessageW(combo, CB_SETCURSEL, 0, 0);
                        SendMessageW(options, WM_COMMAND,
                                     MAKEWPARAM(CDialogPrintOptions::kVerticalId, CBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(combo));
                        PostMessageW(options, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
                    }
                    return;
                }
                if (batch == nullptr)
                    batch = FindWindowW(L"#32770", L"Batch Print");
                if (batch == nullptr)
                    return;
                if (!asked) {
                    asked = true;
                    wchar_t text[64] = {};
                    GetDlgItemTextW(batch, IDC_BATCH_PRINT_OPTIONS, text, 64);
                    buttonText = text;
                    PostMessageW(batch, WM_COMMAND, MAKEWPARAM(IDC_BATCH_PRINT_OPTIONS, BN_CLICKED), 0);
                } else if (optionsShown > 0 && !optionsClosed && IsWindowEnabled(batch)) {
                    optionsClosed = true;
                    previewVertical = dialog.GetPreview().GetPrintOption().GetVerticalAlign();
                    PostMessageW(batch, WM_COMMAND, IDOK, 0);
                }
            },
            true);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(buttonText, L"&Print Options...");
        EXPECT_GE(optionsShown, 1);
        EXPECT_EQ(shared.GetVerticalAlign(), c.vertical);
        EXPECT_EQ(previewVertical, c.vertical);
        EXPECT_EQ(dialog.GetOptions().layout.GetVerticalAlign(), c.vertical);
    }
}

} // namespace
