#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorMarble.h"
#include "services/processors/ProcessorPinch.h"
#include "services/processors/ProcessorRipple.h"
#include "services/processors/ProcessorServiceMarble.h"
#include "services/processors/ProcessorServicePinch.h"
#include "services/processors/ProcessorServiceRipple.h"
#include "services/processors/ProcessorServiceTwirl.h"
#include "services/processors/ProcessorServiceWater.h"
#include "services/processors/ProcessorTwirl.h"
#include "services/processors/ProcessorWater.h"
#include "services/processors/filters/PinchFilter.h"
#include "services/processors/filters/RippleFilter.h"
#include "services/processors/filters/TwirlFilter.h"
#include "services/processors/filters/WaterFilter.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using processor_frames::ApplyThroughData;
using processor_frames::NewService;
using processor_frames::SamePixels;

constexpr float kPi = 3.1415927f;

void MakeSource(CImage& image, int width = 24, int height = 18)
{
    ASSERT_TRUE(pattern_images::MakePattern(image, width, height, 32, true));
}

template <class TService> TService* As(const CKnownPtr<IProcessorService>& service)
{
    return static_cast<TService*>(service.Get());
}

TEST(DistortionProcessorTest, AFreshWhirlTurnsByPiWithinTwoHundredPixelsOfTheCentreRepeatingTheEdge)
{
    CProcessorTwirl processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    const CTwirlOption& option = As<CProcessorServiceTwirl>(service)->GetOption();
    EXPECT_FLOAT_EQ(option.GetAngle(), kPi);
    EXPECT_FLOAT_EQ(option.GetRadius(), 200.0f);

    CImage source;
    MakeSource(source);
    CImage expected;
    ASSERT_TRUE(expected.Copy(source, true, true));
    CTwirlFilter filter;
    filter.angle = kPi;
    filter.radius = 200.0f;
    filter.centreX = 0.5f;
    filter.centreY = 0.5f;
    filter.interpolation = 2;
    filter.edgeMode = 5;
    ASSERT_TRUE(filter.Apply(&expected));

    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
    EXPECT_TRUE(SamePixels(result, expected));
    EXPECT_FALSE(SamePixels(result, source)) << "the whirl moved something";
}

// Each member's record handed to its filter, field by field, with a
// background mode that fills with a colour.
TEST(DistortionProcessorTest, EachMemberHandsItsFieldsAndTransformSettingsToItsFilter)
{
    struct Case
    {
        const char* name;
        std::function<int(CImage&)> viaProcessor;
        std::function<bool(CImage&)> viaFilter;
    };
    const Case cases[] = {
        {"whirl, black corners, nearest",
         [](CImage& image) {
             CTwirlOption option;
             option.SetAngle(-1.25f);
             option.SetRadius(9.0f);
             option.SetCentre(0.25f, 0.75f);
             option.SetBackground(CTransformOption::kBackgroundBlack);
             option.SetInterpolation(1);
             return CProcessorTwirl::ApplyOption(&image, option);
         },
         [](CImage& image) {
             CTwirlFilter filter;
             filter.angle = -1.25f;
             filter.radius = 9.0f;
             filter.centreX = 0.25f;
             filter.centreY = 0.75f;
             filter.edgeMode = 2;
             filter.background = 0xFF000000u;
             filter.interpolation = 1;
             return filter.Apply(&image);
         }},
        {"punch outward, white",
         [](CImage& image) {
             CPinchOption option;
             option.SetAmount(-0.75f);
             option.SetRadius(11.0f);
             option.SetCentre(0.4f, 0.6f);
             option.SetBackground(CTransformOption::kBackgroundWhite);
             return CProcessorPinch::ApplyOption(&image, option);
         },
         [](CImage& image) {
             CPinchFilter filter;
             filter.amount = -0.75f;
             filter.radius = 11.0f;
             filter.centreX = 0.4f;
             filter.centreY = 0.6f;
             filter.edgeMode = 2;
             filter.background = 0xFFFFFFFFu;
             return filter.Apply(&image);
         }},
        {"water ripple, mirrored",
         [](CImage& image) {
             CWaterOption option;
             option.SetWavelength(5.0f);
             option.SetAmplitude(2.5f);
             option.SetPhase(90.0f);
             option.SetRadius(10.0f);
             option.SetCentre(0.5f, 0.3f);
             option.SetBackground(CTransformOption::kBackgroundMirror);
             return CProcessorWater::ApplyOption(&image, option);
         },
         [](CImage& image) {
             CWaterFilter filter;
             filter.wavelength = 5.0f;
             filter.amplitude = 2.5f;
             filter.phase = 90.0f;
             filter.radius = 10.0f;
             filter.centreX = 0.5f;
             filter.centreY = 0.3f;
             filter.edgeMode = 6;
             return filter.Apply(&image);
         }},
        {"ripple on both axes, transparent",
         [](CImage& image) {
             CRippleOption option;
             option.SetXWavelength(7.0f);
             option.SetYWavelength(5.0f);
             option.SetXAmplitude(3.0f);
             option.SetYAmplitude(2.0f);
             option.SetBackground(CTransformOption::kBackgroundTransparent);
             return CProcessorRipple::ApplyOption(&image, option);
         },
         [](CImage& image) {
             CRandom random(1);
             CRippleFilter filter(random);
             filter.xWavelength = 7.0f;
             filter.yWavelength = 5.0f;
             filter.xAmplitude = 3.0f;
             filter.yAmplitude = 2.0f;
             filter.edgeMode = 3;
             return filter.Apply(&image);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage source;
        MakeSource(source);
        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        ASSERT_TRUE(c.viaFilter(expected));
        ASSERT_EQ(c.viaProcessor(source), 1);
        EXPECT_TRUE(SamePixels(source, expected));
    }
}

TEST(DistortionProcessorTest, RippleWavelengthsOfZeroOrLessLeaveTheirAxisUnmoved)
{
    struct Case
    {
        float xWavelength;
        float yWavelength;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}, Case{0.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.xWavelength << ", " << c.yWavelength);
        CProcessorRipple processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CRippleOption option;
        option.SetXWavelength(c.xWavelength);
        option.SetYWavelength(c.yWavelength);
        option.SetXAmplitude(10.0f);
        option.SetYAmplitude(10.0f);
        As<CProcessorServiceRipple>(service)->SetOption(option);
        CImage source;
        MakeSource(source);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, source)) << "no 0/0 source points, no displacement";
    }
}

TEST(DistortionProcessorTest, MarbleMovesPixelsOnlyWithinAPlainPicture)
{
    CProcessorMarble processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CImage plain;
    ASSERT_TRUE(pattern_images::Fill(plain, 20, 16, 32, 0xFF336699u));
    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), plain, result), 1);
    EXPECT_TRUE(SamePixels(result, plain)) << "repeating the edge brings in nothing new";
}

TEST(DistortionProcessorTest, ClonesCarryTheRecordAndRippleKeepsItsWaveForm)
{
    CProcessorRipple ripple(nullptr);
    CKnownPtr<IProcessorService> service = NewService(ripple);
    EXPECT_EQ(As<CProcessorServiceRipple>(service)->GetOption().GetWaveType(), 0);
    CRippleOption option;
    option.SetXWavelength(33.0f);
    As<CProcessorServiceRipple>(service)->SetOption(option);
    CKnownPtr<IProcessorService> clone(service->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetProcessor(), &ripple);
    EXPECT_FLOAT_EQ(As<CProcessorServiceRipple>(clone)->GetOption().GetXWavelength(), 33.0f);
    EXPECT_EQ(As<CProcessorServiceRipple>(clone)->GetOption().GetWaveType(), 0);

    CProcessorPinch pinch(nullptr);
    CKnownPtr<IProcessorService> pinchService = NewService(pinch);
    CPinchOption pinchOption;
    pinchOption.SetAmount(-0.25f);
    pinchOption.SetCentre(0.1f, 0.9f);
    As<CProcessorServicePinch>(pinchService)->SetOption(pinchOption);
    CKnownPtr<IProcessorService> pinchClone(pinchService->Clone());
    EXPECT_FLOAT_EQ(As<CProcessorServicePinch>(pinchClone)->GetOption().GetAmount(), -0.25f);
    EXPECT_FLOAT_EQ(As<CProcessorServicePinch>(pinchClone)->GetOption().GetCentreY(), 0.9f);
    CKnownPtr<IProcessorService> fresh = NewService(pinch);
    EXPECT_FLOAT_EQ(As<CProcessorServicePinch>(fresh)->GetOption().GetAmount(), 0.5f);
}

// The five on the pictures a caller may hand over: none, one pixel, a
// palette, and one whose run is cancelled before its first row.
TEST(DistortionProcessorTest, BadInputGetsADefinedAnswer)
{
    CProcessorTwirl twirl(nullptr);
    CProcessorPinch pinch(nullptr);
    CProcessorWater water(nullptr);
    CProcessorRipple ripple(nullptr);
    CProcessorMarble marble(nullptr);
    for (IProcessor* processor :
         std::initializer_list<IProcessor*>{&twirl, &pinch, &water, &ripple, &marble}) {
        SCOPED_TRACE(processor->GetName());
        CKnownPtr<IProcessorService> service = NewService(*processor);
        auto* base = static_cast<CProcessorServiceBase*>(service.Get());
        EXPECT_EQ(base->Apply(static_cast<CImage*>(nullptr)), 0);

        CImage onePixel;
        ASSERT_TRUE(pattern_images::Fill(onePixel, 1, 1, 24, 0xFF102030u));
        EXPECT_EQ(base->Apply(&onePixel), 1);
        EXPECT_EQ(onePixel.GetPixelColor(0, 0, false) & 0xFFFFFFu, 0x102030u);

        CImage palette;
        ASSERT_TRUE(pattern_images::MakePalettePattern(palette, 12, 9));
        EXPECT_EQ(base->Apply(&palette), 1);
        EXPECT_EQ(palette.GetWidth(), 12);
        EXPECT_EQ(palette.GetHeight(), 9);

        CImage cancelled;
        MakeSource(cancelled);
        CImage original;
        ASSERT_TRUE(original.Copy(cancelled, true, true));
        cancelled.SetCancelled(true);
        EXPECT_EQ(base->Apply(&cancelled), 0);
        EXPECT_TRUE(SamePixels(cancelled, original)) << "a cancelled run leaves the picture";
    }
}

} // namespace
