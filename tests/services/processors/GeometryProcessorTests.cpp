#include "base/core/Platform.h"

#include "services/processors/AspectRatioCrop.h"
#include "services/processors/ProcessorAspectRatio.h"
#include "services/processors/ProcessorFrames.h"
#include "services/processors/ProcessorPerspective.h"
#include "services/processors/ProcessorResize.h"
#include "services/processors/ProcessorRotate.h"
#include "services/processors/ProcessorServiceAspectRatio.h"
#include "services/processors/ProcessorServicePerspective.h"
#include "services/processors/ProcessorServiceResize.h"
#include "services/processors/ProcessorServiceRotate.h"
#include "services/processors/ProcessorServiceSkew.h"
#include "services/processors/ProcessorSkew.h"
#include "services/processors/filters/PerspectiveFilter.h"
#include "services/processors/filters/RotateFilter.h"
#include "services/processors/filters/SkewFilter.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using processor_frames::ApplyThroughData;
using processor_frames::NewService;
using processor_frames::SamePixels;

constexpr double kPi = 3.1415926;

void MakeSource(CImage& image, int width, int height, int bits = 32)
{
    ASSERT_TRUE(pattern_images::MakePattern(image, width, height, bits, bits == 32));
}

template <class TService> TService* As(const CKnownPtr<IProcessorService>& service)
{
    return static_cast<TService*>(service.Get());
}

CResizeOption ResizeOption(int mode, int width, int height, int longerSide)
{
    CResizeOption option;
    option.SetMode(mode);
    option.SetWidth(width);
    option.SetHeight(height);
    option.SetLongerSide(longerSide);
    return option;
}

// ---- Image Size

struct CResizeCase
{
    const char* name;
    int sourceWidth;
    int sourceHeight;
    CResizeOption option;
    // The centred part the image library cuts first (right 0: none).
    RECT crop;
    int width;
    int height;
};

TEST(GeometryProcessorTest, ImageSizeCutsToTheTargetProportionsOnlyInModeZeroAndScalesLikeTheImageLibrary)
{
    const CResizeCase cases[] = {
        {"width and height, squarer target", 80, 60, ResizeOption(0, 40, 40, 0), {10, 0, 70, 60}, 40, 40},
        {"width and height, higher target", 80, 60, ResizeOption(0, 30, 60, 0), {25, 0, 55, 60}, 30, 60},
        {"width and height, wider target", 60, 80, ResizeOption(0, 60, 20, 0), {0, 30, 60, 50}, 60, 20},
        {"width and height, same proportions", 80, 60, ResizeOption(0, 40, 30, 0), {}, 40, 30},
        {"width and height, enlarged", 20, 10, ResizeOption(0, 50, 25, 0), {}, 50, 25},
        {"width only", 80, 60, ResizeOption(1, 40, 999, 999), {}, 40, 30},
        {"height only", 60, 80, ResizeOption(2, 999, 20, 999), {}, 15, 20},
        {"longer side of a wide image", 40, 20, ResizeOption(3, 999, 999, 10), {}, 10, 5},
        {"longer side of a high image", 20, 40, ResizeOption(3, 999, 999, 10), {}, 5, 10},
        {"longer side of a square image", 30, 30, ResizeOption(3, 999, 999, 10), {}, 10, 10},
        {"unknown mode acts as the longer side", 40, 20, ResizeOption(7, 999, 999, 60), {}, 60, 30},
    };
    CProcessorResize processor(nullptr);
    for (const CResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CImage source;
        MakeSource(source, c.sourceWidth, c.sourceHeight);
        CImage expected;
        if (c.crop.right != 0)
            ASSERT_TRUE(source.Crop(c.crop, &expected));
        else
            ASSERT_TRUE(expected.Copy(source, true, true));
        ASSERT_TRUE(expected.Resize(c.width, c.height, 5, false, true));

        CKnownPtr<IProcessorService> service = NewService(processor);
        As<CProcessorServiceResize>(service)->SetOption(c.option);
        CImage viaData;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, viaData), 1);
        EXPECT_TRUE(SamePixels(viaData, expected));
        CImage inPlace;
        ASSERT_TRUE(inPlace.Copy(source, true, true));
        ASSERT_EQ(As<CProcessorServiceResize>(service)->Apply(&inPlace), 1);
        EXPECT_TRUE(SamePixels(inPlace, expected));
    }
}

TEST(GeometryProcessorTest, ImageSizeRefusesSizesItCannotMakeAndLeavesTheImageAsItWas)
{
    struct Case
    {
        const char* name;
        int sourceWidth;
        int sourceHeight;
        CResizeOption option;
    };
    const Case cases[] = {
        {"the zero defaults", 40, 30, CResizeOption()},
        {"width and height without a height", 40, 30, ResizeOption(0, 20, 0, 0)},
        {"width and height with a negative width", 40, 30, ResizeOption(0, -20, 10, 0)},
        {"width of 0", 40, 30, ResizeOption(1, 0, 30, 30)},
        {"negative height", 40, 30, ResizeOption(2, 40, -5, 40)},
        {"longer side of 0", 40, 30, ResizeOption(3, 40, 30, 0)},
        // Cut to a square first; the scale is beyond the image library's
        // limit, so the cut must not stay behind either.
        {"width and height beyond the limit", 40, 30, ResizeOption(0, 99999, 99999, 0)},
        // The height that follows is 99999 x 2000 / 2, far beyond an int's
        // worth of bytes per row times rows.
        {"a following side beyond the limit", 2, 2000, ResizeOption(1, 99999, 0, 0)},
        {"a longer side beyond the limit", 2, 1, ResizeOption(3, 0, 0, 99999)},
    };
    CProcessorResize processor(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage source;
        MakeSource(source, c.sourceWidth, c.sourceHeight);
        CImage image;
        ASSERT_TRUE(image.Copy(source, true, true));
        EXPECT_EQ(CProcessorResize::ApplyOption(&image, c.option), 0);
        EXPECT_TRUE(SamePixels(image, source));

        CKnownPtr<IProcessorService> service = NewService(processor);
        As<CProcessorServiceResize>(service)->SetOption(c.option);
        CKnownPtr<CImageDataMemory> data = processor_frames::MakeContainer({&source});
        EXPECT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 0);
        CImage frame;
        ASSERT_TRUE(processor_frames::ReadFrame(data.Get(), 0, frame));
        EXPECT_TRUE(SamePixels(frame, source));
    }
    CImage empty;
    EXPECT_EQ(CProcessorResize::ApplyOption(&empty, ResizeOption(1, 10, 0, 0)), 0);
    EXPECT_EQ(CProcessorResize::ApplyOption(nullptr, ResizeOption(1, 10, 0, 0)), 0);
}

TEST(GeometryProcessorTest, ImageSizeResizesEveryFrameOfAContainerWithTheSameOptions)
{
    CImage first;
    CImage second;
    MakeSource(first, 40, 20);
    MakeSource(second, 20, 40);
    CKnownPtr<CImageDataMemory> data = processor_frames::MakeContainer({&first, &second});
    CProcessorResize processor(nullptr);
    CKnownPtr<IProcessorService> service = NewService(processor);
    As<CProcessorServiceResize>(service)->SetOption(ResizeOption(3, 0, 0, 16));
    ASSERT_EQ(service->Apply(static_cast<IImageData*>(data.Get())), 1);
    ASSERT_EQ(processor_frames::CountFrames(data.Get()), 2);
    CImage frame;
    ASSERT_TRUE(processor_frames::ReadFrame(data.Get(), 0, frame));
    EXPECT_EQ(frame.GetWidth(), 16);
    EXPECT_EQ(frame.GetHeight(), 8);
    ASSERT_TRUE(processor_frames::ReadFrame(data.Get(), 1, frame));
    EXPECT_EQ(frame.GetWidth(), 8);
    EXPECT_EQ(frame.GetHeight(), 16);
}

// ---- Ratio and the centred cut

TEST(GeometryProcessorTest, RatioCutsTheLargestCentredPartOfTheRatio)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        float widthPart;
        float heightPart;
        RECT part;
    };
    const Case cases[] = {
        {"16 : 9 of a square, centred vertically", 160, 160, 16.0f, 9.0f, {0, 35, 160, 125}},
        {"the default 1 : 1 of a wide image", 80, 60, 1.0f, 1.0f, {10, 0, 70, 60}},
        {"1 : 2 of a square", 40, 40, 1.0f, 2.0f, {10, 0, 30, 40}},
        {"fractional parts", 100, 100, 2.5f, 1.25f, {0, 25, 100, 75}},
        {"already at the ratio", 80, 60, 4.0f, 3.0f, {0, 0, 80, 60}},
        // A ratio that leaves no pixel changes nothing.
        {"a ratio too narrow for a column", 80, 60, 1.0f, 100000.0f, {0, 0, 80, 60}},
        {"a zero part", 80, 60, 0.0f, 3.0f, {0, 0, 80, 60}},
        {"a negative part", 80, 60, -4.0f, 3.0f, {0, 0, 80, 60}},
    };
    CProcessorAspectRatio processor(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage source;
        MakeSource(source, c.width, c.height, 24);
        CImage expected;
        ASSERT_TRUE(source.Crop(c.part, &expected));
        CKnownPtr<IProcessorService> service = NewService(processor);
        CAspectRatioOption option;
        option.SetWidthPart(c.widthPart);
        option.SetHeightPart(c.heightPart);
        As<CProcessorServiceAspectRatio>(service)->SetOption(option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));
    }
    CImage empty;
    EXPECT_FALSE(CropToAspectRatio(&empty, 1.0f));
    EXPECT_FALSE(CropToAspectRatio(nullptr, 1.0f));
    CImage source;
    MakeSource(source, 10, 10);
    EXPECT_TRUE(CropToAspectRatio(&source, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(source.GetWidth(), 10);
    EXPECT_EQ(source.GetHeight(), 10);
}

// ---- Rotate

TEST(GeometryProcessorTest, RotateByRightAnglesTurnsExactlyAsTheImageLibraryDoes)
{
    CProcessorRotate processor(nullptr);
    CImage source;
    MakeSource(source, 30, 20);
    struct Case
    {
        float angle;
        bool (CImage::*turn)(CImage*);
    };
    for (const Case& c : {Case{90.0f, &CImage::RotateRight}, Case{-90.0f, &CImage::RotateLeft},
                          Case{180.0f, &CImage::Rotate180}, Case{270.0f, &CImage::RotateLeft}}) {
        SCOPED_TRACE(c.angle);
        CImage expected;
        ASSERT_TRUE((source.*c.turn)(&expected));
        CKnownPtr<IProcessorService> service = NewService(processor);
        CRotateOption option;
        option.SetAngle(c.angle);
        As<CProcessorServiceRotate>(service)->SetOption(option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));
    }
}

TEST(GeometryProcessorTest, RotateHandsItsAngleAndTransformSettingsToTheRotationFilter)
{
    struct Case
    {
        const char* name;
        float angle;
        int interpolation;
        int background;
        int keepSize;
        int width;
        int height;
    };
    // 30 x 20 turned by 30 degrees needs a canvas of about 36 x 32.
    const Case cases[] = {
        {"grown canvas, transparent", 30.0f, 2, CTransformOption::kBackgroundTransparent, 0, 36, 32},
        {"kept size, white, nearest", -30.0f, 1, CTransformOption::kBackgroundWhite, 1, 30, 20},
        {"kept size, smart colour, kernel", 12.5f, 5, CTransformOption::kBackgroundSmartColor, 1, 30, 20},
        {"grown canvas, mirror", 45.0f, 2, CTransformOption::kBackgroundMirror, 0, 0, 0},
    };
    CImage source;
    MakeSource(source, 30, 20, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRotateOption option;
        option.SetAngle(c.angle);
        option.SetInterpolation(c.interpolation);
        option.SetBackground(c.background);
        option.SetKeepSize(c.keepSize);

        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        uint32_t color = 0;
        const bool hasColor = option.GetBackgroundColor(&source, &color);
        CRotateFilter filter;
        ASSERT_TRUE(filter.Run(&expected, c.angle, c.interpolation, option.GetEdgeMode(),
                               hasColor ? &color : nullptr, true, c.keepSize != 0));

        CImage result;
        ASSERT_TRUE(result.Copy(source, true, true));
        ASSERT_EQ(CProcessorRotate::ApplyOption(&result, option), 1);
        EXPECT_TRUE(SamePixels(result, expected));
        if (c.width != 0) {
            EXPECT_NEAR(result.GetWidth(), c.width, 1);
            EXPECT_NEAR(result.GetHeight(), c.height, 1);
        }
    }
    CRotateOption option;
    option.SetAngle(std::numeric_limits<float>::infinity());
    CImage image;
    ASSERT_TRUE(image.Copy(source, true, true));
    EXPECT_EQ(CProcessorRotate::ApplyOption(&image, option), 0);
    EXPECT_TRUE(SamePixels(image, source));
}

// ---- Skew

TEST(GeometryProcessorTest, SkewAlwaysSamplesBilinearlyWithTheHorizontalAngleTurnedRound)
{
    struct Case
    {
        const char* name;
        double horizontal;
        double vertical;
        int interpolation;
        int keepSize;
    };
    const Case cases[] = {
        {"horizontal, nearest asked", 20.0, 0.0, 1, 0},
        {"vertical, kernel asked", 0.0, -15.5, 7, 0},
        {"both, kept size", 30.0, 10.0, 2, 1},
    };
    CImage source;
    MakeSource(source, 24, 18);
    CProcessorSkew processor(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkewOption option;
        option.SetAngles(c.horizontal, c.vertical);
        option.SetInterpolation(c.interpolation);
        option.SetKeepSize(c.keepSize);
        option.SetBackground(CTransformOption::kBackgroundBlack);

        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        const uint32_t black = 0xFF000000u;
        CSkewFilter filter;
        ASSERT_TRUE(filter.Run(&expected, static_cast<float>(-c.horizontal * kPi / 180.0),
                               static_cast<float>(c.vertical * kPi / 180.0), 2, option.GetEdgeMode(), &black,
                               c.keepSize != 0));

        CKnownPtr<IProcessorService> service = NewService(processor);
        As<CProcessorServiceSkew>(service)->SetOption(option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));
        if (c.keepSize != 0) {
            EXPECT_EQ(result.GetWidth(), 24);
            EXPECT_EQ(result.GetHeight(), 18);
        } else {
            EXPECT_GT(result.GetWidth() + result.GetHeight(), 24 + 18);
        }
    }
}

// ---- Perspective

CPerspectiveOption Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                        int keepSize)
{
    CPerspectiveOption option;
    option.SetTransform(CPerspectiveTransform(x0, y0, x1, y1, x2, y2, x3, y3));
    option.SetKeepSize(keepSize);
    return option;
}

TEST(GeometryProcessorTest, PerspectiveWarpsAsThePerspectiveFilterDoesAndTheDefaultChangesNothing)
{
    CImage source;
    MakeSource(source, 24, 16);
    CProcessorPerspective processor(nullptr);
    CKnownPtr<IProcessorService> fresh = NewService(processor);
    CImage unchanged;
    ASSERT_EQ(ApplyThroughData(fresh.Get(), source, unchanged), 1);
    EXPECT_TRUE(SamePixels(unchanged, source));

    struct Case
    {
        const char* name;
        CPerspectiveOption option;
        int boundsMode;
    };
    const Case cases[] = {
        {"narrower top, bounding box", Quad(0.25f, 0, 0.75f, 0, 1, 1, 0, 1, 0),
         CPerspectiveFilter::kBoundsWarped},
        {"narrower top, kept size", Quad(0.25f, 0, 0.75f, 0, 1, 1, 0, 1, 1),
         CPerspectiveFilter::kBoundsSource},
        {"leaning, bounding box", Quad(0.1f, 0.2f, 0.9f, 0, 1, 0.8f, 0, 1, 0),
         CPerspectiveFilter::kBoundsWarped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage expected;
        ASSERT_TRUE(expected.Copy(source, true, true));
        CPerspectiveFilter filter;
        filter.transform = c.option.GetTransform();
        filter.boundsMode = c.boundsMode;
        ASSERT_TRUE(filter.Apply(&expected));

        CKnownPtr<IProcessorService> service = NewService(processor);
        As<CProcessorServicePerspective>(service)->SetOption(c.option);
        CImage result;
        ASSERT_EQ(ApplyThroughData(service.Get(), source, result), 1);
        EXPECT_TRUE(SamePixels(result, expected));
        if (c.boundsMode == CPerspectiveFilter::kBoundsSource) {
            EXPECT_EQ(result.GetWidth(), 24);
            EXPECT_EQ(result.GetHeight(), 16);
        }
    }
}

TEST(GeometryProcessorTest, PerspectiveAnswersZeroForAQuadrilateralTheFilterRefusesAndLeavesTheImage)
{
    struct Case
    {
        const char* name;
        CPerspectiveOption option;
    };
    const Case cases[] = {
        {"crossed sides", Quad(1, 0, 0, 0, 1, 1, 0, 1, 1)},
        {"three corners on a line", Quad(0, 0, 0.5f, 0, 1, 0, 0, 1, 1)},
        {"all corners on one point", Quad(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0)},
    };
    CImage source;
    MakeSource(source, 20, 20);
    CProcessorPerspective processor(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_TRUE(image.Copy(source, true, true));
        EXPECT_EQ(CProcessorPerspective::ApplyOption(&image, c.option), 0);
        EXPECT_TRUE(SamePixels(image, source));
        CKnownPtr<IProcessorService> service = NewService(processor);
        As<CProcessorServicePerspective>(service)->SetOption(c.option);
        CImage result;
        EXPECT_EQ(ApplyThroughData(service.Get(), source, result), 0);
    }
}

// ---- Services

TEST(GeometryProcessorTest, EachServiceStartsFromItsDefaultsAndAClonesKeepsItsOwnOptions)
{
    CProcessorResize resize(nullptr);
    CKnownPtr<IProcessorService> service = NewService(resize);
    const CResizeOption& fresh = As<CProcessorServiceResize>(service)->GetOption();
    EXPECT_EQ(fresh.GetMode(), 0);
    EXPECT_EQ(fresh.GetWidth(), 0);
    EXPECT_EQ(fresh.GetHeight(), 0);
    EXPECT_EQ(fresh.GetLongerSide(), 0);
    As<CProcessorServiceResize>(service)->SetOption(ResizeOption(2, 1, 300, 3));
    CKnownPtr<IProcessorService> clone(service->Clone());
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(clone->GetProcessor(), static_cast<IProcessor*>(&resize));
    As<CProcessorServiceResize>(service)->SetOption(CResizeOption());
    EXPECT_EQ(As<CProcessorServiceResize>(clone)->GetOption().GetMode(), 2);
    EXPECT_EQ(As<CProcessorServiceResize>(clone)->GetOption().GetHeight(), 300);

    CProcessorRotate rotate(nullptr);
    service = NewService(rotate);
    CRotateOption angled;
    angled.SetAngle(12.5f);
    angled.SetBackground(CTransformOption::kBackgroundWrap);
    angled.SetKeepSize(1);
    As<CProcessorServiceRotate>(service)->SetOption(angled);
    clone = CKnownPtr<IProcessorService>(service->Clone());
    const CRotateOption& copied = As<CProcessorServiceRotate>(clone)->GetOption();
    EXPECT_FLOAT_EQ(copied.GetAngle(), 12.5f);
    EXPECT_EQ(copied.GetBackground(), CTransformOption::kBackgroundWrap);
    EXPECT_EQ(copied.GetKeepSize(), 1);
    EXPECT_EQ(copied.GetInterpolation(), 2);

    CProcessorSkew skew(nullptr);
    CProcessorPerspective perspective(nullptr);
    CProcessorAspectRatio ratio(nullptr);
    for (IProcessor* processor : {static_cast<IProcessor*>(&skew), static_cast<IProcessor*>(&perspective),
                                  static_cast<IProcessor*>(&ratio)}) {
        CKnownPtr<IProcessorService> made = NewService(*processor);
        ASSERT_NE(made.Get(), nullptr);
        CKnownPtr<IProcessorService> copy(made->Clone());
        ASSERT_NE(copy.Get(), nullptr);
        EXPECT_EQ(copy->GetProcessor(), processor);
    }
}

} // namespace
