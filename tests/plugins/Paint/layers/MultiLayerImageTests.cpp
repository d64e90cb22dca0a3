#include "base/core/Platform.h"

#include "plugins/Paint/layers/MultiLayerImage.h"

#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataHelper.h"
#include "image/raster/ImageArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace paint_multi_layer_tests {

constexpr uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr uint32_t kOpaqueBlue = 0xFF0000FFu;

std::unique_ptr<paint::CImageSurface> MakeLayer(int width, int height, uint32_t color,
                                                const wchar_t* name = L"")
{
    auto layer = std::make_unique<paint::CImageSurface>();
    if (layer->CreateLayer(width, height))
        layer->FillAll(color);
    layer->SetName(name);
    return layer;
}

void AddLayer(paint::CMultiLayerImage& stack, std::unique_ptr<paint::CImageSurface> layer)
{
    ASSERT_TRUE(stack.AppendLayer(layer));
}

TEST(PaintMultiLayerImage, TheFirstLayerSetsTheSizeAndOthersMustMatch)
{
    paint::CMultiLayerImage stack;
    EXPECT_EQ(stack.GetSize().cx, 0);
    AddLayer(stack, MakeLayer(200, 100, kOpaqueRed));
    EXPECT_EQ(stack.GetSize().cx, 200);
    EXPECT_EQ(stack.GetSize().cy, 100);
    auto wrong = MakeLayer(100, 100, kOpaqueBlue);
    EXPECT_FALSE(stack.InsertLayer(0, wrong));
    ASSERT_NE(wrong, nullptr) << "a refused layer stays with the caller";
    EXPECT_EQ(stack.GetLayerCount(), 1);
}

TEST(PaintMultiLayerImage, IndexesOutsideTheStackInsertOnTop)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(2, 2, kOpaqueRed, L"a"));
    for (int index : {-1, 5, 0, 1}) {
        auto layer = MakeLayer(2, 2, kOpaqueRed, std::to_wstring(index).c_str());
        ASSERT_TRUE(stack.InsertLayer(index, layer));
    }
    // -1 and 5 went on top, 0 at the bottom, 1 above it.
    const wchar_t* expected[] = {L"0", L"1", L"a", L"-1", L"5"};
    ASSERT_EQ(stack.GetLayerCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stack.GetLayer(i)->GetName(), expected[i]) << i;
    EXPECT_EQ(stack.GetLayer(5), nullptr);
    EXPECT_EQ(stack.GetLayer(-1), nullptr);
    EXPECT_FALSE(stack.RemoveLayer(5));
    EXPECT_FALSE(stack.SwapLayers(0, 5));
    ASSERT_TRUE(stack.SwapLayers(0, 4));
    EXPECT_EQ(stack.GetLayer(0)->GetName(), L"5");
    ASSERT_TRUE(stack.RemoveLayer(0));
    EXPECT_EQ(stack.GetLayerCount(), 4);
    stack.Clear();
    EXPECT_EQ(stack.GetLayerCount(), 0);
    EXPECT_EQ(stack.GetSize().cx, 2) << "the size stays";
}

TEST(PaintMultiLayerImage, OneOpaqueVisibleLayerComposesToAnExactCopy)
{
    paint::CMultiLayerImage stack;
    auto layer = MakeLayer(3, 2, kOpaqueRed);
    layer->SetPixelAt(2, 1, 0xFF123456u);
    AddLayer(stack, std::move(layer));
    paint::CImageSurface target;
    ASSERT_TRUE(stack.Composite(target));
    EXPECT_EQ(target.GetPixelAt(2, 1), 0xFF123456u);
    EXPECT_EQ(target.GetPixelAt(0, 0), kOpaqueRed);
    paint::CMultiLayerImage empty;
    EXPECT_FALSE(empty.Composite(target));
}

TEST(PaintMultiLayerImage, LayersGoOverEachOtherWithTheirOpacity)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(2, 1, 0xFF3264C8u)); // (200, 100, 50, 255)
    auto top = MakeLayer(2, 1, 0xFF1E140Au);       // (10, 20, 30, 255)
    top->SetOpacity(128);
    AddLayer(stack, std::move(top));
    auto hidden = MakeLayer(2, 1, kOpaqueBlue);
    hidden->SetVisible(false);
    AddLayer(stack, std::move(hidden));
    paint::CImageSurface target;
    ASSERT_TRUE(stack.Composite(target));
    // Alpha mul255(255, 128) = 128 over the opaque bottom: (104, 59, 39, 255).
    EXPECT_EQ(target.GetPixelAt(0, 0), 0xFF273B68u);
    EXPECT_EQ(target.GetPixelAt(1, 0), 0xFF273B68u);
}

TEST(PaintMultiLayerImage, AHiddenBottomLayerComposesOntoTransparency)
{
    paint::CMultiLayerImage stack;
    auto bottom = MakeLayer(2, 1, kOpaqueRed);
    bottom->SetVisible(false);
    AddLayer(stack, std::move(bottom));
    auto top = MakeLayer(2, 1, 0x801E140Au);
    AddLayer(stack, std::move(top));
    paint::CImageSurface target;
    ASSERT_TRUE(stack.Composite(target));
    EXPECT_EQ(target.GetPixelAt(0, 0), 0x801E140Au);
    ASSERT_TRUE(stack.Flatten());
    ASSERT_EQ(stack.GetLayerCount(), 1);
    EXPECT_EQ(stack.GetLayer(0)->GetPixelAt(1, 0), 0x801E140Au);
}

TEST(PaintMultiLayerImage, FlattenOverRemovesTransparencyAgainstTheColour)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(2, 1, 0x00000000u));
    AddLayer(stack, MakeLayer(2, 1, 0xFF0000FFu));
    stack.GetLayer(1)->SetPixelAt(1, 0, 0x00000000u);
    const uint32_t white = 0xFFFFFFFFu;
    ASSERT_TRUE(stack.FlattenOver(&white));
    ASSERT_EQ(stack.GetLayerCount(), 1);
    const paint::CImageSurface& flat = *stack.GetLayer(0);
    EXPECT_EQ(flat.GetPixelColor(0, 0, false) & 0x00FFFFFFu, 0x000000FFu);
    EXPECT_EQ(flat.GetPixelColor(1, 0, false) & 0x00FFFFFFu, 0x00FFFFFFu);
}

TEST(PaintMultiLayerImage, CopyFromIsDeepAndTakeFromMovesTheLayers)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(2, 2, kOpaqueRed, L"Background"));
    AddLayer(stack, MakeLayer(2, 2, kOpaqueBlue, L"Layer 1"));
    paint::CMultiLayerImage copy;
    ASSERT_TRUE(copy.CopyFrom(stack));
    ASSERT_EQ(copy.GetLayerCount(), 2);
    EXPECT_NE(copy.GetLayer(1), stack.GetLayer(1));
    EXPECT_EQ(copy.GetLayer(1)->GetName(), L"Layer 1");
    stack.GetLayer(1)->SetPixelAt(0, 0, 0u);
    EXPECT_EQ(copy.GetLayer(1)->GetPixelAt(0, 0), kOpaqueBlue);

    paint::CImageSurface* moved = copy.GetLayer(0);
    paint::CMultiLayerImage taker;
    taker.TakeFrom(copy);
    EXPECT_EQ(copy.GetLayerCount(), 0);
    ASSERT_EQ(taker.GetLayerCount(), 2);
    EXPECT_EQ(taker.GetLayer(0), moved);
    EXPECT_EQ(taker.GetSize().cx, 2);
}

TEST(PaintMultiLayerImage, GrowingTheCanvasAroundTheCentreKeepsTheOldPixelsInTheMiddle)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(10, 4, kOpaqueRed, L"Background"));
    auto top = MakeLayer(10, 4, kOpaqueBlue, L"Layer 1");
    top->SetVisible(false);
    top->SetOpacity(40);
    AddLayer(stack, std::move(top));
    ASSERT_TRUE(stack.ResizeCanvas(15, 4, paint::CMultiLayerImage::kAnchorCenterX, 0xFF00FF00u));
    EXPECT_EQ(stack.GetSize().cx, 15);
    const paint::CImageSurface& bottom = *stack.GetLayer(0);
    const paint::CImageSurface& upper = *stack.GetLayer(1);
    for (int x = 0; x < 15; ++x) {
        const bool old = x >= 2 && x <= 11;
        EXPECT_EQ(bottom.GetPixelAt(x, 3), old ? kOpaqueRed : 0xFF00FF00u) << x;
        EXPECT_EQ(upper.GetPixelAt(x, 0), old ? kOpaqueBlue : 0u) << x;
    }
    EXPECT_EQ(upper.GetName(), L"Layer 1");
    EXPECT_FALSE(upper.IsVisible());
    EXPECT_EQ(upper.GetOpacity(), 255);
}

TEST(PaintMultiLayerImage, ShrinkingTheCanvasKeepsTheAnchoredSpan)
{
    const struct
    {
        uint32_t anchor;
        int keptFromX;
        int keptFromY;
    } cases[] = {
        {0, 0, 0},
        {paint::CMultiLayerImage::kAnchorRight | paint::CMultiLayerImage::kAnchorBottom, 4, 2},
        {paint::CMultiLayerImage::kAnchorCenterX | paint::CMultiLayerImage::kAnchorRight |
             paint::CMultiLayerImage::kAnchorCenterY,
         2, 1},
    };
    for (const auto& c : cases) {
        paint::CMultiLayerImage stack;
        auto layer = MakeLayer(6, 4, 0u);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x)
                layer->SetPixelAt(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
        }
        AddLayer(stack, std::move(layer));
        ASSERT_TRUE(stack.ResizeCanvas(2, 2, c.anchor, 0u));
        EXPECT_EQ(stack.GetLayer(0)->GetPixelAt(0, 0),
                  0xFF000000u | static_cast<uint32_t>(c.keptFromX << 8 | c.keptFromY))
            << c.anchor;
    }
}

TEST(PaintMultiLayerImage, RotateStretchAndFlipEveryLayer)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(4, 2, kOpaqueRed));
    AddLayer(stack, MakeLayer(4, 2, kOpaqueBlue));
    EXPECT_FALSE(stack.Rotate(45));
    EXPECT_EQ(stack.GetSize().cx, 4);
    ASSERT_TRUE(stack.Rotate(90));
    EXPECT_EQ(stack.GetSize().cx, 2);
    EXPECT_EQ(stack.GetLayer(1)->GetWidth(), 2);
    ASSERT_TRUE(stack.Stretch(6, 8));
    EXPECT_EQ(stack.GetSize().cy, 8);
    EXPECT_EQ(stack.GetLayer(1)->GetHeight(), 8);
    EXPECT_TRUE(stack.Flip(true));
}

TEST(PaintMultiLayerImage, TransparencyIsNeededForLayersOrASeeThroughLayer)
{
    paint::CMultiLayerImage stack;
    EXPECT_FALSE(stack.NeedsTransparency());
    AddLayer(stack, MakeLayer(2, 2, kOpaqueRed));
    EXPECT_FALSE(stack.NeedsTransparency());
    stack.GetLayer(0)->SetOpacity(200);
    EXPECT_TRUE(stack.NeedsTransparency());
    stack.GetLayer(0)->SetOpacity(255);
    stack.GetLayer(0)->SetPixelAt(0, 0, 0x80FF0000u);
    EXPECT_TRUE(stack.NeedsTransparency());
    stack.GetLayer(0)->SetPixelAt(0, 0, kOpaqueRed);
    AddLayer(stack, MakeLayer(2, 2, kOpaqueRed));
    EXPECT_TRUE(stack.NeedsTransparency());
}

TEST(PaintMultiLayerImage, PrepareForHostAppliesOpacityOrDropsAlpha)
{
    paint::CMultiLayerImage opaque;
    AddLayer(opaque, MakeLayer(2, 2, kOpaqueRed));
    ASSERT_TRUE(opaque.PrepareForHost());
    EXPECT_EQ(opaque.GetLayer(0)->GetBitCount(), 24);

    paint::CMultiLayerImage faded;
    AddLayer(faded, MakeLayer(2, 2, kOpaqueRed));
    faded.GetLayer(0)->SetOpacity(128);
    ASSERT_TRUE(faded.PrepareForHost());
    EXPECT_EQ(faded.GetLayer(0)->GetOpacity(), 255);
    EXPECT_EQ(faded.GetLayer(0)->GetPixelAt(1, 1), 0x80FF0000u);

    paint::CMultiLayerImage empty;
    EXPECT_TRUE(empty.PrepareForHost());
}

TEST(PaintMultiLayerImage, LayersKeepNameVisibilityAndOpacityThroughSaveAndLoad)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(3, 2, kOpaqueRed, L"Background"));
    AddLayer(stack, MakeLayer(3, 2, 0x80123456u, L"Layer 1"));
    auto hidden = MakeLayer(3, 2, kOpaqueBlue, L"Layer 2");
    hidden->SetVisible(false);
    hidden->SetOpacity(77);
    AddLayer(stack, std::move(hidden));
    CMemoryStream stream;
    ASSERT_TRUE(stack.Save(&stream));

    // Four frames: the composed picture, then the layers.
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImageArray frames;
    CImageDataHelper reader(&stream);
    ASSERT_EQ(reader.DecodeFrames(&frames, 0), 0);
    ASSERT_EQ(frames.GetSize(), 4);

    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    paint::CMultiLayerImage loaded;
    ASSERT_TRUE(loaded.Load(&stream));
    ASSERT_EQ(loaded.GetLayerCount(), 3);
    EXPECT_EQ(loaded.GetLayer(0)->GetName(), L"Background");
    EXPECT_EQ(loaded.GetLayer(1)->GetName(), L"Layer 1");
    EXPECT_EQ(loaded.GetLayer(1)->GetPixelAt(2, 1), 0x80123456u);
    const paint::CImageSurface& layer2 = *loaded.GetLayer(2);
    EXPECT_EQ(layer2.GetName(), L"Layer 2");
    EXPECT_FALSE(layer2.IsVisible());
    EXPECT_EQ(layer2.GetOpacity(), 77);
    EXPECT_EQ(layer2.GetPixelAt(0, 0), kOpaqueBlue);
}

TEST(PaintMultiLayerImage, AOneFrameContainerGivesOneLayer)
{
    paint::CMultiLayerImage stack;
    AddLayer(stack, MakeLayer(2, 2, kOpaqueRed, L"Only"));
    CMemoryStream stream;
    ASSERT_TRUE(stack.Save(&stream));
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    paint::CMultiLayerImage loaded;
    ASSERT_TRUE(loaded.Load(&stream));
    ASSERT_EQ(loaded.GetLayerCount(), 1);
    EXPECT_EQ(loaded.GetLayer(0)->GetName(), L"Only");
}

TEST(PaintMultiLayerImage, AThreeFrameContainerFromTheImageLibraryGivesTwoLayers)
{
    CImageArray images;
    for (uint32_t color : {0xFF000000u, kOpaqueRed, kOpaqueBlue}) {
        auto image = std::make_unique<CImage>(2, 2, 32);
        ASSERT_TRUE(image->FillRect(0, 0, 2, 2, color));
        image->SetOpacity(90);
        ASSERT_TRUE(images.Add(image.release()));
    }
    CMemoryStream stream;
    CImageDataHelper writer(&stream);
    ASSERT_EQ(writer.EncodeFrames(&images, 0, 0, 0), 0);
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    paint::CMultiLayerImage loaded;
    ASSERT_TRUE(loaded.Load(&stream));
    ASSERT_EQ(loaded.GetLayerCount(), 2);
    EXPECT_EQ(loaded.GetLayer(0)->GetPixelAt(0, 0), kOpaqueRed);
    EXPECT_EQ(loaded.GetLayer(1)->GetPixelAt(1, 1), kOpaqueBlue);
    EXPECT_EQ(loaded.GetLayer(0)->GetOpacity(), 255) << "the bottom layer is always opaque by opacity";
    EXPECT_EQ(loaded.GetLayer(1)->GetOpacity(), 90);
    EXPECT_TRUE(loaded.GetLayer(1)->IsVisible());

    CImageArray none;
    EXPECT_FALSE(loaded.LoadLayers(none));
    EXPECT_EQ(loaded.GetLayerCount(), 0);
}

} // namespace paint_multi_layer_tests
