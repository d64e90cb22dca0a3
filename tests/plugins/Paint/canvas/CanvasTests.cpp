#include "base/core/Platform.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/canvas/Tool.h"
#include "plugins/Paint/components/Container.h"
#include "plugins/Paint/components/RootContainer.h"
#include "support/PaintRecorders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace canvas_tests {

using paint::CCanvas;
using paint::CComponent;
using paint::CContainer;
using paint::CRootContainer;
using paint::CTool;

std::wstring RectText(const RECT& rect)
{
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
           std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom);
}

// A canvas whose image operations only write themselves into a log, and
// whose current tool the test sets.
class CRecordingCanvas : public CCanvas
{
public:
    explicit CRecordingCanvas(const RECT& bounds) : CCanvas(bounds) {}

    std::vector<std::wstring> log;
    SIZE imageSize = {0, 0};
    CTool* tool = nullptr;
    bool storeAnswer = true;

    SIZE GetImageSize() const override { return imageSize; }
    bool LoadWorkRects(const RECT*, int count) override
    {
        log.push_back(L"LoadWorkRects " + std::to_wstring(count));
        return true;
    }
    bool LoadWorkRect(const RECT& rect) override
    {
        log.push_back(L"LoadWorkRect " + RectText(rect));
        return true;
    }
    bool StoreWorkRects(const RECT*, int count) override
    {
        log.push_back(L"StoreWorkRects " + std::to_wstring(count));
        return storeAnswer;
    }
    bool StoreWorkRect(const RECT& rect) override
    {
        log.push_back(L"StoreWorkRect " + RectText(rect));
        return storeAnswer;
    }
    void RecomposeRects(const RECT*, int count) override
    {
        log.push_back(L"RecomposeRects " + std::to_wstring(count));
    }
    void RecomposeRect(const RECT& rect) override { log.push_back(L"RecomposeRect " + RectText(rect)); }
    void RecomposeAll() override { log.push_back(L"RecomposeAll"); }
    void RecomposeMaskRects(const RECT*, int count) override
    {
        log.push_back(L"RecomposeMaskRects " + std::to_wstring(count));
    }
    void RecomposeMaskRect(const RECT& rect) override
    {
        log.push_back(L"RecomposeMaskRect " + RectText(rect));
    }
    void RecomposeMaskAll() override { log.push_back(L"RecomposeMaskAll"); }
    void UpdateOverlays() override { log.push_back(L"UpdateOverlays"); }
    CTool* GetCurrentTool() const override { return tool; }
};

// The shared recording tool, also noting which canvas handed each event in
// and answering with a cursor and a value of its own, so the test sees both
// pass back through the canvas.
class CCanvasTestTool : public test::CRecordingTool
{
public:
    std::vector<CCanvas*> canvases;
    HCURSOR cursor = LoadCursorW(nullptr, IDC_CROSS);
    int answer = 5;

    int OnLButtonDown(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnLButtonDown(canvas, point); });
    }
    int OnLButtonUp(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnLButtonUp(canvas, point); });
    }
    int OnRButtonDown(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnRButtonDown(canvas, point); });
    }
    int OnRButtonUp(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnRButtonUp(canvas, point); });
    }
    int OnLButtonDblClk(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnLButtonDblClk(canvas, point); });
    }
    int OnMouseMove(CCanvas* canvas, POINT point) override
    {
        return Note(canvas, [&] { Base::OnMouseMove(canvas, point); });
    }
    int OnKeyDown(CCanvas* canvas, UINT key, UINT flags) override
    {
        return Note(canvas, [&] { Base::OnKeyDown(canvas, key, flags); });
    }
    int OnTimer(CCanvas* canvas, POINT point, UINT_PTR timerId) override
    {
        return Note(canvas, [&] { Base::OnTimer(canvas, point, timerId); });
    }
    HCURSOR GetCursor(CCanvas* canvas, POINT point) override
    {
        canvases.push_back(canvas);
        Log(L"GetCursor " + Point(point));
        return cursor;
    }

private:
    using Base = test::CRecordingTool;

    template <class Call> int Note(CCanvas* canvas, Call call)
    {
        canvases.push_back(canvas);
        call();
        return answer;
    }
};

// A leaf that records whether any event reached it.
class CCanvasChildProbe : public CComponent
{
public:
    explicit CCanvasChildProbe(const RECT& bounds) : CComponent(bounds) {}
    int events = 0;
    int OnLButtonDown(POINT) override { return ++events; }
    int OnMouseMove(POINT) override { return ++events; }
    HCURSOR GetCursor(POINT) override
    {
        ++events;
        return nullptr;
    }
};

struct ZoomPointCase
{
    double zoom;
    POINT in;
    POINT out;
};

TEST(CanvasZoomTest, ViewToCanvasDividesByTheZoomAndTruncatesTowardZero)
{
    const ZoomPointCase cases[] = {
        {3.0, {7, 8}, {2, 2}},
        {0.5, {7, 8}, {14, 16}},
        {1.0, {7, 8}, {7, 8}},
        {3.0, {-7, -8}, {-2, -2}}, // toward zero, not down
        {2.0, {-1, 1}, {0, 0}},
        // 33 / 1.1 is 29.999999999999996 in doubles: the whole pixel 30 is
        // what the renderers show under view pixel 33.
        {1.1, {33, 66}, {30, 60}},
        {0.1, {3, 7}, {30, 70}},
    };
    for (const ZoomPointCase& c : cases) {
        CRecordingCanvas canvas(RECT{0, 0, 100, 100});
        canvas.SetZoom(c.zoom);
        const POINT out = canvas.ViewToCanvas(c.in);
        EXPECT_EQ(out.x, c.out.x) << c.zoom << " " << c.in.x;
        EXPECT_EQ(out.y, c.out.y) << c.zoom << " " << c.in.y;
    }
}

TEST(CanvasZoomTest, CanvasToViewMultipliesByTheZoomAndTruncatesTowardZero)
{
    const ZoomPointCase cases[] = {
        {3.0, {2, 2}, {6, 6}},     {0.5, {7, 9}, {3, 4}}, {0.5, {-7, -9}, {-3, -4}},
        {1.1, {30, 60}, {33, 66}}, {2.5, {3, 1}, {7, 2}},
    };
    for (const ZoomPointCase& c : cases) {
        CRecordingCanvas canvas(RECT{0, 0, 100, 100});
        canvas.SetZoom(c.zoom);
        const POINT out = canvas.CanvasToView(c.in);
        EXPECT_EQ(out.x, c.out.x) << c.zoom << " " << c.in.x;
        EXPECT_EQ(out.y, c.out.y) << c.zoom << " " << c.in.y;
    }
}

TEST(CanvasZoomTest, RectanglesConvertCornerByCorner)
{
    CRecordingCanvas canvas(RECT{0, 0, 100, 100});
    canvas.SetZoom(3.0);
    EXPECT_EQ(RectText(canvas.ViewToCanvasRect(RECT{7, 8, 20, 31})), L"2,2,6,10");
    EXPECT_EQ(RectText(canvas.CanvasToViewRect(RECT{2, 2, 6, 10})), L"6,6,18,30");
    canvas.SetZoom(0.5);
    EXPECT_EQ(RectText(canvas.ViewToCanvasRect(RECT{7, 8, 20, 31})), L"14,16,40,62");
    EXPECT_EQ(RectText(canvas.CanvasToViewRect(RECT{7, 9, 21, 31})), L"3,4,10,15");
}

TEST(CanvasZoomTest, SetZoomIgnoresZeroNegativeAndNotANumber)
{
    CRecordingCanvas canvas(RECT{0, 0, 100, 100});
    EXPECT_EQ(canvas.GetZoom(), 1.0);
    canvas.SetZoom(4.0);
    const double ignored[] = {0.0, -0.0, -2.0, std::numeric_limits<double>::quiet_NaN()};
    for (double zoom : ignored) {
        canvas.SetZoom(zoom);
        EXPECT_EQ(canvas.GetZoom(), 4.0) << zoom;
    }
    canvas.SetZoom(0.25);
    EXPECT_EQ(canvas.GetZoom(), 0.25);
}

TEST(CanvasZoomTest, ZoomedSizeIsTheImageSizeTimesTheZoomTruncated)
{
    CRecordingCanvas canvas(RECT{0, 0, 100, 100});
    canvas.imageSize = {101, 51};
    EXPECT_EQ(canvas.GetZoomedSize().cx, 101);
    canvas.SetZoom(0.5);
    EXPECT_EQ(canvas.GetZoomedSize().cx, 50);
    EXPECT_EQ(canvas.GetZoomedSize().cy, 25);
    canvas.SetZoom(3.0);
    EXPECT_EQ(canvas.GetZoomedSize().cx, 303);
    EXPECT_EQ(canvas.GetZoomedSize().cy, 153);
}

TEST(CanvasZoomTest, ConversionsFarOutsideSaturateInsteadOfOverflowing)
{
    CRecordingCanvas canvas(RECT{0, 0, 100, 100});
    canvas.SetZoom(0.0001);
    const POINT saturated = canvas.ViewToCanvas(POINT{2000000000, -2000000000});
    EXPECT_EQ(saturated.x, LONG_MAX);
    EXPECT_EQ(saturated.y, LONG_MIN);
}

// The paper inside a board inside the root, as in the paint view:
//   root  (0, 0)-(1000, 800)
//   board (10, 20)-(510, 420) in the root
//   paper (30, 40)-(230, 190) in the board: its origin is (40, 60) in the root
class CanvasRoutingTest : public testing::Test
{
protected:
    CanvasRoutingTest()
        : root(RECT{0, 0, 1000, 800}), board(RECT{10, 20, 510, 420}), paper(RECT{30, 40, 230, 190})
    {}

    void SetUp() override
    {
        CComponent::CaptureComponent(nullptr);
        ASSERT_TRUE(root.AddChild(&board));
        ASSERT_TRUE(board.AddChild(&paper));
        paper.tool = &tool;
    }
    void TearDown() override { CComponent::CaptureComponent(nullptr); }

    CRootContainer root;
    CContainer board;
    CRecordingCanvas paper;
    CCanvasTestTool tool;
};

struct CanvasRouteCase
{
    int (CComponent::*handler)(POINT);
    const wchar_t* call;
};

TEST_F(CanvasRoutingTest, PointerInputReachesTheToolInTheCanvasOwnSpace)
{
    paper.SetZoom(3.0); // the tool gets the point undivided
    const CanvasRouteCase cases[] = {
        {&CComponent::OnLButtonDown, L"LButtonDown "},     {&CComponent::OnLButtonUp, L"LButtonUp "},
        {&CComponent::OnRButtonDown, L"RButtonDown "},     {&CComponent::OnRButtonUp, L"RButtonUp "},
        {&CComponent::OnLButtonDblClk, L"LButtonDblClk "}, {&CComponent::OnMouseMove, L"MouseMove "},
    };
    for (const CanvasRouteCase& c : cases) {
        tool.Clear();
        tool.canvases.clear();
        // Root (47, 68) is paper (7, 8).
        EXPECT_EQ((root.*c.handler)(POINT{47, 68}), 5) << c.call;
        EXPECT_EQ(tool.calls, std::vector<std::wstring>{std::wstring(c.call) + L"7,8"});
        EXPECT_EQ(tool.canvases, std::vector<CCanvas*>{&paper});
    }

    tool.Clear();
    EXPECT_EQ(root.GetCursor(POINT{47, 68}), tool.cursor);
    EXPECT_EQ(tool.calls, std::vector<std::wstring>{L"GetCursor 7,8"});
}

TEST_F(CanvasRoutingTest, KeysAndTimersReachTheTool)
{
    EXPECT_EQ(paper.OnKeyDown(VK_DELETE, 0x153), 5);
    // The view hands the timer the mouse position in the paper's parent
    // space, like every pointer event.
    EXPECT_EQ(paper.OnTimer(POINT{37, 48}, 200), 5);
    const std::vector<std::wstring> expected = {L"KeyDown 46 339", L"Timer 7,8 200"};
    EXPECT_EQ(tool.calls, expected);
    EXPECT_EQ(tool.canvases, (std::vector<CCanvas*>{&paper, &paper}));
}

TEST_F(CanvasRoutingTest, WithoutACurrentToolNothingIsHandled)
{
    paper.tool = nullptr;
    EXPECT_EQ(root.OnLButtonDown(POINT{47, 68}), -1);
    EXPECT_EQ(root.OnLButtonUp(POINT{47, 68}), -1);
    EXPECT_EQ(root.OnRButtonDown(POINT{47, 68}), -1);
    EXPECT_EQ(root.OnRButtonUp(POINT{47, 68}), -1);
    EXPECT_EQ(root.OnLButtonDblClk(POINT{47, 68}), -1);
    EXPECT_EQ(root.OnMouseMove(POINT{47, 68}), -1);
    EXPECT_EQ(root.GetCursor(POINT{47, 68}), nullptr);
    EXPECT_EQ(paper.OnKeyDown('A', 0), 0);
    EXPECT_EQ(paper.OnTimer(POINT{47, 68}, 200), 0);
    EXPECT_TRUE(tool.calls.empty());
    EXPECT_TRUE(paper.log.empty());
}

TEST_F(CanvasRoutingTest, ChildrenOfTheCanvasGetNoPointerEvents)
{
    CCanvasChildProbe child(RECT{0, 0, 200, 150});
    ASSERT_TRUE(paper.AddChild(&child));
    root.OnLButtonDown(POINT{47, 68});
    root.OnMouseMove(POINT{47, 68});
    root.GetCursor(POINT{47, 68});
    EXPECT_EQ(child.events, 0);
    EXPECT_EQ(tool.calls.size(), 3u);
}

TEST_F(CanvasRoutingTest, ACapturedCanvasFollowsADragFarOutsideTheView)
{
    // What a tool does on button down.
    EXPECT_EQ(root.OnLButtonDown(POINT{47, 68}), 5);
    CComponent::CaptureComponent(&paper);

    EXPECT_EQ(root.OnMouseMove(POINT{-3000, 5000}), 5);
    EXPECT_EQ(root.OnLButtonUp(POINT{1200, -40}), 5);
    const std::vector<std::wstring> expected = {L"LButtonDown 7,8", L"MouseMove -3040,4940",
                                                L"LButtonUp 1160,-100"};
    EXPECT_EQ(tool.calls, expected);

    // Root (-3000, 5000) in image pixels at zoom 2.
    paper.SetZoom(2.0);
    const POINT image = paper.RootToCanvas(POINT{-3000, 5001});
    EXPECT_EQ(image.x, -1520);
    EXPECT_EQ(image.y, 2470);
}

TEST_F(CanvasRoutingTest, CanvasAndRootConversionsApplyTheZoomInsideTheTreeOffsets)
{
    paper.SetZoom(3.0);
    const POINT inRoot = paper.CanvasToRoot(POINT{2, 2});
    EXPECT_EQ(inRoot.x, 46);
    EXPECT_EQ(inRoot.y, 66);
    const POINT inImage = paper.RootToCanvas(POINT{47, 68});
    EXPECT_EQ(inImage.x, 2);
    EXPECT_EQ(inImage.y, 2);
    EXPECT_EQ(RectText(paper.CanvasToRoot(RECT{1, 2, 3, 4})), L"43,66,49,72");
    EXPECT_EQ(RectText(paper.RootToCanvas(RECT{43, 66, 50, 73})), L"1,2,3,4");
}

TEST(CanvasUpdateTest, TheUpdatingVariantsRunTheOperationThenUpdateTheOverlays)
{
    CRecordingCanvas canvas(RECT{0, 0, 100, 100});
    const RECT rects[2] = {{0, 0, 1, 1}, {2, 2, 3, 3}};
    const RECT rect = {1, 2, 3, 4};

    EXPECT_TRUE(canvas.StoreWorkRectsAndUpdate(rects, 2));
    canvas.storeAnswer = false;
    EXPECT_FALSE(canvas.StoreWorkRectAndUpdate(rect));
    canvas.RecomposeRectsAndUpdate(rects, 2);
    canvas.RecomposeRectAndUpdate(rect);
    canvas.RecomposeAllAndUpdate();
    canvas.RecomposeMaskRectsAndUpdate(rects, 2);
    canvas.RecomposeMaskRectAndUpdate(rect);
    canvas.RecomposeMaskAllAndUpdate();

    const std::vector<std::wstring> expected = {
        L"StoreWorkRects 2",
        L"UpdateOverlays",
        L"StoreWorkRect 1,2,3,4",
        L"UpdateOverlays",
        L"RecomposeRects 2",
        L"UpdateOverlays",
        L"RecomposeRect 1,2,3,4",
        L"UpdateOverlays",
        L"RecomposeAll",
        L"UpdateOverlays",
        L"RecomposeMaskRects 2",
        L"UpdateOverlays",
        L"RecomposeMaskRect 1,2,3,4",
        L"UpdateOverlays",
        L"RecomposeMaskAll",
        L"UpdateOverlays",
    };
    EXPECT_EQ(canvas.log, expected);
}

} // namespace canvas_tests
