// The transformation record of the batch jobs: its defaults and what makes
// it active, copies that clone the processor chain, the percentage target
// computed without 32-bit overflow and refused beyond the image library's
// largest image, and the steps applied in order to generated images.
#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/raster/Image.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "services/processors/ProcessorServiceArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace {

// A processor service that counts its clones and releases; a refusing one
// answers null from Clone.
class CFakeService final : public IProcessorService
{
public:
    struct Counters
    {
        int clones = 0;
        int releases = 0;
    };

    CFakeService(Counters* counters, int tag, bool cloneable)
        : m_counters(counters), m_tag(tag), m_cloneable(cloneable)
    {}

    int QueryInterface(const GUID&, void**) override { return kResultNotSupported; }
    void Release() override
    {
        ++m_counters->releases;
        delete this;
    }
    IProcessor* GetProcessor() override { return nullptr; }
    int ShowOptions(HWND, IImageData*) override { return 0; }
    IProcessorService* Clone() override
    {
        if (!m_cloneable)
            return nullptr;
        ++m_counters->clones;
        return new CFakeService(m_counters, m_tag + 100, true);
    }
    void SetController(IController*) override {}
    int Apply(IImageData*) override { return 1; }

    int Tag() const { return m_tag; }

private:
    ~CFakeService() override = default;

    Counters* m_counters;
    int m_tag;
    bool m_cloneable;
};

int TagAt(const CProcessorServiceArray& array, int index)
{
    return static_cast<CFakeService*>(array.GetAt(index))->Tag();
}

// 24-bit image whose every pixel holds its own coordinates: blue x, green y.
void MakeCoordinateImage(CImage& image, int width, int height, int bits = 24)
{
    ASSERT_TRUE(image.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                             static_cast<uint32_t>(bits)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = image.GetPixelAddress(x, y);
            pixel[0] = static_cast<BYTE>(x);
            pixel[1] = static_cast<BYTE>(y);
            pixel[2] = 0x55;
            if (bits == 32)
                pixel[3] = 0xFF;
        }
    }
}

// The pixel at storage row y as (x, y) of the coordinate image.
std::pair<int, int> CoordinatesAt(const CImage& image, int x, int y)
{
    const BYTE* pixel = image.GetPixelAddress(x, y);
    return {pixel[0], pixel[1]};
}

TEST(ProcessorServiceArray, CopiesCloneEveryServiceAndLeaveOutTheOnesThatCannotBeCloned)
{
    CFakeService::Counters counters;
    {
        CProcessorServiceArray chain;
        EXPECT_FALSE(chain.Add(nullptr));
        ASSERT_TRUE(chain.Add(new CFakeService(&counters, 1, true)));
        ASSERT_TRUE(chain.Add(new CFakeService(&counters, 2, false)));
        ASSERT_TRUE(chain.Add(new CFakeService(&counters, 3, true)));

        CProcessorServiceArray copy(chain);
        ASSERT_EQ(copy.GetCount(), 2);
        EXPECT_EQ(TagAt(copy, 0), 101);
        EXPECT_EQ(TagAt(copy, 1), 103);
        EXPECT_EQ(counters.clones, 2);
        EXPECT_EQ(chain.GetCount(), 3) << "the source keeps its services";
        EXPECT_EQ(copy.GetAt(2), nullptr);
        EXPECT_EQ(copy.GetAt(-1), nullptr);

        // Assignment drops what the target held before.
        copy = chain;
        EXPECT_EQ(counters.releases, 2);
        EXPECT_TRUE(copy.RemoveAt(0));
        EXPECT_FALSE(copy.RemoveAt(5));
        EXPECT_EQ(counters.releases, 3);
    }
    EXPECT_EQ(counters.releases, 3 + 1 + 3) << "every service and clone released once";
}

TEST(TransformationSetting, ANewSettingIsNotActive)
{
    CTransformationSetting setting;
    EXPECT_EQ(setting.GetResizeByPixels(), 0);
    EXPECT_EQ(setting.GetPercent(), 100);
    EXPECT_EQ(setting.GetWidth(), 0);
    EXPECT_EQ(setting.GetHeight(), 0);
    EXPECT_EQ(setting.GetEnlarge(), 1);
    EXPECT_EQ(setting.GetKeepAspect(), 1);
    EXPECT_EQ(setting.GetRotation(), 0);
    EXPECT_EQ(setting.GetFlipVertical(), 0);
    EXPECT_EQ(setting.GetFlipHorizontal(), 0);
    EXPECT_EQ(setting.GetBitDepth(), 0);
    EXPECT_FALSE(setting.HasTransformation());
    EXPECT_FALSE(setting.HasProcessors());
    EXPECT_FALSE(setting.IsActive());
}

TEST(TransformationSetting, EachTransformingFieldAloneMakesItActiveAndTheOthersDoNot)
{
    struct Case
    {
        const char* name;
        std::function<void(CTransformationSetting&)> change;
        bool active;
    };
    const Case cases[] = {
        {"rotation", [](CTransformationSetting& s) { s.SetRotation(90); }, true},
        {"flip vertical", [](CTransformationSetting& s) { s.SetFlipVertical(1); }, true},
        {"flip horizontal", [](CTransformationSetting& s) { s.SetFlipHorizontal(1); }, true},
        {"resize by pixels", [](CTransformationSetting& s) { s.SetResizeByPixels(1); }, true},
        {"bit depth", [](CTransformationSetting& s) { s.SetBitDepth(8); }, true},
        {"percent 50", [](CTransformationSetting& s) { s.SetPercent(50); }, true},
        {"percent 0", [](CTransformationSetting& s) { s.SetPercent(0); }, true},
        {"width alone", [](CTransformationSetting& s) { s.SetWidth(640); }, false},
        {"height alone", [](CTransformationSetting& s) { s.SetHeight(480); }, false},
        {"enlarge off", [](CTransformationSetting& s) { s.SetEnlarge(0); }, false},
        {"aspect off", [](CTransformationSetting& s) { s.SetKeepAspect(0); }, false},
    };
    for (const Case& c : cases) {
        CTransformationSetting setting;
        c.change(setting);
        EXPECT_EQ(setting.HasTransformation(), c.active) << c.name;
        EXPECT_EQ(setting.IsActive(), c.active) << c.name;
    }

    CFakeService::Counters counters;
    CTransformationSetting withProcessor;
    withProcessor.processors.Add(new CFakeService(&counters, 1, true));
    EXPECT_FALSE(withProcessor.HasTransformation());
    EXPECT_TRUE(withProcessor.HasProcessors());
    EXPECT_TRUE(withProcessor.IsActive());
}

TEST(TransformationSetting, CopiesTakeEveryFieldAndCloneTheChain)
{
    CFakeService::Counters counters;
    CTransformationSetting source;
    source.SetResizeByPixels(1);
    source.SetPercent(33);
    source.SetWidth(640);
    source.SetHeight(480);
    source.SetEnlarge(0);
    source.SetKeepAspect(0);
    source.SetRotation(270);
    source.SetFlipVertical(1);
    source.SetFlipHorizontal(1);
    source.SetBitDepth(4);
    source.processors.Add(new CFakeService(&counters, 7, true));

    CTransformationSetting copy(source);
    CTransformationSetting assigned;
    assigned = source;
    for (const CTransformationSetting* s : {&copy, &assigned}) {
        EXPECT_EQ(s->GetResizeByPixels(), 1);
        EXPECT_EQ(s->GetPercent(), 33);
        EXPECT_EQ(s->GetWidth(), 640);
        EXPECT_EQ(s->GetHeight(), 480);
        EXPECT_EQ(s->GetEnlarge(), 0);
        EXPECT_EQ(s->GetKeepAspect(), 0);
        EXPECT_EQ(s->GetRotation(), 270);
        EXPECT_EQ(s->GetFlipVertical(), 1);
        EXPECT_EQ(s->GetFlipHorizontal(), 1);
        EXPECT_EQ(s->GetBitDepth(), 4);
        ASSERT_EQ(s->processors.GetCount(), 1);
        EXPECT_NE(s->processors.GetAt(0), source.processors.GetAt(0)) << "a clone, not a shared service";
        EXPECT_EQ(TagAt(s->processors, 0), 107);
    }
    EXPECT_EQ(counters.clones, 2);
}

// percent × side once overflowed 32 bits: 1000 % of a 2 150 000-pixel side is
// 2 150 000 000 before the division, past INT_MAX, and came back negative.
TEST(TransformationSettingPercent, TargetsAreComputedIn64BitsAndRefusedBeyondTheLargestImage)
{
    struct Case
    {
        int percent;
        int width;
        int height;
        uint32_t bits;
        int result;
        LONG targetWidth;
        LONG targetHeight;
    };
    const Case cases[] = {
        {50, 301, 201, 24, kResultOk, 150, 100},
        {100, 640, 480, 24, kResultOk, 640, 480},
        {1000, 2150000, 1, 24, kResultOk, 21500000, 10},
        {30000, 100000, 2, 24, kResultTooLarge, 0, 0},
        {INT_MAX, 1000, 1000, 24, kResultTooLarge, 0, 0},
        {INT_MAX, 1, 1, 24, kResultTooLarge, 0, 0},
        {200000, 2, 2, 32, kResultOk, 4000, 4000},
        {1, 50, 50, 24, kResultUnknownValue, 0, 0},
        {1, 50, 300, 24, kResultOk, 0, 3},
        {0, 100, 100, 24, kResultUnknownValue, 0, 0},
        {-50, 100, 100, 24, kResultUnknownValue, 0, 0},
        {50, 0, 100, 24, kResultUnknownValue, 0, 0},
    };
    for (const Case& c : cases) {
        SIZE target{-7, -7};
        const int result =
            CTransformationSetting::ComputePercentTarget(c.percent, c.width, c.height, c.bits, target);
        EXPECT_EQ(result, c.result) << c.percent << "% of " << c.width << "x" << c.height;
        if (result == kResultOk) {
            EXPECT_EQ(target.cx, c.targetWidth) << c.percent << "% of " << c.width;
            EXPECT_EQ(target.cy, c.targetHeight) << c.percent << "% of " << c.height;
        } else {
            EXPECT_EQ(target.cx, -7) << "no target written on failure";
        }
    }
}

TEST(TransformationSettingApply, APercentResizeDividesEachSideAndAHugeOneLeavesTheImageAlone)
{
    CImage image;
    MakeCoordinateImage(image, 301, 201);
    // The resize is asked for 150 × 100 with the aspect kept; the image
    // library's fit then makes the result.
    CImage reference;
    MakeCoordinateImage(reference, 301, 201);
    ASSERT_TRUE(reference.Resize(150, 100, 5, true, true));
    CTransformationSetting half;
    half.SetPercent(50);
    ASSERT_EQ(half.Apply(image), kResultOk);
    EXPECT_EQ(image.GetWidth(), reference.GetWidth());
    EXPECT_EQ(image.GetHeight(), 100);

    CImage big;
    MakeCoordinateImage(big, 40, 30);
    CTransformationSetting huge;
    huge.SetPercent(INT_MAX);
    huge.SetRotation(90);
    EXPECT_EQ(huge.Apply(big), kResultTooLarge);
    EXPECT_EQ(big.GetWidth(), 40) << "the failing first step stops the rest";
    EXPECT_EQ(big.GetHeight(), 30);

    CImage kept;
    MakeCoordinateImage(kept, 40, 30);
    CTransformationSetting zero;
    zero.SetPercent(0);
    EXPECT_EQ(zero.Apply(kept), kResultOk) << "percent 0 skips the resize";
    EXPECT_EQ(kept.GetWidth(), 40);
}

TEST(TransformationSettingApply, FlipVerticalMirrorsLeftToRightAndFlipHorizontalTurnsTheRows)
{
    CImage mirrored;
    MakeCoordinateImage(mirrored, 8, 4);
    CTransformationSetting vertical;
    vertical.SetFlipVertical(1);
    ASSERT_EQ(vertical.Apply(mirrored), kResultOk);
    EXPECT_EQ(CoordinatesAt(mirrored, 0, 0), std::make_pair(7, 0));
    EXPECT_EQ(CoordinatesAt(mirrored, 7, 3), std::make_pair(0, 3));

    CImage turned;
    MakeCoordinateImage(turned, 8, 4);
    CTransformationSetting horizontal;
    horizontal.SetFlipHorizontal(1);
    ASSERT_EQ(horizontal.Apply(turned), kResultOk);
    EXPECT_EQ(CoordinatesAt(turned, 0, 0), std::make_pair(0, 3));
    EXPECT_EQ(CoordinatesAt(turned, 5, 3), std::make_pair(5, 0));
}

TEST(TransformationSettingApply, StepsRunInOrderResizeRotateMirrorFlipDepth)
{
    // Resize before rotating: 50 % of 40 × 20 is 20 × 10, turned to 10 × 20.
    CImage image;
    MakeCoordinateImage(image, 40, 20);
    CTransformationSetting setting;
    setting.SetPercent(50);
    setting.SetRotation(90);
    ASSERT_EQ(setting.Apply(image), kResultOk);
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetHeight(), 20);

    // Rotating before mirroring: a right turn then a mirror is a transpose,
    // so storage pixel (x, y) holds source (y, x).
    CImage square;
    MakeCoordinateImage(square, 6, 6);
    CTransformationSetting turnAndMirror;
    turnAndMirror.SetRotation(90);
    turnAndMirror.SetFlipVertical(1);
    ASSERT_EQ(turnAndMirror.Apply(square), kResultOk);
    CImage expected;
    MakeCoordinateImage(expected, 6, 6);
    ASSERT_TRUE(expected.RotateRight());
    ASSERT_TRUE(expected.Mirror());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(CoordinatesAt(square, x, y), CoordinatesAt(expected, x, y)) << x << "," << y;

    // Other rotation values leave the image.
    CImage odd;
    MakeCoordinateImage(odd, 6, 3);
    CTransformationSetting fortyFive;
    fortyFive.SetRotation(45);
    ASSERT_EQ(fortyFive.Apply(odd), kResultOk);
    EXPECT_EQ(odd.GetWidth(), 6);
}

TEST(TransformationSettingApply, BitDepthsGoDownByColourReductionAndUpByWidening)
{
    struct Case
    {
        int sourceBits;
        int depth;
        int expectedBits;
    };
    const Case cases[] = {
        {24, 24, 24}, {24, 8, 8}, {24, 4, 4}, {24, 1, 1}, {24, 32, 32}, {32, 24, 24}, {8, 24, 24},
    };
    for (const Case& c : cases) {
        CImage image;
        MakeCoordinateImage(image, 16, 16, c.sourceBits >= 24 ? c.sourceBits : 24);
        if (c.sourceBits < 24) {
            ASSERT_TRUE(image.ReduceColors(static_cast<uint32_t>(c.sourceBits), false, 0));
        }
        CTransformationSetting setting;
        setting.SetBitDepth(c.depth);
        ASSERT_EQ(setting.Apply(image), kResultOk) << c.sourceBits << " -> " << c.depth;
        EXPECT_EQ(image.GetBitCount(), c.expectedBits) << c.sourceBits << " -> " << c.depth;
    }

    // The same depth changes nothing.
    CImage same;
    MakeCoordinateImage(same, 5, 5);
    CTransformationSetting keep;
    keep.SetBitDepth(24);
    ASSERT_EQ(keep.Apply(same), kResultOk);
    EXPECT_EQ(CoordinatesAt(same, 4, 3), std::make_pair(4, 3));
}

TEST(TransformationSettingApply, PixelResizesFollowTheStoredFlagsAndRefuseNegativeSizes)
{
    CImage image;
    MakeCoordinateImage(image, 100, 50);
    CTransformationSetting fit;
    fit.SetResizeByPixels(1);
    fit.SetWidth(40);
    fit.SetHeight(40);
    ASSERT_EQ(fit.Apply(image), kResultOk);
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 20) << "the aspect is kept";

    CImage small;
    MakeCoordinateImage(small, 10, 10);
    CTransformationSetting noEnlarge;
    noEnlarge.SetResizeByPixels(1);
    noEnlarge.SetWidth(40);
    noEnlarge.SetHeight(40);
    noEnlarge.SetEnlarge(0);
    ASSERT_EQ(noEnlarge.Apply(small), kResultOk);
    EXPECT_EQ(small.GetWidth(), 10);

    CImage stretched;
    MakeCoordinateImage(stretched, 10, 10);
    CTransformationSetting exact;
    exact.SetResizeByPixels(1);
    exact.SetWidth(30);
    exact.SetHeight(12);
    exact.SetKeepAspect(0);
    ASSERT_EQ(exact.Apply(stretched), kResultOk);
    EXPECT_EQ(stretched.GetWidth(), 30);
    EXPECT_EQ(stretched.GetHeight(), 12);

    CImage refused;
    MakeCoordinateImage(refused, 10, 10);
    CTransformationSetting negative;
    negative.SetResizeByPixels(1);
    negative.SetWidth(-5);
    negative.SetHeight(10);
    EXPECT_EQ(negative.Apply(refused), kResultUnknownValue);
    EXPECT_EQ(refused.GetWidth(), 10);

    CImage empty;
    CTransformationSetting any;
    EXPECT_EQ(any.Apply(empty), kResultUnknownValue);
}

} // namespace
