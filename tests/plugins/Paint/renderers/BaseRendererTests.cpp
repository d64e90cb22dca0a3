#include "base/core/Platform.h"

#include "plugins/Paint/renderers/BaseRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace base_renderer_tests {

using paint::CBaseRenderer;
using paint::CRendererList;
using paint::CSurface;

// A clear pixel that still carries colour bytes: only its alpha may count.
constexpr uint32_t kClear = 0x00FF00FF;
constexpr uint32_t kOpaque = 0xFF0A141E;
// Alpha 128 over the backgrounds, worked by hand with t = 129:
// over white (126, 227, 255), over grey 191 (94, 195, 223).
constexpr uint32_t kHalf = 0x8000C8FF;
constexpr uint32_t kHalfOverWhite = 0xFF7EE3FF;
constexpr uint32_t kHalfOverGrey = 0xFF5EC3DF;

// Kind of image pixel (x, y) of the 4 x 4 test picture.
uint32_t PicturePixel(int x, int y)
{
    switch ((x + 2 * y) % 3) {
    case 0:
        return kClear;
    case 1:
        return kOpaque;
    default:
        return kHalf;
    }
}

void MakePicture(CSurface& image, int width, int height)
{
    ASSERT_TRUE(image.Create(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelAt(x, y, PicturePixel(x, y));
}

// What a view pixel must show for an image pixel, by the kinds above.
uint32_t Expected(uint32_t source, bool checkerboard, int x, int y)
{
    const bool white = !checkerboard || ((x ^ y) & 8) != 0;
    if (source == kClear)
        return white ? 0xFFFFFFFF : 0xFFBFBFBF;
    if (source == kOpaque)
        return kOpaque;
    return white ? kHalfOverWhite : kHalfOverGrey;
}

struct ZoomCase
{
    int viewWidth;
    int viewHeight;
};

class BaseRendererZoom : public ::testing::TestWithParam<ZoomCase>
{};

TEST_P(BaseRendererZoom, EveryViewPixelShowsItsNearestImagePixelOverTheBackground)
{
    const ZoomCase zoom = GetParam();
    CSurface image;
    MakePicture(image, 4, 4);
    CRendererList list;
    list.SetImageSize(SIZE{4, 4});
    list.SetViewSize(SIZE{zoom.viewWidth, zoom.viewHeight});
    CBaseRenderer renderer;
    renderer.SetImage(&image);
    ASSERT_TRUE(list.AddRenderer(&renderer, false));

    for (bool checkerboard : {true, false}) {
        renderer.SetCheckerboard(checkerboard);
        CSurface buffer;
        ASSERT_TRUE(buffer.Create(zoom.viewWidth, zoom.viewHeight));
        list.Render(buffer, RECT{0, 0, zoom.viewWidth, zoom.viewHeight});
        for (int y = 0; y < zoom.viewHeight; ++y) {
            for (int x = 0; x < zoom.viewWidth; ++x) {
                // Nearest pixel: view i shows image i * 4 / view.
                const uint32_t source = PicturePixel(x * 4 / zoom.viewWidth, y * 4 / zoom.viewHeight);
                ASSERT_EQ(buffer.GetPixelAt(x, y), Expected(source, checkerboard, x, y))
                    << "view " << zoom.viewWidth << " at (" << x << ", " << y << "), checkerboard "
                    << checkerboard;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, BaseRendererZoom,
                         ::testing::Values(ZoomCase{4, 4}, ZoomCase{8, 8}, ZoomCase{32, 32}, ZoomCase{64, 64},
                                           ZoomCase{6, 6}, ZoomCase{2, 2}, ZoomCase{48, 20}));

TEST(BaseRenderer, ACoveredRectangleOffTheCornerKeepsTheCheckerboardOnTheView)
{
    CSurface image;
    ASSERT_TRUE(image.Create(10, 10));
    ASSERT_TRUE(image.Clear());
    CRendererList list;
    list.SetImageSize(SIZE{10, 10});
    list.SetViewSize(SIZE{40, 40});
    CBaseRenderer renderer;
    renderer.SetImage(&image);
    list.AddRenderer(&renderer, false);

    const RECT covered{5, 3, 25, 20};
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(20, 17));
    list.Render(buffer, covered);
    for (int by = 0; by < 17; ++by) {
        for (int bx = 0; bx < 20; ++bx) {
            const int x = covered.left + bx;
            const int y = covered.top + by;
            const uint32_t expected = ((x ^ y) & 8) != 0 ? 0xFFFFFFFF : 0xFFBFBFBF;
            ASSERT_EQ(buffer.GetPixelAt(bx, by), expected) << bx << ", " << by;
        }
    }
}

TEST(BaseRenderer, WritesNothingOutsideTheViewOrPastTheCoveredRectangle)
{
    CSurface image;
    ASSERT_TRUE(image.Create(4, 4));
    image.FillAll(kOpaque);
    CRendererList list;
    list.SetImageSize(SIZE{4, 4});
    list.SetViewSize(SIZE{8, 8});
    CBaseRenderer renderer;
    renderer.SetImage(&image);
    list.AddRenderer(&renderer, false);

    // The view buffer only grows: it may be larger than what it covers.
    constexpr uint32_t kUntouched = 0x12345678;
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(16, 16));
    buffer.FillAll(kUntouched);
    list.Render(buffer, RECT{-2, -2, 10, 10});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inView = x >= 2 && x < 10 && y >= 2 && y < 10;
            ASSERT_EQ(buffer.GetPixelAt(x, y), inView ? kOpaque : kUntouched) << x << ", " << y;
        }
    }
}

TEST(BaseRenderer, DrawsNothingWithoutAnImage)
{
    CRendererList list;
    list.SetImageSize(SIZE{4, 4});
    list.SetViewSize(SIZE{4, 4});
    CBaseRenderer renderer;
    list.AddRenderer(&renderer, false);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(4, 4));
    buffer.FillAll(0x11223344);
    list.Render(buffer, RECT{0, 0, 4, 4});
    EXPECT_EQ(buffer.GetPixelAt(2, 2), 0x11223344u);
}

class BaseRendererInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

TEST(BaseRenderer, SwitchingTheCheckerboardRepaintsTheWholeImageOnlyWhenItChanges)
{
    CRendererList list;
    list.SetImageSize(SIZE{30, 20});
    CBaseRenderer renderer;
    list.AddRenderer(&renderer, false);
    BaseRendererInvalidations observer;
    list.AddObserver(&observer);

    renderer.SetCheckerboard(true);
    EXPECT_TRUE(observer.rects.empty());
    renderer.SetCheckerboard(false);
    ASSERT_EQ(observer.rects.size(), 1u);
    EXPECT_EQ(observer.rects[0].right, 30);
    EXPECT_EQ(observer.rects[0].bottom, 20);
    list.RemoveObserver(&observer);
}

} // namespace base_renderer_tests
