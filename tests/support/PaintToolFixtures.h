#pragma once

// What the paint tools' tests drive a tool with: a real document, editor and
// paper on small generated layers (as in PaintFixtures.h), a frame that hands
// the tools those and a colour box, a view context that records what a tool
// asks of the view, a tool manager holding the tools under test, and the
// plug-in's settings on a fake store for the rig's life. Input goes through
// the paper, the canvas the view would hand it to, with Ctrl and Shift held
// by CKeyStateOverride for the call.
//
// Typical use:
//   test::CPaintToolRig rig;
//   ASSERT_TRUE(rig.Make({8, 6}));
//   CMyTool* tool = rig.AddTool(std::make_unique<CMyTool>());
//   ASSERT_TRUE(rig.Activate(tool));
//   rig.Drag({1, 1}, {{2, 2}}, {3, 3}, test::kPaintShift);
//   EXPECT_EQ(rig.viewContext.LastStatus().text1, L"3,3");
//
// Points are in the paper's parent space, which is its own space while the
// paper sits at the origin (it does unless a test moves it): the canvas
// hands them to the tool unchanged, and ViewToCanvas divides them by the
// zoom (1 unless a test sets another with paper.SetZoom).
//
// Window thread only, like the objects it holds.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/canvas/KeyState.h"
#include "plugins/Paint/components/Component.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "window/colors/ColorBox.h"

#include "support/FakeSettings.h"
#include "support/PaintFixtures.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Modifier keys held while a rig helper delivers an event.
enum PaintToolKeys : int
{
    kPaintNoKeys = 0,
    kPaintCtrl = 1,
    kPaintShift = 2,
    kPaintCtrlShift = 3,
};

// A view context without a view that records every request. The scroll
// origin and client size are the test's to set; ScrollBy and
// GetAutoScrollStep move the origin as a view would. SetActiveColor also
// reaches the frame's colour box, as the real one does.
// A tool that only answers the identity of its row of the tool table.
class CRowTool : public paint::CAbstractTool
{
public:
    explicit CRowTool(int row) { SetToolRow(row); }
};

class CRecordingViewContext : public paint::CViewContext
{
public:
    struct SStatus
    {
        std::wstring text1;
        std::wstring text2;
        bool operator==(const SStatus& other) const { return text1 == other.text1 && text2 == other.text2; }
    };
    struct STimer
    {
        UINT_PTR id = 0;
        UINT milliseconds = 0;
    };
    struct SZoom
    {
        POINT clientPoint{0, 0};
        bool zoomIn = false;
    };

    HWND window = nullptr;
    POINT scrollOrigin{0, 0};
    SIZE clientSize{200, 150};
    int decodeFlag = 0;
    // StartTimer answers false while set.
    bool refuseTimers = false;
    // ZoomAt answers this.
    bool zoomResult = true;

    std::vector<SStatus> statuses;
    std::vector<STimer> timersStarted;
    std::vector<UINT_PTR> timersStopped;
    // Started and not stopped since, in start order.
    std::vector<UINT_PTR> runningTimers;
    std::vector<SIZE> scrolls;
    // The client points GetAutoScrollStep was asked about, and its answers.
    std::vector<POINT> autoScrollPoints;
    std::vector<SIZE> autoScrollSteps;
    std::vector<SZoom> zooms;
    std::vector<uint32_t> activeColors;
    std::vector<POINT> rulerPositions;

    // The last status set; two empty panes when none was.
    SStatus LastStatus() const { return statuses.empty() ? SStatus() : statuses.back(); }
    bool IsTimerRunning(UINT_PTR id) const
    {
        for (UINT_PTR running : runningTimers)
            if (running == id)
                return true;
        return false;
    }
    void ClearRecords()
    {
        statuses.clear();
        timersStarted.clear();
        timersStopped.clear();
        scrolls.clear();
        autoScrollPoints.clear();
        autoScrollSteps.clear();
        zooms.clear();
        activeColors.clear();
        rulerPositions.clear();
    }

    HWND GetWindow() const override { return window; }
    POINT GetScrollOrigin() const override { return scrollOrigin; }
    int GetDecodeFlag() const override { return decodeFlag; }
    void SetDecodeFlag(int flag) override { decodeFlag = flag; }
    SIZE ScrollBy(int dx, int dy) override
    {
        scrolls.push_back(SIZE{dx, dy});
        scrollOrigin.x += dx;
        scrollOrigin.y += dy;
        return SIZE{dx, dy};
    }
    POINT ClientToContent(POINT point) const override
    {
        return POINT{point.x + scrollOrigin.x, point.y + scrollOrigin.y};
    }
    RECT ClientToContent(const RECT& rect) const override
    {
        return RECT{rect.left + scrollOrigin.x, rect.top + scrollOrigin.y, rect.right + scrollOrigin.x,
                    rect.bottom + scrollOrigin.y};
    }
    POINT ContentToClient(POINT point) const override
    {
        return POINT{point.x - scrollOrigin.x, point.y - scrollOrigin.y};
    }
    RECT ContentToClient(const RECT& rect) const override
    {
        return RECT{rect.left - scrollOrigin.x, rect.top - scrollOrigin.y, rect.right - scrollOrigin.x,
                    rect.bottom - scrollOrigin.y};
    }
    SIZE GetAutoScrollStep(POINT clientPoint) override
    {
        const auto step = [](LONG value, LONG extent) {
            return value < 0 ? -kAutoScrollStep : value >= extent ? kAutoScrollStep : 0;
        };
        const SIZE moved{step(clientPoint.x, clientSize.cx), step(clientPoint.y, clientSize.cy)};
        autoScrollPoints.push_back(clientPoint);
        autoScrollSteps.push_back(moved);
        scrollOrigin.x += moved.cx;
        scrollOrigin.y += moved.cy;
        return moved;
    }
    void SetActiveColor(uint32_t color) override
    {
        activeColors.push_back(color);
        paint::CViewContext::SetActiveColor(color);
    }
    void SetRulerPosition(POINT imagePoint) override { rulerPositions.push_back(imagePoint); }
    void SetStatusText(const wchar_t* text1, const wchar_t* text2) override
    {
        statuses.push_back(SStatus{text1 != nullptr ? text1 : L"", text2 != nullptr ? text2 : L""});
    }
    bool StartTimer(UINT_PTR id, UINT milliseconds) override
    {
        timersStarted.push_back(STimer{id, milliseconds});
        if (refuseTimers)
            return false;
        if (!IsTimerRunning(id))
            runningTimers.push_back(id);
        return true;
    }
    void StopTimer(UINT_PTR id) override
    {
        timersStopped.push_back(id);
        for (auto it = runningTimers.begin(); it != runningTimers.end(); ++it) {
            if (*it == id) {
                runningTimers.erase(it);
                break;
            }
        }
    }
    bool ZoomAt(POINT clientPoint, bool zoomIn) override
    {
        zooms.push_back(SZoom{clientPoint, zoomIn});
        return zoomResult;
    }
};

// The paint frame as the tools see it, over objects the test owns. Any of
// them may be left null (a frame without colour box, without paper, ...).
// SelectTool makes the manager's tool at the index current through the
// editor and, when that worked, calls OnToolChanged.
class CTestPaintToolFrame : public paint::CPaintToolFrame
{
public:
    HWND frameWindow = nullptr;
    paint::CPaintEditor* editor = nullptr;
    paint::CPaintPaper* paper = nullptr;
    paint::CViewContext* viewContext = nullptr;
    CColorBox* colorBox = nullptr;
    paint::CToolMgr* toolMgr = nullptr;
    paint::CBrushMgr* brushMgr = nullptr;
    paint::CImageService* imageService = nullptr;
    bool flatStyle = false;

    std::vector<int> selectedTools;
    int toolChangedCount = 0;

    HWND GetFrameWindow() const override { return frameWindow; }
    paint::CPaintEditor* GetEditor() override { return editor; }
    paint::CPaintPaper* GetPaper() override { return paper; }
    paint::CViewContext* GetViewContext() override { return viewContext; }
    CColorBox* GetColorBox() override { return colorBox; }
    paint::CToolMgr* GetToolMgr() override { return toolMgr; }
    paint::CBrushMgr* GetBrushMgr() override { return brushMgr; }
    paint::CImageService* GetImageService() override { return imageService; }
    bool SelectTool(int index) override
    {
        selectedTools.push_back(index);
        paint::CAbstractTool* tool = toolMgr != nullptr ? toolMgr->GetAt(index) : nullptr;
        if (tool == nullptr || editor == nullptr || !editor->SetCurrentTool(tool))
            return false;
        OnToolChanged();
        return true;
    }
    void OnToolChanged() override { ++toolChangedCount; }
    bool IsFlatStyle() const override { return flatStyle; }
};

// The plug-in's settings on a fake store while it lives; the store it
// replaced comes back afterwards. Tool keys live in the "Paint" section.
class CPaintToolSettings
{
public:
    CFakeSettings store;

    CPaintToolSettings()
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        m_previous = settings != nullptr ? settings->GetStore() : nullptr;
        if (settings != nullptr)
            settings->SetStore(&store);
    }
    ~CPaintToolSettings()
    {
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(m_previous);
    }
    CPaintToolSettings(const CPaintToolSettings&) = delete;
    CPaintToolSettings& operator=(const CPaintToolSettings&) = delete;

    void SetInt(const wchar_t* key, int value)
    {
        store.sections[kit::GetSettingsSection()].ints[key] = value;
    }
    bool HasInt(const wchar_t* key) const
    {
        const auto section = store.sections.find(kit::GetSettingsSection());
        return section != store.sections.end() && section->second.ints.count(key) != 0;
    }
    // The stored value, or fallback when the key was never written.
    int GetInt(const wchar_t* key, int fallback = -1) const
    {
        const auto section = store.sections.find(kit::GetSettingsSection());
        if (section == store.sections.end())
            return fallback;
        const auto found = section->second.ints.find(key);
        return found != section->second.ints.end() ? found->second : fallback;
    }

private:
    IPersistentKeyService* m_previous = nullptr;
};

// The paper of CPaintFixture, also recording the mask repaints and the work
// areas put back from the layer (which it still does).
class CToolRecordingPaintPaper : public CRecordingPaintPaper
{
public:
    std::vector<RECT> maskRecomposed;
    int maskRecomposeAllCount = 0;
    std::vector<RECT> storedWork;

    void RecomposeMaskRect(const RECT& rect) override { maskRecomposed.push_back(rect); }
    void RecomposeMaskRects(const RECT* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            maskRecomposed.push_back(rects[i]);
    }
    void RecomposeMaskAll() override { ++maskRecomposeAllCount; }
    bool StoreWorkRects(const RECT* rects, int count) override
    {
        for (int i = 0; rects != nullptr && i < count; ++i)
            storedWork.push_back(rects[i]);
        return CRecordingPaintPaper::StoreWorkRects(rects, count);
    }
    void ClearToolRecords()
    {
        ClearRecords();
        maskRecomposed.clear();
        maskRecomposeAllCount = 0;
        storedWork.clear();
    }
};

// Everything a tool needs, wired together. Members in this order so that the
// tools go first (their manager is last), then the frame's parts, the paper,
// the editor (its history deletes the commands), the document and, last,
// the settings store.
class CPaintToolRig
{
public:
    CPaintToolSettings settings;
    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    CToolRecordingPaintPaper paper;
    CColorBox colorBox;
    CRecordingViewContext viewContext;
    CTestPaintToolFrame frame;
    paint::CToolMgr toolMgr;

    CPaintToolRig()
    {
        frame.editor = &editor;
        frame.paper = &paper;
        frame.viewContext = &viewContext;
        frame.colorBox = &colorBox;
        frame.toolMgr = &toolMgr;
        viewContext.SetFrame(&frame);
        toolMgr.SetFrame(&frame);
    }
    ~CPaintToolRig()
    {
        // The current tool settles its pending work while everything lives,
        // and no capture is left pointing at this paper.
        editor.SetCurrentTool(nullptr);
        paint::CComponent::ReleaseComponent(&paper);
    }
    CPaintToolRig(const CPaintToolRig&) = delete;
    CPaintToolRig& operator=(const CPaintToolRig&) = delete;

    // A width x height image of layerCount layers (at least 1), layer i
    // filled with PaintPatternPixel(i, ...); the editor attached, the paper
    // bound (the top layer active), the records cleared.
    bool Make(SIZE size, int layerCount = 1)
    {
        if (!FillPaintDocument(document, size, layerCount))
            return false;
        if (!editor.Attach(&document) || !paper.Bind(&editor))
            return false;
        paper.ClearToolRecords();
        return true;
    }

    // Hands the tool to the manager (which binds it); null when refused.
    template <class Tool> Tool* AddTool(std::unique_ptr<Tool> tool)
    {
        Tool* raw = tool.get();
        return toolMgr.Add(std::move(tool)) ? raw : nullptr;
    }
    // The editor's current tool becomes tool (null for none).
    bool Activate(paint::CTool* tool) { return editor.SetCurrentTool(tool); }

    // One event through the paper with the modifiers held.
    int Press(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnLButtonDown(point);
    }
    int MoveTo(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnMouseMove(point);
    }
    int Release(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnLButtonUp(point);
    }
    int DoubleClick(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnLButtonDblClk(point);
    }
    int RightPress(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnRButtonDown(point);
    }
    int RightRelease(POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnRButtonUp(point);
    }
    int Key(UINT key, int keys = kPaintNoKeys, UINT flags = 0)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnKeyDown(key, flags);
    }
    // A tick of timer id, delivered by hand as the view would on WM_TIMER,
    // with the pointer at point.
    int Tick(UINT_PTR id, POINT point, int keys = kPaintNoKeys)
    {
        paint::CKeyStateOverride hold((keys & kPaintCtrl) != 0, (keys & kPaintShift) != 0);
        return paper.OnTimer(point, id);
    }
    // Press at from, a move to each point of moves and to `to`, release at
    // to, the modifiers held throughout.
    void Drag(POINT from, std::initializer_list<POINT> moves, POINT to, int keys = kPaintNoKeys)
    {
        Press(from, keys);
        for (POINT point : moves)
            MoveTo(point, keys);
        MoveTo(to, keys);
        Release(to, keys);
    }
    void Click(POINT point, int keys = kPaintNoKeys)
    {
        Press(point, keys);
        Release(point, keys);
    }

    paint::CSurface& Work() { return paper.GetWorkSurface(); }
    paint::CSelectionSurface& Mask() { return paper.GetSelection().GetMask(); }
    std::vector<uint32_t> WorkPixels() { return ReadPaintPixels(paper.GetWorkSurface()); }
    std::vector<uint32_t> LayerPixels(int index) const
    {
        const paint::CImageSurface* layer = document.GetLayer(index);
        return layer != nullptr ? ReadPaintPixels(*layer) : std::vector<uint32_t>();
    }
    std::vector<uint32_t> MaskPixels() { return ReadPaintPixels(Mask()); }
    // The selection mask's strength (alpha) at (x, y).
    int MaskAt(int x, int y) { return static_cast<int>(Mask().GetPixelAt(x, y) >> 24); }
};

} // namespace test
