#include "base/core/Platform.h"

#include "plugins/Paint/layers/ImageSurface.h"

#include "image/metadata/ExifInfo.h"
#include "image/metadata/ImageExif.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace paint_image_surface_tests {

TEST(PaintImageSurface, ANewLayerIsVisibleUnnamedOpaqueByOpacityAndTransparent)
{
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CreateLayer(4, 3));
    EXPECT_TRUE(layer.IsVisible());
    EXPECT_TRUE(layer.GetName().empty());
    EXPECT_EQ(layer.GetOpacity(), 255);
    EXPECT_EQ(layer.GetPixelAt(3, 2), 0u);
    // Made again at the same size: still transparent.
    ASSERT_TRUE(layer.FillAll(0xFF102030u));
    ASSERT_TRUE(layer.CreateLayer(4, 3));
    EXPECT_EQ(layer.GetPixelAt(3, 2), 0u);
    EXPECT_FALSE(layer.CreateLayer(0, 3));
}

TEST(PaintImageSurface, IsOpaqueOnlyWhenEveryAlphaIs255)
{
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CreateLayer(3, 3));
    ASSERT_TRUE(layer.FillAll(0xFF000000u));
    EXPECT_TRUE(layer.IsOpaque());
    layer.SetPixelAt(2, 2, 0xFE000000u);
    EXPECT_FALSE(layer.IsOpaque());
    paint::CImageSurface rgb;
    ASSERT_TRUE(rgb.CImage::Create(2, 2, 24));
    EXPECT_TRUE(rgb.IsOpaque());
}

TEST(PaintImageSurface, NameAndVisibilityTravelInTheMetadataBlock)
{
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CreateLayer(2, 2));
    layer.SetName(L"Layer 2");
    layer.SetVisible(false);
    ASSERT_TRUE(layer.StoreLayerInfo());
    ASSERT_NE(layer.GetExtraBlock(), nullptr);

    const auto info = std::make_unique<ExifInfo>();
    ASSERT_TRUE(ReadImageExif(layer, info.get()));
    EXPECT_STREQ(info->software, "Pixavon");
    EXPECT_EQ(info->customRendered, 2);

    paint::CImageSurface copy;
    ASSERT_TRUE(copy.CopyImage(layer));
    EXPECT_EQ(copy.GetName(), L"Layer 2");
    EXPECT_FALSE(copy.IsVisible());

    layer.SetVisible(true);
    layer.SetName(L"");
    ASSERT_TRUE(layer.StoreLayerInfo());
    ASSERT_TRUE(copy.CopyImage(layer));
    EXPECT_TRUE(copy.IsVisible());
    EXPECT_TRUE(copy.GetName().empty());
}

TEST(PaintImageSurface, ADefaultLayerWithoutABlockGetsNone)
{
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CreateLayer(2, 2));
    ASSERT_TRUE(layer.StoreLayerInfo());
    EXPECT_EQ(layer.GetExtraBlock(), nullptr);
    layer.SetName(L"old");
    layer.LoadLayerInfo();
    EXPECT_TRUE(layer.GetName().empty());
    EXPECT_TRUE(layer.IsVisible());
}

TEST(PaintImageSurface, CopyImageMakesAnyImage32Bit)
{
    CImage rgb(3, 2, 24);
    ASSERT_TRUE(rgb.IsValid());
    rgb.SetPixelColor(1, 1, 0x00405060u, false);
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CopyImage(rgb));
    EXPECT_EQ(layer.GetBitCount(), 32);
    EXPECT_EQ(layer.GetPixel(1, 1), 0xFF405060u);
    CImage empty;
    EXPECT_FALSE(layer.CopyImage(empty));
}

TEST(PaintImageSurface, CopyLayerTakesPixelsNameAndVisibility)
{
    paint::CImageSurface layer;
    ASSERT_TRUE(layer.CreateLayer(2, 2));
    layer.SetPixelAt(0, 0, 0xFF00FF00u);
    layer.SetName(L"Ink");
    layer.SetVisible(false);
    paint::CImageSurface copy;
    ASSERT_TRUE(copy.CopyLayer(layer));
    EXPECT_EQ(copy.GetPixelAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(copy.GetName(), L"Ink");
    EXPECT_FALSE(copy.IsVisible());
}

} // namespace paint_image_surface_tests
