#include "base/core/Platform.h"

#include "plugins/Paint/view/PaintView.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/view/PaintViewFrame.h"
#include "support/ClientPixels.h"
#include "support/KeysHeld.h"
#include "support/PaintRecorders.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"
#include "window/panes/RulerWindow.h"
#include "window/zoom/ZoomSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace paint_view_window_tests {

using paint::CPaintView;

constexpr int kRulerThickness = 16;
// Opaque, so the screen shows it as it is (no checkerboard behind it).
constexpr uint32_t kBackground = 0xFF3366CC;

// The frame the view lives in: a hidden window with the two rulers along the
// top and the left edge, and the status panes as texts.
class CRecordingPaintViewFrame : public paint::CPaintViewFrame
{
public:
    CRecordingPaintViewFrame() : m_horizontal(false), m_vertical(true) {}
    // The rulers' windows go with the frame's, while their objects live.
    ~CRecordingPaintViewFrame() override
    {
        if (m_window.GetHandle() != nullptr)
            m_window.DestroyWindow();
    }

    bool Create(int width, int height)
    {
        if (!m_window.Create(L"paint frame", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr))
            return false;
        return m_horizontal.CreateRuler(&m_window) && m_vertical.CreateRuler(&m_window);
    }
    // The rulers and the view laid out as the paint frame does: the
    // horizontal ruler across the top, the vertical one below it on the left.
    void Place(HWND view, int width, int height)
    {
        MoveWindow(m_horizontal.GetHandle(), 0, 0, width + kRulerThickness, kRulerThickness, FALSE);
        MoveWindow(m_vertical.GetHandle(), 0, kRulerThickness, kRulerThickness, height, FALSE);
        MoveWindow(view, kRulerThickness, kRulerThickness, width, height, FALSE);
    }

    HWND GetFrameWindow() const override { return m_window.GetHandle(); }
    int IsFlatStyle() const override { return m_flat; }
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
    int m_flat = 0;
};

class CPaintViewCmdUI : public CCmdUI
{
public:
    void Enable(bool enable) override { m_enabled = enable ? 1 : 0; }

    int m_enabled = -1;
};

uint32_t ScreenColor(COLORREF color)
{
    return static_cast<uint32_t>(GetRValue(color)) << 16 | static_cast<uint32_t>(GetGValue(color)) << 8 |
           GetBValue(color);
}

class PaintViewWindowTest : public testing::Test
{
protected:
    void SetUp() override { CScrollView::SetWheelScrollLines(3); }
    void TearDown() override
    {
        m_view.DetachDocument();
        CScrollView::SetWheelScrollLines(-2);
    }

    // The view, client area width x height, in the hidden frame.
    bool CreateView(int width, int height)
    {
        if (!m_frame.Create(width + 2 * kRulerThickness, height + 2 * kRulerThickness))
            return false;
        m_frame.m_flat = 1; // no edge: the client area is the window
        if (!m_view.Create(&m_frame))
            return false;
        m_frame.Place(m_view.GetHandle(), width, height);
        return true;
    }
    // A new image of size in the background colour, shown by the view.
    bool Open(SIZE image, int width, int height)
    {
        if (!CreateView(width, height) || !m_document.NewImage(image, kBackground) ||
            !m_editor.Attach(&m_document))
            return false;
        return m_view.AttachDocument(&m_editor);
    }
    void Resize(int width, int height)
    {
        MoveWindow(m_view.GetHandle(), kRulerThickness, kRulerThickness, width, height, FALSE);
    }
    LRESULT Command(UINT id) { return SendMessageW(m_view.GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void Wheel(short delta)
    {
        SendMessageW(m_view.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                     MAKELPARAM(5, 5));
    }
    void Send(UINT message, POINT client, WPARAM keys = 0)
    {
        SendMessageW(m_view.GetHandle(), message, keys, MAKELPARAM(client.x, client.y));
    }
    SIZE ClientSize() const
    {
        RECT client{};
        GetClientRect(m_view.GetHandle(), &client);
        return SIZE{client.right, client.bottom};
    }
    POINT Scroll() const
    {
        return POINT{GetScrollPos(m_view.GetHandle(), SB_HORZ), GetScrollPos(m_view.GetHandle(), SB_VERT)};
    }
    double Stepped(double zoom, bool zoomIn, int mode) const
    {
        StepZoomFactor(zoomIn, zoom, mode);
        return zoom;
    }

    CRecordingPaintViewFrame m_frame;
    // The view goes before the editor and the document it shows.
    paint::CPaintDocument m_document;
    paint::CPaintEditor m_editor;
    CPaintView m_view;
};

// ---- The initial zoom and the fit mode ----

struct PaintViewInitialZoomCase
{
    const char* name;
    SIZE image;
    SIZE client;
    double zoom;
    bool fit;
    const wchar_t* zoomPane;
};

const PaintViewInitialZoomCase kPaintViewInitialZoomCases[] = {
    // 980 x 780 inside the margins: the width decides, 980 / 2000.
    {"large image fits below 100 %", {2000, 1500}, {1000, 800}, 0.49, true, L"49%"},
    // min(780 / 32, 580 / 32) = min(24, 18).
    {"icon gets the whole factor", {32, 32}, {800, 600}, 18.0, false, L"1800%"},
    {"medium image stays at 100 % in fit mode", {200, 200}, {800, 600}, 1.0, true, L"100%"},
    // Neither side at most 127: not small.
    {"128 x 128 is not small", {128, 128}, {800, 600}, 1.0, true, L"100%"},
    {"a wide strip is small", {250, 20}, {800, 600}, 3.0, false, L"300%"},
    // Any factor above the largest zoom stops there.
    {"one pixel stops at the largest zoom", {1, 1}, {800, 600}, 100.0, false, L"10000%"},
};

TEST_F(PaintViewWindowTest, InitialZoomFollowsTheImageAndClientSizes)
{
    for (const PaintViewInitialZoomCase& c : kPaintViewInitialZoomCases) {
        SCOPED_TRACE(c.name);
        m_view.DetachDocument();
        if (m_view.GetHandle() == nullptr) {
            ASSERT_TRUE(CreateView(c.client.cx, c.client.cy));
        }
        Resize(c.client.cx, c.client.cy);
        ASSERT_TRUE(m_document.NewImage(c.image, kBackground));
        ASSERT_TRUE(m_editor.Attach(&m_document));
        ASSERT_TRUE(m_view.AttachDocument(&m_editor));
        EXPECT_NEAR(m_view.GetZoom(), c.zoom, 1e-6);
        EXPECT_EQ(m_view.IsFitToWindow(), c.fit);
        EXPECT_EQ(m_frame.Pane(CPaintView::kZoomPane), c.zoomPane);
        EXPECT_EQ(m_frame.Pane(CPaintView::kImageSizePane),
                  std::to_wstring(c.image.cx) + L" * " + std::to_wstring(c.image.cy));
        EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane1), L"");
        EXPECT_EQ(m_frame.Pane(CPaintView::kToolPane2), L"");
        // The board covers the client area and the zoomed image with margins.
        const RECT board = m_view.GetBoard().GetBounds();
        const SIZE extent = m_view.GetBoard().GetExtent();
        EXPECT_EQ(board.right, std::max<LONG>(extent.cx, ClientSize().cx));
        EXPECT_EQ(board.bottom, std::max<LONG>(extent.cy, ClientSize().cy));
    }
}

TEST_F(PaintViewWindowTest, ResizingRefitsWhileInFitModeOnly)
{
    ASSERT_TRUE(Open(SIZE{2000, 1500}, 1000, 800));
    Resize(500, 400);
    // min(480 / 2000, 380 / 1500).
    EXPECT_NEAR(m_view.GetZoom(), 0.24, 1e-6);
    EXPECT_EQ(m_frame.Pane(CPaintView::kZoomPane), L"24%");
    // The fitted picture needs no scroll bars.
    EXPECT_EQ(GetWindowLongW(m_view.GetHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);

    ASSERT_EQ(m_view.SetZoom(0.5), 1);
    Resize(900, 700);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 0.5);
    EXPECT_FALSE(m_view.IsFitToWindow());
}

// ---- Zoom commands ----

struct PaintViewPresetCase
{
    UINT id;
    double zoom;
};

TEST_F(PaintViewWindowTest, ZoomCommandsStepSetAndFit)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 800, 600));
    ASSERT_DOUBLE_EQ(m_view.GetZoom(), 1.0);

    EXPECT_EQ(Command(CPaintView::kZoomInCommand), 0);
    const double in = Stepped(1.0, true, ZoomStepGrid);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), in);
    EXPECT_FALSE(m_view.IsFitToWindow());
    Command(CPaintView::kZoomOutCommand);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), Stepped(in, false, ZoomStepGrid));

    const PaintViewPresetCase presets[] = {{30139, 0.25}, {30140, 0.5}, {30141, 0.75}, {30142, 1.0},
                                           {30143, 2.0},  {30144, 4.0}, {30145, 8.0}};
    for (const PaintViewPresetCase& preset : presets) {
        EXPECT_EQ(Command(preset.id), 0);
        EXPECT_DOUBLE_EQ(m_view.GetZoom(), preset.zoom) << preset.id;
    }
    EXPECT_EQ(m_frame.Pane(CPaintView::kZoomPane), L"800%");

    // At 800 % Zoom In goes on in the standard steps.
    Command(CPaintView::kZoomInCommand);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), Stepped(8.0, true, ZoomStepGrid));

    Command(CPaintView::kFitPictureCommand);
    EXPECT_TRUE(m_view.IsFitToWindow());
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 1.0);
    // 100 % leaves the fit mode although the zoom is 1.0 already.
    Command(CPaintView::kActualSizeCommand);
    EXPECT_FALSE(m_view.IsFitToWindow());
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 1.0);

    // Other commands are not the view's.
    EXPECT_NE(m_view.OnCommand(MAKEWPARAM(40001, 0), 0), 0);
}

TEST_F(PaintViewWindowTest, ZoomNeverGoesBeyondTheLargestFactor)
{
    ASSERT_TRUE(Open(SIZE{20, 20}, 300, 300));
    EXPECT_EQ(m_view.SetZoom(100.0), 1);
    Command(CPaintView::kZoomInCommand);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 100.0);
    EXPECT_EQ(m_view.SetZoom(100.5), 0);
    EXPECT_EQ(m_view.SetZoom(0.0), 0);
    EXPECT_EQ(m_view.SetZoom(-2.0), 0);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 100.0);
}

TEST_F(PaintViewWindowTest, ZoomKeepsTheCentreOfWhatWasShown)
{
    ASSERT_TRUE(Open(SIZE{400, 400}, 300, 200));
    ASSERT_EQ(m_view.SetZoom(2.0), 1);
    m_view.SetScrollPosX(200);
    m_view.SetScrollPosY(150);
    const POINT before = Scroll();
    const SIZE client = ClientSize();
    const double centreX = (before.x + client.cx / 2.0) / m_view.GetBoard().GetBounds().right;
    const double centreY = (before.y + client.cy / 2.0) / m_view.GetBoard().GetBounds().bottom;
    ASSERT_EQ(m_view.SetZoomKeepingCentre(4.0), 1);
    const RECT board = m_view.GetBoard().GetBounds();
    const POINT after = Scroll();
    EXPECT_NEAR((after.x + ClientSize().cx / 2.0) / board.right, centreX, 1.0 / board.right);
    EXPECT_NEAR((after.y + ClientSize().cy / 2.0) / board.bottom, centreY, 1.0 / board.bottom);
}

TEST_F(PaintViewWindowTest, WithoutADocumentZoomCommandsAreDisabledAndPanesEmpty)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 400, 300));
    m_view.DetachDocument();
    EXPECT_FALSE(m_view.HasDocument());
    EXPECT_EQ(m_frame.Pane(CPaintView::kImageSizePane), L"");
    EXPECT_EQ(m_frame.Pane(CPaintView::kZoomPane), L"");
    for (UINT id : {30115u, 30116u, 30117u, 30123u, 30139u, 30145u}) {
        CPaintViewCmdUI commandUI;
        commandUI.m_id = id;
        EXPECT_TRUE(m_view.UpdateCommand(&commandUI)) << id;
        EXPECT_EQ(commandUI.m_enabled, 0) << id;
    }
    Command(CPaintView::kZoomInCommand);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 1.0);

    CPaintViewCmdUI other;
    other.m_id = 40001;
    EXPECT_FALSE(m_view.UpdateCommand(&other));
    ASSERT_TRUE(m_view.AttachDocument(&m_editor));
    CPaintViewCmdUI zoomIn;
    zoomIn.m_id = CPaintView::kZoomInCommand;
    EXPECT_TRUE(m_view.UpdateCommand(&zoomIn));
    EXPECT_EQ(zoomIn.m_enabled, 1);
}

// ---- The wheel ----

TEST_F(PaintViewWindowTest, WheelZoomsWithCtrlOrShiftAndScrollsOtherwise)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 400, 300));
    ASSERT_EQ(m_view.SetZoom(4.0), 1);
    {
        test::CKeysHeld control({VK_CONTROL});
        Wheel(WHEEL_DELTA);
    }
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), Stepped(4.0, true, ZoomStepGrid));
    {
        test::CKeysHeld control({VK_CONTROL});
        Wheel(-WHEEL_DELTA);
    }
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 4.0);
    {
        test::CKeysHeld shift({VK_SHIFT});
        Wheel(WHEEL_DELTA);
    }
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 4.01);
    {
        test::CKeysHeld shift({VK_SHIFT});
        Wheel(-WHEEL_DELTA);
    }
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 4.0);

    const POINT before = Scroll();
    Wheel(-WHEEL_DELTA);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), 4.0);
    EXPECT_GT(Scroll().y, before.y);
}

// ---- Input reaches the tool ----

struct PaintViewClickCase
{
    const char* name;
    double zoom;
    POINT scroll;
    POINT pixel;
};

TEST_F(PaintViewWindowTest, ClicksReachTheToolAtTheImagePixelUnderThePointer)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 400, 300));
    test::CRecordingTool tool;
    ASSERT_TRUE(m_editor.SetCurrentTool(&tool));
    const PaintViewClickCase cases[] = {
        {"small zoom, centred paper", 1.0, {0, 0}, {30, 40}},
        {"zoomed and scrolled", 8.0, {300, 500}, {61, 97}},
        {"zoomed, scrolled to the far corner", 3.0, {10000, 10000}, {199, 199}},
    };
    for (const PaintViewClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.SetZoom(c.zoom);
        m_view.SetScrollPosX(c.scroll.x);
        m_view.SetScrollPosY(c.scroll.y);
        const POINT scroll = Scroll();
        const RECT paper = m_view.GetPaper().GetRootBounds();
        // The middle of the pixel's square on screen.
        const POINT client{static_cast<LONG>(paper.left + (c.pixel.x + 0.5) * c.zoom) - scroll.x,
                           static_cast<LONG>(paper.top + (c.pixel.y + 0.5) * c.zoom) - scroll.y};
        tool.Clear();
        Send(WM_LBUTTONDOWN, client, MK_LBUTTON);
        EXPECT_EQ(GetCapture(), m_view.GetHandle());
        Send(WM_MOUSEMOVE, client, MK_LBUTTON);
        Send(WM_LBUTTONUP, client);
        EXPECT_NE(GetCapture(), m_view.GetHandle());
        Send(WM_RBUTTONDOWN, client, MK_RBUTTON);
        Send(WM_RBUTTONUP, client);
        Send(WM_LBUTTONDBLCLK, client, MK_LBUTTON);
        // The tool gets the paper's own space; divided by the zoom it is the pixel.
        const POINT own = m_view.GetPaper().ParentToComponent(
            m_view.GetPaper().RootToParent(POINT{client.x + scroll.x, client.y + scroll.y}));
        const std::wstring at = std::to_wstring(own.x) + L"," + std::to_wstring(own.y);
        const std::vector<std::wstring> expected = {L"LButtonDown " + at, L"MouseMove " + at,
                                                    L"LButtonUp " + at,   L"RButtonDown " + at,
                                                    L"RButtonUp " + at,   L"LButtonDblClk " + at};
        EXPECT_EQ(tool.calls, expected);
        const POINT pixel = m_view.GetPaper().ViewToCanvas(own);
        EXPECT_EQ(pixel.x, c.pixel.x);
        EXPECT_EQ(pixel.y, c.pixel.y);
    }
    m_editor.SetCurrentTool(nullptr);
}

TEST_F(PaintViewWindowTest, ADragLeavingTheWindowKeepsReachingTheTool)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 400, 300));
    test::CRecordingTool tool;
    ASSERT_TRUE(m_editor.SetCurrentTool(&tool));
    const RECT paper = m_view.GetPaper().GetRootBounds();
    const POINT inside{paper.left + 5, paper.top + 5};
    tool.Clear();
    Send(WM_LBUTTONDOWN, inside, MK_LBUTTON);
    // Far left of and above the window, where no component lies.
    Send(WM_MOUSEMOVE, POINT{-300, -200}, MK_LBUTTON);
    Send(WM_LBUTTONUP, POINT{-300, -200});
    const std::wstring outside =
        std::to_wstring(-300 - paper.left) + L"," + std::to_wstring(-200 - paper.top);
    const std::vector<std::wstring> expected = {L"LButtonDown 5,5", L"MouseMove " + outside,
                                                L"LButtonUp " + outside};
    EXPECT_EQ(tool.calls, expected);
    m_editor.SetCurrentTool(nullptr);
}

TEST_F(PaintViewWindowTest, TheViewHasAnEdgeUnlessTheFrameIsFlat)
{
    ASSERT_TRUE(m_frame.Create(300, 200));
    m_frame.m_flat = 0;
    ASSERT_TRUE(m_view.Create(&m_frame));
    EXPECT_NE(GetWindowLongW(m_view.GetHandle(), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    EXPECT_EQ(GetParent(m_view.GetHandle()), m_frame.GetFrameWindow());
    EXPECT_NE(GetWindowLongW(m_view.GetHandle(), GWL_STYLE) & WS_VISIBLE, 0);

    CPaintView flat;
    m_frame.m_flat = 1;
    ASSERT_TRUE(flat.Create(&m_frame));
    EXPECT_EQ(GetWindowLongW(flat.GetHandle(), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
    EXPECT_FALSE(CPaintView().Create(nullptr));
}

TEST_F(PaintViewWindowTest, TimersGoToTheToolAndKeysFirstToTheTool)
{
    ASSERT_TRUE(Open(SIZE{200, 200}, 400, 300));
    test::CRecordingTool tool;
    ASSERT_TRUE(m_editor.SetCurrentTool(&tool));
    tool.Clear();
    for (UINT_PTR id : {200u, 250u, 299u, 300u, 100u})
        SendMessageW(m_view.GetHandle(), WM_TIMER, id, 0);
    ASSERT_EQ(tool.calls.size(), 3u);
    EXPECT_EQ(tool.calls[0].substr(0, 6), L"Timer ");
    EXPECT_NE(tool.calls[0].find(L" 200"), std::wstring::npos);
    EXPECT_NE(tool.calls[1].find(L" 250"), std::wstring::npos);
    EXPECT_NE(tool.calls[2].find(L" 299"), std::wstring::npos);

    // The recording tool does not take keys: the view scrolls by them.
    ASSERT_EQ(m_view.SetZoom(4.0), 1);
    tool.Clear();
    const POINT before = Scroll();
    SendMessageW(m_view.GetHandle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tool.calls, std::vector<std::wstring>{L"KeyDown 40 0"});
    EXPECT_GT(Scroll().y, before.y);
    m_editor.SetCurrentTool(nullptr);
}

// ---- Rulers, selection and scrolling ----

TEST_F(PaintViewWindowTest, RulersFollowZoomScrollAndSelection)
{
    ASSERT_TRUE(Open(SIZE{400, 400}, 300, 200));
    ASSERT_EQ(m_view.SetZoom(2.0), 1);
    m_view.SetScrollPosX(100);
    m_view.SetScrollPosY(60);
    const POINT scroll = Scroll();
    const RECT paper = m_view.GetPaper().GetRootBounds();
    EXPECT_DOUBLE_EQ(m_frame.m_horizontal.GetScale(), 2.0);
    EXPECT_DOUBLE_EQ(m_frame.m_vertical.GetScale(), 2.0);
    // The horizontal ruler starts a ruler's thickness left of the view.
    EXPECT_FLOAT_EQ(m_frame.m_horizontal.GetOrigin(),
                    static_cast<float>((scroll.x - paper.left - kRulerThickness) / 2.0));
    EXPECT_FLOAT_EQ(m_frame.m_vertical.GetOrigin(), static_cast<float>((scroll.y - paper.top) / 2.0));

    ASSERT_TRUE(m_view.GetPaper().GetSelection().SelectRect(RECT{10, 20, 40, 60}));
    EXPECT_TRUE(m_frame.m_horizontal.IsSelectionShown());
    EXPECT_FLOAT_EQ(m_frame.m_horizontal.GetSelectionStart(), 10.0f);
    EXPECT_FLOAT_EQ(m_frame.m_horizontal.GetSelectionLength(), 30.0f);
    EXPECT_FLOAT_EQ(m_frame.m_vertical.GetSelectionStart(), 20.0f);
    EXPECT_FLOAT_EQ(m_frame.m_vertical.GetSelectionLength(), 40.0f);
    EXPECT_EQ(m_frame.Pane(CPaintView::kSelectionPane), L"10, 20, 30 * 40");
    ASSERT_TRUE(m_view.GetPaper().GetSelection().SelectNone());
    EXPECT_FALSE(m_frame.m_horizontal.IsSelectionShown());
    EXPECT_FALSE(m_frame.m_vertical.IsSelectionShown());
}

TEST_F(PaintViewWindowTest, AutoScrollStepsTenPixelsTowardsTheEdgePassed)
{
    ASSERT_TRUE(Open(SIZE{400, 400}, 300, 200));
    ASSERT_EQ(m_view.SetZoom(2.0), 1);
    m_view.SetScrollPosX(100);
    m_view.SetScrollPosY(100);
    const SIZE client = ClientSize();
    struct
    {
        POINT point;
        SIZE step;
    } const steps[] = {
        {{client.cx + 5, 50}, {10, 0}},   {{-1, 50}, {-10, 0}},
        {{50, client.cy}, {0, 10}},       {{50, -3}, {0, -10}},
        {{-1, client.cy + 1}, {-10, 10}}, {{50, 50}, {0, 0}},
    };
    for (const auto& s : steps) {
        const SIZE moved = m_view.GetAutoScrollStep(s.point);
        EXPECT_EQ(moved.cx, s.step.cx) << s.point.x << "," << s.point.y;
        EXPECT_EQ(moved.cy, s.step.cy) << s.point.x << "," << s.point.y;
    }
    // At the origin nothing is left to scroll towards it.
    m_view.SetScrollPosX(-50);
    m_view.SetScrollPosY(-50);
    EXPECT_EQ(Scroll().x, 0);
    EXPECT_EQ(Scroll().y, 0);
    const SIZE none = m_view.GetAutoScrollStep(POINT{-20, -20});
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

TEST_F(PaintViewWindowTest, ZoomAtKeepsTheImagePointUnderThePointer)
{
    ASSERT_TRUE(Open(SIZE{400, 400}, 300, 200));
    ASSERT_EQ(m_view.SetZoom(2.0), 1);
    m_view.SetScrollPosX(200);
    m_view.SetScrollPosY(200);
    const POINT client{120, 70};
    auto imageAt = [&]() {
        const POINT scroll = Scroll();
        const RECT paper = m_view.GetPaper().GetRootBounds();
        return POINT{static_cast<LONG>((client.x + scroll.x - paper.left) / m_view.GetZoom()),
                     static_cast<LONG>((client.y + scroll.y - paper.top) / m_view.GetZoom())};
    };
    const POINT before = imageAt();
    ASSERT_EQ(m_view.ZoomAt(client, true), 1);
    EXPECT_DOUBLE_EQ(m_view.GetZoom(), Stepped(2.0, true, ZoomStepGrid));
    const POINT after = imageAt();
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
}

// ---- Pixels on screen ----

TEST_F(PaintViewWindowTest, PaintsTheImageOnTheWorkspaceColour)
{
    ASSERT_TRUE(Open(SIZE{40, 30}, 300, 200));
    ASSERT_EQ(m_view.SetZoom(2.0), 1);
    const RECT paper = m_view.GetPaper().GetRootBounds();
    ASSERT_EQ(paper.right - paper.left, 80);
    ASSERT_EQ(paper.bottom - paper.top, 60);
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(m_view.GetHandle()));
    const uint32_t image = kBackground & 0xFFFFFFu;
    const uint32_t workspace = ScreenColor(GetSysColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(pixels.At(paper.left, paper.top), image);
    EXPECT_EQ(pixels.At(paper.right - 1, paper.bottom - 1), image);
    EXPECT_EQ(pixels.At((paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2), image);
    EXPECT_EQ(pixels.At(paper.left - 1, paper.top), workspace);
    EXPECT_EQ(pixels.At(paper.right, paper.bottom - 1), workspace);
    EXPECT_EQ(pixels.At(2, 2), workspace);

    // A painted layer pixel shows at its zoomed square.
    paint::CImageSurface* layer = m_document.GetLayer(0);
    ASSERT_NE(layer, nullptr);
    layer->SetPixelAt(5, 7, 0xFF10E020);
    m_view.GetPaper().LoadWorkSurface();
    m_view.GetPaper().RecomposeRect(RECT{5, 7, 6, 8});
    ASSERT_TRUE(pixels.Read(m_view.GetHandle()));
    EXPECT_EQ(pixels.At(paper.left + 10, paper.top + 14), 0x10E020u);
    EXPECT_EQ(pixels.At(paper.left + 11, paper.top + 15), 0x10E020u);
    EXPECT_EQ(pixels.At(paper.left + 12, paper.top + 14), image);
}

} // namespace paint_view_window_tests
