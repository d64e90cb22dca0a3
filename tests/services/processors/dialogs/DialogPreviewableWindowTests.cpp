#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "image/raster/Image.h"
#include "services/processors/ProcessorSimpleOption.h"
#include "services/processors/ProcessorSimpleOptionBase.h"
#include "services/processors/dialogs/DialogCentredTransformFilter.h"
#include "services/processors/dialogs/DialogFilter.h"
#include "services/processors/dialogs/DialogSimpleOptionProcessor.h"
#include "services/processors/options/CentredTransformOption.h"
#include "services/processors/dialogs/RenderGate.h"
#include "support/DialogAutoCloser.h"
#include "support/PumpMessages.h"
#include "window/dialogs/DlgTemplate.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;
constexpr WORD kCombo = 0x85;
constexpr int kSliderId = 1497;
constexpr int kFailValue = 66;
// Rounds of at most 50 ms each that a pump waits for the dialog's messages.
constexpr int kPumpRounds = 400;

using Strings = std::vector<std::string>;

// The shared parts of the test templates: a resizable pop-up with the
// preview box, the status line and OK and Cancel.
void StartPreviewTemplate(CDlgTemplate& dialogTemplate)
{
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT, 0, 0, 0, 334,
                             292);
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    dialogTemplate.AddItem(7, 7, 320, 222, CDialogPreviewable::kPreviewBoxId, kChild | BS_GROUPBOX, kButton,
                           L"");
    dialogTemplate.AddItem(7, 274, 200, 10, CDialogPreviewable::kStatusId, kChild, kStatic, L"");
    dialogTemplate.AddItem(223, 271, 50, 14, IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, kButton, L"OK");
    dialogTemplate.AddItem(277, 271, 50, 14, IDCANCEL, kChild | WS_TABSTOP, kButton, L"Cancel");
}

// A 4 x 3 picture whose blue bytes are 0.
void MakeSource(CImage& image)
{
    EXPECT_TRUE(image.Create(4, 3, 24, false, true));
}

int BlueAt(const CImage& image, int x, int row)
{
    return image.GetPixelAddress(x, row)[0];
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// A slider dialog whose render waits on the gate: its value goes into the
// blue bytes, and value 66 fails after writing 66.
class CGatedDialog : public CDialogFilter
{
public:
    CGatedDialog() : CDialogFilter(nullptr, 0, nullptr) {}

    bool Open()
    {
        CDlgTemplate dialogTemplate;
        StartPreviewTemplate(dialogTemplate);
        dialogTemplate.AddItem(7, 236, 320, 16, kSliderId, kChild | WS_TABSTOP, TRACKBAR_CLASSW, L"");
        const bool created = CreateIndirect(dialogTemplate.Build());
        dialogTemplate.Release();
        return created;
    }

    void FillControls() override
    {
        SendDlgItemMessageW(m_window, kSliderId, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        SendDlgItemMessageW(m_window, kSliderId, TBM_SETPOS, TRUE, m_value);
    }
    void ReadControls(bool& changed) override
    {
        const int value = static_cast<int>(SendDlgItemMessageW(m_window, kSliderId, TBM_GETPOS, 0, 0));
        changed = value != m_value;
        m_value = value;
    }
    int Render() override
    {
        BeginRender();
        const int value = m_value;
        if (!m_gate.Enter(value) && GetResultImage().IsCancelled())
            return EndRender();
        CImage& result = GetResultImage();
        if (result.IsValid())
            result.GetPixelAddress(0, 0)[0] = static_cast<BYTE>(value);
        if (value == kFailValue)
            return kRenderFailed;
        return EndRender();
    }
    void Cancel(void* data) override
    {
        CDialogFilter::Cancel(data);
        m_gate.Cancel();
    }
    void OnTaskCompleted(void* data, int index, int result) override
    {
        m_completions.push_back(result);
        CDialogFilter::OnTaskCompleted(data, index, result);
    }

    // The slider moved as a user would move it: the position, then the
    // notification posted.
    void MoveSlider(int position)
    {
        SendDlgItemMessageW(m_window, kSliderId, TBM_SETPOS, TRUE, position);
        PostMessageW(m_window, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_window, kSliderId)));
    }
    bool PumpUntilCompletions(size_t count)
    {
        return test::PumpMessagesUntil([&] { return m_completions.size() >= count; }, kPumpRounds);
    }

    test::CRenderGate m_gate;
    std::vector<int> m_completions;
    int m_value = 10;
};

class DialogPreviewableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
    }
    void TearDown() override
    {
        if (m_dialog.GetHandle() != nullptr) {
            m_dialog.m_gate.Release();
            DestroyWindow(m_dialog.GetHandle());
        }
    }

    CGatedDialog m_dialog;
};

TEST_F(DialogPreviewableTest, OpeningWithAnImageRendersAtOnceAndShowsTheResult)
{
    CImage source;
    MakeSource(source);
    ASSERT_TRUE(m_dialog.SetImage(&source));
    EXPECT_FALSE(source.IsValid()) << "the dialog took the image over";
    ASSERT_TRUE(m_dialog.Open());
    HWND dialog = m_dialog.GetHandle();
    m_dialog.m_gate.WaitFor("start 10");
    EXPECT_EQ(ItemText(dialog, CDialogPreviewable::kStatusId), L"Previewing...");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, CDialogPreviewable::kPreviewBoxId)))
        << "the preview takes the box's place";
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(1));
    EXPECT_EQ(m_dialog.m_completions, std::vector<int>{0});
    EXPECT_EQ(ItemText(dialog, CDialogPreviewable::kStatusId), L"Double click to zoom; Drag to move.");
    const CImage* shown = m_dialog.GetPreview().GetImage();
    ASSERT_TRUE(shown->IsValid());
    EXPECT_EQ(shown->GetWidth(), 4);
    EXPECT_EQ(BlueAt(*shown, 0, 0), 10);
    EXPECT_EQ(BlueAt(m_dialog.GetSourceImage(), 0, 0), 0) << "renders never change the source";

    // The preview fills the box's place.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, CDialogPreviewable::kPreviewBoxId), &box);
    RECT preview{};
    GetWindowRect(m_dialog.GetPreview().GetHandle(), &preview);
    EXPECT_TRUE(EqualRect(&box, &preview));
}

TEST_F(DialogPreviewableTest, WithoutAnImageNothingRendersUntilAnOptionChanges)
{
    EXPECT_FALSE(m_dialog.SetImage(nullptr));
    ASSERT_TRUE(m_dialog.Open());
    HWND dialog = m_dialog.GetHandle();
    EXPECT_TRUE(m_dialog.IsRenderServiceRunning());
    EXPECT_EQ(ItemText(dialog, CDialogPreviewable::kStatusId), L"");
    EXPECT_TRUE(m_dialog.m_gate.Events().empty());

    m_dialog.MoveSlider(20);
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(1));
    EXPECT_EQ(m_dialog.m_gate.Events(), (Strings{"start 20", "end 20"}));
    EXPECT_EQ(ItemText(dialog, CDialogPreviewable::kStatusId), L"Double click to zoom; Drag to move.");
    EXPECT_FALSE(m_dialog.GetPreview().GetImage()->IsValid()) << "an empty preview";
}

TEST_F(DialogPreviewableTest, EachChangeCancelsAndWaitsForTheRenderBeforeTheNextAndOnlyTheLastIsShown)
{
    CImage source;
    MakeSource(source);
    m_dialog.SetImage(&source);
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.m_gate.WaitFor("start 10");

    m_dialog.MoveSlider(30);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return m_dialog.m_value == 30; }, kPumpRounds));
    m_dialog.m_gate.WaitFor("start 30");
    m_dialog.MoveSlider(40);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return m_dialog.m_value == 40; }, kPumpRounds));
    m_dialog.m_gate.WaitFor("start 40");
    EXPECT_EQ(ItemText(m_dialog.GetHandle(), CDialogPreviewable::kStatusId), L"Previewing...");

    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(1));
    // Each cancel ends the running render before the next one starts.
    EXPECT_EQ(m_dialog.m_gate.Events(), (Strings{"start 10", "cancel", "end 10", "start 30", "cancel",
                                                 "end 30", "start 40", "end 40"}));
    EXPECT_EQ(m_dialog.m_completions, std::vector<int>{0})
        << "the cancelled renders' completions are dropped";
    EXPECT_EQ(BlueAt(*m_dialog.GetPreview().GetImage(), 0, 0), 40);
}

TEST_F(DialogPreviewableTest, ASliderMoveThatChangesNothingRendersNothing)
{
    CImage source;
    MakeSource(source);
    m_dialog.SetImage(&source);
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(1));
    m_dialog.MoveSlider(10);
    m_dialog.MoveSlider(25);
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return m_dialog.m_value == 25; }, kPumpRounds));
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(2));
    EXPECT_EQ(m_dialog.m_gate.Events(), (Strings{"start 10", "end 10", "start 25", "end 25"}));
}

TEST_F(DialogPreviewableTest, AFailedRenderIsStillShown)
{
    CImage source;
    MakeSource(source);
    m_dialog.SetImage(&source);
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(1));
    m_dialog.MoveSlider(kFailValue);
    m_dialog.m_gate.Release();
    ASSERT_TRUE(m_dialog.PumpUntilCompletions(2));
    EXPECT_EQ(m_dialog.m_completions, (std::vector<int>{0, CDialogPreviewable::kRenderFailed}));
    ASSERT_TRUE(m_dialog.GetPreview().GetImage()->IsValid());
    EXPECT_EQ(BlueAt(*m_dialog.GetPreview().GetImage(), 0, 0), kFailValue);
    EXPECT_EQ(ItemText(m_dialog.GetHandle(), CDialogPreviewable::kStatusId),
              L"Double click to zoom; Drag to move.");
}

TEST_F(DialogPreviewableTest, ClosingDuringARenderStopsItBeforeTheWindowGoes)
{
    CImage source;
    MakeSource(source);
    m_dialog.SetImage(&source);
    ASSERT_TRUE(m_dialog.Open());
    m_dialog.m_gate.WaitFor("start 10");
    ASSERT_TRUE(DestroyWindow(m_dialog.GetHandle()));
    EXPECT_EQ(m_dialog.m_gate.Events(), (Strings{"start 10", "cancel", "end 10"}));
    EXPECT_FALSE(m_dialog.IsRenderServiceRunning());
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_TRUE(m_dialog.m_completions.empty());
}

TEST_F(DialogPreviewableTest, TheDialogKeepsItsMinimumSizeAndItsControlsFollowItsSize)
{
    CImage source;
    MakeSource(source);
    m_dialog.SetImage(&source);
    ASSERT_TRUE(m_dialog.Open());
    HWND dialog = m_dialog.GetHandle();
    MINMAXINFO info{};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 500);
    EXPECT_EQ(info.ptMinTrackSize.y, 500);

    const auto rectOf = [dialog](HWND child) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    HWND preview = m_dialog.GetPreview().GetHandle();
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND status = GetDlgItem(dialog, CDialogPreviewable::kStatusId);
    HWND slider = GetDlgItem(dialog, kSliderId);
    const RECT previewBefore = rectOf(preview);
    const RECT okBefore = rectOf(ok);
    const RECT statusBefore = rectOf(status);
    const RECT sliderBefore = rectOf(slider);
    RECT window{};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 120, window.bottom - window.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT previewAfter = rectOf(preview);
    EXPECT_EQ(previewAfter.left, previewBefore.left);
    EXPECT_EQ(previewAfter.right - previewBefore.right, 120) << "the preview stretches";
    EXPECT_EQ(previewAfter.bottom - previewBefore.bottom, 80);
    const RECT okAfter = rectOf(ok);
    EXPECT_EQ(okAfter.left - okBefore.left, 120) << "OK keeps to the bottom right";
    EXPECT_EQ(okAfter.top - okBefore.top, 80);
    const RECT statusAfter = rectOf(status);
    EXPECT_EQ(statusAfter.left, statusBefore.left);
    EXPECT_EQ(statusAfter.right - statusBefore.right, 120);
    EXPECT_EQ(statusAfter.top - statusBefore.top, 80);
    const RECT sliderAfter = rectOf(slider);
    EXPECT_EQ(sliderAfter.left, sliderBefore.left) << "other controls keep their size and go down";
    EXPECT_EQ(sliderAfter.right, sliderBefore.right);
    EXPECT_EQ(sliderAfter.top - sliderBefore.top, 80);
}

// A one-parameter processor: slider 0 to 200 is value - 100, written as
// "v=<value>"; its effect adds the value to the blue bytes.
class CShiftProcessor final : public CProcessorSimpleOptionBase
{
public:
    CShiftProcessor() : CProcessorSimpleOptionBase(nullptr) {}

    UINT GetNameId() const override { return 1651; }
    UINT GetCategoryId() const override { return 2011; }
    int Apply(CImage* image, const CProcessorSimpleOption& option) override
    {
        applied.fetch_add(1);
        if (image == nullptr || !image->IsValid())
            return 0;
        image->GetPixelAddress(0, 0)[0] = static_cast<BYTE>(100 + option.GetValue());
        return 1;
    }
    int GetSliderMin() override { return 0; }
    int GetValueMin() override { return -100; }
    int GetSliderMax() override { return 200; }
    int GetValueMax() override { return 100; }
    CString GetTitle() override { return CString(GetName()); }
    int SliderToValue(int position) override { return position - 100; }
    int ValueToSlider(int value) override { return value + 100; }
    CString FormatValue(int value) override
    {
        CString text;
        text.Format(L"v=%d", value);
        return text;
    }

    std::atomic<int> applied{0};
};

class SimpleOptionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
    }

    CShiftProcessor m_processor;
};

TEST_F(SimpleOptionDialogTest, TheSliderShowsTheProcessorsRangeValueAndTexts)
{
    CDialogSimpleOptionProcessor dialog(nullptr, CProcessorSimpleOption(-40, &m_processor));
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Contrast");
    EXPECT_EQ(SendDlgItemMessageW(window, kSliderId, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(window, kSliderId, TBM_GETRANGEMAX, 0, 0), 200);
    EXPECT_EQ(SendDlgItemMessageW(window, kSliderId, TBM_GETPOS, 0, 0), 60)
        << "value -40 puts the slider at 60";
    EXPECT_EQ(ItemText(window, CDialogSimpleOptionProcessor::kMinLabelId), L"-100");
    EXPECT_EQ(ItemText(window, CDialogSimpleOptionProcessor::kMaxLabelId), L"100");
    EXPECT_EQ(ItemText(window, CDialogSimpleOptionProcessor::kValueLabelId), L"v=-40");
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 400);
    DestroyWindow(window);
}

TEST_F(SimpleOptionDialogTest, ASliderMoveStoresTheValueRewritesItsTextAndRendersIt)
{
    CDialogSimpleOptionProcessor dialog(nullptr, CProcessorSimpleOption(0, &m_processor));
    CImage source;
    MakeSource(source);
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_TRUE(
        test::PumpMessagesUntil([&] { return dialog.GetPreview().GetImage()->IsValid(); }, kPumpRounds));
    EXPECT_EQ(BlueAt(*dialog.GetPreview().GetImage(), 0, 0), 100);

    SendDlgItemMessageW(window, kSliderId, TBM_SETPOS, TRUE, 170);
    PostMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 170),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, kSliderId)));
    ASSERT_TRUE(test::PumpMessagesUntil(
        [&] {
            const CImage* shown = dialog.GetPreview().GetImage();
            return shown->IsValid() && BlueAt(*shown, 0, 0) == 170;
        },
        kPumpRounds));
    EXPECT_EQ(dialog.GetOption().GetValue(), 70);
    EXPECT_EQ(ItemText(window, CDialogSimpleOptionProcessor::kValueLabelId), L"v=70");
    DestroyWindow(window);
}

TEST_F(SimpleOptionDialogTest, OkTakesTheSlidersValueAndCancelLeavesTheRecord)
{
    struct Case
    {
        int button;
        int result;
        int value;
    };
    for (const Case& c : {Case{IDOK, IDOK, 25}, Case{IDCANCEL, IDCANCEL, -5}}) {
        SCOPED_TRACE(c.button);
        const CProcessorSimpleOption original(-5, &m_processor);
        CDialogSimpleOptionProcessor dialog(nullptr, original);
        CImage source;
        MakeSource(source);
        dialog.SetImage(&source);
        CDialogAutoCloser closer([&](HWND window) {
            SendDlgItemMessageW(window, kSliderId, TBM_SETPOS, TRUE, 125);
            CDialogAutoCloser::Press(window, c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(closer.Ran());
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.GetOption().GetValue(), c.value);
        }
        EXPECT_EQ(original.GetValue(), -5);
        EXPECT_FALSE(dialog.IsRenderServiceRunning());
    }
}

// The centred dialog over a record of its own, with the background list
// and the centre boxes.
class CCentredDialog final : public CDialogCentredTransformFilter
{
public:
    CCentredDialog() : CDialogCentredTransformFilter(nullptr, 0, nullptr) {}

    static void BuildTemplate(CDlgTemplate& dialogTemplate)
    {
        StartPreviewTemplate(dialogTemplate);
        dialogTemplate.AddItem(7, 236, 120, 100, kEdgeModeComboId, kChild | CBS_DROPDOWNLIST | WS_VSCROLL,
                               kCombo, L"");
        dialogTemplate.AddItem(140, 236, 40, 12, kCentreXId, kChild | ES_AUTOHSCROLL | WS_BORDER, kEdit, L"");
        dialogTemplate.AddItem(190, 236, 40, 12, kCentreYId, kChild | ES_AUTOHSCROLL | WS_BORDER, kEdit, L"");
    }
    bool Open()
    {
        CDlgTemplate dialogTemplate;
        BuildTemplate(dialogTemplate);
        const bool created = CreateIndirect(dialogTemplate.Build());
        dialogTemplate.Release();
        return created;
    }
    int RunModal()
    {
        CDlgTemplate dialogTemplate;
        BuildTemplate(dialogTemplate);
        const int result = DoModalIndirect(dialogTemplate.Build());
        dialogTemplate.Release();
        return result;
    }

    CCentredTransformOption& GetCentredOption() override { return m_option; }
    int Render() override
    {
        renders.fetch_add(1);
        BeginRender();
        return EndRender();
    }

    CCentredTransformOption m_option;
    std::atomic<int> renders{0};
};

TEST(CentredTransformDialogTest, TheCentreBoxesAreFilledAndTypedValuesHeldToTheUnitRange)
{
    CCentredDialog dialog;
    dialog.m_option.SetCentre(0.25f, 0.5f);
    dialog.m_option.SetBackground(4);
    ASSERT_TRUE(dialog.Open());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(ItemText(window, CCentredDialog::kCentreXId), L"0.25");
    EXPECT_EQ(ItemText(window, CCentredDialog::kCentreYId), L"0.50");
    EXPECT_EQ(SendDlgItemMessageW(window, CCentredDialog::kCentreXId, EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(SendDlgItemMessageW(window, kEdgeModeComboId, CB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendDlgItemMessageW(window, kEdgeModeComboId, CB_GETCURSEL, 0, 0), 4);
    EXPECT_FLOAT_EQ(dialog.m_option.GetCentreX(), 0.25f) << "filling the boxes is no change";

    struct Case
    {
        const wchar_t* x;
        const wchar_t* y;
        float centreX;
        float centreY;
    };
    const Case cases[] = {
        {L"1.7", L"0.3", 1.0f, 0.3f},
        {L"abc", L"-2", 0.0f, 0.0f},
        {L"0.75", L"", 0.75f, 0.0f},
        {L".5", L"1", 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.x) + L" " + c.y);
        SetDlgItemTextW(window, CCentredDialog::kCentreYId, c.y);
        SetDlgItemTextW(window, CCentredDialog::kCentreXId, c.x);
        EXPECT_FLOAT_EQ(dialog.m_option.GetCentreX(), c.centreX);
        EXPECT_FLOAT_EQ(dialog.m_option.GetCentreY(), c.centreY);
        EXPECT_EQ(ItemText(window, CCentredDialog::kCentreXId), c.x) << "the box keeps what was typed";
    }
    DestroyWindow(window);
}

TEST(CentredTransformDialogTest, OnlyACtrlClickInsideTheImageMovesTheCentre)
{
    CCentredDialog dialog;
    CImage source;
    ASSERT_TRUE(source.Create(200, 100, 24, false, true));
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Open());
    HWND window = dialog.GetHandle();
    const RECT bounds{0, 0, 200, 100};

    ASSERT_FALSE(GetAsyncKeyState(VK_CONTROL) < 0);
    dialog.OnPreviewClick(bounds, POINT{50, 25});
    EXPECT_FLOAT_EQ(dialog.m_option.GetCentreX(), 0.5f) << "a click without Ctrl does not move the centre";

    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &keys[0], sizeof(INPUT)), 1u);
    ASSERT_TRUE(test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) < 0; }, kPumpRounds));
    const int rendersBefore = dialog.renders.load();
    dialog.OnPreviewClick(bounds, POINT{50, 25});
    const float afterInside = dialog.m_option.GetCentreX();
    const float afterInsideY = dialog.m_option.GetCentreY();
    dialog.OnPreviewClick(bounds, POINT{250, 25});
    dialog.OnPreviewClick(bounds, POINT{-1, 25});
    const float afterOutside = dialog.m_option.GetCentreX();
    SendInput(1, &keys[1], sizeof(INPUT));
    test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) >= 0; }, kPumpRounds);

    EXPECT_FLOAT_EQ(afterInside, 0.25f);
    EXPECT_FLOAT_EQ(afterInsideY, 0.25f) << "the row counts from the top";
    EXPECT_FLOAT_EQ(afterOutside, 0.25f) << "a point outside the image is ignored";
    EXPECT_EQ(ItemText(window, CCentredDialog::kCentreXId), L"0.25");
    EXPECT_EQ(ItemText(window, CCentredDialog::kCentreYId), L"0.25");
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return dialog.renders.load() > rendersBefore; }, kPumpRounds));
    DestroyWindow(window);
}

TEST(CentredTransformDialogTest, TheBackgroundListStoresItsChoiceAndOkNeedsOne)
{
    CCentredDialog dialog;
    bool stayedOpen = false;
    int step = 0;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (step++ == 0) {
                SendDlgItemMessageW(window, kEdgeModeComboId, CB_SETCURSEL, 2, 0);
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(kEdgeModeComboId, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(GetDlgItem(window, kEdgeModeComboId)));
                SendDlgItemMessageW(window, kEdgeModeComboId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(kEdgeModeComboId, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(GetDlgItem(window, kEdgeModeComboId)));
                CDialogAutoCloser::Press(window, IDOK);
                stayedOpen = IsWindow(window) && IsWindowVisible(window);
                return;
            }
            SendDlgItemMessageW(window, kEdgeModeComboId, CB_SETCURSEL, 5, 0);
            CDialogAutoCloser::Press(window, IDOK);
        },
        true);
    // The first pass leaves the choice at Black (2); its OK without a choice
    // keeps the dialog open; the second pass picks Repeat (5) and confirms.
    EXPECT_EQ(dialog.RunModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.m_option.GetBackground(), 5);
}

} // namespace
