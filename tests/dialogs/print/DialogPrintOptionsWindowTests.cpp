// The print options dialog over a stand-in printer: what it shows of the
// option it edits, the custom size typed with and without the proportion
// kept, the unit switch, the page set-up in the locale's unit and the print
// set-up, the preview following each change, and Cancel putting the option
// back as it was while OK keeps the edits.
#include "base/core/Platform.h"

#include "dialogs/print/DialogPrintOptions.h"
#include "operations/print/PrintPreviewSupport.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dialog = CDialogPrintOptions;
using test::WindowText;

std::wstring Text(HWND window, int id)
{
    return WindowText(GetDlgItem(window, id));
}

// Replaces the edit's text a key at a time, as the keyboard would.
void Type(HWND window, int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(window, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (; *text != L'\0'; ++text)
        SendMessageW(edit, WM_CHAR, *text, 0);
}

void Choose(HWND window, int id, int index)
{
    SendDlgItemMessageW(window, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

int Selection(HWND window, int id)
{
    return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

bool Enabled(HWND window, int id)
{
    return IsWindowEnabled(GetDlgItem(window, id)) != FALSE;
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

// A stand-in default printer with a page of 8.5 x 11 inches at 192 dpi, and
// a locale that measures in the metric system or in inches.
class PrintOptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_metric = false;
        m_previous = SetDeviceMetrics(&m_metrics);
    }
    void TearDown() override { SetDeviceMetrics(m_previous); }

    // Runs the dialog over the option with the script; the dialog's end.
    int Run(CPrintOption& option, const std::function<void(HWND, Dialog&)>& script,
            const CImage* sample = nullptr)
    {
        Dialog dialog(nullptr, option);
        if (sample != nullptr) {
            EXPECT_TRUE(dialog.SetImage(sample));
        }
        bool ran = false;
        CDialogAutoCloser closer([&](HWND window) {
            ran = true;
            script(window, dialog);
        });
        const int result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }

    static bool Metric() { return s_metric; }
    static inline bool s_metric = false;

    CPreviewPrinter m_printer;
    CDeviceMetrics m_metrics{&CPreviewPrinter::Caps, &CPreviewPrinter::Screen, &Metric};
    const CDeviceMetrics* m_previous = nullptr;
};

TEST_F(PrintOptionsDialog, ShowsTheOptionItEdits)
{
    CPrintOption option;
    option.SetVerticalAlign(2);
    option.SetHorizontalAlign(0);
    option.SetCustomSize(true);
    option.SetCustomUnit(CPrintOption::kCentimeters);
    option.SetCustomDimensions(12.5f, 8.0f);
    option.SetKeepProportion(false);
    std::vector<int> selections;
    std::vector<std::wstring> texts;
    std::wstring caption;
    bool customChecked = false;
    bool keepChecked = true;
    int limit = 0;
    std::vector<std::wstring> choices;
    const int result = Run(option, [&](HWND window, Dialog&) {
        caption = WindowText(window);
        selections = {Selection(window, Dialog::kVerticalId), Selection(window, Dialog::kHorizontalId),
                      Selection(window, Dialog::kUnitId)};
        texts = {Text(window, Dialog::kCustomWidthId), Text(window, Dialog::kCustomHeightId)};
        customChecked = IsDlgButtonChecked(window, Dialog::kCustomSizePrintId) == BST_CHECKED;
        keepChecked = IsDlgButtonChecked(window, Dialog::kKeepProportionId) == BST_CHECKED;
        limit = static_cast<int>(SendDlgItemMessageW(window, Dialog::kCustomWidthId, EM_GETLIMITTEXT, 0, 0));
        for (int id : {Dialog::kVerticalId, Dialog::kHorizontalId, Dialog::kUnitId}) {
            const int count = static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                wchar_t text[32] = {};
                SendDlgItemMessageW(window, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                    reinterpret_cast<LPARAM>(text));
                choices.push_back(text);
            }
        }
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, L"Print Options");
    EXPECT_EQ(selections, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"12.50", L"8.00"}));
    EXPECT_TRUE(customChecked);
    EXPECT_FALSE(keepChecked);
    EXPECT_EQ(limit, 7);
    EXPECT_EQ(choices, (std::vector<std::wstring>{L"Top", L"Centered", L"Bottom", L"Left", L"Centered",
                                                  L"Right", L"Inch", L"Centimeter"}));
}

TEST_F(PrintOptionsDialog, AnEmptyCustomSizeStartsAtTheSamplesOwnSize)
{
    struct Case
    {
        const char* name;
        int xDpi;
        int yDpi;
        int unit;
        float width; // as given; the height is 0
        std::vector<std::wstring> shown;
    };
    const Case cases[] = {
        {"inches at its resolution", 100, 50, CPrintOption::kInches, 0.0f, {L"3.00", L"3.00"}},
        {"centimetres", 100, 100, CPrintOption::kCentimeters, 0.0f, {L"7.62", L"3.81"}},
        {"only one side given", 100, 100, CPrintOption::kInches, 5.0f, {L"3.00", L"1.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = MakeSolidImage(300, 150, 0x2080C0);
        sample->SetXDpi(c.xDpi);
        sample->SetYDpi(c.yDpi);
        CPrintOption option;
        option.SetCustomUnit(c.unit);
        option.SetCustomDimensions(c.width, 0.0f);
        std::vector<std::wstring> shown;
        EXPECT_EQ(
            Run(
                option,
                [&](HWND window, Dialog&) {
                    shown = {Text(window, Dialog::kCustomWidthId), Text(window, Dialog::kCustomHeightId)};
                    CDialogAutoCloser::Press(window, IDOK);
                },
                sample.get()),
            IDOK);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PrintOptionsDialog, TypedSizesKeepTheProportionOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        bool keep;
        int typedId;
        const wchar_t* typed;
        float width; // stored after typing
        float height;
        std::wstring otherShown;
    };
    const Case cases[] = {
        {"width, kept", true, Dialog::kCustomWidthId, L"10", 10.0f, 7.5f, L"7.50"},
        {"width, free", false, Dialog::kCustomWidthId, L"10", 10.0f, 3.0f, L"3.00"},
        {"height, kept", true, Dialog::kCustomHeightId, L"6", 8.0f, 6.0f, L"8.00"},
        {"height, free", false, Dialog::kCustomHeightId, L"6", 4.0f, 6.0f, L"4.00"},
        {"decimal width, kept", true, Dialog::kCustomWidthId, L"2.2", 2.2f, 1.65f, L"1.65"},
        {"not a number reads as 0", false, Dialog::kCustomWidthId, L"x", 0.0f, 3.0f, L"3.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintOption option;
        option.SetCustomSize(true);
        option.SetCustomDimensions(4.0f, 3.0f);
        option.SetKeepProportion(c.keep);
        std::wstring typedShown;
        std::wstring otherShown;
        const int otherId =
            c.typedId == Dialog::kCustomWidthId ? Dialog::kCustomHeightId : Dialog::kCustomWidthId;
        EXPECT_EQ(Run(option,
                      [&](HWND window, Dialog&) {
                          Type(window, c.typedId, c.typed);
                          typedShown = Text(window, c.typedId);
                          otherShown = Text(window, otherId);
                          CDialogAutoCloser::Press(window, IDOK);
                      }),
                  IDOK);
        EXPECT_NEAR(option.GetCustomWidth(), c.width, 1e-4);
        EXPECT_NEAR(option.GetCustomHeight(), c.height, 1e-4);
        EXPECT_EQ(typedShown, c.typed) << "the edit being typed in is not rewritten";
        EXPECT_EQ(otherShown, c.otherShown);
    }
}

TEST_F(PrintOptionsDialog, TheProportionIsTakenWhenTheBoxIsTickedNotWhileTyping)
{
    CPrintOption option;
    option.SetCustomSize(true);
    option.SetCustomDimensions(4.0f, 3.0f);
    option.SetKeepProportion(false);
    std::wstring heightAfterTick;
    EXPECT_EQ(Run(option,
                  [&](HWND window, Dialog&) {
                      // 2 x 3 while free, then kept at that proportion.
                      Type(window, Dialog::kCustomWidthId, L"2");
                      CDialogAutoCloser::Press(window, Dialog::kKeepProportionId);
                      Type(window, Dialog::kCustomWidthId, L"4");
                      heightAfterTick = Text(window, Dialog::kCustomHeightId);
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(option.IsKeepProportion());
    EXPECT_EQ(heightAfterTick, L"6.00");
    EXPECT_NEAR(option.GetCustomHeight(), 6.0f, 1e-4);
}

TEST_F(PrintOptionsDialog, SwitchingTheUnitConvertsTheSize)
{
    CPrintOption option;
    option.SetCustomSize(true);
    option.SetCustomDimensions(2.0f, 1.0f);
    std::vector<std::wstring> shown;
    EXPECT_EQ(Run(option,
                  [&](HWND window, Dialog&) {
                      Choose(window, Dialog::kUnitId, CPrintOption::kCentimeters);
                      shown.push_back(Text(window, Dialog::kCustomWidthId));
                      shown.push_back(Text(window, Dialog::kCustomHeightId));
                      // Choosing the unit it has changes nothing.
                      Choose(window, Dialog::kUnitId, CPrintOption::kCentimeters);
                      shown.push_back(Text(window, Dialog::kCustomWidthId));
                      Choose(window, Dialog::kUnitId, CPrintOption::kInches);
                      shown.push_back(Text(window, Dialog::kCustomWidthId));
                      Choose(window, Dialog::kUnitId, CPrintOption::kCentimeters);
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"5.08", L"2.54", L"5.08", L"2.00"}));
    EXPECT_EQ(option.GetCustomUnit(), CPrintOption::kCentimeters);
    EXPECT_NEAR(option.GetCustomWidth(), 5.08f, 1e-4);
    EXPECT_NEAR(option.GetCustomHeight(), 2.54f, 1e-4);
}

TEST_F(PrintOptionsDialog, TheCustomSizeControlsFollowThePrintMode)
{
    const int customIds[] = {Dialog::kUnitLabelId,     Dialog::kUnitId,        Dialog::kWidthLabelId,
                             Dialog::kCustomWidthId,   Dialog::kHeightLabelId, Dialog::kCustomHeightId,
                             Dialog::kKeepProportionId};
    CPrintOption option;
    std::vector<std::vector<bool>> states;
    std::vector<bool> modes;
    const auto record = [&](HWND window, CPrintOption& edited) {
        std::vector<bool> state;
        for (int id : customIds)
            state.push_back(Enabled(window, id));
        states.push_back(state);
        modes.push_back(edited.IsCustomSize());
    };
    EXPECT_EQ(Run(option,
                  [&](HWND window, Dialog&) {
                      record(window, option);
                      CDialogAutoCloser::Press(window, Dialog::kCustomSizePrintId);
                      record(window, option);
                      CDialogAutoCloser::Press(window, Dialog::kSmartPrintId);
                      record(window, option);
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    const std::vector<bool> off(std::size(customIds), false);
    const std::vector<bool> on(std::size(customIds), true);
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{off, on, off}));
    EXPECT_EQ(modes, (std::vector<bool>{false, true, false}));
}

TEST_F(PrintOptionsDialog, ThePreviewCoversItsFrameAndShowsEveryChange)
{
    const auto sample = MakeSolidImage(640, 480, 0x2080C0);
    CPrintOption option;
    option.SetCustomDimensions(4.0f, 3.0f);
    bool frameHidden = false;
    RECT frame{};
    RECT preview{};
    std::vector<int> previewSeen;
    int border = -1;
    bool reduced = false;
    EXPECT_EQ(Run(
                  option,
                  [&](HWND window, Dialog& dialog) {
                      border = dialog.GetPreview().GetBorder();
                      reduced = dialog.GetPreview().IsSampleReduced();
                      HWND frameWindow = GetDlgItem(window, Dialog::kPreviewFrameId);
                      HWND previewWindow = GetDlgItem(window, Dialog::kPreviewId);
                      frameHidden = IsWindowVisible(frameWindow) == FALSE;
                      frame = ClientRectOf(window, frameWindow);
                      if (previewWindow != nullptr)
                          preview = ClientRectOf(window, previewWindow);
                      const CPrintOption& seen = dialog.GetPreview().GetPrintOption();
                      Choose(window, Dialog::kVerticalId, 0);
                      previewSeen.push_back(seen.GetVerticalAlign());
                      Choose(window, Dialog::kHorizontalId, 2);
                      previewSeen.push_back(seen.GetHorizontalAlign());
                      CDialogAutoCloser::Press(window, Dialog::kCustomSizePrintId);
                      previewSeen.push_back(seen.IsCustomSize() ? 1 : 0);
                      Type(window, Dialog::kCustomWidthId, L"8");
                      previewSeen.push_back(static_cast<int>(seen.GetCustomWidth()));
                      CDialogAutoCloser::Press(window, IDOK);
                  },
                  sample.get()),
              IDOK);
    EXPECT_TRUE(frameHidden);
    EXPECT_EQ(Values(preview), Values(frame));
    EXPECT_EQ(border, 5);
    EXPECT_TRUE(reduced);
    EXPECT_EQ(previewSeen, (std::vector<int>{0, 2, 1, 8}));
    EXPECT_EQ(option.GetVerticalAlign(), 0);
    EXPECT_EQ(option.GetHorizontalAlign(), 2);
}

TEST_F(PrintOptionsDialog, CancelPutsBackEverythingTheDialogChanged)
{
    CPrintOption option;
    option.SetVerticalAlign(1);
    option.SetHorizontalAlign(1);
    option.SetCustomDimensions(4.0f, 3.0f);
    option.SetMargins(RECT{10, 20, 30, 40});
    option.SetImagesPerPage(3);
    const CPrintOption before = option;
    std::vector<int> whileOpen;
    m_printer.GetStandIn().m_answers.push_back({true, 0, -1, 0, 0, 0, 0, RECT{500, 600, 700, 800}});
    EXPECT_EQ(Run(option,
                  [&](HWND window, Dialog&) {
                      Choose(window, Dialog::kVerticalId, 2);
                      Choose(window, Dialog::kHorizontalId, 0);
                      CDialogAutoCloser::Press(window, Dialog::kCustomSizePrintId);
                      Choose(window, Dialog::kUnitId, CPrintOption::kCentimeters);
                      Type(window, Dialog::kCustomWidthId, L"20");
                      CDialogAutoCloser::Press(window, Dialog::kKeepProportionId);
                      CDialogAutoCloser::Press(window, Dialog::kPageSetupId);
                      // Edited in place while the dialog is open.
                      whileOpen = {option.GetVerticalAlign(),
                                   option.GetHorizontalAlign(),
                                   option.IsCustomSize() ? 1 : 0,
                                   option.GetCustomUnit(),
                                   static_cast<int>(option.GetCustomWidth()),
                                   option.IsKeepProportion() ? 1 : 0,
                                   option.GetMargins().left};
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(whileOpen, (std::vector<int>{2, 0, 1, 1, 20, 0, 500}));
    EXPECT_EQ(option.GetVerticalAlign(), before.GetVerticalAlign());
    EXPECT_EQ(option.GetHorizontalAlign(), before.GetHorizontalAlign());
    EXPECT_EQ(option.IsCustomSize(), before.IsCustomSize());
    EXPECT_EQ(option.GetCustomUnit(), before.GetCustomUnit());
    EXPECT_EQ(option.GetCustomWidth(), before.GetCustomWidth());
    EXPECT_EQ(option.GetCustomHeight(), before.GetCustomHeight());
    EXPECT_EQ(option.IsKeepProportion(), before.IsKeepProportion());
    EXPECT_EQ(Values(option.GetMargins()), Values(before.GetMargins()));
    EXPECT_EQ(option.GetImagesPerPage(), 3);
}

TEST_F(PrintOptionsDialog, PageSetupStoresTheMarginsInTheLocalesUnit)
{
    struct Case
    {
        const char* name;
        bool metric;
        int screenMargin; // pixels at zoom 1 on a 96 dpi screen
    };
    // 1000 page-setup units: 10 mm in a metric locale, one inch otherwise.
    const Case cases[] = {{"metric", true, 38}, {"US", false, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_metric = c.metric;
        const auto sample = MakeSolidImage(64, 48, 0x2080C0);
        CPrintOption option;
        m_printer.GetStandIn().m_answers.push_back({true, 0, -1, 0, 0, 0, 0, RECT{1000, 1000, 1000, 1000}});
        // A cancelled page set-up keeps what there was.
        m_printer.GetStandIn().m_answers.push_back({false});
        RECT screenMargins{};
        std::vector<int> afterCancel;
        EXPECT_EQ(Run(
                      option,
                      [&](HWND window, Dialog& dialog) {
                          CDialogAutoCloser::Press(window, Dialog::kPageSetupId);
                          screenMargins = dialog.GetPreview().GetScreenMargins();
                          CDialogAutoCloser::Press(window, Dialog::kPageSetupId);
                          afterCancel = Values(option.GetMargins());
                          CDialogAutoCloser::Press(window, IDOK);
                      },
                      sample.get()),
                  IDOK);
        EXPECT_EQ(Values(option.GetMargins()), (std::vector<int>{1000, 1000, 1000, 1000}));
        EXPECT_EQ(afterCancel, (std::vector<int>{1000, 1000, 1000, 1000}));
        EXPECT_EQ(screenMargins.left, c.screenMargin);
        EXPECT_EQ(screenMargins.top, c.screenMargin);
    }
}

TEST_F(PrintOptionsDialog, PrintSetupChoosesThePrinterWhichCancelDoesNotUndo)
{
    CPrintOption option;
    CStandInPrinter& standIn = m_printer.GetStandIn();
    standIn.m_answers.push_back({true, 0, 1});
    EXPECT_EQ(Run(option,
                  [&](HWND window, Dialog&) {
                      CDialogAutoCloser::Press(window, Dialog::kPrintSetupId);
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    ASSERT_FALSE(standIn.m_shown.empty());
    EXPECT_EQ(standIn.m_shown.back(), L"First Printer");
    EXPECT_EQ(CStandInPrinter::DeviceOf(GetPrinterMgr()->GetDevNames()), L"Second Printer");
}

TEST(PrintOptionsDialogWithoutPrinter, WorksWithoutAPreview)
{
    CPreviewPrinter printer(false);
    const auto sample = MakeSolidImage(64, 48, 0x2080C0);
    CPrintOption option;
    option.SetCustomDimensions(4.0f, 2.0f);
    Dialog dialog(nullptr, option);
    ASSERT_TRUE(dialog.SetImage(sample.get()));
    EXPECT_FALSE(dialog.SetImage(nullptr));
    HWND preview = reinterpret_cast<HWND>(1);
    bool frameShown = false;
    CDialogAutoCloser closer([&](HWND window) {
        preview = GetDlgItem(window, Dialog::kPreviewId);
        frameShown = IsWindowVisible(GetDlgItem(window, Dialog::kPreviewFrameId)) != FALSE;
        Type(window, Dialog::kCustomWidthId, L"6");
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(preview, nullptr);
    EXPECT_TRUE(frameShown);
    EXPECT_NEAR(option.GetCustomHeight(), 3.0f, 1e-4);
}

} // namespace
