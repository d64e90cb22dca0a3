#include "base/core/Platform.h"

#include "plugins/Paint/options/ToolConfigBox.h"

#include "support/ClientPixels.h"
#include "support/OptionBoxFixtures.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::COptionBoxConfig;
using test::COptionBoxTool;

uint32_t StripPixel(COLORREF color)
{
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

RECT StripWindowRectInParent(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class ToolConfigBoxTest : public ::testing::Test
{
protected:
    static constexpr int kStripWidth = 400;
    static constexpr int kStripHeight = 40;

    void SetUp() override { ASSERT_TRUE(m_strip.Create(kStripWidth, kStripHeight)); }

    // Makes the tool current in the editor and tells the strip.
    bool Switch(paint::CTool* tool)
    {
        m_strip.frame.Editor().SetCurrentTool(tool);
        return m_strip.host.OnToolChanged();
    }

    std::vector<std::wstring> m_log;
    COptionBoxConfig m_brushConfig{L"brush", m_log};
    COptionBoxConfig m_lineConfig{L"line", m_log};
    COptionBoxTool m_brush{L"Brush", &m_brushConfig};
    COptionBoxTool m_line{L"Line", &m_lineConfig};
    COptionBoxTool m_bare{L"Bare", nullptr};
    test::COptionBoxStrip m_strip;
};

TEST_F(ToolConfigBoxTest, TheOptionAreaIsRightOfOneToolCellInsetByHalfTheControlPadding)
{
    const int cell = m_strip.toolBox.GetToolCellWidth();
    const int margin = GetSmallIconCaptionPadding() / 2;
    EXPECT_EQ(m_strip.host.GetMargin(), margin);

    RECT icon{}, options{};
    m_strip.host.GetIconRect(icon);
    m_strip.host.GetOptionRect(options);
    EXPECT_EQ(icon.left, 0);
    EXPECT_EQ(icon.right, cell);
    EXPECT_EQ(icon.bottom, kStripHeight);
    EXPECT_EQ(options.left, cell + margin);
    EXPECT_EQ(options.top, margin);
    EXPECT_EQ(options.right, kStripWidth - margin);
    EXPECT_EQ(options.bottom, kStripHeight - margin);
}

TEST_F(ToolConfigBoxTest, SwitchingToolsHidesTheOldOptionsBeforeTheNewOnesAreShown)
{
    ASSERT_TRUE(Switch(&m_brush));
    EXPECT_EQ(m_strip.host.GetShownConfig(), &m_brushConfig);
    RECT options{};
    m_strip.host.GetOptionRect(options);
    EXPECT_EQ(m_brushConfig.createdRect.left, options.left);
    EXPECT_EQ(m_brushConfig.createdRect.right, options.right);
    EXPECT_EQ(m_brushConfig.createdMargin, m_strip.host.GetMargin());

    ASSERT_TRUE(Switch(&m_line));
    EXPECT_EQ(m_strip.host.GetShownConfig(), &m_lineConfig);
    EXPECT_EQ(m_brushConfig.GetWindow(), nullptr);
    EXPECT_NE(m_lineConfig.GetWindow(), nullptr);

    // The current tool chosen again: its options are hidden and shown anew.
    ASSERT_TRUE(Switch(&m_line));
    const std::vector<std::wstring> expected = {L"create brush", L"destroy brush", L"create line",
                                                L"destroy line", L"create line"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(ToolConfigBoxTest, AToolWithoutOptionsLeavesTheOptionAreaEmpty)
{
    ASSERT_TRUE(Switch(&m_brush));
    EXPECT_TRUE(Switch(&m_bare));
    EXPECT_EQ(m_strip.host.GetShownConfig(), nullptr);
    EXPECT_EQ(m_brushConfig.GetWindow(), nullptr);
    const std::vector<std::wstring> expected = {L"create brush", L"destroy brush"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(ToolConfigBoxTest, NoCurrentToolAnswersFalseAfterHidingTheOldOptions)
{
    ASSERT_TRUE(Switch(&m_brush));
    EXPECT_FALSE(Switch(nullptr));
    EXPECT_EQ(m_strip.host.GetShownConfig(), nullptr);
    const std::vector<std::wstring> expected = {L"create brush", L"destroy brush"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(ToolConfigBoxTest, OptionsThatCannotBeShownAreNotRemembered)
{
    m_brushConfig.failCreate = true;
    EXPECT_FALSE(Switch(&m_brush));
    EXPECT_EQ(m_strip.host.GetShownConfig(), nullptr);
    // Nothing shown, so nothing is hidden (and saved) on the next switch.
    ASSERT_TRUE(Switch(&m_line));
    const std::vector<std::wstring> expected = {L"create brush", L"create line"};
    EXPECT_EQ(m_log, expected);
}

TEST_F(ToolConfigBoxTest, DestroyingTheStripHidesTheShownOptionsWhileTheirWindowStillExists)
{
    ASSERT_TRUE(Switch(&m_brush));
    const HWND options = m_brushConfig.GetWindow();
    ASSERT_NE(options, nullptr);
    m_log.clear();
    m_strip.host.DestroyWindow();
    EXPECT_TRUE(m_brushConfig.windowAtDestroy);
    const std::vector<std::wstring> expected = {L"destroy brush"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(m_strip.host.GetShownConfig(), nullptr);
    EXPECT_FALSE(IsWindow(options));
}

TEST_F(ToolConfigBoxTest, AResizeMovesTheShownOptionsToTheNewOptionArea)
{
    ASSERT_TRUE(Switch(&m_brush));
    m_strip.host.MoveWindow(0, 0, 300, 60);
    RECT expected{};
    m_strip.host.GetOptionRect(expected);
    const RECT placed = StripWindowRectInParent(m_brushConfig.GetWindow());
    EXPECT_EQ(placed.left, expected.left);
    EXPECT_EQ(placed.top, expected.top);
    EXPECT_EQ(placed.right, expected.right);
    EXPECT_EQ(placed.bottom, expected.bottom);
}

TEST_F(ToolConfigBoxTest, TheStripIsFramedFlatOrRaisedAndFilledWithTheFaceColour)
{
    const uint32_t face = StripPixel(GetSysColor(COLOR_BTNFACE));
    const uint32_t shadow = StripPixel(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t highlight = StripPixel(GetSysColor(COLOR_BTNHIGHLIGHT));
    const struct
    {
        bool flat;
        uint32_t top, left, bottom, right;
    } cases[] = {
        {true, face, face, shadow, face},
        {false, highlight, highlight, shadow, shadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flat);
        m_strip.frame.flat = c.flat;
        test::CClientPixels pixels;
        ASSERT_TRUE(pixels.Read(m_strip.host.GetHandle()));
        const int midX = kStripWidth / 2, midY = kStripHeight / 2;
        EXPECT_EQ(pixels.At(midX, 0), c.top);
        EXPECT_EQ(pixels.At(0, midY), c.left);
        EXPECT_EQ(pixels.At(midX, kStripHeight - 1), c.bottom);
        EXPECT_EQ(pixels.At(kStripWidth - 1, midY), c.right);
        EXPECT_EQ(pixels.At(midX, midY), face);
        EXPECT_EQ(pixels.At(1, 1), face);
    }
}

TEST_F(ToolConfigBoxTest, TheCurrentToolsIconIsDrawnCentredInTheIconArea)
{
    const COLORREF red = RGB(220, 0, 0);
    CIcon icon = test::CreateSolidOptionIcon(24, red);
    ASSERT_TRUE(icon);
    COptionBoxTool painted(L"Painted", nullptr, icon);
    ASSERT_TRUE(Switch(&painted));

    RECT area{};
    m_strip.host.GetIconRect(area);
    const int left = (area.right - area.left - 24) / 2;
    const int top = (kStripHeight - 24) / 2;
    test::CClientPixels pixels;
    ASSERT_TRUE(pixels.Read(m_strip.host.GetHandle()));
    EXPECT_EQ(pixels.At(left, top), StripPixel(red));
    EXPECT_EQ(pixels.At(left + 23, top + 23), StripPixel(red));
    EXPECT_NE(pixels.At(left + 24, top + 12), StripPixel(red));
    EXPECT_NE(pixels.At(left + 12, top - 1), StripPixel(red));
}

TEST_F(ToolConfigBoxTest, CreationNeedsAFrame)
{
    paint::CToolConfigBox orphan;
    EXPECT_FALSE(orphan.Create(nullptr, &m_strip.toolBox));
    EXPECT_EQ(orphan.GetHandle(), nullptr);
}

} // namespace
