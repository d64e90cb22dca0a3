#include "base/core/Platform.h"

#include "plugins/Paint/tools/ViewContext.h"

#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/navigation/DragTool.h"
#include "plugins/Paint/navigation/ZoomTool.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/view/PaintView.h"
#include "plugins/Paint/view/PaintViewFrame.h"
#include "support/TestWindows.h"
#include "window/colors/ColorBox.h"
#include "window/panes/RulerWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace view_context_window_tests {

using paint::CPaintView;
using paint::CViewContext;

// A hidden frame window with two rulers and the status panes as texts.
class CViewContextViewFrame : public paint::CPaintViewFrame
{
public:
    CViewContextViewFrame() : m_horizontal(false), m_vertical(true) {}
    ~CViewContextViewFrame() override
    {
        if (m_window.GetHandle() != nullptr)
            m_window.DestroyWindow();
    }

    bool Create(int width, int height)
    {
        if (!m_window.Create(L"view context frame", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr))
            return false;
        return m_horizontal.CreateRuler(&m_window) && m_vertical.CreateRuler(&m_window);
    }

    HWND GetFrameWindow() const override { return m_window.GetHandle(); }
    int IsFlatStyle() const override { return 1; }
    void SetStatusText(int pane, const wchar_t* text) override { m_panes[pane] = text; }
    CRulerWindow* GetRuler(bool vertical) override { return vertical ? &m_vertical : &m_horizontal; }

    std::wstring Pane(int pane) const
    {
        const auto found = m_panes.find(pane);
        return found != m_panes.end() ? found->second : L"(never set)";
    }

    CTestWindow m_window;
    CRulerWindow m_horizontal;
    CRulerWindow m_vertical;
    std::map<int, std::wstring> m_panes;
};

// What the tools reach: the view's own context and a colour box that never
// gets a window (its colours work without one).
class CViewContextToolFrame : public paint::CPaintToolFrame
{
public:
    HWND GetFrameWindow() const override { return nullptr; }
    paint::CPaintEditor* GetEditor() override { return editor; }
    paint::CPaintPaper* GetPaper() override { return view != nullptr ? &view->GetPaper() : nullptr; }
    paint::CViewContext* GetViewContext() override
    {
        return view != nullptr ? &view->GetViewContext() : nullptr;
    }
    CColorBox* GetColorBox() override { return &colorBox; }
    paint::CToolMgr* GetToolMgr() override { return nullptr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override {}
    bool IsFlatStyle() const override { return true; }

    CPaintView* view = nullptr;
    paint::CPaintEditor* editor = nullptr;
    CColorBox colorBox;
};

constexpr int kViewContextClientWidth = 400;
constexpr int kViewContextClientHeight = 300;

class ViewContextWindowTest : public testing::Test
{
protected:
    void TearDown() override
    {
        m_editor.SetCurrentTool(nullptr);
        m_view.DetachDocument();
    }

    // A large image at 100 %, so both axes scroll.
    bool Open(SIZE image = SIZE{2000, 1500})
    {
        if (!m_frame.Create(kViewContextClientWidth, kViewContextClientHeight) || !m_view.Create(&m_frame))
            return false;
        MoveWindow(m_view.GetHandle(), 0, 0, kViewContextClientWidth, kViewContextClientHeight, FALSE);
        if (!m_document.NewImage(image, 0xFF808080) || !m_editor.Attach(&m_document) ||
            !m_view.AttachDocument(&m_editor))
            return false;
        m_view.SetZoom(1.0);
        m_toolFrame.view = &m_view;
        m_toolFrame.editor = &m_editor;
        Context().SetFrame(&m_toolFrame);
        return true;
    }
    CViewContext& Context() { return m_view.GetViewContext(); }
    POINT Scroll() const
    {
        return POINT{GetScrollPos(m_view.GetHandle(), SB_HORZ), GetScrollPos(m_view.GetHandle(), SB_VERT)};
    }
    SIZE Client() const
    {
        RECT client{};
        GetClientRect(m_view.GetHandle(), &client);
        return SIZE{client.right, client.bottom};
    }
    void ScrollTo(POINT position)
    {
        const POINT now = Scroll();
        Context().ScrollBy(position.x - now.x, position.y - now.y);
    }
    // The image pixel under a client point.
    POINT ImageAt(POINT client) { return m_view.GetPaper().RootToCanvas(Context().ClientToContent(client)); }
    void Send(UINT message, POINT client, WPARAM keys = 0)
    {
        SendMessageW(m_view.GetHandle(), message, keys, MAKELPARAM(client.x, client.y));
    }

    CViewContextViewFrame m_frame;
    CViewContextToolFrame m_toolFrame;
    paint::CPaintDocument m_document;
    paint::CPaintEditor m_editor;
    CPaintView m_view;
    // Outlives TearDown, which takes the current tool off the editor.
    paint::CToolMgr m_manager;
};

// ---- Binding ----

TEST(ViewContextTest, WithoutAViewEveryOperationAnswersNothing)
{
    CViewContext context;
    EXPECT_EQ(context.GetWindow(), nullptr);
    const POINT origin = context.GetScrollOrigin();
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    const SIZE scrolled = context.ScrollBy(10, 10);
    EXPECT_EQ(scrolled.cx, 0);
    EXPECT_EQ(scrolled.cy, 0);
    const SIZE step = context.GetAutoScrollStep(POINT{-50, -50});
    EXPECT_EQ(step.cx, 0);
    EXPECT_EQ(step.cy, 0);
    EXPECT_FALSE(context.StartTimer(200, 100));
    context.StopTimer(200);
    EXPECT_FALSE(context.ZoomAt(POINT{1, 1}, true));
    context.SetStatusText(L"a", L"b");
    context.SetRulerPosition(POINT{1, 1});
    context.SetActiveColor(0xFF123456);
    const POINT client = context.ContentToClient(POINT{7, 9});
    EXPECT_EQ(client.x, 7);
    EXPECT_EQ(client.y, 9);
    context.SetDecodeFlag(3);
    EXPECT_EQ(context.GetDecodeFlag(), 3);
}

TEST_F(ViewContextWindowTest, TheViewBindsItsContextWhileItsWindowExists)
{
    EXPECT_EQ(Context().GetView(), nullptr);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Context().GetView(), &m_view);
    EXPECT_EQ(Context().GetWindow(), m_view.GetHandle());
    m_view.DetachDocument();
    m_view.DestroyWindow();
    EXPECT_EQ(Context().GetView(), nullptr);
    EXPECT_EQ(Context().GetWindow(), nullptr);
    EXPECT_FALSE(Context().StartTimer(200, 100));
}

// ---- Scrolling and conversions ----

TEST_F(ViewContextWindowTest, ScrollOriginIsTheScrollPositionAndConversionsUseIt)
{
    ASSERT_TRUE(Open());
    const SIZE moved = Context().ScrollBy(120, 80);
    EXPECT_EQ(moved.cx, 120);
    EXPECT_EQ(moved.cy, 80);
    const POINT origin = Context().GetScrollOrigin();
    EXPECT_EQ(origin.x, 120);
    EXPECT_EQ(origin.y, 80);
    EXPECT_EQ(origin.x, Scroll().x);
    EXPECT_EQ(origin.y, Scroll().y);

    const POINT content = Context().ClientToContent(POINT{10, -5});
    EXPECT_EQ(content.x, 130);
    EXPECT_EQ(content.y, 75);
    const POINT client = Context().ContentToClient(content);
    EXPECT_EQ(client.x, 10);
    EXPECT_EQ(client.y, -5);
    const RECT rect = Context().ClientToContent(RECT{0, 0, 40, 30});
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 160);
    EXPECT_EQ(rect.bottom, 110);
    const RECT back = Context().ContentToClient(rect);
    EXPECT_EQ(back.left, 0);
    EXPECT_EQ(back.bottom, 30);
    // The view maps root points the same way.
    const POINT viewContent = m_view.ClientToPaper(POINT{10, -5});
    EXPECT_EQ(viewContent.x, content.x);
    EXPECT_EQ(viewContent.y, content.y);
}

TEST_F(ViewContextWindowTest, AnImageSmallerThanTheClientAreaIsCentredAtOriginZero)
{
    // The board grows to the client area and centres the paper in it, so
    // the content never needs a negative origin.
    ASSERT_TRUE(Open(SIZE{100, 80}));
    const POINT origin = Context().GetScrollOrigin();
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    const RECT image = Context().ContentToClient(m_view.GetPaper().GetRootBounds());
    const SIZE client = Client();
    EXPECT_EQ(image.right - image.left, 100);
    EXPECT_EQ(image.bottom - image.top, 80);
    EXPECT_LE(std::abs(image.left - (client.cx - image.right)), 1);
    EXPECT_LE(std::abs(image.top - (client.cy - image.bottom)), 1);
    // The pixel at the client centre is the image's centre pixel.
    const POINT centre = ImageAt(POINT{client.cx / 2, client.cy / 2});
    EXPECT_LE(std::abs(centre.x - 50), 1);
    EXPECT_LE(std::abs(centre.y - 40), 1);
}

TEST_F(ViewContextWindowTest, ScrollByAnswersTheDistanceActuallyMoved)
{
    ASSERT_TRUE(Open());
    Context().ScrollBy(120, 80);
    const SIZE back = Context().ScrollBy(-500, -500);
    EXPECT_EQ(back.cx, -120);
    EXPECT_EQ(back.cy, -80);
    const SIZE none = Context().ScrollBy(-1, -1);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

struct ViewContextAutoScrollCase
{
    const char* where;
    // -1 left of/above, 0 inside, 1 right of/below the client area.
    int sideX;
    int sideY;
    SIZE step;
};

const ViewContextAutoScrollCase kViewContextAutoScrollCases[] = {
    {"inside", 0, 0, {0, 0}},        {"left", -1, 0, {-10, 0}}, {"right", 1, 0, {10, 0}},
    {"above", 0, -1, {0, -10}},      {"below", 0, 1, {0, 10}},  {"above left", -1, -1, {-10, -10}},
    {"below right", 1, 1, {10, 10}},
};

TEST_F(ViewContextWindowTest, AutoScrollStepsTenPixelsTowardThePoint)
{
    ASSERT_TRUE(Open());
    const SIZE client = Client();
    for (const ViewContextAutoScrollCase& c : kViewContextAutoScrollCases) {
        SCOPED_TRACE(c.where);
        ScrollTo(POINT{200, 200});
        const POINT point{c.sideX < 0   ? -3
                          : c.sideX > 0 ? client.cx
                                        : client.cx / 2,
                          c.sideY < 0   ? -1
                          : c.sideY > 0 ? client.cy + 20
                                        : client.cy / 2};
        const SIZE step = Context().GetAutoScrollStep(point);
        EXPECT_EQ(step.cx, c.step.cx);
        EXPECT_EQ(step.cy, c.step.cy);
        EXPECT_EQ(Scroll().x, 200 + c.step.cx);
        EXPECT_EQ(Scroll().y, 200 + c.step.cy);
    }
}

TEST_F(ViewContextWindowTest, AutoScrollAtTheStartAnswersNoMovement)
{
    ASSERT_TRUE(Open());
    ScrollTo(POINT{4, 0});
    const SIZE step = Context().GetAutoScrollStep(POINT{-1, -1});
    // Only 4 pixels were left to the left, none upwards.
    EXPECT_EQ(step.cx, -4);
    EXPECT_EQ(step.cy, 0);
}

// ---- Status, rulers, timers, colours, zoom ----

TEST_F(ViewContextWindowTest, StatusTextsGoToPanesOneAndTwo)
{
    ASSERT_TRUE(Open());
    Context().SetStatusText(L"3,4", L"1,2,3,4");
    EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane1), L"3,4");
    EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane2), L"1,2,3,4");
    Context().SetStatusText(L"5,6", nullptr);
    EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane1), L"5,6");
    EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane2), L"");
}

TEST_F(ViewContextWindowTest, RulerPositionMarksBothRulers)
{
    ASSERT_TRUE(Open());
    Context().SetRulerPosition(POINT{37, 21});
    EXPECT_FLOAT_EQ(m_frame.m_horizontal.GetMarker(), 37.0f);
    EXPECT_FLOAT_EQ(m_frame.m_vertical.GetMarker(), 21.0f);
}

TEST_F(ViewContextWindowTest, TimersAreTheViewsWindowTimers)
{
    ASSERT_TRUE(Open());
    // A period no test run reaches: the timer is only looked at, never
    // waited for. KillTimer answers whether the timer was there.
    ASSERT_TRUE(Context().StartTimer(250, 60000));
    EXPECT_TRUE(KillTimer(m_view.GetHandle(), 250));
    ASSERT_TRUE(Context().StartTimer(250, 60000));
    Context().StopTimer(250);
    EXPECT_FALSE(KillTimer(m_view.GetHandle(), 250));
}

TEST_F(ViewContextWindowTest, ActiveColourGoesToTheColourBox)
{
    ASSERT_TRUE(Open());
    Context().SetActiveColor(0xFF102030);
    EXPECT_EQ(m_toolFrame.colorBox.GetActiveColor(), 0xFF102030u);
    // Without a frame the colour goes nowhere.
    Context().SetFrame(nullptr);
    Context().SetActiveColor(0xFF405060);
    EXPECT_EQ(m_toolFrame.colorBox.GetActiveColor(), 0xFF102030u);
}

TEST_F(ViewContextWindowTest, ZoomAtKeepsTheImagePointUnderThePointer)
{
    ASSERT_TRUE(Open());
    ScrollTo(POINT{300, 200});
    const POINT pointer{150, 100};
    const POINT before = ImageAt(pointer);
    ASSERT_TRUE(Context().ZoomAt(pointer, true));
    EXPECT_GT(m_view.GetZoom(), 1.0);
    const POINT after = ImageAt(pointer);
    EXPECT_LE(std::abs(after.x - before.x), 1);
    EXPECT_LE(std::abs(after.y - before.y), 1);
    ASSERT_TRUE(Context().ZoomAt(pointer, false));
    ASSERT_TRUE(Context().ZoomAt(pointer, false));
    EXPECT_LT(m_view.GetZoom(), 1.0);
}

// ---- The navigation tools on a real view ----

TEST_F(ViewContextWindowTest, DraggingMovesTheContentWithThePointer)
{
    ASSERT_TRUE(Open());
    m_manager.SetFrame(&m_toolFrame);
    auto owned = std::make_unique<paint::CDragTool>();
    paint::CDragTool* drag = owned.get();
    ASSERT_TRUE(m_manager.Add(std::move(owned)));
    ASSERT_TRUE(m_editor.SetCurrentTool(drag));
    ScrollTo(POINT{300, 200});

    Send(WM_LBUTTONDOWN, POINT{200, 150}, MK_LBUTTON);
    const POINT grabbed = ImageAt(POINT{200, 150});
    // Pointer left and up by (20, 10): the view scrolls right and down.
    Send(WM_MOUSEMOVE, POINT{180, 140}, MK_LBUTTON);
    EXPECT_EQ(Scroll().x, 320);
    EXPECT_EQ(Scroll().y, 210);
    Send(WM_MOUSEMOVE, POINT{190, 160}, MK_LBUTTON);
    EXPECT_EQ(Scroll().x, 310);
    EXPECT_EQ(Scroll().y, 190);
    // The grabbed image point is still under the pointer.
    const POINT held = ImageAt(POINT{190, 160});
    EXPECT_EQ(held.x, grabbed.x);
    EXPECT_EQ(held.y, grabbed.y);
    Send(WM_LBUTTONUP, POINT{190, 160});
    EXPECT_FALSE(drag->IsDragging());
    Send(WM_MOUSEMOVE, POINT{100, 100});
    EXPECT_EQ(Scroll().x, 310);
    EXPECT_EQ(Scroll().y, 190);
}

TEST_F(ViewContextWindowTest, ZoomToolRepeatsWhileHeldAndStopsItsTimerOnRelease)
{
    ASSERT_TRUE(Open(SIZE{300, 200}));
    m_manager.SetFrame(&m_toolFrame);
    auto owned = std::make_unique<paint::CZoomTool>();
    paint::CZoomTool* zoom = owned.get();
    ASSERT_TRUE(m_manager.Add(std::move(owned)));
    ASSERT_TRUE(m_editor.SetCurrentTool(zoom));
    paint::CKeyStateOverride keys(false, false);
    ASSERT_DOUBLE_EQ(m_view.GetZoom(), 1.0);

    // Over the image, which the board centres in the client area.
    const POINT pointer{Client().cx / 2, Client().cy / 2};
    const POINT image = ImageAt(pointer);
    Send(WM_LBUTTONDOWN, pointer, MK_LBUTTON);
    const double first = m_view.GetZoom();
    EXPECT_GT(first, 1.0);
    // A tick as the view delivers it, by hand.
    paint::CPaintPaper& paper = m_view.GetPaper();
    const auto tick = [&] { paper.OnTimer(paper.RootToParent(m_view.ClientToPaper(pointer)), 200); };
    tick();
    const double second = m_view.GetZoom();
    EXPECT_GT(second, first);
    keys.Set(true, false);
    tick();
    EXPECT_LT(m_view.GetZoom(), second);
    const POINT still = ImageAt(pointer);
    EXPECT_LE(std::abs(still.x - image.x), 1);
    EXPECT_LE(std::abs(still.y - image.y), 1);
    Send(WM_LBUTTONUP, pointer);
    EXPECT_FALSE(zoom->IsZooming());
    // The release stopped the repeat...
    EXPECT_FALSE(KillTimer(m_view.GetHandle(), paint::CZoomTool::kRepeatTimer));
    // ...which the press had started.
    Send(WM_LBUTTONDOWN, pointer, MK_LBUTTON);
    EXPECT_TRUE(KillTimer(m_view.GetHandle(), paint::CZoomTool::kRepeatTimer));
    Send(WM_LBUTTONUP, pointer);
}

} // namespace view_context_window_tests
