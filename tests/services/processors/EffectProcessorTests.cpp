#include "base/core/Platform.h"

#include "services/processors/ProcessorCaustics.h"
#include "services/processors/ProcessorCrystallize.h"
#include "services/processors/ProcessorEmboss.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorOil.h"
#include "services/processors/ProcessorServiceCaustics.h"
#include "services/processors/ProcessorServiceCrystallize.h"
#include "services/processors/ProcessorServiceEmboss.h"
#include "services/processors/ProcessorServiceOil.h"
#include "services/processors/filters/EmbossFilter.h"
#include "services/processors/filters/OilFilter.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

using processor_frames::ApplyThroughData;
using processor_frames::CountFrames;
using processor_frames::MakeContainer;
using processor_frames::NewService;
using processor_frames::ReadFrame;
using processor_frames::SamePixels;

void MakeSource(CImage& image, int width = 20, int height = 15)
{
    ASSERT_TRUE(pattern_images::MakePattern(image, width, height, 32, true));
}

template <class TService> TService* As(const CKnownPtr<IProcessorService>& service)
{
    return static_cast<TService*>(service.Get());
}

TEST(EffectProcessorTest, AFreshEmbossLightsFrom135DegreesAt30WithABumpHeightOfThree)
{
    CProcessorEmboss processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    CImage source;
    MakeSource(source);
    CImage expected;
    ASSERT_TRUE(expected.Copy(source, true, true));
    CEmbossFilter filter;
    filter.azimuth = 2.3561945f;
    filter.elevation = 0.5235988f;
    filter.bumpHeight = 3.0f;
    ASSERT_TRUE(filter.Apply(&expected));

    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
    EXPECT_TRUE(SamePixels(result, expected));
}

TEST(EffectProcessorTest, AnEmbossHeightOfZeroOrLessGivesOneFlatShade)
{
    for (float height : {0.0f, -0.5f}) {
        SCOPED_TRACE(height);
        CProcessorEmboss processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CEmbossOption option;
        option.SetBumpHeight(height);
        As<CProcessorServiceEmboss>(service)->SetOption(option);
        CImage source;
        MakeSource(source);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        std::set<uint32_t> shades;
        for (int row = 0; row < result.GetHeight(); ++row) {
            for (int x = 0; x < result.GetWidth(); ++x)
                shades.insert(result.GetPixelColor(x, row, false) & 0xFFFFFFu);
        }
        EXPECT_EQ(shades.size(), 1u);
    }
}

TEST(EffectProcessorTest, OilRunsItsFilterWithTheRangeAndLevelsOnEveryFrame)
{
    CProcessorOil processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    EXPECT_EQ(As<CProcessorServiceOil>(service)->GetOption().GetRange(), 3);
    EXPECT_EQ(As<CProcessorServiceOil>(service)->GetOption().GetLevels(), 256);
    COilOption option;
    option.SetRange(2);
    option.SetLevels(16);
    As<CProcessorServiceOil>(service)->SetOption(option);

    CImage first;
    MakeSource(first);
    CImage second;
    MakeSource(second, 11, 13);
    CKnownPtr<CImageDataMemory> data = MakeContainer({&first, &second});
    ASSERT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 1);
    ASSERT_EQ(CountFrames(data.Get()), 2);
    int index = 0;
    for (CImage* source : {&first, &second}) {
        SCOPED_TRACE(index);
        COilFilter filter;
        filter.range = 2;
        filter.levels = 16;
        ASSERT_TRUE(filter.Apply(source));
        CImage frame;
        ASSERT_TRUE(ReadFrame(data.Get(), index++, frame));
        EXPECT_TRUE(SamePixels(frame, *source));
    }
}

// Plain cells: every pixel is the picture's one colour or the edge colour,
// and a thickness of 0 blends nothing, so no pixel lies between them.
TEST(EffectProcessorTest, CrystallizeBordersAreHardAtThicknessZeroAndBlendedAbove)
{
    struct Case
    {
        float thickness;
        bool blendsAllowed;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.4f, true}}) {
        SCOPED_TRACE(c.thickness);
        CProcessorCrystallize processor(nullptr);
        CKnownPtr<IProcessorService> service = NewService(processor);
        CCrystallizeOption option;
        option.SetEdgeThickness(c.thickness);
        option.SetSize(6.0f);
        option.SetGridType(1);
        option.SetEdgeColor(0xFF000000u);
        As<CProcessorServiceCrystallize>(service)->SetOption(option);
        CImage plain;
        ASSERT_TRUE(pattern_images::Fill(plain, 30, 24, 32, 0xFFFFFFFFu));
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), plain, result), 1);
        int edges = 0;
        int blends = 0;
        for (int row = 0; row < result.GetHeight(); ++row) {
            for (int x = 0; x < result.GetWidth(); ++x) {
                const uint32_t color = result.GetPixelColor(x, row, true);
                if (color == 0xFF000000u)
                    ++edges;
                else if (color != 0xFFFFFFFFu)
                    ++blends;
            }
        }
        if (!c.blendsAllowed) {
            EXPECT_EQ(blends, 0);
        }
        EXPECT_LT(edges, result.GetWidth() * result.GetHeight()) << "the cells keep their colour";
    }
}

TEST(EffectProcessorTest, EveryRecordHasItsDefaultsAndClonesCarryIt)
{
    CProcessorCaustics caustics(nullptr);
    CKnownPtr<IProcessorService> causticsService = NewService(caustics);
    const CCausticsOption& causticsOption = As<CProcessorServiceCaustics>(causticsService)->GetOption();
    EXPECT_FLOAT_EQ(causticsOption.GetScale(), 200.0f);
    EXPECT_EQ(causticsOption.GetBrightness(), 10);
    EXPECT_FLOAT_EQ(causticsOption.GetFocus(), 1.0f);
    EXPECT_FLOAT_EQ(causticsOption.GetTurbulence(), 1.0f);
    EXPECT_FLOAT_EQ(causticsOption.GetDispersion(), 0.3f);
    EXPECT_FLOAT_EQ(causticsOption.GetTime(), 0.0f);
    EXPECT_EQ(causticsOption.GetSamples(), 2);
    EXPECT_EQ(causticsOption.GetTransparentBackground(), 0);

    CProcessorCrystallize crystallize(nullptr);
    CKnownPtr<IProcessorService> crystallizeService = NewService(crystallize);
    CCrystallizeOption changed = As<CProcessorServiceCrystallize>(crystallizeService)->GetOption();
    EXPECT_FLOAT_EQ(changed.GetRandomness(), 0.0f);
    EXPECT_FLOAT_EQ(changed.GetEdgeThickness(), 0.4f);
    EXPECT_FLOAT_EQ(changed.GetSize(), 16.0f);
    EXPECT_EQ(changed.GetGridType(), 2);
    EXPECT_EQ(changed.GetEdgeColor(), 0xFF000000u);
    EXPECT_EQ(changed.GetFadeEdges(), 0);
    changed.SetEdgeColor(0x80FF0000u);
    changed.SetFadeEdges(1);
    changed.SetGridType(4);
    As<CProcessorServiceCrystallize>(crystallizeService)->SetOption(changed);
    CKnownPtr<IProcessorService> clone(crystallizeService->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(As<CProcessorServiceCrystallize>(clone)->GetOption().GetEdgeColor(), 0x80FF0000u);
    EXPECT_EQ(As<CProcessorServiceCrystallize>(clone)->GetOption().GetFadeEdges(), 1);
    EXPECT_EQ(As<CProcessorServiceCrystallize>(clone)->GetOption().GetGridType(), 4);

    CProcessorEmboss emboss(nullptr);
    CKnownPtr<IProcessorService> embossService = NewService(emboss);
    EXPECT_FLOAT_EQ(As<CProcessorServiceEmboss>(embossService)->GetOption().GetBumpHeight(), 1.0f);
    EXPECT_FLOAT_EQ(As<CProcessorServiceEmboss>(embossService)->GetOption().GetElevation(), 0.5235988f);
    EXPECT_FLOAT_EQ(As<CProcessorServiceEmboss>(embossService)->GetOption().GetAzimuth(), 2.3561945f);
}

TEST(EffectProcessorTest, BadInputGetsADefinedAnswer)
{
    CProcessorCaustics caustics(nullptr);
    CProcessorCrystallize crystallize(nullptr);
    CProcessorEmboss emboss(nullptr);
    CProcessorOil oil(nullptr);
    for (IProcessor* processor : std::initializer_list<IProcessor*>{&caustics, &crystallize, &emboss, &oil}) {
        SCOPED_TRACE(processor->GetName());
        CKnownPtr<IProcessorService> service = NewService(*processor);
        auto* base = static_cast<CProcessorServiceBase*>(service.Get());
        EXPECT_EQ(base->Apply(static_cast<CImage*>(nullptr)), 0);

        CImage onePixel;
        ASSERT_TRUE(pattern_images::Fill(onePixel, 1, 1, 24, 0xFF102030u));
        EXPECT_EQ(base->Apply(&onePixel), 1);
        EXPECT_EQ(onePixel.GetWidth(), 1);
        EXPECT_EQ(onePixel.GetHeight(), 1);

        CImage palette;
        ASSERT_TRUE(pattern_images::MakePalettePattern(palette, 12, 9));
        EXPECT_EQ(base->Apply(&palette), 1);
        EXPECT_EQ(palette.GetWidth(), 12);
        EXPECT_EQ(palette.GetHeight(), 9);
    }
}

} // namespace
