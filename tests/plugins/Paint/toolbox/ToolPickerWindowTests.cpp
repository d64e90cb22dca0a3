#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/ToolPicker.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/options/ToolConfigBox.h"
#include "plugins/Paint/toolbox/ToolBox.h"
#include "plugins/Paint/tools/AbstractTool.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "support/ClientPixels.h"
#include "support/OptionBoxFixtures.h"
#include "support/PaintToolFixtures.h"
#include "support/TestWindows.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace toolpicker_window_tests {

// A tool with a name, a display name "<name>(<letter>)", an optional icon and
// option object; it can be told to refuse activation, and counts its
// activations.
class CPaletteTool : public paint::CAbstractTool
{
public:
    explicit CPaletteTool(const std::wstring& name, HICON icon = nullptr,
                          paint::CToolConfig* config = nullptr)
        : m_name(name), m_displayName(name + L"(" + name.substr(0, 1) + L")"), m_icon(icon), m_config(config)
    {}

    bool refuse = false;
    int activations = 0;
    int deactivations = 0;

    const wchar_t* GetName() const override { return m_name.c_str(); }
    const wchar_t* GetDisplayName() const override { return m_displayName.c_str(); }
    HICON GetIcon() const override { return m_icon; }
    void* GetConfig() override { return m_config; }
    bool CanActivate() override { return !refuse; }
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }

private:
    std::wstring m_name;
    std::wstring m_displayName;
    HICON m_icon;
    paint::CToolConfig* m_config;
};

// The paint frame as the tool box sees it: a hidden pop-up window, a real
// editor and tool manager, and the tool box, which the frame's SelectTool
// goes through. When the strip is set, a tool change rebuilds it as the
// paint frame does.
class CPaletteFrame : public paint::CPaintToolFrame
{
public:
    paint::CPaintEditor editor;
    paint::CToolMgr toolMgr;
    CTestWindow window;
    paint::CToolBox toolBox;
    paint::CToolConfigBox* strip = nullptr;
    int toolChanges = 0;

    CPaletteFrame() { toolMgr.SetFrame(this); }
    ~CPaletteFrame() override
    {
        // The tools go with the manager; none stays current in the editor.
        toolBox.DestroyWindow();
        editor.SetCurrentTool(nullptr);
    }

    bool CreateWindowOnly(int width = 400, int height = 900)
    {
        return window.Create(L"palette frame", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width, height, nullptr,
                             nullptr, nullptr);
    }
    // The frame's window, then the tool box at its preferred size at the
    // left edge, as the paint frame lays it out.
    bool Create(int width = 400, int height = 900)
    {
        if (!CreateWindowOnly(width, height) || !toolBox.Create(this))
            return false;
        return toolBox.MoveWindow(0, 0, toolBox.GetPreferredWidth(), toolBox.GetPreferredHeight()) != FALSE;
    }
    CPaletteTool* AddTool(const std::wstring& name, HICON icon = nullptr,
                          paint::CToolConfig* config = nullptr)
    {
        auto tool = std::make_unique<CPaletteTool>(name, icon, config);
        CPaletteTool* raw = tool.get();
        return toolMgr.Add(std::move(tool)) ? raw : nullptr;
    }
    void AddTools(int count)
    {
        for (int i = 0; i < count; ++i)
            AddTool(L"Tool " + std::to_wstring(i));
    }
    CPaletteTool* Tool(int index) { return static_cast<CPaletteTool*>(toolMgr.GetAt(index)); }
    paint::CToolPicker& Picker() { return toolBox.GetPicker(); }

    HWND GetFrameWindow() const override { return window.GetHandle(); }
    paint::CPaintEditor* GetEditor() override { return &editor; }
    paint::CPaintPaper* GetPaper() override { return nullptr; }
    paint::CViewContext* GetViewContext() override { return nullptr; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return &toolMgr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int index) override { return toolBox.SelectToolByIndex(index) != nullptr; }
    void OnToolChanged() override
    {
        ++toolChanges;
        if (strip != nullptr)
            strip->OnToolChanged();
    }
    bool IsFlatStyle() const override { return false; }
};

LPARAM PaletteCellCentre(paint::CToolPicker& picker, int index)
{
    RECT cell{};
    picker.GetItemRect(index, &cell);
    return MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// A user's click on the cell: the pointer comes in, presses and lets go.
void ClickPaletteCell(paint::CToolPicker& picker, int index)
{
    const LPARAM at = PaletteCellCentre(picker, index);
    SendMessageW(picker.GetHandle(), WM_MOUSEMOVE, 0, at);
    SendMessageW(picker.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(picker.GetHandle(), WM_LBUTTONUP, 0, at);
}

RECT PaletteChildRect(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

uint32_t PalettePixel(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

// The tip text the picker hands its tool tip for the cell.
std::wstring PaletteTipText(paint::CToolPicker& picker, int index)
{
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = picker.GetToolTipWindow();
    info.hdr.idFrom = static_cast<UINT_PTR>(index);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(picker.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW ? std::wstring(info.lpszText)
                                                                            : std::wstring();
}

// The tool the tool tip finds under the cell's centre; -1 when none.
int PaletteTipToolAt(paint::CToolPicker& picker, int index)
{
    const LPARAM at = PaletteCellCentre(picker, index);
    TTHITTESTINFOW hit{};
    hit.hwnd = picker.GetHandle();
    hit.pt = POINT{LOWORD(at), HIWORD(at)};
    hit.ti.cbSize = sizeof(hit.ti);
    if (!SendMessageW(picker.GetToolTipWindow(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
        return -1;
    return static_cast<int>(hit.ti.uId);
}

// The palette of the editor's real tools at every UI scale step, the step
// computed from a screen size and a DPI as the machine would report them.
struct SPaletteLevelCase
{
    SIZE screen;
    UINT dpiPercent;
    int cell;
};

const SPaletteLevelCase kPaletteLevelCases[] = {
    {{1024, 768}, 100, 28},  {{1920, 1080}, 100, 28}, {{1280, 800}, 200, 40},  {{1920, 1080}, 125, 40},
    {{2560, 1440}, 100, 40}, {{1920, 1080}, 150, 52}, {{2560, 1440}, 150, 52}, {{3840, 2160}, 100, 52},
};

class ToolPaletteLevelTest : public testing::TestWithParam<SPaletteLevelCase>
{
protected:
    void SetUp() override
    {
        const SPaletteLevelCase level = GetParam();
        m_frame.toolBox.SetUiScaleStepSource([level](HWND) {
            return GetUiScaleStepFor(GetScreenSizeClassFor(level.screen), level.dpiPercent);
        });
        ASSERT_TRUE(m_frame.toolMgr.CreateTools(&m_frame, false));
        ASSERT_EQ(m_frame.toolMgr.GetCount(), static_cast<int>(paint::kToolRowCount));
        ASSERT_TRUE(m_frame.Create());
    }

    test::CPaintToolSettings m_settings;
    CPaletteFrame m_frame;
};

TEST_P(ToolPaletteLevelTest, CellsAreSquareAtTheStepsSizeInTwoColumnsAndTheBoxTakesThePreferredSize)
{
    const int cell = GetParam().cell;
    paint::CToolPicker& picker = m_frame.Picker();
    EXPECT_EQ(picker.GetItemSize().cx, cell);
    EXPECT_EQ(picker.GetItemSize().cy, cell);
    EXPECT_EQ(m_frame.toolBox.GetToolCellWidth(), cell);
    EXPECT_EQ(picker.GetItemCount(), static_cast<int>(paint::kToolRowCount));
    EXPECT_EQ(picker.GetItemsPerLine(), 2);

    // 27 tools in rows of two: 14 rows; margins 4, 6, 4, 4 and 2 between.
    const int width = 4 + 2 * (cell + 2) + 4 + 1;
    const int height = 6 + 14 * (cell + 2) + 4 + 2;
    EXPECT_EQ(m_frame.toolBox.GetPreferredWidth(), width);
    EXPECT_EQ(m_frame.toolBox.GetPreferredHeight(), height);

    const struct
    {
        int index;
        RECT cellRect;
    } cells[] = {
        {0, {4, 6, 4 + cell, 6 + cell}},
        {1, {4 + cell + 2, 6, 4 + 2 * cell + 2, 6 + cell}},
        {2, {4, 6 + cell + 2, 4 + cell, 6 + 2 * cell + 2}},
        {26, {4, 6 + 13 * (cell + 2), 4 + cell, 6 + 13 * (cell + 2) + cell}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.index);
        RECT rect{};
        ASSERT_TRUE(picker.GetItemRect(c.index, &rect));
        EXPECT_TRUE(EqualRect(&rect, &c.cellRect));
    }

    // The picker fills the box less a pixel at the top, right and bottom.
    const RECT pickerRect = PaletteChildRect(picker.GetHandle());
    const RECT expected{0, 1, width - 1, height - 1};
    EXPECT_TRUE(EqualRect(&pickerRect, &expected));
}

TEST_P(ToolPaletteLevelTest, TheOptionStripsIconAreaIsOneCellWide)
{
    paint::CToolConfigBox strip;
    ASSERT_TRUE(strip.Create(&m_frame, &m_frame.toolBox));
    strip.MoveWindow(0, 0, 300, 60);
    RECT icon{};
    strip.GetIconRect(icon);
    EXPECT_EQ(icon.right - icon.left, GetParam().cell);
}

TEST_P(ToolPaletteLevelTest, ClickingACellMakesItsToolCurrentThroughTheEditor)
{
    paint::CToolPicker& picker = m_frame.Picker();
    for (int index : {16, 0, 1, 26, 7}) {
        SCOPED_TRACE(index);
        const int changes = m_frame.toolChanges;
        ClickPaletteCell(picker, index);
        EXPECT_EQ(m_frame.editor.GetCurrentTool(), m_frame.toolMgr.GetAt(index));
        EXPECT_EQ(picker.GetSelection(), index);
        EXPECT_EQ(picker.GetCurrentTool(), m_frame.toolMgr.GetAt(index));
        EXPECT_EQ(m_frame.toolBox.GetCurrentTool(), m_frame.toolMgr.GetAt(index));
        EXPECT_EQ(m_frame.toolChanges, changes + 1);
    }
}

TEST_P(ToolPaletteLevelTest, EachCellsTipIsTheToolsDisplayNameWithItsShortcutLetter)
{
    paint::CToolPicker& picker = m_frame.Picker();
    EXPECT_EQ(SendMessageW(picker.GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0),
              static_cast<LRESULT>(paint::kToolRowCount));
    const struct
    {
        int row;
        const wchar_t* letter;
    } cases[] = {
        {paint::kToolRectangle, L"(R)"},
        {paint::kToolRectangleSelection, L"(S)"},
        {paint::kToolSelectionMove, L"(M)"},
        {paint::kToolZoom, L"(Z)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(PaletteTipToolAt(picker, c.row), c.row);
        const std::wstring tip = PaletteTipText(picker, c.row);
        EXPECT_EQ(tip, m_frame.toolMgr.GetAt(c.row)->GetDisplayName());
        EXPECT_NE(tip.find(c.letter), std::wstring::npos) << tip.c_str();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryUiSizeLevel, ToolPaletteLevelTest, testing::ValuesIn(kPaletteLevelCases));

TEST(ToolPaletteTest, TheFramesInitialRectangleSelectionIsFoundByNameAmongTheRealTools)
{
    test::CPaintToolSettings settings;
    CPaletteFrame frame;
    ASSERT_TRUE(frame.toolMgr.CreateTools(&frame, false));
    ASSERT_TRUE(frame.Create());
    paint::CTool* tool = frame.toolBox.SelectToolByName(L"Rectangle Selection Tool");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool, frame.toolMgr.GetAt(paint::kToolRectangleSelection));
    EXPECT_EQ(frame.editor.GetCurrentTool(), tool);
    EXPECT_EQ(frame.Picker().GetSelection(), static_cast<int>(paint::kToolRectangleSelection));
    EXPECT_EQ(frame.toolChanges, 1);
}

TEST(ToolPaletteTest, TheViewersNineToolsStandInOneColumn)
{
    test::CPaintToolSettings settings;
    CPaletteFrame frame;
    frame.toolBox.SetUiScaleStepSource([](HWND) { return 0; });
    ASSERT_TRUE(frame.toolMgr.CreateTools(&frame, true));
    ASSERT_EQ(frame.toolMgr.GetCount(), 9);
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.Picker().GetItemsPerLine(), 1);
    EXPECT_EQ(frame.toolBox.GetPreferredWidth(), 4 + 30 + 4 + 1);
    EXPECT_EQ(frame.toolBox.GetPreferredHeight(), 6 + 9 * 30 + 4 + 2);
}

TEST(ToolPaletteTest, BelowTenToolsThePaletteIsOneColumnFromTenTwo)
{
    const struct
    {
        int tools;
        int perLine;
        int width;
        int height;
    } cases[] = {
        {0, 1, 39, 12}, {1, 1, 39, 42}, {9, 1, 39, 282}, {10, 2, 69, 162}, {11, 2, 69, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tools);
        CPaletteFrame frame;
        frame.toolBox.SetUiScaleStepSource([](HWND) { return 0; });
        frame.AddTools(c.tools);
        ASSERT_TRUE(frame.Create());
        EXPECT_EQ(frame.Picker().GetItemsPerLine(), c.perLine);
        EXPECT_EQ(frame.Picker().GetItemCount(), c.tools);
        EXPECT_EQ(frame.toolBox.GetPreferredWidth(), c.width);
        EXPECT_EQ(frame.toolBox.GetPreferredHeight(), c.height);
    }
}

TEST(ToolPaletteTest, TheBoxIsTwoPixelsHighUntilItsWindowExists)
{
    CPaletteFrame frame;
    frame.AddTools(3);
    EXPECT_EQ(frame.toolBox.GetPreferredHeight(), 2);
    ASSERT_TRUE(frame.Create());
    EXPECT_GT(frame.toolBox.GetPreferredHeight(), 2);
}

TEST(ToolPaletteTest, AStepOutsideTheRangeIsHeldToIt)
{
    const struct
    {
        int step;
        int cell;
    } cases[] = {{-3, 28}, {0, 28}, {1, 40}, {2, 52}, {7, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CPaletteFrame frame;
        const int step = c.step;
        frame.toolBox.SetUiScaleStepSource([step](HWND) { return step; });
        frame.AddTools(2);
        ASSERT_TRUE(frame.Create());
        EXPECT_EQ(frame.toolBox.GetUiScaleStep(), c.step < 0 ? 0 : (c.step > 2 ? 2 : c.step));
        EXPECT_EQ(frame.Picker().GetItemSize().cx, c.cell);
    }
}

TEST(ToolPaletteTest, TheStepSourceIsAskedWithTheFramesWindow)
{
    CPaletteFrame frame;
    std::vector<HWND> asked;
    frame.toolBox.SetUiScaleStepSource([&asked](HWND window) {
        asked.push_back(window);
        return 1;
    });
    frame.AddTools(2);
    ASSERT_TRUE(frame.Create());
    ASSERT_FALSE(asked.empty());
    for (HWND window : asked)
        EXPECT_EQ(window, frame.window.GetHandle());
}

// Selection by name and index, refusals and re-activation over tools of the
// test's own.
class ToolPickerSelectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.toolBox.SetUiScaleStepSource([](HWND) { return 0; });
        for (const wchar_t* name : {L"Pencil", L"Brush", L"Eraser", L"Fill"})
            m_frame.AddTool(name);
        ASSERT_TRUE(m_frame.Create());
    }

    CPaletteFrame m_frame;
};

TEST_F(ToolPickerSelectionTest, AToolIsFoundByItsExactName)
{
    const struct
    {
        const wchar_t* name;
        int expected;
    } cases[] = {
        {L"Eraser", 2},   {L"Pencil", 0}, {L"eraser", -1},  {L"ERASER", -1},
        {L"Eraser ", -1}, {L"", -1},      {L"Nothing", -1}, {nullptr, -1},
    };
    ASSERT_NE(m_frame.toolBox.SelectToolByName(L"Fill"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : L"(null)");
        paint::CTool* before = m_frame.editor.GetCurrentTool();
        const int beforeSelection = m_frame.Picker().GetSelection();
        const int changes = m_frame.toolChanges;
        paint::CTool* tool = m_frame.toolBox.SelectToolByName(c.name);
        if (c.expected < 0) {
            EXPECT_EQ(tool, nullptr);
            EXPECT_EQ(m_frame.editor.GetCurrentTool(), before);
            EXPECT_EQ(m_frame.Picker().GetSelection(), beforeSelection);
            EXPECT_EQ(m_frame.toolChanges, changes);
        } else {
            EXPECT_EQ(tool, m_frame.Tool(c.expected));
            EXPECT_EQ(m_frame.editor.GetCurrentTool(), tool);
            EXPECT_EQ(m_frame.Picker().GetSelection(), c.expected);
            EXPECT_EQ(m_frame.toolChanges, changes + 1);
        }
    }
}

TEST_F(ToolPickerSelectionTest, OfTwoToolsWithOneNameTheLastIsFound)
{
    CPaletteTool* twin = m_frame.AddTool(L"Brush");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(m_frame.toolBox.SelectToolByName(L"Brush"), twin);
    EXPECT_EQ(m_frame.Picker().GetSelection(), 4);
}

TEST_F(ToolPickerSelectionTest, AnIndexOutsideTheToolsSelectsNothing)
{
    ASSERT_NE(m_frame.toolBox.SelectToolByIndex(1), nullptr);
    for (int index : {-1, 4, 5, -100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m_frame.toolBox.SelectToolByIndex(index), nullptr);
        EXPECT_EQ(m_frame.editor.GetCurrentTool(), m_frame.Tool(1));
        EXPECT_EQ(m_frame.Picker().GetSelection(), 1);
        EXPECT_EQ(m_frame.toolChanges, 1);
    }
    for (int index : {0, 3}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(m_frame.toolBox.SelectToolByIndex(index), m_frame.Tool(index));
        EXPECT_EQ(m_frame.Picker().GetSelection(), index);
    }
}

TEST_F(ToolPickerSelectionTest, TheFramesSelectToolGoesThroughTheToolBox)
{
    EXPECT_TRUE(m_frame.SelectTool(2));
    EXPECT_EQ(m_frame.editor.GetCurrentTool(), m_frame.Tool(2));
    EXPECT_EQ(m_frame.Picker().GetSelection(), 2);
    EXPECT_FALSE(m_frame.SelectTool(9));
}

TEST_F(ToolPickerSelectionTest, AToolThatRefusesActivationStaysUnselectedByClickNameAndIndex)
{
    ASSERT_NE(m_frame.toolBox.SelectToolByIndex(0), nullptr);
    CPaletteTool* eraser = m_frame.Tool(2);
    eraser->refuse = true;
    const int changes = m_frame.toolChanges;

    ClickPaletteCell(m_frame.Picker(), 2);
    EXPECT_EQ(m_frame.toolBox.SelectToolByName(L"Eraser"), nullptr);
    EXPECT_EQ(m_frame.toolBox.SelectToolByIndex(2), nullptr);
    EXPECT_FALSE(m_frame.SelectTool(2));

    EXPECT_EQ(m_frame.editor.GetCurrentTool(), m_frame.Tool(0));
    EXPECT_EQ(m_frame.Picker().GetSelection(), 0);
    EXPECT_EQ(m_frame.toolChanges, changes);
    EXPECT_EQ(eraser->activations, 0);
    EXPECT_EQ(m_frame.Tool(0)->deactivations, 0);

    eraser->refuse = false;
    ClickPaletteCell(m_frame.Picker(), 2);
    EXPECT_EQ(m_frame.editor.GetCurrentTool(), eraser);
    EXPECT_EQ(m_frame.Picker().GetSelection(), 2);
}

TEST_F(ToolPickerSelectionTest, ReselectingTheCurrentToolActivatesItAgain)
{
    CPaletteTool* brush = m_frame.Tool(1);
    ASSERT_NE(m_frame.toolBox.SelectToolByIndex(1), nullptr);
    ASSERT_EQ(brush->activations, 1);
    ASSERT_EQ(brush->deactivations, 0);

    // By a click on its cell, by name, by index and by the frame's request.
    ClickPaletteCell(m_frame.Picker(), 1);
    EXPECT_EQ(brush->deactivations, 1);
    EXPECT_EQ(brush->activations, 2);
    EXPECT_EQ(m_frame.toolBox.SelectToolByName(L"Brush"), brush);
    EXPECT_EQ(m_frame.toolBox.SelectToolByIndex(1), brush);
    EXPECT_EQ(m_frame.toolBox.ReactivateTool(), brush);
    EXPECT_EQ(brush->deactivations, 4);
    EXPECT_EQ(brush->activations, 5);
    EXPECT_EQ(m_frame.toolChanges, 5);
    EXPECT_EQ(m_frame.Picker().GetSelection(), 1);
    EXPECT_EQ(m_frame.Tool(0)->activations, 0);
}

TEST_F(ToolPickerSelectionTest, ReactivationNeedsACurrentToolThatStillAccepts)
{
    EXPECT_EQ(m_frame.toolBox.ReactivateTool(), nullptr);
    EXPECT_EQ(m_frame.toolChanges, 0);
    ASSERT_NE(m_frame.toolBox.SelectToolByIndex(3), nullptr);
    m_frame.Tool(3)->refuse = true;
    EXPECT_EQ(m_frame.toolBox.ReactivateTool(), nullptr);
    EXPECT_EQ(m_frame.Tool(3)->deactivations, 0);
    EXPECT_EQ(m_frame.editor.GetCurrentTool(), m_frame.Tool(3));
}

TEST_F(ToolPickerSelectionTest, AToolMadeCurrentElsewhereIsShownSelectedWithoutActivation)
{
    ASSERT_TRUE(m_frame.editor.SetCurrentTool(m_frame.Tool(3)));
    EXPECT_EQ(m_frame.Picker().GetSelection(), -1);
    m_frame.Picker().SyncSelection();
    EXPECT_EQ(m_frame.Picker().GetSelection(), 3);
    EXPECT_EQ(m_frame.Tool(3)->activations, 1);
    EXPECT_EQ(m_frame.toolChanges, 0);
    ASSERT_TRUE(m_frame.editor.SetCurrentTool(nullptr));
    m_frame.Picker().SyncSelection();
    EXPECT_EQ(m_frame.Picker().GetSelection(), -1);
    EXPECT_EQ(m_frame.Picker().GetCurrentTool(), nullptr);
}

TEST_F(ToolPickerSelectionTest, ToolsAddedAfterCreationGetCellsWhenRefreshedOrSelected)
{
    for (int i = 0; i < 6; ++i)
        m_frame.AddTool(L"Extra " + std::to_wstring(i));
    EXPECT_EQ(m_frame.Picker().GetItemCount(), 4);
    EXPECT_EQ(m_frame.toolBox.SelectToolByIndex(9), m_frame.Tool(9));
    EXPECT_EQ(m_frame.Picker().GetItemCount(), 10);
    EXPECT_EQ(m_frame.Picker().GetItemsPerLine(), 2);
    EXPECT_EQ(m_frame.Picker().GetSelection(), 9);
    EXPECT_EQ(SendMessageW(m_frame.Picker().GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 10);
    EXPECT_EQ(PaletteTipText(m_frame.Picker(), 9), L"Extra 5(E)");
}

TEST_F(ToolPickerSelectionTest, WithoutAManagerThePickerHasNoTools)
{
    paint::CToolPicker picker;
    EXPECT_EQ(picker.GetToolCount(), 0);
    EXPECT_EQ(picker.GetTool(0), nullptr);
    EXPECT_EQ(picker.SelectToolByIndex(0), nullptr);
    EXPECT_EQ(picker.SelectToolByName(L"Pencil"), nullptr);
    EXPECT_FALSE(picker.Create(nullptr));
    paint::CToolBox unborn;
    EXPECT_FALSE(picker.Create(&unborn));
}

// A cell shows the tool's icon centred in it over the skinned background;
// a tool without icon shows the background only.
TEST(ToolPickerDrawingTest, ACellShowsItsToolsIconCentred)
{
    const COLORREF green = RGB(0, 180, 0);
    CIcon icon = test::CreateSolidOptionIcon(24, green);
    ASSERT_TRUE(icon);
    for (int step : {0, 2}) {
        SCOPED_TRACE(step);
        CPaletteFrame frame;
        frame.toolBox.SetUiScaleStepSource([step](HWND) { return step; });
        frame.AddTool(L"Painted", icon);
        frame.AddTool(L"Plain");
        ASSERT_TRUE(frame.Create());
        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(frame.Picker().GetHandle()));

        RECT cell{};
        ASSERT_TRUE(frame.Picker().GetItemRect(0, &cell));
        // The content is the cell less one pixel; the icon sits in its middle.
        const int side = cell.right - cell.left;
        const int left = cell.left + 1 + (side - 2 - 24) / 2;
        const int top = cell.top + 1 + (side - 2 - 24) / 2;
        EXPECT_EQ(pixels.At(left, top), PalettePixel(green));
        EXPECT_EQ(pixels.At(left + 23, top + 23), PalettePixel(green));
        EXPECT_NE(pixels.At(left - 1, top + 12), PalettePixel(green));
        EXPECT_NE(pixels.At(left + 24, top + 12), PalettePixel(green));

        RECT plain{};
        ASSERT_TRUE(frame.Picker().GetItemRect(1, &plain));
        EXPECT_NE(pixels.At((plain.left + plain.right) / 2, (plain.top + plain.bottom) / 2),
                  PalettePixel(green));
    }
}

TEST(ToolPickerDrawingTest, TheSelectedCellWearsTheSelectedBand)
{
    CPaletteFrame frame;
    frame.toolBox.SetUiScaleStepSource([](HWND) { return 1; });
    frame.AddTools(2);
    ASSERT_TRUE(frame.Create());
    RECT first{}, second{};
    ASSERT_TRUE(frame.Picker().GetItemRect(0, &first));
    ASSERT_TRUE(frame.Picker().GetItemRect(1, &second));
    const auto centre = [](const test::CClientPixels& pixels, const RECT& r) {
        return pixels.At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };

    test::CClientPixels before;
    ASSERT_TRUE(before.Read(frame.Picker().GetHandle()));
    EXPECT_EQ(centre(before, first), centre(before, second));
    ASSERT_NE(frame.toolBox.SelectToolByIndex(1), nullptr);
    test::CClientPixels after;
    ASSERT_TRUE(after.Read(frame.Picker().GetHandle()));
    EXPECT_EQ(centre(after, first), centre(before, first));
    EXPECT_NE(centre(after, second), centre(before, second));
}

// The option strip is rebuilt on every change, also when the current tool
// is chosen again: its options are saved and hidden, then loaded and shown.
TEST(ToolPickerStripTest, ReactivationRebuildsTheToolsOptionBox)
{
    std::vector<std::wstring> log;
    test::COptionBoxConfig pencilOptions(L"pencil", log);
    test::COptionBoxConfig brushOptions(L"brush", log);
    CPaletteFrame frame;
    frame.toolBox.SetUiScaleStepSource([](HWND) { return 0; });
    pencilOptions.tool = frame.AddTool(L"Pencil", nullptr, &pencilOptions);
    brushOptions.tool = frame.AddTool(L"Brush", nullptr, &brushOptions);
    ASSERT_TRUE(frame.Create());
    paint::CToolConfigBox strip;
    ASSERT_TRUE(strip.Create(&frame, &frame.toolBox));
    strip.MoveWindow(60, 0, 300, 40);
    frame.strip = &strip;

    ClickPaletteCell(frame.Picker(), 0);
    ClickPaletteCell(frame.Picker(), 0);
    ClickPaletteCell(frame.Picker(), 1);
    frame.toolBox.ReactivateTool();
    const std::vector<std::wstring> expected = {L"create pencil",  L"destroy pencil", L"create pencil",
                                                L"destroy pencil", L"create brush",   L"destroy brush",
                                                L"create brush"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(strip.GetShownConfig(), &brushOptions);
    frame.strip = nullptr;
    strip.DestroyWindow();
}

} // namespace toolpicker_window_tests
