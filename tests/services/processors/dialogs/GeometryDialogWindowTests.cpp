#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "appcore/messages/MessageBoxes.h"
#include "services/processors/DialogItems.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorPerspective.h"
#include "services/processors/ProcessorResize.h"
#include "services/processors/ProcessorServicePerspective.h"
#include "services/processors/ProcessorServiceResize.h"
#include "services/processors/dialogs/DialogAspectRatio.h"
#include "services/processors/dialogs/DialogPerspective.h"
#include "services/processors/dialogs/DialogResize.h"
#include "services/processors/dialogs/DialogRotate.h"
#include "services/processors/dialogs/DialogSkew.h"
#include "support/DialogAutoCloser.h"
#include "support/PatternImages.h"
#include "support/PumpMessages.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using processor_dialogs::ItemText;
using processor_dialogs::kPumpRounds;
using processor_dialogs::MoveSlider;
using processor_dialogs::SliderPosition;
using processor_frames::MakeContainer;
using processor_frames::NewService;
using processor_frames::SamePixels;

const wchar_t kHint[] = L"Double click to zoom; Drag to move.";
const wchar_t kPreviewing[] = L"Previewing...";

// Replaces the box's text key by key, as typing does after selecting all.
void TypeInto(HWND dialog, int id, const std::wstring& text)
{
    HWND edit = GetDlgItem(dialog, id);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t key : text)
        SendMessageW(edit, WM_CHAR, key, 0);
}

bool WaitForRender(HWND dialog)
{
    return test::PumpMessagesUntil([&] { return ItemText(dialog, CDialogPreviewable::kStatusId) == kHint; },
                                   kPumpRounds);
}

// Clicks the list item as the mouse does, so the list tells its dialog.
void ClickListItem(HWND dialog, int listId, int index)
{
    HWND list = GetDlgItem(dialog, listId);
    SendMessageW(list, LB_SETTOPINDEX, index, 0);
    RECT item{};
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(list, WM_LBUTTONUP, 0, point);
}

// The error box answered without a box; every text shown is kept.
struct CRecordedBoxes
{
    static inline std::vector<std::wstring> texts;
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        texts.push_back(text != nullptr ? text : L"");
        return IDOK;
    }
};

class GeometryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        MessageBoxSystem system;
        system.messageBox = &CRecordedBoxes::Box;
        m_previous = SetMessageBoxSystem(system);
        CRecordedBoxes::texts.clear();
    }
    void TearDown() override { SetMessageBoxSystem(m_previous); }

    MessageBoxSystem m_previous;
};

// ---- Aspect Ratio

TEST_F(GeometryDialogTest, TheAspectRatioDialogOpensWithThePictureProportionsInLowestTerms)
{
    struct Case
    {
        int width;
        int height;
        const wchar_t* widthText;
        const wchar_t* heightText;
    };
    for (const Case& c :
         {Case{1600, 1200, L"4", L"3"}, Case{1000, 333, L"1000", L"333"}, Case{64, 48, L"4", L"3"}}) {
        SCOPED_TRACE(c.width);
        CDialogAspectRatio dialog(nullptr);
        CImage picture;
        ASSERT_TRUE(picture.Create(c.width, c.height, 8));
        ASSERT_TRUE(dialog.SetImage(&picture));
        ASSERT_TRUE(dialog.Create());
        HWND window = dialog.GetHandle();
        EXPECT_EQ(ItemText(window, CDialogAspectRatio::kWidthPartId), c.widthText);
        EXPECT_EQ(ItemText(window, CDialogAspectRatio::kHeightPartId), c.heightText);
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetWidthPart(), static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetHeightPart(), static_cast<float>(c.height));
        EXPECT_TRUE(WaitForRender(window));
        DestroyWindow(window);
    }

    // Without a picture the record's parts show, with hundredths where they
    // have them, and signs kept through the reduction.
    struct RecordCase
    {
        float width;
        float height;
        const wchar_t* widthText;
        const wchar_t* heightText;
    };
    for (const RecordCase& c :
         {RecordCase{2.5f, 1.25f, L"2.50", L"1.25"}, RecordCase{16.0f, 2.5f, L"16", L"2.50"},
          RecordCase{12.0f, -18.0f, L"2", L"-3"}, RecordCase{1e30f, 1.0f, L"0", L"1"},
          RecordCase{0.0f, 5.0f, L"0", L"5"}}) {
        SCOPED_TRACE(c.width);
        CDialogAspectRatio dialog(nullptr);
        CAspectRatioOption option;
        option.SetWidthPart(c.width);
        option.SetHeightPart(c.height);
        dialog.SetEffectOption(option);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(ItemText(dialog.GetHandle(), CDialogAspectRatio::kWidthPartId), c.widthText);
        EXPECT_EQ(ItemText(dialog.GetHandle(), CDialogAspectRatio::kHeightPartId), c.heightText);
        DestroyWindow(dialog.GetHandle());
    }
}

TEST_F(GeometryDialogTest, TheAspectRatioDialogIgnoresZeroAndOutlandishRatiosWhileTyping)
{
    CDialogAspectRatio dialog(nullptr);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 40, 30, 24));
    ASSERT_TRUE(dialog.SetImage(&picture));
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_TRUE(WaitForRender(window));

    // One box changed at a time, as a paste does, so that each change is one
    // notification (typing key by key would pass through other ratios).
    struct Case
    {
        int id;
        const wchar_t* text;
        float widthPart;
        float heightPart;
        bool renders;
    };
    const int w = CDialogAspectRatio::kWidthPartId;
    const int h = CDialogAspectRatio::kHeightPartId;
    const Case cases[] = {
        {w, L"16", 16.0f, 3.0f, true},         {w, L"0", 16.0f, 3.0f, false},
        {w, L"16", 16.0f, 3.0f, true},         {h, L"9", 16.0f, 9.0f, true},
        {h, L"0", 16.0f, 9.0f, false},         {h, L"9", 16.0f, 9.0f, true},
        {w, L"abc", 16.0f, 9.0f, false},       {w, L"1000000", 16.0f, 9.0f, false},
        {w, L"1", 1.0f, 9.0f, true},           {h, L"100001", 1.0f, 9.0f, false},
        {h, L"100000", 1.0f, 100000.0f, true}, {w, L"2.5", 2.5f, 100000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_wstring(c.id) + L" " + c.text);
        SetDlgItemTextW(window, c.id, c.text);
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetWidthPart(), c.widthPart);
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetHeightPart(), c.heightPart);
        if (c.renders) {
            EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId), kPreviewing);
            EXPECT_TRUE(WaitForRender(window));
        } else {
            EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId), kHint) << "no render started";
        }
    }
    DestroyWindow(window);
}

// ---- Image Size

TEST_F(GeometryDialogTest, TheImageSizeListOffersTheStandardSizesAndAChoiceFillsTheBoxesButKeepsTheMode)
{
    CDialogResize dialog(nullptr);
    CResizeOption option;
    option.SetMode(CResizeOption::kWidth);
    dialog.SetEffectOption(option);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    HWND list = GetDlgItem(window, CDialogResize::kSizeListId);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 24);
    struct Entry
    {
        int index;
        const wchar_t* text;
    };
    for (const Entry& e : {Entry{0, L"160 * 120 (4 : 3)"}, Entry{8, L"1280 * 720 (16 : 9)"},
                           Entry{13, L"1366 * 768 (683 : 384)"}, Entry{15, L"1440 * 960 (3 : 2)"},
                           Entry{23, L"2560 * 1600 (8 : 5)"}}) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, e.index, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, e.text);
    }

    EXPECT_EQ(IsDlgButtonChecked(window, CDialogResize::kWidthOnlyId), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, CDialogResize::kWidthId)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, CDialogResize::kHeightId)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, CDialogResize::kLongerId)));

    ClickListItem(window, CDialogResize::kSizeListId, 13);
    EXPECT_EQ(dialog.GetEffectOption().GetWidth(), 1366);
    EXPECT_EQ(dialog.GetEffectOption().GetHeight(), 768);
    EXPECT_EQ(dialog.GetEffectOption().GetLongerSide(), 1366);
    EXPECT_EQ(dialog.GetEffectOption().GetMode(), CResizeOption::kWidth);
    EXPECT_EQ(ItemText(window, CDialogResize::kWidthId), L"1366");
    EXPECT_EQ(ItemText(window, CDialogResize::kHeightId), L"768");
    EXPECT_EQ(ItemText(window, CDialogResize::kLongerId), L"1366");

    ClickListItem(window, CDialogResize::kSizeListId, 2);
    EXPECT_EQ(dialog.GetEffectOption().GetWidth(), 400);
    EXPECT_EQ(dialog.GetEffectOption().GetLongerSide(), 400);
    DestroyWindow(window);
}

TEST_F(GeometryDialogTest, TheImageSizeModesEnableTheirBoxesAndTypedSizesAndTheSwapReachTheRecord)
{
    CDialogResize dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(IsDlgButtonChecked(window, CDialogResize::kWidthAndHeightId), BST_CHECKED);

    const CImageButton& swap = dialog.GetSwapButton();
    EXPECT_EQ(swap.GetHandle(), GetDlgItem(window, CDialogResize::kSwapId));
    EXPECT_TRUE(swap.GetToolbarLook());
    EXPECT_EQ(GetWindowLongW(swap.GetHandle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // The arrow picture, not the text put up when the picture is missing.
    EXPECT_EQ(swap.GetImage().GetWidth(), 16);
    EXPECT_EQ(swap.GetImage().GetHeight(), 32);
    EXPECT_EQ(test::WindowText(swap.GetHandle()), L"");

    struct Mode
    {
        int buttonId;
        int mode;
        bool width;
        bool height;
        bool longer;
    };
    for (const Mode& m : {Mode{CDialogResize::kLongerSideId, 3, false, false, true},
                          Mode{CDialogResize::kHeightOnlyId, 2, false, true, false},
                          Mode{CDialogResize::kWidthOnlyId, 1, true, false, false},
                          Mode{CDialogResize::kWidthAndHeightId, 0, true, true, false}}) {
        SCOPED_TRACE(m.mode);
        CDialogAutoCloser::Press(window, m.buttonId);
        EXPECT_EQ(dialog.GetEffectOption().GetMode(), m.mode);
        EXPECT_EQ(IsDlgButtonChecked(window, m.buttonId), BST_CHECKED);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, CDialogResize::kWidthId)) != FALSE, m.width);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, CDialogResize::kHeightId)) != FALSE, m.height);
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, CDialogResize::kLongerId)) != FALSE, m.longer);
    }

    TypeInto(window, CDialogResize::kWidthId, L"640");
    TypeInto(window, CDialogResize::kHeightId, L"480");
    EXPECT_EQ(dialog.GetEffectOption().GetWidth(), 640);
    EXPECT_EQ(dialog.GetEffectOption().GetHeight(), 480);
    // Five digits at most, digits only.
    TypeInto(window, CDialogResize::kLongerId, L"12x3456789");
    EXPECT_EQ(ItemText(window, CDialogResize::kLongerId), L"12345");
    EXPECT_EQ(dialog.GetEffectOption().GetLongerSide(), 12345);

    CDialogAutoCloser::Press(window, CDialogResize::kSwapId);
    EXPECT_EQ(dialog.GetEffectOption().GetWidth(), 480);
    EXPECT_EQ(dialog.GetEffectOption().GetHeight(), 640);
    EXPECT_EQ(ItemText(window, CDialogResize::kWidthId), L"480");
    EXPECT_EQ(ItemText(window, CDialogResize::kHeightId), L"640");

    TypeInto(window, CDialogResize::kWidthId, L"640");
    ASSERT_TRUE(WaitForRender(window));
    CDialogAutoCloser::Press(window, CDialogResize::kSwapId);
    EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId), kHint) << "equal sides: nothing to swap";
    EXPECT_EQ(ItemText(window, CDialogResize::kHeightId), L"640");
    DestroyWindow(window);
}

TEST_F(GeometryDialogTest, ImageSizeRefusesSizesTheModeCannotUseWithAMessageAndStaysOpen)
{
    struct Case
    {
        int modeButtonId;
        const wchar_t* width;
        const wchar_t* height;
        const wchar_t* longer;
        bool valid;
    };
    const Case cases[] = {
        {CDialogResize::kWidthAndHeightId, L"0", L"0", L"0", false},
        {CDialogResize::kWidthAndHeightId, L"100", L"", L"50", false},
        {CDialogResize::kWidthAndHeightId, L"100", L"1", L"", true},
        {CDialogResize::kWidthOnlyId, L"", L"300", L"300", false},
        {CDialogResize::kWidthOnlyId, L"1", L"", L"", true},
        {CDialogResize::kHeightOnlyId, L"300", L"0", L"300", false},
        {CDialogResize::kHeightOnlyId, L"", L"7", L"", true},
        {CDialogResize::kLongerSideId, L"300", L"300", L"0", false},
        {CDialogResize::kLongerSideId, L"", L"", L"99999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_wstring(c.modeButtonId) + L" " + c.width + L" " + c.height + L" " + c.longer);
        CRecordedBoxes::texts.clear();
        CDialogResize dialog(nullptr);
        ASSERT_TRUE(dialog.Create());
        HWND window = dialog.GetHandle();
        ShowWindow(window, SW_SHOW);
        CDialogAutoCloser::Press(window, c.modeButtonId);
        TypeInto(window, CDialogResize::kWidthId, c.width);
        TypeInto(window, CDialogResize::kHeightId, c.height);
        TypeInto(window, CDialogResize::kLongerId, c.longer);
        CDialogAutoCloser::Press(window, IDOK);
        if (c.valid) {
            EXPECT_TRUE(CRecordedBoxes::texts.empty());
            EXPECT_FALSE(IsWindowVisible(window)) << "the dialog ended";
        } else {
            ASSERT_EQ(CRecordedBoxes::texts.size(), 1u);
            EXPECT_EQ(CRecordedBoxes::texts[0], L"You enter an invalid value. Please check and enter again.");
            EXPECT_TRUE(IsWindowVisible(window)) << "the dialog stays open";
        }
        DestroyWindow(window);
    }
}

TEST_F(GeometryDialogTest, AConfirmedImageSizeDialogHandsItsSizeToTheServiceWhichThenApplies)
{
    CProcessorResize processor(nullptr);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 80, 60, 24));
    CKnownPtr<CImageDataMemory> data = MakeContainer({&picture});
    CKnownPtr<IProcessorService> service = NewService(processor);
    CDialogAutoCloser closer([](HWND dialog) {
        CDialogAutoCloser::Press(dialog, CDialogResize::kWidthAndHeightId);
        TypeInto(dialog, CDialogResize::kWidthId, L"40");
        TypeInto(dialog, CDialogResize::kHeightId, L"40");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ASSERT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 1);
    EXPECT_TRUE(closer.Ran());
    const CResizeOption& option = static_cast<CProcessorServiceResize*>(service.Get())->GetOption();
    EXPECT_EQ(option.GetMode(), 0);
    EXPECT_EQ(option.GetWidth(), 40);
    EXPECT_EQ(option.GetHeight(), 40);

    ASSERT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 1);
    CImage frame;
    ASSERT_TRUE(processor_frames::ReadFrame(data.Get(), 0, frame));
    EXPECT_EQ(frame.GetWidth(), 40);
    EXPECT_EQ(frame.GetHeight(), 40);

    // Cancelled: the service's size stays.
    CDialogAutoCloser cancel([](HWND dialog) {
        TypeInto(dialog, CDialogResize::kWidthId, L"7");
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 0);
    EXPECT_EQ(static_cast<CProcessorServiceResize*>(service.Get())->GetOption().GetWidth(), 40);
}

// ---- Rotate and Skew

TEST_F(GeometryDialogTest, TheRotateTrackbarsShowTheAngleInWholeDegreesAndHundredths)
{
    struct Case
    {
        float angle;
        int coarse;
        int fine;
        const wchar_t* whole;
        const wchar_t* below;
        const wchar_t* above;
        const wchar_t* angleText;
    };
    for (const Case& c : {Case{45.5f, 405, 150, L"45", L"44.00", L"46.00", L"45.50"},
                          Case{-12.34f, 348, 66, L"-12", L"-13.00", L"-11.00", L"-12.34"},
                          Case{0.0f, 360, 100, L"0", L"-1.00", L"1.00", L"0.00"}}) {
        SCOPED_TRACE(c.angle);
        CDialogRotate dialog(nullptr);
        CRotateOption option;
        option.SetAngle(c.angle);
        dialog.SetEffectOption(option);
        ASSERT_TRUE(dialog.Create());
        HWND window = dialog.GetHandle();
        EXPECT_EQ(SliderPosition(window, CDialogRotate::kCoarseSliderId), c.coarse);
        EXPECT_EQ(SliderPosition(window, CDialogRotate::kFineSliderId), c.fine);
        EXPECT_EQ(ItemText(window, CDialogRotate::kCoarseTextId), c.whole);
        EXPECT_EQ(ItemText(window, CDialogRotate::kFineMinId), c.below);
        EXPECT_EQ(ItemText(window, CDialogRotate::kFineMaxId), c.above);
        EXPECT_EQ(ItemText(window, CDialogRotate::kAngleTextId), c.angleText);
        EXPECT_EQ(ItemText(window, CDialogRotate::kCoarseMinId), L"-360");
        EXPECT_EQ(ItemText(window, CDialogRotate::kCoarseMaxId), L"360");
        DestroyWindow(window);
    }
}

TEST_F(GeometryDialogTest, MovingEitherRotateTrackbarSetsTheAngleAndAnUntouchedOneKeepsIt)
{
    CDialogRotate dialog(nullptr);
    CRotateOption option;
    option.SetAngle(12.345f);
    dialog.SetEffectOption(option);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 30, 20, 24));
    ASSERT_TRUE(dialog.SetImage(&picture));
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_TRUE(
        MoveSlider(window, CDialogRotate::kCoarseSliderId, 300, CDialogRotate::kAngleTextId, L"-59.66"));
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetAngle(), -59.66f);
    EXPECT_EQ(ItemText(window, CDialogRotate::kCoarseTextId), L"-60");
    EXPECT_EQ(ItemText(window, CDialogRotate::kFineMinId), L"-61.00");
    ASSERT_TRUE(
        MoveSlider(window, CDialogRotate::kFineSliderId, 200, CDialogRotate::kAngleTextId, L"-59.00"));
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetAngle(), -59.0f);

    // The background list and the keep-size box go straight to the record.
    HWND list = GetDlgItem(window, kEdgeModeComboId);
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 7);
    SendMessageW(list, CB_SETCURSEL, CTransformOption::kBackgroundWhite, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kEdgeModeComboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(dialog.GetEffectOption().GetBackground(), CTransformOption::kBackgroundWhite);
    CDialogAutoCloser::Press(window, CDialogKeepSizeFilter::kKeepSizeId);
    EXPECT_EQ(dialog.GetEffectOption().GetKeepSize(), 1);
    EXPECT_TRUE(WaitForRender(window));
    DestroyWindow(window);

    CDialogRotate untouched(nullptr);
    untouched.SetEffectOption(option);
    ASSERT_TRUE(untouched.Create());
    CDialogAutoCloser::Press(untouched.GetHandle(), IDOK);
    EXPECT_FLOAT_EQ(untouched.GetEffectOption().GetAngle(), 12.345f);
    DestroyWindow(untouched.GetHandle());
}

TEST_F(GeometryDialogTest, TheSkewTrackbarsShowBothAnglesAndMovingOneKeepsTheOther)
{
    CDialogSkew dialog(nullptr);
    CSkewOption option;
    option.SetAngles(10.0, -20.5);
    dialog.SetEffectOption(option);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 30, 20, 24));
    ASSERT_TRUE(dialog.SetImage(&picture));
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    const CDialogSkew::Controls& h = CDialogSkew::kHorizontal;
    const CDialogSkew::Controls& v = CDialogSkew::kVertical;
    EXPECT_EQ(SliderPosition(window, h.coarseSliderId), 90);
    EXPECT_EQ(SliderPosition(window, h.fineSliderId), 10);
    EXPECT_EQ(SliderPosition(window, v.coarseSliderId), 60);
    EXPECT_EQ(SliderPosition(window, v.fineSliderId), 5);
    EXPECT_EQ(ItemText(window, h.coarseTextId), L"10");
    EXPECT_EQ(ItemText(window, v.coarseTextId), L"-20");
    EXPECT_EQ(ItemText(window, h.angleTextId), L"10.0");
    EXPECT_EQ(ItemText(window, v.angleTextId), L"-20.5");
    for (int id : {h.minId, v.minId})
        EXPECT_EQ(ItemText(window, id), L"-80");
    for (int id : {h.maxId, v.maxId})
        EXPECT_EQ(ItemText(window, id), L"80");

    ASSERT_TRUE(MoveSlider(window, h.fineSliderId, 17, h.angleTextId, L"10.7"));
    double horizontal = 0;
    double vertical = 0;
    dialog.GetEffectOption().GetAngles(horizontal, vertical);
    EXPECT_DOUBLE_EQ(horizontal, 10.7);
    EXPECT_DOUBLE_EQ(vertical, -20.5);
    ASSERT_TRUE(MoveSlider(window, v.coarseSliderId, 0, v.angleTextId, L"-80.5"));
    dialog.GetEffectOption().GetAngles(horizontal, vertical);
    EXPECT_DOUBLE_EQ(horizontal, 10.7);
    EXPECT_DOUBLE_EQ(vertical, -80.5);
    EXPECT_EQ(ItemText(window, v.coarseTextId), L"-80");
    EXPECT_TRUE(WaitForRender(window));
    CDialogAutoCloser::Press(window, IDOK);
    dialog.GetEffectOption().GetAngles(horizontal, vertical);
    EXPECT_DOUBLE_EQ(horizontal, 10.7);
    EXPECT_DOUBLE_EQ(vertical, -80.5);
    DestroyWindow(window);
}

// ---- Perspective

class PerspectiveDialogTest : public GeometryDialogTest
{
protected:
    void Open(int width, int height)
    {
        CImage picture;
        ASSERT_TRUE(pattern_images::MakePattern(picture, width, height, 24));
        ASSERT_TRUE(dialog.SetImage(&picture));
        ASSERT_TRUE(dialog.Create());
        window = dialog.GetHandle();
        ASSERT_TRUE(WaitForRender(window));
    }
    void TearDown() override
    {
        if (window != nullptr)
            DestroyWindow(window);
        GeometryDialogTest::TearDown();
    }
    std::wstring Box(int corner, int axis) const
    {
        return ItemText(window, CDialogPerspective::kFirstCornerBoxId + 2 * corner + axis);
    }

    CDialogPerspective dialog{nullptr};
    HWND window = nullptr;
};

TEST_F(PerspectiveDialogTest, TheCornersStartOnThePictureAndAClickMovesTheChosenOneWithinIt)
{
    Open(300, 200);
    const wchar_t* start[4][2] = {{L"0", L"0"}, {L"300", L"0"}, {L"300", L"200"}, {L"0", L"200"}};
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(Box(corner, 0), start[corner][0]);
        EXPECT_EQ(Box(corner, 1), start[corner][1]);
    }
    EXPECT_EQ(IsDlgButtonChecked(window, CDialogPerspective::kFirstCornerButtonId), BST_CHECKED);

    struct Click
    {
        int button;
        POINT point;
        int corner;
        POINT placed;
    };
    const Click clicks[] = {
        {CDialogPerspective::kFirstCornerButtonId + 2, {250, 180}, 2, {250, 180}},
        {CDialogPerspective::kFirstCornerButtonId, {-40, 12}, 0, {0, 12}},
        {CDialogPerspective::kFirstCornerButtonId + 1, {900, -5}, 1, {300, 0}},
        {CDialogPerspective::kFirstCornerButtonId + 3, {20, 5000}, 3, {20, 200}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.corner);
        CDialogAutoCloser::Press(window, c.button);
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ(IsDlgButtonChecked(window, CDialogPerspective::kFirstCornerButtonId + button) ==
                          BST_CHECKED,
                      button == c.corner);
        dialog.OnPreviewClick(RECT{0, 0, 300, 200}, c.point);
        EXPECT_EQ(dialog.GetCorner(c.corner).x, c.placed.x);
        EXPECT_EQ(dialog.GetCorner(c.corner).y, c.placed.y);
        EXPECT_EQ(Box(c.corner, 0), std::to_wstring(c.placed.x));
        EXPECT_EQ(Box(c.corner, 1), std::to_wstring(c.placed.y));
        EXPECT_TRUE(WaitForRender(window));
    }
    // The record maps the unit square onto the corners in units of the
    // picture's size.
    double x = 0;
    double y = 0;
    dialog.GetEffectOption().GetTransform().TransformPoint(1, 1, x, y);
    EXPECT_NEAR(x, 250.0 / 300.0, 1e-5);
    EXPECT_NEAR(y, 180.0 / 200.0, 1e-5);
    dialog.GetEffectOption().GetTransform().TransformPoint(0, 1, x, y);
    EXPECT_NEAR(x, 20.0 / 300.0, 1e-5);
    EXPECT_NEAR(y, 1.0, 1e-5);
}

TEST_F(PerspectiveDialogTest, AClickPostedToThePreviewPlacesTheCornerWithoutAnyKey)
{
    Open(120, 80);
    CImagePreview& preview = dialog.GetPreview();
    ASSERT_NE(preview.GetHandle(), nullptr);
    CDialogAutoCloser::Press(window, CDialogPerspective::kFirstCornerButtonId + 2);
    // The client point of picture pixel (90, 60), and the pixel the view
    // itself reads back from that point.
    POINT client{90, 60};
    preview.ImageToClient(client);
    POINT expected = client;
    preview.ClientToImage(expected);
    ASSERT_TRUE(GetAsyncKeyState(VK_CONTROL) >= 0);
    PostMessageW(preview.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    PostMessageW(preview.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    ASSERT_TRUE(test::PumpMessagesUntil([&] { return dialog.GetCorner(2).x != 120; }, kPumpRounds));
    EXPECT_EQ(dialog.GetCorner(2).x, expected.x);
    EXPECT_EQ(dialog.GetCorner(2).y, expected.y);
    EXPECT_NEAR(expected.x, 90, 1);
    EXPECT_NEAR(expected.y, 60, 1);
    EXPECT_EQ(Box(2, 0), std::to_wstring(expected.x));
    EXPECT_TRUE(WaitForRender(window));
}

TEST_F(PerspectiveDialogTest, TypedCornersAreHeldToThePictureWhileTheBoxKeepsTheText)
{
    Open(120, 80);
    TypeInto(window, CDialogPerspective::kFirstCornerBoxId, L"9999");
    EXPECT_EQ(Box(0, 0), L"9999");
    EXPECT_EQ(dialog.GetCorner(0).x, 120);
    TypeInto(window, CDialogPerspective::kFirstCornerBoxId, L"30");
    TypeInto(window, CDialogPerspective::kFirstCornerBoxId + 1, L"10");
    EXPECT_EQ(dialog.GetCorner(0).x, 30);
    EXPECT_EQ(dialog.GetCorner(0).y, 10);
    EXPECT_TRUE(WaitForRender(window));
    double x = 0;
    double y = 0;
    dialog.GetEffectOption().GetTransform().TransformPoint(0, 0, x, y);
    EXPECT_NEAR(x, 0.25, 1e-5);
    EXPECT_NEAR(y, 0.125, 1e-5);
}

TEST_F(PerspectiveDialogTest, ARefusedQuadrilateralLeavesThePreviewAsItWas)
{
    Open(60, 40);
    CDialogAutoCloser::Press(window, CDialogPerspective::kFirstCornerButtonId);
    dialog.OnPreviewClick(RECT{0, 0, 60, 40}, POINT{15, 0});
    ASSERT_TRUE(WaitForRender(window));
    CImage shown;
    ASSERT_TRUE(shown.Copy(*dialog.GetPreview().GetImage(), true, true));
    CImage source;
    ASSERT_TRUE(pattern_images::MakePattern(source, 60, 40, 24));
    EXPECT_FALSE(SamePixels(shown, source)) << "the warp changed the preview";

    // Top-left put onto bottom-right: no quadrilateral is left.
    dialog.OnPreviewClick(RECT{0, 0, 60, 40}, POINT{60, 40});
    EXPECT_EQ(ItemText(window, CDialogPreviewable::kStatusId), kPreviewing);
    ASSERT_TRUE(WaitForRender(window));
    EXPECT_TRUE(SamePixels(*dialog.GetPreview().GetImage(), shown));

    CImage refused;
    ASSERT_TRUE(refused.Copy(source, true, true));
    EXPECT_EQ(CProcessorPerspective::ApplyOption(&refused, dialog.GetEffectOption()), 0);
    EXPECT_TRUE(SamePixels(refused, source));
}

TEST_F(GeometryDialogTest, AConfirmedPerspectiveDialogAppliesWithTheServiceOwnKeepSizeFlag)
{
    CProcessorPerspective processor(nullptr);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 40, 30, 24));
    CKnownPtr<CImageDataMemory> data = MakeContainer({&picture});
    CKnownPtr<IProcessorService> service = NewService(processor);
    CDialogAutoCloser closer([](HWND dialog) {
        TypeInto(dialog, CDialogPerspective::kFirstCornerBoxId, L"10");
        TypeInto(dialog, CDialogPerspective::kFirstCornerBoxId + 2, L"30");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ASSERT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), 1);
    EXPECT_TRUE(closer.Ran());
    const CPerspectiveOption& option = static_cast<CProcessorServicePerspective*>(service.Get())->GetOption();
    EXPECT_EQ(option.GetKeepSize(), 0);
    double x = 0;
    double y = 0;
    option.GetTransform().TransformPoint(1, 0, x, y);
    EXPECT_NEAR(x, 0.75, 1e-5);

    // Without keep size the result is the warped picture's bounding box,
    // which here is the picture's own rectangle again.
    ASSERT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 1);
    CImage frame;
    ASSERT_TRUE(processor_frames::ReadFrame(data.Get(), 0, frame));
    EXPECT_EQ(frame.GetWidth(), 40);
    EXPECT_EQ(frame.GetHeight(), 30);
    EXPECT_EQ(frame.GetBitCount(), 32) << "transparent outside the warp";
}

} // namespace
