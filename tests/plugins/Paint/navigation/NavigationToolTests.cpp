#include "base/core/Platform.h"

#include "plugins/Paint/navigation/DragTool.h"
#include "plugins/Paint/navigation/ZoomTool.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "support/PaintFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace navigation_tool_tests {

using paint::CDragTool;
using paint::CZoomTool;

std::wstring NavPoint(POINT point)
{
    return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
}

// Answers at once and writes a line per request, so a test sees exactly
// which scrolls, zooms and timers a tool asked for. Content space lies
// kOrigin away from client space, as if the view were scrolled.
class CNavigationRecordingContext : public paint::CViewContext
{
public:
    static constexpr POINT kOrigin{30, 20};

    POINT GetScrollOrigin() const override { return kOrigin; }
    SIZE ScrollBy(int dx, int dy) override
    {
        calls.push_back(L"ScrollBy " + std::to_wstring(dx) + L"," + std::to_wstring(dy));
        return SIZE{dx, dy};
    }
    bool ZoomAt(POINT clientPoint, bool zoomIn) override
    {
        calls.push_back(std::wstring(zoomIn ? L"ZoomIn " : L"ZoomOut ") + NavPoint(clientPoint));
        return true;
    }
    bool StartTimer(UINT_PTR id, UINT milliseconds) override
    {
        calls.push_back(L"StartTimer " + std::to_wstring(id) + L" " + std::to_wstring(milliseconds));
        return true;
    }
    void StopTimer(UINT_PTR id) override { calls.push_back(L"StopTimer " + std::to_wstring(id)); }
    void SetStatusText(const wchar_t* text1, const wchar_t* text2) override
    {
        calls.push_back(L"Status " + std::wstring(text1) + L" | " + std::wstring(text2));
    }

    std::vector<std::wstring> calls;
};

class CNavigationToolFrame : public paint::CPaintToolFrame
{
public:
    explicit CNavigationToolFrame(test::CPaintFixture& fixture) : m_fixture(fixture) {}

    HWND GetFrameWindow() const override { return nullptr; }
    paint::CPaintEditor* GetEditor() override { return &m_fixture.editor; }
    paint::CPaintPaper* GetPaper() override { return &m_fixture.paper; }
    paint::CViewContext* GetViewContext() override { return &context; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return nullptr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override {}
    bool IsFlatStyle() const override { return false; }

    CNavigationRecordingContext context;

private:
    test::CPaintFixture& m_fixture;
};

// A 40 x 30 image shown at zoom 2 by a paper whose top left lies at (5, 7)
// of the root: canvas point p is image pixel p / 2, root point p + (5, 7)
// and client point p + (5, 7) - (30, 20).
class NavigationToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.Make(SIZE{40, 30}, 1));
        m_fixture.paper.SetZoom(2.0);
        m_fixture.paper.SetBounds(RECT{5, 7, 85, 67});
        m_manager.SetFrame(&m_frame);
        auto drag = std::make_unique<CDragTool>();
        auto zoom = std::make_unique<CZoomTool>();
        m_drag = drag.get();
        m_zoom = zoom.get();
        ASSERT_TRUE(m_manager.Add(std::move(drag)));
        ASSERT_TRUE(m_manager.Add(std::move(zoom)));
    }

    std::vector<std::wstring>& Calls() { return m_frame.context.calls; }

    test::CPaintFixture m_fixture;
    CNavigationToolFrame m_frame{m_fixture};
    paint::CToolMgr m_manager;
    CDragTool* m_drag = nullptr;
    CZoomTool* m_zoom = nullptr;
};

// ---- Zoom tool ----

TEST_F(NavigationToolTest, ZoomPressStepsInAtThePointAndStartsTheRepeat)
{
    paint::CKeyStateOverride keys(false, false);
    EXPECT_EQ(m_zoom->OnLButtonDown(&m_fixture.paper, POINT{10, 20}), 0);
    EXPECT_TRUE(m_zoom->IsZooming());
    // (10, 20) + (5, 7) - (30, 20).
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"ZoomIn -15,7", L"StartTimer 200 100"}));
    EXPECT_EQ(m_zoom->GetLastPoint().x, 10);
}

TEST_F(NavigationToolTest, ZoomRepeatsAtEveryTickUntilTheRelease)
{
    paint::CKeyStateOverride keys(false, false);
    m_zoom->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    Calls().clear();
    // Each tick brings the pointer's current place.
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(m_zoom->OnTimer(&m_fixture.paper, POINT{10 + tick, 20}, CZoomTool::kRepeatTimer), 1);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"ZoomIn -15,7", L"ZoomIn -14,7", L"ZoomIn -13,7"}));
    Calls().clear();
    EXPECT_EQ(m_zoom->OnLButtonUp(&m_fixture.paper, POINT{10, 20}), 0);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"StopTimer 200"}));
    EXPECT_FALSE(m_zoom->IsZooming());
    // A tick that was already queued finds the tool idle.
    Calls().clear();
    EXPECT_EQ(m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, CZoomTool::kRepeatTimer), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(m_zoom->OnLButtonUp(&m_fixture.paper, POINT{10, 20}), -1);
}

TEST_F(NavigationToolTest, CtrlPressedDuringTheHoldZoomsOutFromTheNextTick)
{
    paint::CKeyStateOverride keys(false, false);
    m_zoom->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, CZoomTool::kRepeatTimer);
    keys.Set(true, false);
    m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, CZoomTool::kRepeatTimer);
    keys.Set(false, false);
    m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, CZoomTool::kRepeatTimer);
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"ZoomIn -15,7", L"StartTimer 200 100", L"ZoomIn -15,7",
                                                  L"ZoomOut -15,7", L"ZoomIn -15,7"}));
}

TEST_F(NavigationToolTest, CtrlHeldAtThePressZoomsOut)
{
    paint::CKeyStateOverride keys(true, false);
    m_zoom->OnLButtonDown(&m_fixture.paper, POINT{0, 0});
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"ZoomOut -25,-13", L"StartTimer 200 100"}));
}

struct NavigationOutsideCase
{
    const char* what;
    POINT point;
};

// The image covers canvas points 0 .. 79 x 0 .. 59 at zoom 2.
const NavigationOutsideCase kNavigationOutsideCases[] = {
    {"left of the image", {-1, 10}},  {"above the image", {10, -2}}, {"on the right edge", {80, 10}},
    {"on the bottom edge", {10, 60}}, {"far away", {5000, 5000}},
};

TEST_F(NavigationToolTest, ZoomOutsideTheImageDoesNothingButTheTimerRunsUntilRelease)
{
    paint::CKeyStateOverride keys(false, false);
    for (const NavigationOutsideCase& c : kNavigationOutsideCases) {
        SCOPED_TRACE(c.what);
        Calls().clear();
        m_zoom->OnLButtonDown(&m_fixture.paper, c.point);
        m_zoom->OnTimer(&m_fixture.paper, c.point, CZoomTool::kRepeatTimer);
        EXPECT_TRUE(m_zoom->IsZooming());
        // The pointer comes back over the image during the same hold.
        m_zoom->OnTimer(&m_fixture.paper, POINT{79, 59}, CZoomTool::kRepeatTimer);
        m_zoom->OnLButtonUp(&m_fixture.paper, c.point);
        EXPECT_EQ(Calls(),
                  (std::vector<std::wstring>{L"StartTimer 200 100", L"ZoomIn 54,46", L"StopTimer 200"}));
    }
}

TEST_F(NavigationToolTest, ZoomIgnoresOtherTimers)
{
    paint::CKeyStateOverride keys(false, false);
    m_zoom->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    Calls().clear();
    EXPECT_EQ(m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, 201), 0);
    EXPECT_EQ(m_zoom->OnTimer(&m_fixture.paper, POINT{10, 20}, 100), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NavigationToolTest, LeavingTheZoomToolDuringAHoldStopsTheRepeat)
{
    m_zoom->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    Calls().clear();
    m_zoom->OnDeactivate();
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"StopTimer 200"}));
    EXPECT_FALSE(m_zoom->IsZooming());
    // Deactivating an idle tool asks for nothing.
    Calls().clear();
    m_zoom->OnDeactivate();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NavigationToolTest, ZoomMoveShowsThePointAndItsColour)
{
    m_zoom->OnMouseMove(&m_fixture.paper, POINT{6, 8});
    const uint32_t pixel = test::PaintPatternPixel(0, 3, 4);
    const std::wstring colour = std::to_wstring(pixel >> 16 & 0xFF) + L"," +
                                std::to_wstring(pixel >> 8 & 0xFF) + L"," + std::to_wstring(pixel & 0xFF) +
                                L"," + std::to_wstring(pixel >> 24);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), L"Status 3,4 | " + colour);
}

TEST_F(NavigationToolTest, ToolsWithoutAViewAskForNothing)
{
    paint::CToolMgr unbound;
    auto zoom = std::make_unique<CZoomTool>();
    auto drag = std::make_unique<CDragTool>();
    CZoomTool* zoomTool = zoom.get();
    CDragTool* dragTool = drag.get();
    unbound.Add(std::move(zoom));
    unbound.Add(std::move(drag));
    zoomTool->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    EXPECT_EQ(zoomTool->OnTimer(&m_fixture.paper, POINT{10, 20}, CZoomTool::kRepeatTimer), 1);
    EXPECT_EQ(zoomTool->OnLButtonUp(&m_fixture.paper, POINT{10, 20}), 0);
    dragTool->OnLButtonDown(&m_fixture.paper, POINT{10, 20});
    dragTool->OnMouseMove(&m_fixture.paper, POINT{20, 20});
    EXPECT_EQ(dragTool->OnLButtonUp(&m_fixture.paper, POINT{20, 20}), 0);
    EXPECT_TRUE(Calls().empty());
}

// ---- Drag tool ----

TEST_F(NavigationToolTest, DraggingScrollsOppositeToThePointer)
{
    EXPECT_EQ(m_drag->OnLButtonDown(&m_fixture.paper, POINT{50, 50}), 0);
    EXPECT_TRUE(m_drag->IsDragging());
    m_drag->OnMouseMove(&m_fixture.paper, POINT{60, 45});
    m_drag->OnMouseMove(&m_fixture.paper, POINT{70, 45});
    m_drag->OnMouseMove(&m_fixture.paper, POINT{65, 55});
    EXPECT_EQ(Calls(), (std::vector<std::wstring>{L"ScrollBy -10,5", L"ScrollBy -10,0", L"ScrollBy 5,-10"}));
    EXPECT_EQ(m_drag->OnLButtonUp(&m_fixture.paper, POINT{65, 55}), 0);
    EXPECT_FALSE(m_drag->IsDragging());
    Calls().clear();
    m_drag->OnMouseMove(&m_fixture.paper, POINT{0, 0});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(m_drag->OnLButtonUp(&m_fixture.paper, POINT{0, 0}), -1);
}

TEST_F(NavigationToolTest, LeavingTheDragToolEndsTheDrag)
{
    m_drag->OnLButtonDown(&m_fixture.paper, POINT{50, 50});
    m_drag->OnDeactivate();
    m_drag->OnMouseMove(&m_fixture.paper, POINT{60, 60});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(m_drag->OnLButtonUp(&m_fixture.paper, POINT{60, 60}), -1);
}

// ---- Identity and cursors ----

TEST_F(NavigationToolTest, NavigationToolsAnswerTheirRowsIdentity)
{
    EXPECT_STREQ(m_drag->GetName(), L"Drag Tool");
    EXPECT_STREQ(m_drag->GetDisplayName(), L"Drag Tool(D)");
    EXPECT_TRUE(m_drag->HasShortcutKey());
    EXPECT_EQ(m_drag->GetShortcutKey(), 'D');
    EXPECT_STREQ(m_zoom->GetName(), L"Zoom Tool");
    EXPECT_STREQ(m_zoom->GetDisplayName(), L"Zoom Tool(Z)");
    EXPECT_TRUE(m_zoom->HasShortcutKey());
    EXPECT_EQ(m_zoom->GetShortcutKey(), 'Z');
    EXPECT_EQ(m_drag->GetConfig(), nullptr);
    EXPECT_FALSE(m_zoom->HasPendingEdit());
}

TEST_F(NavigationToolTest, CursorsFollowTheDragState)
{
    EXPECT_EQ(m_drag->GetCursor(&m_fixture.paper, POINT{0, 0}),
              paint::LoadToolCursor(CDragTool::kIdleCursor));
    m_drag->OnLButtonDown(&m_fixture.paper, POINT{0, 0});
    EXPECT_EQ(m_drag->GetCursor(&m_fixture.paper, POINT{0, 0}),
              paint::LoadToolCursor(CDragTool::kDraggingCursor));
    m_drag->OnLButtonUp(&m_fixture.paper, POINT{0, 0});
    EXPECT_EQ(m_drag->GetCursor(&m_fixture.paper, POINT{0, 0}),
              paint::LoadToolCursor(CDragTool::kIdleCursor));
    EXPECT_EQ(m_zoom->GetCursor(&m_fixture.paper, POINT{0, 0}),
              paint::LoadToolCursor(CZoomTool::kToolCursor));
}

} // namespace navigation_tool_tests
