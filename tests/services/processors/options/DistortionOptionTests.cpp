#include "base/core/Platform.h"

#include "services/processors/options/MarbleOption.h"
#include "services/processors/options/PinchOption.h"
#include "services/processors/options/RippleOption.h"
#include "services/processors/options/TwirlOption.h"
#include "services/processors/options/WaterOption.h"

#include <gtest/gtest.h>

namespace {

// What every distortion record starts from besides its own fields.
void ExpectTransformDefaults(const CTransformOption& option)
{
    EXPECT_EQ(option.GetBackground(), CTransformOption::kBackgroundRepeat);
    EXPECT_EQ(option.GetEdgeMode(), CTransformOption::kEdgeRepeat);
    EXPECT_EQ(option.GetInterpolation(), 2);
    EXPECT_EQ(option.GetKeepSize(), 0);
}

TEST(DistortionOptionTest, EachRecordStartsRepeatingTheEdgeWithItsOwnDefaults)
{
    const CTwirlOption twirl;
    ExpectTransformDefaults(twirl);
    EXPECT_FLOAT_EQ(twirl.GetAngle(), 3.1415927f);
    EXPECT_FLOAT_EQ(twirl.GetRadius(), 200.0f);
    EXPECT_FLOAT_EQ(twirl.GetCentreX(), 0.5f);
    EXPECT_FLOAT_EQ(twirl.GetCentreY(), 0.5f);

    const CPinchOption pinch;
    ExpectTransformDefaults(pinch);
    EXPECT_FLOAT_EQ(pinch.GetAmount(), 0.5f);
    EXPECT_FLOAT_EQ(pinch.GetRadius(), 200.0f);

    const CWaterOption water;
    ExpectTransformDefaults(water);
    EXPECT_FLOAT_EQ(water.GetWavelength(), 20.0f);
    EXPECT_FLOAT_EQ(water.GetAmplitude(), 1.0f);
    EXPECT_FLOAT_EQ(water.GetPhase(), 0.0f);
    EXPECT_FLOAT_EQ(water.GetRadius(), 200.0f);

    const CRippleOption ripple;
    ExpectTransformDefaults(ripple);
    EXPECT_FLOAT_EQ(ripple.GetXWavelength(), 16.0f);
    EXPECT_FLOAT_EQ(ripple.GetYWavelength(), 16.0f);
    EXPECT_FLOAT_EQ(ripple.GetXAmplitude(), 10.0f);
    EXPECT_FLOAT_EQ(ripple.GetYAmplitude(), 0.0f);
    EXPECT_EQ(ripple.GetWaveType(), 0);

    const CMarbleOption marble;
    ExpectTransformDefaults(marble);
    EXPECT_FLOAT_EQ(marble.GetScale(), 50.0f);
    EXPECT_FLOAT_EQ(marble.GetAmount(), 50.0f);
    EXPECT_FLOAT_EQ(marble.GetTurbulence(), 1.0f);
}

TEST(DistortionOptionTest, CopyingCarriesTheSharedAndTheOwnFields)
{
    CWaterOption water;
    water.SetBackground(CTransformOption::kBackgroundWhite);
    water.SetInterpolation(7);
    water.SetKeepSize(1);
    water.SetCentre(0.2f, 0.9f);
    water.SetWavelength(3.0f);
    water.SetAmplitude(0.25f);
    water.SetPhase(180.0f);
    water.SetRadius(42.0f);
    CWaterOption assigned;
    assigned = water;
    const CWaterOption& copy = assigned;
    const CWaterOption constructed(water);
    for (const CWaterOption* option : {&copy, &constructed}) {
        EXPECT_EQ(option->GetBackground(), CTransformOption::kBackgroundWhite);
        EXPECT_EQ(option->GetInterpolation(), 7);
        EXPECT_EQ(option->GetKeepSize(), 1);
        EXPECT_FLOAT_EQ(option->GetCentreX(), 0.2f);
        EXPECT_FLOAT_EQ(option->GetCentreY(), 0.9f);
        EXPECT_FLOAT_EQ(option->GetWavelength(), 3.0f);
        EXPECT_FLOAT_EQ(option->GetAmplitude(), 0.25f);
        EXPECT_FLOAT_EQ(option->GetPhase(), 180.0f);
        EXPECT_FLOAT_EQ(option->GetRadius(), 42.0f);
    }

    CRippleOption ripple;
    ripple.SetWaveType(2);
    ripple.SetYAmplitude(4.0f);
    ripple.SetBackground(CTransformOption::kBackgroundMirror);
    CRippleOption rippleCopy;
    rippleCopy.Assign(ripple);
    EXPECT_EQ(rippleCopy.GetWaveType(), 2);
    EXPECT_FLOAT_EQ(rippleCopy.GetYAmplitude(), 4.0f);
    EXPECT_EQ(rippleCopy.GetBackground(), CTransformOption::kBackgroundMirror);
}

} // namespace
