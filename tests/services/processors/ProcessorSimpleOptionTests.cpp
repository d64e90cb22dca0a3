#include "base/core/Platform.h"

#include "services/processors/ProcessorAdaptiveOpacity.h"
#include "services/processors/ProcessorAddNoise.h"
#include "services/processors/ProcessorAdjustContrast.h"
#include "services/processors/ProcessorAdjustGamma.h"
#include "services/processors/ProcessorAlpha.h"
#include "services/processors/ProcessorBlock.h"
#include "services/processors/ProcessorDiffuse.h"
#include "services/processors/ProcessorDilate.h"
#include "services/processors/ProcessorEdge.h"
#include "services/processors/ProcessorErode.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorGaussianBlur.h"
#include "services/processors/ProcessorJitter.h"
#include "services/processors/ProcessorMedian.h"
#include "services/processors/ProcessorServiceSimple.h"
#include "services/processors/ProcessorServiceSimpleOption.h"
#include "services/processors/ProcessorSimple.h"
#include "services/processors/ProcessorThreshold.h"
#include "services/processors/filters/AdaptiveOpacityFilter.h"
#include "services/processors/filters/BlockFilter.h"
#include "services/processors/filters/ContourFilter.h"
#include "services/processors/filters/ContrastFilter.h"
#include "services/processors/filters/ConvolveFilter.h"
#include "services/processors/filters/DilateFilter.h"
#include "services/processors/filters/EdgeFilter.h"
#include "services/processors/filters/ErodeFilter.h"
#include "services/processors/filters/GammaFilter.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/InvertOpacityFilter.h"
#include "services/processors/filters/MedianFilter.h"
#include "services/processors/filters/OpacityFilter.h"
#include "services/processors/filters/ThresholdFilter.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using processor_frames::ApplyThroughData;
using processor_frames::NewService;
using processor_frames::SamePixels;

// The fourteen, made without a provider as the tests need them.
std::vector<CKnownPtr<CProcessorSimpleOptionBase>> MakeOneParameterProcessors()
{
    std::vector<CKnownPtr<CProcessorSimpleOptionBase>> processors;
    processors.emplace_back(new CProcessorAdjustContrast(nullptr));
    processors.emplace_back(new CProcessorAdjustGamma(nullptr));
    processors.emplace_back(new CProcessorAddNoise(nullptr));
    processors.emplace_back(new CProcessorJitter(nullptr));
    processors.emplace_back(new CProcessorDiffuse(nullptr));
    processors.emplace_back(new CProcessorEdge(nullptr));
    processors.emplace_back(new CProcessorErode(nullptr));
    processors.emplace_back(new CProcessorDilate(nullptr));
    processors.emplace_back(new CProcessorThreshold(nullptr));
    processors.emplace_back(new CProcessorBlock(nullptr));
    processors.emplace_back(new CProcessorGaussianBlur(nullptr));
    processors.emplace_back(new CProcessorMedian(nullptr));
    processors.emplace_back(new CProcessorAlpha(nullptr));
    processors.emplace_back(new CProcessorAdaptiveOpacity(nullptr));
    return processors;
}

struct CSliderCase
{
    const wchar_t* title;
    int sliderMin;
    int sliderMax;
    const wchar_t* minLabel;
    const wchar_t* maxLabel;
    int defaultValue;
    const wchar_t* defaultText;
};

// In the order MakeOneParameterProcessors makes them.
const CSliderCase kSliderCases[] = {
    {L"Contrast", 0, 200, L"-100", L"100", 0, L"0"},
    {L"Gamma", 0, 50, L"0", L"5", 10, L"1.0"},
    {L"Noise", 0, 255, L"0", L"255", 0, L"0"},
    {L"Jitter", 1, 100, L"1", L"100", 5, L"5"},
    {L"Diffuse", 1, 100, L"1", L"100", 20, L"20"},
    {L"Edge", 2, 20, L"2", L"20", 2, L"2"},
    {L"Erode", 1, 100, L"1", L"100", 2, L"2"},
    {L"Dilate", 1, 100, L"1", L"100", 2, L"2"},
    {L"Threshold", 0, 255, L"0", L"255", 125, L"125"},
    {L"Mosaic", 1, 100, L"1", L"100", 10, L"10"},
    {L"Gaussian Blur", 0, 1000, L"0", L"100", 10, L"1.0"},
    {L"Median", 1, 100, L"1", L"100", 2, L"2"},
    {L"Opacity", -255, 255, L"-255", L"255", 0, L"0"},
    {L"Adaptive Opacity", 0, 255, L"0", L"255", 0, L"0"},
};

std::wstring Decimal(int value)
{
    return std::to_wstring(value);
}

TEST(OneParameterProcessorTest, EachGivesItsTitleSliderRangeEndLabelsAndDefault)
{
    auto processors = MakeOneParameterProcessors();
    ASSERT_EQ(processors.size(), std::size(kSliderCases));
    for (size_t index = 0; index < processors.size(); ++index) {
        CProcessorSimpleOptionBase& processor = *processors[index];
        const CSliderCase& c = kSliderCases[index];
        SCOPED_TRACE(testing::Message() << "processor " << index);
        EXPECT_STREQ(processor.GetTitle(), c.title);
        EXPECT_STREQ(processor.GetName(), c.title);
        EXPECT_EQ(processor.GetSliderMin(), c.sliderMin);
        EXPECT_EQ(processor.GetSliderMax(), c.sliderMax);
        EXPECT_EQ(Decimal(processor.GetValueMin()), c.minLabel);
        EXPECT_EQ(Decimal(processor.GetValueMax()), c.maxLabel);
        EXPECT_EQ(processor.GetDefaultOption().GetValue(), c.defaultValue);
        EXPECT_EQ(processor.GetDefaultOption().GetProcessor(), &processor);
        EXPECT_STREQ(processor.FormatValue(c.defaultValue), c.defaultText);
        EXPECT_EQ(processor.OpensDialog(), 1);

        CKnownPtr<IProcessorService> service = NewService(processor);
        ASSERT_TRUE(service);
        const auto* simple = static_cast<CProcessorServiceSimpleOption*>(service.Get());
        EXPECT_EQ(simple->GetOption().GetValue(), c.defaultValue);
        EXPECT_EQ(simple->GetOption().GetProcessor(), &processor);
        EXPECT_EQ(service->GetProcessor(), &processor);
    }
}

TEST(OneParameterProcessorTest, OnlyContrastMapsSliderAndValueAndOnlyTenthsAreWrittenWithADecimal)
{
    CProcessorAdjustContrast contrast(nullptr);
    CProcessorAdjustGamma gamma(nullptr);
    CProcessorGaussianBlur blur(nullptr);
    CProcessorThreshold threshold(nullptr);
    struct Case
    {
        CProcessorSimpleOptionBase* processor;
        int position;
        int value;
        const wchar_t* text;
    };
    for (const Case& c :
         {Case{&contrast, 100, 0, L"0"}, Case{&contrast, 60, -40, L"-40"}, Case{&contrast, 0, -100, L"-100"},
          Case{&contrast, 200, 100, L"100"}, Case{&gamma, 10, 10, L"1.0"}, Case{&gamma, 0, 0, L"0.0"},
          Case{&gamma, 50, 50, L"5.0"}, Case{&blur, 15, 15, L"1.5"}, Case{&blur, 1000, 1000, L"100.0"},
          Case{&threshold, 125, 125, L"125"}}) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<const wchar_t*>(c.processor->GetTitle()) << " " << c.position);
        EXPECT_EQ(c.processor->SliderToValue(c.position), c.value);
        EXPECT_EQ(c.processor->ValueToSlider(c.value), c.position);
        EXPECT_STREQ(c.processor->FormatValue(c.value), c.text);
    }
}

// A 32-bit picture with varied colour and alpha.
void MakeSource(CImage& image, int width = 9, int height = 7)
{
    ASSERT_TRUE(pattern_images::MakePattern(image, width, height, 32, true));
}

struct CEffectCase
{
    const char* name;
    std::function<CProcessorSimpleOptionBase*()> make;
    int value;
    // The filter run as the processor must run it.
    std::function<bool(CImage&)> reference;
};

TEST(OneParameterProcessorTest, TheServiceRunsTheFilterWithTheValueOnEveryFrame)
{
    const CEffectCase cases[] = {
        {"contrast -40", [] { return new CProcessorAdjustContrast(nullptr); }, -40,
         [](CImage& image) { return CContrastFilter().Run(&image, 0, -40); }},
        {"gamma 10 is 1.0", [] { return new CProcessorAdjustGamma(nullptr); }, 10,
         [](CImage& image) { return CGammaFilter().Run(&image, 1.0f); }},
        {"gamma 23", [] { return new CProcessorAdjustGamma(nullptr); }, 23,
         [](CImage& image) { return CGammaFilter().Run(&image, 2.3f); }},
        {"edge 3", [] { return new CProcessorEdge(nullptr); }, 3,
         [](CImage& image) { return CEdgeFilter().Run(&image, 3, nullptr); }},
        {"erode 2", [] { return new CProcessorErode(nullptr); }, 2,
         [](CImage& image) { return CErodeFilter().Run(&image, 2, nullptr); }},
        {"dilate 4", [] { return new CProcessorDilate(nullptr); }, 4,
         [](CImage& image) { return CDilateFilter().Run(&image, 4, nullptr); }},
        {"threshold 125", [] { return new CProcessorThreshold(nullptr); }, 125,
         [](CImage& image) { return CThresholdFilter().Run(&image, 125); }},
        {"threshold's low byte", [] { return new CProcessorThreshold(nullptr); }, 256 + 40,
         [](CImage& image) { return CThresholdFilter().Run(&image, 40); }},
        {"mosaic 3", [] { return new CProcessorBlock(nullptr); }, 3,
         [](CImage& image) { return CBlockFilter().Run(&image, 3, nullptr); }},
        {"gaussian blur 15 is 1.5", [] { return new CProcessorGaussianBlur(nullptr); }, 15,
         [](CImage& image) { return CGaussianBlurFilter().Run(&image, 1.5f); }},
        {"median 2", [] { return new CProcessorMedian(nullptr); }, 2,
         [](CImage& image) { return CMedianFilter().Run(&image, 2, nullptr); }},
        {"opacity -255 is 0", [] { return new CProcessorAlpha(nullptr); }, -255,
         [](CImage& image) { return COpacityFilter().Run(&image, 0); }},
        {"opacity 255 is 510", [] { return new CProcessorAlpha(nullptr); }, 255,
         [](CImage& image) { return COpacityFilter().Run(&image, 510); }},
        {"opacity -100", [] { return new CProcessorAlpha(nullptr); }, -100,
         [](CImage& image) { return COpacityFilter().Run(&image, 155); }},
        {"adaptive opacity 90", [] { return new CProcessorAdaptiveOpacity(nullptr); }, 90,
         [](CImage& image) { return CAdaptiveOpacityFilter().Run(&image, 90); }},
    };
    for (const CEffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        CKnownPtr<CProcessorSimpleOptionBase> processor(c.make());
        CImage source;
        MakeSource(source);
        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        ASSERT_TRUE(c.reference(expected));

        CKnownPtr<IProcessorService> service = NewService(*processor);
        static_cast<CProcessorServiceSimpleOption*>(service.Get())
            ->SetOption(CProcessorSimpleOption(c.value, processor.Get()));
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));
    }
}

TEST(OneParameterProcessorTest, TheRandomEffectsKeepTheSizeAndNoiseOfZeroChangesNothing)
{
    CImage source;
    MakeSource(source);
    CProcessorAddNoise noise(nullptr);
    CKnownPtr<IProcessorService> service = NewService(noise);
    CImage result;
    ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
    EXPECT_TRUE(SamePixels(result, source)) << "the default noise amount is 0";

    CProcessorJitter jitter(nullptr);
    CProcessorDiffuse diffuse(nullptr);
    for (CProcessorSimpleOptionBase* processor : {static_cast<CProcessorSimpleOptionBase*>(&jitter),
                                                  static_cast<CProcessorSimpleOptionBase*>(&diffuse)}) {
        SCOPED_TRACE(static_cast<const wchar_t*>(processor->GetTitle()));
        CKnownPtr<IProcessorService> scattering = NewService(*processor);
        CImage scattered;
        ASSERT_EQ(ApplyThroughData(scattering.Get(), source, scattered), 1);
        EXPECT_EQ(scattered.GetWidth(), source.GetWidth());
        EXPECT_EQ(scattered.GetHeight(), source.GetHeight());
    }
}

TEST(OneParameterProcessorTest, AMissingImageIsRefusedByEveryProcessorAndItsService)
{
    for (auto& processor : MakeOneParameterProcessors()) {
        SCOPED_TRACE(static_cast<const wchar_t*>(processor->GetTitle()));
        EXPECT_EQ(processor->Apply(nullptr, processor->GetDefaultOption()), 0);
        CKnownPtr<IProcessorService> service = NewService(*processor);
        EXPECT_EQ(static_cast<CProcessorServiceBase*>(service.Get())->Apply(static_cast<CImage*>(nullptr)),
                  0);
    }
}

TEST(OneParameterProcessorTest, OnePixelAndPaletteImagesGetADefinedAnswerAndStayWhole)
{
    for (auto& processor : MakeOneParameterProcessors()) {
        SCOPED_TRACE(static_cast<const wchar_t*>(processor->GetTitle()));
        CImage onePixel;
        ASSERT_TRUE(onePixel.Create(1, 1, 24, false, true));
        const int onePixelAnswer = processor->Apply(&onePixel, processor->GetDefaultOption());
        EXPECT_TRUE(onePixelAnswer == 0 || onePixelAnswer == 1);
        EXPECT_TRUE(onePixel.IsValid());
        EXPECT_EQ(onePixel.GetWidth(), 1);
        EXPECT_EQ(onePixel.GetHeight(), 1);

        CImage palette;
        ASSERT_TRUE(pattern_images::MakePalettePattern(palette, 5, 4));
        const int paletteAnswer = processor->Apply(&palette, processor->GetDefaultOption());
        EXPECT_TRUE(paletteAnswer == 0 || paletteAnswer == 1);
        EXPECT_TRUE(palette.IsValid());
        EXPECT_EQ(palette.GetWidth(), 5);
        EXPECT_EQ(palette.GetHeight(), 4);
    }
}

TEST(OneParameterProcessorTest, AClonedServiceCarriesItsValueAndANewServiceStartsFromTheDefault)
{
    CProcessorAdjustGamma gamma(nullptr);
    CKnownPtr<IProcessorService> service = NewService(gamma);
    static_cast<CProcessorServiceSimpleOption*>(service.Get())->SetOption(CProcessorSimpleOption(33, &gamma));
    CKnownPtr<IProcessorService> clone(service->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetProcessor(), &gamma);
    EXPECT_EQ(static_cast<CProcessorServiceSimpleOption*>(clone.Get())->GetOption().GetValue(), 33);
    EXPECT_EQ(static_cast<CProcessorServiceSimpleOption*>(clone.Get())->GetOption().GetProcessor(), &gamma);
    CKnownPtr<IProcessorService> fresh = NewService(gamma);
    EXPECT_EQ(static_cast<CProcessorServiceSimpleOption*>(fresh.Get())->GetOption().GetValue(), 10);
}

// The parameterless kinds against the image operation or filter each names.
TEST(ParameterlessProcessorTest, EachKindRunsItsEffectAndOpensNoDialog)
{
    constexpr int blur[9] = {1, 2, 1, 2, 2, 2, 1, 2, 1};
    constexpr int soften[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
    constexpr int sharpen[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};
    struct Case
    {
        int kind;
        const wchar_t* name;
        std::function<bool(CImage&)> reference;
    };
    const Case cases[] = {
        {CProcessorSimple::kGray, L"Gray", [](CImage& image) { return image.ConvertToGray(8); }},
        {CProcessorSimple::kNegative, L"Negative", [](CImage& image) { return image.Negative(); }},
        {CProcessorSimple::kBlur, L"Blur",
         [&](CImage& image) { return CConvolveFilter().Run(&image, blur, 3, 14, 0, nullptr); }},
        {CProcessorSimple::kSoften, L"Soften",
         [&](CImage& image) { return CConvolveFilter().Run(&image, soften, 3, 16, 0, nullptr); }},
        {CProcessorSimple::kSharpen, L"Sharpen",
         [&](CImage& image) { return CConvolveFilter().Run(&image, sharpen, 3, 7, 0, nullptr); }},
        {CProcessorSimple::kContour, L"Contour",
         [](CImage& image) { return CContourFilter().Apply(&image); }},
        {CProcessorSimple::kInvertOpacity, L"Invert Opacity",
         [](CImage& image) { return CInvertOpacityFilter().Apply(&image); }},
    };
    CImage source;
    MakeSource(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CProcessorSimple processor(nullptr, c.kind);
        EXPECT_STREQ(processor.GetName(), c.name);
        EXPECT_EQ(processor.OpensDialog(), 0);
        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        ASSERT_TRUE(c.reference(expected));

        CKnownPtr<IProcessorService> service = NewService(processor);
        EXPECT_EQ(service->ShowOptions(nullptr, nullptr), 0) << "nothing to show, nothing to apply";
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));

        CKnownPtr<IProcessorService> clone(service->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(static_cast<CProcessorServiceSimple*>(clone.Get())->GetKind(), c.kind);
    }
}

TEST(ParameterlessProcessorTest, AKindOutsideTheSevenAndAMissingImageAnswerZero)
{
    CProcessorSimple processor(nullptr, CProcessorSimple::kNegative);
    for (int kind : {-1, 7, 100}) {
        CKnownPtr<CProcessorServiceSimple> service(new CProcessorServiceSimple(&processor, kind));
        CImage image;
        MakeSource(image);
        EXPECT_EQ(service->Apply(&image), 0) << kind;
    }
    CKnownPtr<IProcessorService> service = NewService(processor);
    EXPECT_EQ(static_cast<CProcessorServiceBase*>(service.Get())->Apply(static_cast<CImage*>(nullptr)), 0);
}

} // namespace
