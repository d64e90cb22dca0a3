#include "base/core/Platform.h"

#include "plugins/Paint/renderers/Renderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace renderer_list_tests {

using paint::CRenderer;
using paint::CRendererList;
using paint::CSurface;

// Logs every call as "<name> <event>" into a shared log.
class LoggingRenderer : public CRenderer
{
public:
    LoggingRenderer(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void Render(CSurface&, const RECT&) override { m_log.push_back(m_name + " render"); }
    void RenderDC(HDC, const RECT&) override { m_log.push_back(m_name + " dc"); }
    void OnImageSizeChanged() override { m_log.push_back(m_name + " image"); }
    void OnViewSizeChanged() override { m_log.push_back(m_name + " view"); }
    void OnVisibilityChanging(bool visible) override
    {
        m_log.push_back(m_name + (visible ? " showing" : " hiding"));
    }
    void OnVisibilityChanged() override { m_log.push_back(m_name + (IsVisible() ? " shown" : " hidden")); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class ListInvalidations : public paint::CRendererListObserver
{
public:
    void OnInvalidate(const RECT& rect) override { rects.push_back(rect); }
    std::vector<RECT> rects;
};

bool IsWholeImage(const RECT& rect, int width, int height)
{
    return rect.left == 0 && rect.top == 0 && rect.right == width && rect.bottom == height;
}

TEST(RendererList, EveryAddAndRemoveRepaintsTheWholeImage)
{
    std::vector<std::string> log;
    CRendererList list;
    list.SetImageSize(SIZE{64, 48});
    ListInvalidations observer;
    list.AddObserver(&observer);
    LoggingRenderer a("a", log);
    LoggingRenderer b("b", log);
    LoggingRenderer dc("dc", log);

    EXPECT_TRUE(list.AddRenderer(&a, false));
    EXPECT_TRUE(list.AddRenderer(&b, true));
    EXPECT_TRUE(list.AddDCRenderer(&dc));
    EXPECT_TRUE(list.RemoveRenderer(&a));
    EXPECT_TRUE(list.RemoveDCRenderer(&dc));
    ASSERT_EQ(observer.rects.size(), 5u);
    for (const RECT& rect : observer.rects)
        EXPECT_TRUE(IsWholeImage(rect, 64, 48));

    // Refusals change nothing and repaint nothing.
    EXPECT_FALSE(list.AddRenderer(nullptr, true));
    EXPECT_FALSE(list.AddRenderer(&b, false));
    EXPECT_FALSE(list.RemoveRenderer(&a));
    EXPECT_FALSE(list.RemoveDCRenderer(&b));
    EXPECT_EQ(observer.rects.size(), 5u);
    list.RemoveObserver(&observer);
}

TEST(RendererList, RendersTheBackgroundFirstThenTheForegroundSkippingHiddenOnes)
{
    std::vector<std::string> log;
    CRendererList list;
    LoggingRenderer front1("front1", log);
    LoggingRenderer back1("back1", log);
    LoggingRenderer front2("front2", log);
    LoggingRenderer back2("back2", log);
    LoggingRenderer dc("dc", log);
    list.AddRenderer(&front1, true);
    list.AddRenderer(&back1, false);
    list.AddRenderer(&front2, true);
    list.AddRenderer(&back2, false);
    list.AddDCRenderer(&dc);
    back2.SetVisible(false);
    log.clear();

    CSurface buffer;
    ASSERT_TRUE(buffer.Create(4, 4));
    list.Render(buffer, RECT{0, 0, 4, 4});
    list.RenderDC(nullptr, RECT{0, 0, 4, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"back1 render", "front1 render", "front2 render", "dc dc"}));
}

TEST(RendererList, VisibilityIsAnnouncedBeforeAndAfterOnlyWhenItChanges)
{
    std::vector<std::string> log;
    LoggingRenderer renderer("r", log);
    renderer.SetVisible(true);
    renderer.SetVisible(false);
    renderer.SetVisible(false);
    renderer.SetVisible(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r hiding", "r hidden", "r showing", "r shown"}));
}

TEST(RendererList, SizeChangesReachTheRenderersOnlyWhenTheSizeDiffers)
{
    std::vector<std::string> log;
    CRendererList list;
    LoggingRenderer back("back", log);
    LoggingRenderer front("front", log);
    list.AddRenderer(&back, false);
    list.AddRenderer(&front, true);
    list.SetViewSize(SIZE{20, 10});
    list.SetViewSize(SIZE{20, 10});
    list.SetImageSize(SIZE{5, 5});
    list.SetImageSize(SIZE{5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"back view", "front view", "back image", "front image"}));
    EXPECT_DOUBLE_EQ(list.GetZoom(), 4.0);
}

TEST(RendererList, TheMappingTablesFollowTheSizes)
{
    CRendererList list;
    list.SetImageSize(SIZE{4, 3});
    list.SetViewSize(SIZE{6, 9});
    const int32_t* viewToImageX = list.GetViewToImageX();
    const int32_t* imageToViewY = list.GetImageToViewY();
    ASSERT_NE(viewToImageX, nullptr);
    ASSERT_NE(imageToViewY, nullptr);
    const int32_t expectedColumns[] = {0, 0, 1, 2, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(viewToImageX[i], expectedColumns[i]) << i;
    // Image rows inside the image; the far-edge entry is the mapping's own
    // business (the renderers do not read it).
    const int32_t expectedRows[] = {0, 3, 6};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(imageToViewY[i], expectedRows[i]) << i;
}

TEST(RendererList, ARendererInvalidatesThroughItsListAndLeavesItWhenDestroyed)
{
    std::vector<std::string> log;
    CRendererList list;
    list.SetImageSize(SIZE{10, 10});
    ListInvalidations observer;
    list.AddObserver(&observer);
    LoggingRenderer survivor("survivor", log);
    list.AddRenderer(&survivor, false);
    {
        auto gone = std::make_unique<LoggingRenderer>("gone", log);
        list.AddRenderer(gone.get(), true);
        EXPECT_EQ(gone->GetList(), &list);
        observer.rects.clear();
        gone->Invalidate(RECT{1, 2, 3, 4});
        ASSERT_EQ(observer.rects.size(), 1u);
        EXPECT_EQ(observer.rects[0].left, 1);
        EXPECT_EQ(observer.rects[0].bottom, 4);
    }
    log.clear();
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(4, 4));
    list.Render(buffer, RECT{0, 0, 4, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"survivor render"}));
    EXPECT_TRUE(list.RemoveRenderer(&survivor));
    EXPECT_EQ(survivor.GetList(), nullptr);
    list.RemoveObserver(&observer);
}

TEST(RendererList, ARendererOutlivingItsListForgetsIt)
{
    std::vector<std::string> log;
    LoggingRenderer renderer("r", log);
    {
        CRendererList list;
        list.AddRenderer(&renderer, false);
    }
    EXPECT_EQ(renderer.GetList(), nullptr);
    renderer.Invalidate(RECT{0, 0, 1, 1});
}

} // namespace renderer_list_tests
