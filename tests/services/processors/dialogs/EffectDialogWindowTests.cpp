#include "base/core/Platform.h"

#include "services/processors/DialogItems.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorOil.h"
#include "services/processors/ProcessorServiceOil.h"
#include "services/processors/ProcessorServiceTwirl.h"
#include "services/processors/ProcessorTwirl.h"
#include "services/processors/dialogs/DialogCaustics.h"
#include "services/processors/dialogs/DialogCrystallize.h"
#include "services/processors/dialogs/DialogEmboss.h"
#include "services/processors/dialogs/DialogMarble.h"
#include "services/processors/dialogs/DialogOil.h"
#include "services/processors/dialogs/DialogPinch.h"
#include "services/processors/dialogs/DialogRipple.h"
#include "services/processors/dialogs/DialogTwirl.h"
#include "services/processors/dialogs/DialogWater.h"
#include "support/DialogAutoCloser.h"
#include "support/PatternImages.h"
#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <string>

namespace {

using processor_dialogs::ItemText;
using processor_dialogs::kPumpRounds;
using processor_dialogs::MoveSlider;
using processor_dialogs::SliderPosition;
using processor_frames::MakeContainer;
using processor_frames::NewService;
using processor_frames::SamePixels;

constexpr float kPi = 3.1415927f;

int SliderMin(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETRANGEMIN, 0, 0));
}

int SliderMax(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETRANGEMAX, 0, 0));
}

class EffectDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

struct CWhirlCase
{
    int position;
    float angle;
    const wchar_t* text;
};

TEST_F(EffectDialogTest, TheWhirlAngleSliderSpansTwoTurnsEachWayWithZeroInTheMiddle)
{
    CDialogTwirl dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(SliderMin(window, CDialogTwirl::kAngleSliderId), 0);
    EXPECT_EQ(SliderMax(window, CDialogTwirl::kAngleSliderId), 1440);
    EXPECT_EQ(SliderPosition(window, CDialogTwirl::kAngleSliderId), 899) << "two truncations put pi at 899";
    EXPECT_EQ(ItemText(window, CDialogTwirl::kAngleTextId), L"180");
    EXPECT_EQ(ItemText(window, 1819), L"-720");
    EXPECT_EQ(ItemText(window, 1821), L"720");
    EXPECT_EQ(SliderMin(window, CDialogTwirl::kRadiusSliderId), 1);
    EXPECT_EQ(SliderMax(window, CDialogTwirl::kRadiusSliderId), 500);
    EXPECT_EQ(SliderPosition(window, CDialogTwirl::kRadiusSliderId), 200);
    EXPECT_EQ(ItemText(window, CDialogTwirl::kRadiusTextId), L"200");
    EXPECT_EQ(ItemText(window, 1738), L"1");
    EXPECT_EQ(ItemText(window, 1740), L"500");
    EXPECT_EQ(SendDlgItemMessageW(window, 1474, CB_GETCURSEL, 0, 0), 5) << "the edge is repeated";

    for (const CWhirlCase& c : {CWhirlCase{720, 0.0f, L"0"}, CWhirlCase{1440, 4.0f * kPi, L"720"},
                                CWhirlCase{0, -4.0f * kPi, L"-720"}, CWhirlCase{810, kPi / 2.0f, L"90"}}) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(
            MoveSlider(window, CDialogTwirl::kAngleSliderId, c.position, CDialogTwirl::kAngleTextId, c.text));
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetAngle(), c.angle);
    }
    DestroyWindow(window);
}

TEST_F(EffectDialogTest, ConfirmingAnUntouchedWhirlKeepsItsAngleAndCancelStoresNothing)
{
    CProcessorTwirl processor(nullptr);
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 16, 12, 24));
    CKnownPtr<CImageDataMemory> data = MakeContainer({&picture});
    struct Case
    {
        int button;
        int answer;
        float angle;
    };
    for (const Case& c : {Case{IDCANCEL, 0, kPi}, Case{IDOK, 1, kPi}}) {
        SCOPED_TRACE(c.button);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CDialogAutoCloser closer([&](HWND dialog) { CDialogAutoCloser::Press(dialog, c.button); });
        EXPECT_EQ(service->ShowOptions(nullptr, static_cast<IImageData*>(data.Get())), c.answer);
        EXPECT_TRUE(closer.Ran());
        const CTwirlOption& option = static_cast<CProcessorServiceTwirl*>(service.Get())->GetOption();
        EXPECT_FLOAT_EQ(option.GetAngle(), c.angle);
        EXPECT_FLOAT_EQ(option.GetRadius(), 200.0f);
    }
}

TEST_F(EffectDialogTest, ACtrlClickOnTheWhirlPreviewMovesTheCentre)
{
    CDialogTwirl dialog(nullptr);
    CImage source;
    ASSERT_TRUE(pattern_images::MakePattern(source, 40, 20, 24));
    dialog.SetImage(&source);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &keys[0], sizeof(INPUT)), 1u);
    ASSERT_TRUE(test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) < 0; }, kPumpRounds));
    dialog.OnPreviewClick(RECT{0, 0, 40, 20}, POINT{30, 5});
    SendInput(1, &keys[1], sizeof(INPUT));
    test::PumpMessagesUntil([] { return GetAsyncKeyState(VK_CONTROL) >= 0; }, kPumpRounds);
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetCentreX(), 0.75f);
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetCentreY(), 0.25f);
    EXPECT_EQ(ItemText(window, CDialogTwirl::kCentreXId), L"0.75");
    DestroyWindow(window);
}

struct CSliderCase
{
    int sliderId;
    int position;
    int textId;
    const wchar_t* text;
};

TEST_F(EffectDialogTest, PunchAndWaterRippleMapTheirSlidersAsTheirTablesSay)
{
    CDialogPinch pinch(nullptr);
    ASSERT_TRUE(pinch.Create());
    HWND window = pinch.GetHandle();
    EXPECT_EQ(SliderPosition(window, CDialogPinch::kAmountSliderId), 150);
    EXPECT_EQ(ItemText(window, CDialogPinch::kAmountTextId), L"50");
    EXPECT_EQ(SliderPosition(window, CDialogPinch::kRadiusSliderId), 199);
    ASSERT_TRUE(MoveSlider(window, CDialogPinch::kAmountSliderId, 20, CDialogPinch::kAmountTextId, L"-80"));
    EXPECT_FLOAT_EQ(pinch.GetEffectOption().GetAmount(), -0.8f);
    ASSERT_TRUE(MoveSlider(window, CDialogPinch::kAmountSliderId, 150, CDialogPinch::kAmountTextId, L"50"));
    EXPECT_FLOAT_EQ(pinch.GetEffectOption().GetAmount(), 0.5f);
    ASSERT_TRUE(MoveSlider(window, CDialogPinch::kRadiusSliderId, 0, CDialogPinch::kRadiusTextId, L"1"));
    EXPECT_FLOAT_EQ(pinch.GetEffectOption().GetRadius(), 1.0f);
    DestroyWindow(window);

    CDialogWater water(nullptr);
    ASSERT_TRUE(water.Create());
    window = water.GetHandle();
    EXPECT_EQ(SliderPosition(window, CDialogWater::kAmplitudeSliderId), 100);
    EXPECT_EQ(ItemText(window, CDialogWater::kAmplitudeTextId), L"100");
    EXPECT_EQ(SliderPosition(window, CDialogWater::kWavelengthSliderId), 20);
    EXPECT_EQ(SliderMax(window, CDialogWater::kPhaseSliderId), 360);
    ASSERT_TRUE(
        MoveSlider(window, CDialogWater::kAmplitudeSliderId, 35, CDialogWater::kAmplitudeTextId, L"35"));
    EXPECT_FLOAT_EQ(water.GetEffectOption().GetAmplitude(), 0.35f);
    ASSERT_TRUE(MoveSlider(window, CDialogWater::kPhaseSliderId, 270, CDialogWater::kPhaseTextId, L"270"));
    EXPECT_FLOAT_EQ(water.GetEffectOption().GetPhase(), 270.0f);
    DestroyWindow(window);
}

TEST_F(EffectDialogTest, ARippleWavelengthOfZeroPreviewsTheUnmovedPictureAndOkKeepsTheWaveForm)
{
    CDialogRipple dialog(nullptr);
    CImage source;
    ASSERT_TRUE(pattern_images::MakePattern(source, 30, 20, 32, true));
    CImage original;
    ASSERT_TRUE(original.Copy(source, true, true));
    dialog.SetImage(&source);
    CDialogAutoCloser closer([&](HWND window) {
        EXPECT_EQ(SliderMin(window, CDialogRipple::kXWavelengthSliderId), 0);
        EXPECT_TRUE(MoveSlider(window, CDialogRipple::kXWavelengthSliderId, 0,
                               CDialogRipple::kXWavelengthTextId, L"0"));
        EXPECT_TRUE(test::PumpMessagesUntil(
            [&] {
                const CImage* shown = dialog.GetPreview().GetImage();
                return shown->IsValid() && SamePixels(*shown, original);
            },
            kPumpRounds))
            << "horizontal waves of length 0 move nothing, and the vertical ones have no height";
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closer.Ran());
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetXWavelength(), 0.0f);
    EXPECT_EQ(dialog.GetEffectOption().GetWaveType(), 0);
}

TEST_F(EffectDialogTest, ASliderMovedAwayAndBackReportsAChangeOnlyWhereTheValueDiffers)
{
    CDialogMarble dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    ASSERT_EQ(SliderPosition(window, CDialogMarble::kScaleSliderId), 50);
    struct Step
    {
        int position;
        bool changed;
    };
    for (const Step& step : {Step{60, true}, Step{60, false}, Step{50, true}, Step{50, false}}) {
        SCOPED_TRACE(step.position);
        SendDlgItemMessageW(window, CDialogMarble::kScaleSliderId, TBM_SETPOS, TRUE, step.position);
        bool changed = !step.changed;
        dialog.ReadControls(changed);
        EXPECT_EQ(changed, step.changed);
        EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetScale(), static_cast<float>(step.position));
    }
    DestroyWindow(window);
}

TEST_F(EffectDialogTest, EmbossShowsItsAnglesTruncatedTwiceAndAnUntouchedOkKeepsThem)
{
    CDialogEmboss dialog(nullptr);
    CDialogAutoCloser closer([&](HWND window) {
        EXPECT_EQ(SliderPosition(window, CDialogEmboss::kAzimuthSliderId), 134);
        EXPECT_EQ(ItemText(window, CDialogEmboss::kAzimuthTextId), L"134");
        EXPECT_EQ(SliderPosition(window, CDialogEmboss::kElevationSliderId), 29);
        EXPECT_EQ(ItemText(window, CDialogEmboss::kElevationTextId), L"29");
        EXPECT_EQ(SliderPosition(window, CDialogEmboss::kHeightSliderId), 100);
        EXPECT_EQ(SliderMax(window, CDialogEmboss::kElevationSliderId), 90);
        EXPECT_EQ(SliderMax(window, CDialogEmboss::kAzimuthSliderId), 360);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closer.Ran());
    // The sliders show truncated angles, but nobody moved them: the record
    // keeps its exact ones, however often the dialog is confirmed.
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetAzimuth(), CEmbossOption().GetAzimuth());
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetElevation(), CEmbossOption().GetElevation());
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetBumpHeight(), 1.0f);
}

TEST_F(EffectDialogTest, CausticsShowsFocusAndDispersionInHundredths)
{
    CDialogCaustics dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(ItemText(window, CDialogCaustics::kFocusTextId), L"100");
    EXPECT_EQ(ItemText(window, CDialogCaustics::kDispersionTextId), L"30");
    EXPECT_EQ(ItemText(window, CDialogCaustics::kScaleTextId), L"200");
    EXPECT_EQ(ItemText(window, CDialogCaustics::kSamplesTextId), L"2");
    EXPECT_EQ(SliderMax(window, CDialogCaustics::kTurbulenceSliderId), 8);
    ASSERT_TRUE(MoveSlider(window, CDialogCaustics::kBrightnessSliderId, 17,
                           CDialogCaustics::kBrightnessTextId, L"17"));
    EXPECT_EQ(dialog.GetEffectOption().GetBrightness(), 17);
    ASSERT_TRUE(MoveSlider(window, CDialogCaustics::kDispersionSliderId, 5,
                           CDialogCaustics::kDispersionTextId, L"5"));
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetDispersion(), 0.05f);
    DestroyWindow(window);
}

// The colour dialog answered in place of a person.
class CAnsweredCrystallize final : public CDialogCrystallize
{
public:
    CAnsweredCrystallize() : CDialogCrystallize(nullptr) {}

    bool ChooseEdgeColor(uint32_t& color) override
    {
        ++asked;
        offered = color;
        if (!confirm)
            return false;
        color = answer;
        return true;
    }

    int asked = 0;
    uint32_t offered = 0;
    bool confirm = true;
    uint32_t answer = 0xFF00FF00u;
};

TEST_F(EffectDialogTest, CrystallizeTakesItsGridFadeAndEdgeColourFromItsControls)
{
    CAnsweredCrystallize dialog;
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(SendDlgItemMessageW(window, CDialogCrystallize::kGridListId, CB_GETCOUNT, 0, 0), 5);
    EXPECT_EQ(ItemText(window, CDialogCrystallize::kGridListId), L"Hexagonal");
    EXPECT_EQ(ItemText(window, CDialogCrystallize::kThicknessTextId), L"40");

    SendDlgItemMessageW(window, CDialogCrystallize::kGridListId, CB_SETCURSEL, 4, 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDialogCrystallize::kGridListId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, CDialogCrystallize::kGridListId)));
    EXPECT_EQ(dialog.GetEffectOption().GetGridType(), 4) << "Triangular";

    CDialogAutoCloser::Press(window, CDialogCrystallize::kFadeEdgesId);
    EXPECT_EQ(dialog.GetEffectOption().GetFadeEdges(), 1);

    dialog.confirm = false;
    CDialogAutoCloser::Press(window, CDialogCrystallize::kEdgeColorId);
    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(dialog.offered, 0xFF000000u);
    EXPECT_EQ(dialog.GetEffectOption().GetEdgeColor(), 0xFF000000u) << "a cancelled choice changes nothing";
    dialog.confirm = true;
    CDialogAutoCloser::Press(window, CDialogCrystallize::kEdgeColorId);
    EXPECT_EQ(dialog.GetEffectOption().GetEdgeColor(), 0xFF00FF00u);
    EXPECT_EQ(dialog.GetSwatch().GetColor(), 0xFF00FF00u);

    ASSERT_TRUE(MoveSlider(window, CDialogCrystallize::kThicknessSliderId, 0,
                           CDialogCrystallize::kThicknessTextId, L"0"));
    EXPECT_FLOAT_EQ(dialog.GetEffectOption().GetEdgeThickness(), 0.0f);
    DestroyWindow(window);
}

TEST_F(EffectDialogTest, OilCountsItsSlidersFromZeroAndCancelLeavesTheService)
{
    CDialogOil dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    HWND window = dialog.GetHandle();
    EXPECT_EQ(SliderPosition(window, CDialogOil::kLevelsSliderId), 255);
    EXPECT_EQ(ItemText(window, CDialogOil::kLevelsTextId), L"256");
    EXPECT_EQ(SliderPosition(window, CDialogOil::kRangeSliderId), 2);
    EXPECT_EQ(ItemText(window, CDialogOil::kRangeTextId), L"3");
    ASSERT_TRUE(MoveSlider(window, CDialogOil::kRangeSliderId, 0, CDialogOil::kRangeTextId, L"1"));
    EXPECT_EQ(dialog.GetEffectOption().GetRange(), 1);
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 500);
    DestroyWindow(window);

    CProcessorOil processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CDialogAutoCloser closer([&](HWND window) {
        SendDlgItemMessageW(window, CDialogOil::kRangeSliderId, TBM_SETPOS, TRUE, 4);
        SendDlgItemMessageW(window, CDialogOil::kLevelsSliderId, TBM_SETPOS, TRUE, 7);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    CImage picture;
    ASSERT_TRUE(pattern_images::MakePattern(picture, 10, 8, 24));
    EXPECT_EQ(static_cast<CProcessorServiceBase*>(service.Get())->ShowImageOptions(nullptr, &picture), 0);
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(static_cast<CProcessorServiceOil*>(service.Get())->GetOption().GetRange(), 3);
    EXPECT_EQ(static_cast<CProcessorServiceOil*>(service.Get())->GetOption().GetLevels(), 256);
}

} // namespace
