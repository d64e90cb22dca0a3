#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/DrawingTool.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace abstract_tool_tests {

using test::CPaintToolRig;
using test::CRecordingViewContext;

constexpr SIZE kImageSize{8, 6};

// The smallest concrete tool: the defaults of CAbstractTool and nothing else.
class CBareTool : public paint::CAbstractTool
{
public:
    const wchar_t* GetName() const override { return L"Bare Tool"; }
    const wchar_t* GetDisplayName() const override { return L"Bare Tool"; }
    HICON GetIcon() const override { return nullptr; }
};

// A drawing tool whose shape is a rectangle far larger than any image, in one
// colour, so every pixel DrawOnTarget lets it reach is painted.
class CFloodDrawingTool : public paint::CDrawingTool
{
public:
    const wchar_t* GetName() const override { return L"Flood Drawing Tool"; }
    const wchar_t* GetDisplayName() const override { return L"Flood Drawing Tool"; }
    HICON GetIcon() const override { return nullptr; }

    uint32_t color = 0xFFFF0000u;
    bool keep = true;
    int drawCount = 0;

    bool DrawWith(paint::CGraphics2D* graphics) override
    {
        ++drawCount;
        graphics->SetCompositeMode(4);
        paint::CGraphicsBrush brush;
        brush.color = color;
        if (!graphics->FillRectangle(brush, -1000.0, -1000.0, 1000.0, 1000.0))
            return false;
        return keep;
    }
};

struct SRigWithTool
{
    CPaintToolRig rig;
    CBareTool* tool = nullptr;

    bool Make(SIZE size = kImageSize)
    {
        if (!rig.Make(size))
            return false;
        tool = rig.AddTool(std::make_unique<CBareTool>());
        return tool != nullptr;
    }
};

TEST(AbstractTool, AnswersTheDefaultsOfEveryToolOperation)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CBareTool& tool = *setup.tool;
    paint::CCanvas* canvas = &setup.rig.paper;
    EXPECT_EQ(nullptr, tool.GetConfig());
    EXPECT_EQ(nullptr, tool.GetToolConfig());
    EXPECT_TRUE(tool.CanActivate());
    EXPECT_FALSE(tool.HasPendingEdit());
    EXPECT_FALSE(tool.CancelEdit());
    EXPECT_FALSE(tool.HasShortcutKey());
    EXPECT_EQ(-1, tool.GetShortcutKey());
    EXPECT_EQ(nullptr, tool.GetCursor(canvas, POINT{1, 1}));
    EXPECT_EQ(0, tool.OnRButtonDown(canvas, POINT{1, 1}));
    EXPECT_EQ(0, tool.OnRButtonUp(canvas, POINT{1, 1}));
    EXPECT_EQ(0, tool.OnLButtonDblClk(canvas, POINT{1, 1}));
    EXPECT_EQ(0, tool.OnMouseMove(canvas, POINT{1, 1}));
    EXPECT_EQ(0, tool.OnKeyDown(canvas, 'A', 0));
    EXPECT_EQ(0, tool.OnTimer(canvas, POINT{1, 1}, 200));
    EXPECT_TRUE(tool.Draw(nullptr));
    tool.LoadSettings();
    tool.SaveSettings();
    tool.Reserved(3);
    EXPECT_TRUE(setup.rig.settings.store.writes.empty());
}

TEST(AbstractTool, ReachesTheEditorPaperSelectionAndViewThroughTheManagersFrame)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    CBareTool& tool = *setup.tool;
    EXPECT_EQ(&rig.toolMgr, tool.GetToolMgr());
    EXPECT_EQ(&rig.frame, tool.GetFrame());
    EXPECT_EQ(&rig.editor, tool.GetEditor());
    EXPECT_EQ(&rig.paper, tool.GetPaper());
    EXPECT_EQ(&rig.paper.GetSelection(), tool.GetSelection());
    EXPECT_EQ(&rig.paper.GetSelection().GetMask(), tool.GetSelectionMask());
    EXPECT_EQ(&rig.viewContext, tool.GetViewContext());
    EXPECT_EQ(&rig.paper.GetContext().GetRendererList(), tool.GetRendererList());
}

TEST(AbstractTool, AToolWithoutManagerFindsNothingAndChangesNothing)
{
    CBareTool tool;
    EXPECT_EQ(nullptr, tool.GetFrame());
    EXPECT_EQ(nullptr, tool.GetEditor());
    EXPECT_EQ(nullptr, tool.GetPaper());
    EXPECT_EQ(nullptr, tool.GetSelection());
    EXPECT_EQ(nullptr, tool.GetSelectionMask());
    EXPECT_EQ(nullptr, tool.GetViewContext());
    EXPECT_EQ(nullptr, tool.GetRendererList());
    EXPECT_FALSE(tool.IsCurrent());
    uint32_t color = 0x12345678u;
    EXPECT_FALSE(tool.PickColorAt(POINT{0, 0}, color));
    EXPECT_EQ(0x12345678u, color);
    EXPECT_FALSE(tool.StartTimer(200, 100));
    tool.StopTimer(200);
    tool.ShowPointColorStatus(POINT{0, 0});
    tool.ShowSelectionStatus();
    EXPECT_EQ(0xFF000000u, tool.GetForeColor());
    EXPECT_EQ(0xFFFFFFFFu, tool.GetBackColor());
}

TEST(AbstractTool, SetToolMgrBindsAndUnbinds)
{
    CPaintToolRig rig;
    CBareTool tool;
    EXPECT_TRUE(tool.SetToolMgr(&rig.toolMgr));
    EXPECT_EQ(&rig.frame, tool.GetFrame());
    EXPECT_TRUE(tool.SetToolMgr(nullptr));
    EXPECT_EQ(nullptr, tool.GetFrame());
}

TEST(AbstractTool, IsCurrentFollowsTheEditorsCurrentTool)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CBareTool* other = setup.rig.AddTool(std::make_unique<CBareTool>());
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(setup.tool->IsCurrent());
    ASSERT_TRUE(setup.rig.Activate(setup.tool));
    EXPECT_TRUE(setup.tool->IsCurrent());
    EXPECT_FALSE(other->IsCurrent());
    ASSERT_TRUE(setup.rig.Activate(other));
    EXPECT_FALSE(setup.tool->IsCurrent());
    EXPECT_TRUE(other->IsCurrent());
}

TEST(AbstractTool, APressCapturesTheCanvasAndTheReleaseLetsGo)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    ASSERT_TRUE(rig.Activate(setup.tool));
    EXPECT_EQ(0, rig.Press(POINT{3, 4}));
    EXPECT_EQ(&rig.paper, paint::CComponent::GetCapturedComponent());
    EXPECT_EQ(3, setup.tool->GetLastPoint().x);
    EXPECT_EQ(4, setup.tool->GetLastPoint().y);
    rig.MoveTo(POINT{5, 5});
    EXPECT_EQ(3, setup.tool->GetLastPoint().x);
    EXPECT_EQ(0, rig.Release(POINT{5, 5}));
    EXPECT_EQ(nullptr, paint::CComponent::GetCapturedComponent());
}

TEST(AbstractTool, TheReleaseLeavesAnotherComponentsCaptureAlone)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    ASSERT_TRUE(rig.Activate(setup.tool));
    test::CToolRecordingPaintPaper other;
    paint::CComponent::CaptureComponent(&other);
    rig.Release(POINT{1, 1});
    EXPECT_EQ(&other, paint::CComponent::GetCapturedComponent());
    paint::CComponent::ReleaseComponent(&other);
}

struct SPickCase
{
    const char* name;
    double zoom;
    POINT viewPoint;
    bool inside;
    POINT imagePoint;
};

// The image is 8 x 6: x 8 and y 6 are the first positions past it.
constexpr SPickCase kPickCases[] = {
    {"top-left corner", 1.0, {0, 0}, true, {0, 0}},
    {"bottom-right pixel", 1.0, {7, 5}, true, {7, 5}},
    {"right edge", 1.0, {8, 2}, false, {8, 2}},
    {"bottom edge", 1.0, {2, 6}, false, {2, 6}},
    {"left of the image", 1.0, {-1, 2}, false, {-1, 2}},
    {"above the image", 1.0, {2, -1}, false, {2, -1}},
    {"zoomed in, inside", 2.0, {15, 11}, true, {7, 5}},
    {"zoomed in, right edge", 2.0, {16, 4}, false, {8, 2}},
    {"zoomed out", 0.5, {3, 2}, true, {6, 4}},
};

TEST(AbstractTool, PickColorAtReadsTheWorkSurfaceInsideTheImageOnly)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    // A work pixel that differs from the layer, so the read is of the work
    // surface, top-down.
    rig.Work().SetPixelAt(7, 5, 0x80102030u);
    for (const SPickCase& pick : kPickCases) {
        SCOPED_TRACE(pick.name);
        rig.paper.SetZoom(pick.zoom);
        uint32_t color = 0xDEADBEEFu;
        EXPECT_EQ(pick.inside, setup.tool->PickColorAt(pick.viewPoint, color));
        if (pick.inside)
            EXPECT_EQ(rig.Work().GetPixelAt(pick.imagePoint.x, pick.imagePoint.y), color);
        else
            EXPECT_EQ(0xDEADBEEFu, color);
    }
    rig.paper.SetZoom(1.0);
    uint32_t color = 0;
    ASSERT_TRUE(setup.tool->PickColorAt(POINT{7, 5}, color));
    EXPECT_EQ(0x80102030u, color);
    ASSERT_TRUE(setup.tool->PickColorAt(POINT{1, 2}, color));
    EXPECT_EQ(test::PaintPatternPixel(0, 1, 2), color);
}

std::wstring ChannelText(uint32_t color)
{
    return std::to_wstring((color >> 16) & 0xFF) + L"," + std::to_wstring((color >> 8) & 0xFF) + L"," +
           std::to_wstring(color & 0xFF) + L"," + std::to_wstring(color >> 24);
}

TEST(AbstractTool, ThePointerStatusShowsThePointAndItsColourOrAnEmptyPaneOutside)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    for (const SPickCase& pick : kPickCases) {
        SCOPED_TRACE(pick.name);
        rig.paper.SetZoom(pick.zoom);
        setup.tool->ShowPointColorStatus(pick.viewPoint);
        const CRecordingViewContext::SStatus status = rig.viewContext.LastStatus();
        EXPECT_EQ(std::to_wstring(pick.imagePoint.x) + L"," + std::to_wstring(pick.imagePoint.y),
                  status.text1);
        if (pick.inside)
            EXPECT_EQ(ChannelText(rig.Work().GetPixelAt(pick.imagePoint.x, pick.imagePoint.y)), status.text2);
        else
            EXPECT_EQ(L"", status.text2);
    }
}

TEST(AbstractTool, StatusFormatsAreExact)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    CBareTool& tool = *setup.tool;
    struct SStatusCase
    {
        const char* name;
        void (*show)(CBareTool&);
        const wchar_t* text1;
        const wchar_t* text2;
    };
    const SStatusCase cases[] = {
        {"one pane", [](CBareTool& t) { t.SetStatusText(L"Ready"); }, L"Ready", L""},
        {"two panes", [](CBareTool& t) { t.SetStatusText2(L"a", L"b"); }, L"a", L"b"},
        {"null panes", [](CBareTool& t) { t.SetStatusText2(nullptr, nullptr); }, L"", L""},
        {"cleared", [](CBareTool& t) { t.ClearStatus(); }, L"", L""},
        {"point",
         [](CBareTool& t) {
             t.ShowPointStatus(POINT{-3, 12});
         },
         L"-3,12", L""},
        {"two points",
         [](CBareTool& t) {
             t.ShowTwoPointStatus(POINT{1, 2}, POINT{30, 40});
         },
         L"1,2", L"30,40"},
        {"rectangle",
         [](CBareTool& t) {
             t.ShowRectStatus(RECT{2, 3, 7, 5});
         },
         L"2, 3", L"5 * 2"},
        {"inverted rectangle",
         [](CBareTool& t) {
             t.ShowRectStatus(RECT{7, 5, 2, 3});
         },
         L"7, 5", L"-5 * -2"},
        {"no selection", [](CBareTool& t) { t.ShowSelectionStatus(); }, L"", L""},
    };
    for (const SStatusCase& status : cases) {
        SCOPED_TRACE(status.name);
        rig.viewContext.statuses.clear();
        status.show(tool);
        ASSERT_EQ(1u, rig.viewContext.statuses.size());
        EXPECT_EQ(status.text1, rig.viewContext.statuses[0].text1);
        EXPECT_EQ(status.text2, rig.viewContext.statuses[0].text2);
    }
}

TEST(AbstractTool, TheSelectionStatusShowsTheSelectionsBounds)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{1, 2, 6, 5}));
    setup.tool->ShowSelectionStatus();
    EXPECT_EQ(L"1, 2", rig.viewContext.LastStatus().text1);
    EXPECT_EQ(L"5 * 3", rig.viewContext.LastStatus().text2);
}

TEST(AbstractTool, TimersGoThroughTheViewContext)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    EXPECT_TRUE(setup.tool->StartTimer(200, 100));
    ASSERT_EQ(1u, rig.viewContext.timersStarted.size());
    EXPECT_EQ(200u, rig.viewContext.timersStarted[0].id);
    EXPECT_EQ(100u, rig.viewContext.timersStarted[0].milliseconds);
    EXPECT_TRUE(rig.viewContext.IsTimerRunning(200));
    setup.tool->StopTimer(200);
    EXPECT_FALSE(rig.viewContext.IsTimerRunning(200));
    rig.viewContext.refuseTimers = true;
    EXPECT_FALSE(setup.tool->StartTimer(201, 50));
}

TEST(AbstractTool, TicksOfTheViewReachTheCurrentToolThroughTheCanvas)
{
    class CTickTool : public CBareTool
    {
    public:
        std::vector<UINT_PTR> ticks;
        int OnTimer(paint::CCanvas*, POINT, UINT_PTR id) override
        {
            ticks.push_back(id);
            return 0;
        }
    };
    CPaintToolRig rig;
    ASSERT_TRUE(rig.Make(kImageSize));
    CTickTool* tool = rig.AddTool(std::make_unique<CTickTool>());
    ASSERT_TRUE(rig.Activate(tool));
    rig.Tick(200, POINT{1, 1});
    rig.Tick(200, POINT{2, 1});
    EXPECT_EQ((std::vector<UINT_PTR>{200, 200}), tool->ticks);
}

TEST(AbstractTool, TheRigDeliversEventsInOrderWithTheModifiersHeld)
{
    class CKeyLogTool : public CBareTool
    {
    public:
        std::vector<std::wstring> events;
        void Log(const wchar_t* name, POINT point)
        {
            events.push_back(std::wstring(name) + L" " + std::to_wstring(point.x) + L"," +
                             std::to_wstring(point.y) + (paint::IsControlKeyDown() ? L" ctrl" : L"") +
                             (paint::IsShiftKeyDown() ? L" shift" : L""));
        }
        int OnLButtonDown(paint::CCanvas* canvas, POINT point) override
        {
            Log(L"down", point);
            return CBareTool::OnLButtonDown(canvas, point);
        }
        int OnMouseMove(paint::CCanvas*, POINT point) override
        {
            Log(L"move", point);
            return 0;
        }
        int OnLButtonUp(paint::CCanvas* canvas, POINT point) override
        {
            Log(L"up", point);
            return CBareTool::OnLButtonUp(canvas, point);
        }
        int OnKeyDown(paint::CCanvas*, UINT key, UINT) override
        {
            Log(L"key", POINT{static_cast<LONG>(key), 0});
            return 0;
        }
    };
    CPaintToolRig rig;
    ASSERT_TRUE(rig.Make(kImageSize));
    CKeyLogTool* tool = rig.AddTool(std::make_unique<CKeyLogTool>());
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{1, 1}, {POINT{2, 2}}, POINT{3, 2}, test::kPaintCtrl);
    rig.Click(POINT{4, 4}, test::kPaintShift);
    rig.Key(VK_ESCAPE, test::kPaintCtrlShift);
    EXPECT_EQ((std::vector<std::wstring>{L"down 1,1 ctrl", L"move 2,2 ctrl", L"move 3,2 ctrl", L"up 3,2 ctrl",
                                         L"down 4,4 shift", L"up 4,4 shift", L"key 27,0 ctrl shift"}),
              tool->events);
    // Nothing stays held after the rig's calls.
    EXPECT_EQ(nullptr, paint::CComponent::GetCapturedComponent());
}

TEST(AbstractTool, ColoursComeFromTheFramesColourBox)
{
    SRigWithTool setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    rig.colorBox.SetForeColorOnly(0x80112233u);
    rig.colorBox.SetBackColorOnly(0xFF445566u);
    EXPECT_EQ(0x80112233u, setup.tool->GetForeColor());
    EXPECT_EQ(0xFF445566u, setup.tool->GetBackColor());
    // A frame without colour box paints as an untouched box would.
    rig.frame.colorBox = nullptr;
    EXPECT_EQ(0xFF000000u, setup.tool->GetForeColor());
    EXPECT_EQ(0xFFFFFFFFu, setup.tool->GetBackColor());
}

struct SDrawRig
{
    CPaintToolRig rig;
    CFloodDrawingTool* tool = nullptr;

    bool Make()
    {
        if (!rig.Make(kImageSize))
            return false;
        tool = rig.AddTool(std::make_unique<CFloodDrawingTool>());
        if (tool == nullptr)
            return false;
        // Exact coverage everywhere: Wine's GDI+ gives none at the edges.
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        // An opaque white work surface, so the drawing shows as it is.
        return rig.Work().FillAll(0xFFFFFFFFu);
    }

    // The pixels that changed, as (x, y) pairs in reading order.
    std::vector<POINT> Changed()
    {
        std::vector<POINT> changed;
        for (int y = 0; y < kImageSize.cy; ++y)
            for (int x = 0; x < kImageSize.cx; ++x)
                if (rig.Work().GetPixelAt(x, y) != 0xFFFFFFFFu)
                    changed.push_back(POINT{x, y});
        return changed;
    }
};

std::vector<POINT> PointsOf(const RECT& rect)
{
    std::vector<POINT> points;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            points.push_back(POINT{x, y});
    return points;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

TEST(AbstractTool, DrawOnTargetDrawsOnlyInsideTheRectangleAndTheTarget)
{
    struct SDrawCase
    {
        const char* name;
        RECT rect;
        bool drawn;
        RECT changed;
    };
    const SDrawCase cases[] = {
        {"inside", {1, 1, 4, 3}, true, {1, 1, 4, 3}},
        {"past the bottom-right", {5, 4, 20, 20}, true, {5, 4, 8, 6}},
        {"past the top-left", {-5, -5, 2, 1}, true, {0, 0, 2, 1}},
        {"empty", {3, 3, 3, 5}, false, {0, 0, 0, 0}},
        {"inverted", {4, 4, 2, 2}, false, {0, 0, 0, 0}},
        {"outside", {9, 0, 12, 3}, false, {0, 0, 0, 0}},
    };
    for (const SDrawCase& draw : cases) {
        SCOPED_TRACE(draw.name);
        SDrawRig setup;
        ASSERT_TRUE(setup.Make());
        EXPECT_EQ(draw.drawn, setup.tool->DrawOnTarget(&setup.rig.Work(), draw.rect, false, 1));
        EXPECT_EQ(draw.drawn ? 1 : 0, setup.tool->drawCount);
        EXPECT_TRUE(SamePoints(PointsOf(draw.changed), setup.Changed()));
    }
}

TEST(AbstractTool, DrawOnTargetClipsToTheSelectionWeightedByTheMask)
{
    SDrawRig setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{2, 1, 5, 4}));
    // A soft pixel inside the selection: half selected.
    rig.Mask().SetPixelAt(4, 3, 0x80000000u);
    setup.tool->color = 0xFF000000u;
    ASSERT_TRUE(setup.tool->DrawOnTarget(&rig.Work(), RECT{0, 0, 8, 6}, true, 1));
    EXPECT_TRUE(SamePoints(PointsOf(RECT{2, 1, 5, 4}), setup.Changed()));
    EXPECT_EQ(0xFF000000u, rig.Work().GetPixelAt(2, 1));
    const uint32_t soft = rig.Work().GetPixelAt(4, 3);
    // Black over white through half a mask: a grey, not either end.
    const int grey = static_cast<int>(soft & 0xFF);
    EXPECT_GT(grey, 100);
    EXPECT_LT(grey, 155);
}

TEST(AbstractTool, DrawOnTargetWithoutSelectionOrWithoutClippingIgnoresTheMask)
{
    SDrawRig setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    // Nothing selected: clipping asked for, the whole rectangle drawn.
    ASSERT_TRUE(setup.tool->DrawOnTarget(&rig.Work(), RECT{0, 0, 8, 6}, true, 1));
    EXPECT_EQ(48u, setup.Changed().size());
    ASSERT_TRUE(rig.Work().FillAll(0xFFFFFFFFu));
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{2, 1, 5, 4}));
    ASSERT_TRUE(setup.tool->DrawOnTarget(&rig.Work(), RECT{0, 0, 8, 6}, false, 1));
    EXPECT_EQ(48u, setup.Changed().size());
}

TEST(AbstractTool, DrawOnTargetAnswersFalseWhenTheSelectionLiesOutsideTheRectangle)
{
    SDrawRig setup;
    ASSERT_TRUE(setup.Make());
    CPaintToolRig& rig = setup.rig;
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{5, 4, 8, 6}));
    EXPECT_FALSE(setup.tool->DrawOnTarget(&rig.Work(), RECT{0, 0, 3, 3}, true, 1));
    EXPECT_EQ(0, setup.tool->drawCount);
    EXPECT_TRUE(setup.Changed().empty());
}

TEST(AbstractTool, DrawOnTargetAnswersWhatTheDrawingAnswers)
{
    SDrawRig setup;
    ASSERT_TRUE(setup.Make());
    setup.tool->keep = false;
    EXPECT_FALSE(setup.tool->DrawOnTarget(&setup.rig.Work(), RECT{0, 0, 2, 2}, false, 1));
    EXPECT_EQ(1, setup.tool->drawCount);
    EXPECT_FALSE(setup.tool->DrawOnTarget(nullptr, RECT{0, 0, 2, 2}, false, 1));
    paint::CSurface empty;
    EXPECT_FALSE(setup.tool->DrawOnTarget(&empty, RECT{0, 0, 2, 2}, false, 1));
    EXPECT_EQ(1, setup.tool->drawCount);
}

} // namespace abstract_tool_tests
