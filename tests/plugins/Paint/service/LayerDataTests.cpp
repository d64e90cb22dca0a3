// A layered container read as the paint document opens it, and the
// document taking the decoded pixels over rather than copying them.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/service/LayerData.h"

#include <gtest/gtest.h>

#include <memory>

namespace paint_layer_data_tests {

constexpr uint32_t kLayerDataRed = 0xFFFF0000u;
constexpr uint32_t kLayerDataGreen = 0x8000FF00u;

// A container of count frames, each 6 x 4 and filled with its colour.
CKnownPtr<CImageDataMemory> LayerDataContainer(std::initializer_list<uint32_t> colors)
{
    CImageArray frames;
    for (uint32_t color : colors) {
        std::unique_ptr<CImage> frame(new CImage);
        EXPECT_TRUE(frame->CreateZeroed(6, 4, 32));
        frame->FillRect(0, 0, 6, 4, color);
        EXPECT_TRUE(frames.Add(frame.get()));
        frame.release();
    }
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageDataHelper writer(data.Get());
    EXPECT_TRUE(writer.EncodeLayers(&frames, 0, 0, 0));
    return data;
}

TEST(PaintLayerData, OfSeveralFramesTheCompositeKeepsItsPlaceUndecoded)
{
    // The composite is white: were it decoded, its place would say so.
    CKnownPtr<CImageDataMemory> data = LayerDataContainer({0xFFFFFFFFu, kLayerDataRed, kLayerDataGreen});
    CImageArray layers;
    ASSERT_TRUE(paint::ReadLayers(data.Get(), layers));
    ASSERT_EQ(layers.GetSize(), 3);
    EXPECT_FALSE(layers[0]->IsValid()) << "the composite is not decoded";
    EXPECT_EQ(layers[1]->GetPixelColor(0, 0, true), kLayerDataRed);
    EXPECT_EQ(layers[2]->GetPixelColor(5, 3, true), kLayerDataGreen);

    paint::CPaintDocument document;
    ASSERT_TRUE(document.OpenImage(L"layers.png", layers, false));
    ASSERT_EQ(document.GetLayerCount(), 2);
    EXPECT_EQ(document.GetLayer(0)->GetPixelAt(0, 0), kLayerDataRed);
    EXPECT_EQ(document.GetLayer(1)->GetPixelAt(5, 0), kLayerDataGreen);
    EXPECT_FALSE(layers[1]->IsValid()) << "the layers took the pixels over";
    EXPECT_FALSE(layers[2]->IsValid());
}

TEST(PaintLayerData, ASingleFrameIsTheOnlyLayerAndNothingIsNoLayer)
{
    CKnownPtr<CImageDataMemory> single = LayerDataContainer({kLayerDataRed});
    CImageArray layers;
    ASSERT_TRUE(paint::ReadLayers(single.Get(), layers));
    ASSERT_EQ(layers.GetSize(), 1);
    EXPECT_EQ(layers[0]->GetPixelColor(2, 2, true), kLayerDataRed);

    CKnownPtr<CImageDataMemory> garbage(new CImageDataMemory);
    garbage->Write("not a container", 15);
    CImageArray none;
    EXPECT_FALSE(paint::ReadLayers(garbage.Get(), none));
    EXPECT_FALSE(paint::ReadLayers(nullptr, none));
}

} // namespace paint_layer_data_tests
