#include "base/core/Platform.h"

#include "plugins/Paint/layers/LayerName.h"

#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/MultiLayerImage.h"

#include <gtest/gtest.h>

#include <string>

namespace paint_layer_name_tests {

constexpr LANGID kLayerNameEnglish = 0x0409;
constexpr LANGID kLayerNameSimplified = 0x0804;

// Switches the library's language for one test and back.
class PaintLayerNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (kit::CApplication* application = kit::GetApplication()) {
            m_language = application->GetLanguage();
            application->SetLanguage(kLayerNameEnglish);
        }
    }
    void TearDown() override
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(m_language);
    }

    LANGID m_language = 0;
};

TEST_F(PaintLayerNames, TheBottomLayerIsTheBackgroundAndTheOthersAreNumbered)
{
    const struct
    {
        int index;
        const wchar_t* expected;
    } rows[] = {{0, L"Background"}, {1, L"Layer 1"}, {12, L"Layer 12"}};
    for (const auto& row : rows) {
        std::wstring name;
        EXPECT_TRUE(paint::MakeLayerName(row.index, name));
        EXPECT_EQ(name, row.expected) << row.index;
    }
    kit::GetApplication()->SetLanguage(kLayerNameSimplified);
    std::wstring name;
    EXPECT_TRUE(paint::MakeLayerName(3, name));
    EXPECT_EQ(name, L"\u56fe\u5c42 3");
}

TEST_F(PaintLayerNames, ANewImageIsOneBackgroundLayerFilledWithTheColour)
{
    paint::CMultiLayerImage stack;
    ASSERT_TRUE(stack.CreateNew(4, 3, 0x80112233u));
    ASSERT_EQ(stack.GetLayerCount(), 1);
    const paint::CImageSurface* layer = stack.GetLayer(0);
    EXPECT_EQ(layer->GetName(), L"Background");
    EXPECT_EQ(layer->GetWidth(), 4);
    EXPECT_EQ(layer->GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(layer->GetPixelAt(x, y), 0x80112233u) << x << "," << y;

    // A size no layer can have leaves nothing behind.
    EXPECT_FALSE(stack.CreateNew(0, 3, 0));
    EXPECT_EQ(stack.GetLayerCount(), 0);
}

TEST_F(PaintLayerNames, AnAddedImageIsNamedForThePlaceItTakesUnlessItHasAName)
{
    paint::CMultiLayerImage stack;
    ASSERT_TRUE(stack.CreateNew(2, 2, 0xFF000000u));
    CImage unnamed;
    ASSERT_TRUE(unnamed.Create(2, 2, 32));
    ASSERT_TRUE(stack.AddImageAsLayer(unnamed));
    EXPECT_EQ(stack.GetLayer(1)->GetName(), L"Layer 1");

    paint::CImageSurface named;
    ASSERT_TRUE(named.CreateLayer(2, 2));
    named.SetName(L"Sky");
    ASSERT_TRUE(named.StoreLayerInfo());
    ASSERT_TRUE(stack.AddImageAsLayer(named));
    EXPECT_EQ(stack.GetLayer(2)->GetName(), L"Sky");

    // Another size is not added, and the stack stays as it was.
    CImage wider;
    ASSERT_TRUE(wider.Create(3, 2, 32));
    EXPECT_FALSE(stack.AddImageAsLayer(wider));
    EXPECT_EQ(stack.GetLayerCount(), 3);
}

} // namespace paint_layer_name_tests
