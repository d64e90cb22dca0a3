#include "base/core/Platform.h"

#include "plugins/Paint/tools/PaintTool.h"
#include "plugins/Paint/tools/PaintToolConfig.h"
#include "support/OptionBoxFixtures.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paint_tool_config_window_tests {

// A painting tool with the common option object that logs, beside the
// settings store's own record of writes, when it loads and saves and
// whether its option box window existed at that moment.
class CLoggingPaintTool : public paint::CPaintTool
{
public:
    CLoggingPaintTool() { config.SetTool(this); }

    const wchar_t* GetName() const override { return L"Logging Paint Tool"; }
    const wchar_t* GetDisplayName() const override { return L"Logging Paint Tool"; }
    HICON GetIcon() const override { return nullptr; }
    void* GetConfig() override { return static_cast<paint::CToolConfig*>(&config); }
    paint::CPaintToolConfig* GetPaintConfig() override { return &config; }
    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }
    void LoadSettings() override
    {
        log.push_back(config.GetWindow() != nullptr ? L"load with window" : L"load");
        paint::CPaintTool::LoadSettings();
    }
    void SaveSettings() override
    {
        log.push_back(config.GetWindow() != nullptr ? L"save with window" : L"save");
        paint::CPaintTool::SaveSettings();
    }

    paint::CPaintToolConfig config;
    std::vector<std::wstring> log;
};

class CPaintToolConfigWindowTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(strip.Create(400, 40)); }

    RECT OptionRect() const
    {
        RECT rect{};
        strip.host.GetOptionRect(rect);
        return rect;
    }

    test::CPaintToolSettings settings;
    test::COptionBoxStrip strip;
    CLoggingPaintTool tool;
};

TEST_F(CPaintToolConfigWindowTest, CreateLoadsTheSettingsBeforeTheBoxWindowExists)
{
    settings.SetInt(L"PaintTool.PaintMode", 1);
    settings.SetInt(L"PaintTool.SelectionMode", 2);
    settings.SetInt(L"PaintTool.DrawMode", 2);
    ASSERT_TRUE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    EXPECT_EQ((std::vector<std::wstring>{L"load"}), tool.log);
    const HWND window = tool.config.GetWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(tool.config.GetBox()->GetHandle(), window);
    EXPECT_EQ(strip.host.GetHandle(), GetParent(window));
    EXPECT_EQ(1, tool.config.GetPaintMode());
    EXPECT_EQ(2, tool.config.GetSelectionMode());
    EXPECT_EQ(2, tool.config.GetDrawMode());
    EXPECT_TRUE(tool.config.Destroy());
}

TEST_F(CPaintToolConfigWindowTest, DestroySavesWhileTheBoxStillShowsThenDestroysIt)
{
    ASSERT_TRUE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    const HWND window = tool.config.GetWindow();
    tool.config.SetPaintMode(1);
    tool.config.SetSelectionMode(0);
    tool.config.SetDrawMode(0);
    ASSERT_TRUE(tool.config.Destroy());
    EXPECT_EQ((std::vector<std::wstring>{L"load", L"save with window"}), tool.log);
    EXPECT_EQ(nullptr, tool.config.GetWindow());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(1, settings.GetInt(L"PaintTool.PaintMode"));
    EXPECT_EQ(0, settings.GetInt(L"PaintTool.SelectionMode"));
    EXPECT_EQ(0, settings.GetInt(L"PaintTool.DrawMode"));
    // The values stay in the box for the next showing.
    EXPECT_EQ(1, tool.config.GetPaintMode());
    // A second Destroy has nothing to save.
    settings.store.writes.clear();
    EXPECT_FALSE(tool.config.Destroy());
    EXPECT_TRUE(settings.store.writes.empty());
}

TEST_F(CPaintToolConfigWindowTest, ASecondCreateWhileShownIsRefusedWithoutReloading)
{
    ASSERT_TRUE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    const HWND window = tool.config.GetWindow();
    tool.config.SetDrawMode(2);
    settings.SetInt(L"PaintTool.DrawMode", 0);
    EXPECT_FALSE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    EXPECT_EQ(window, tool.config.GetWindow());
    EXPECT_EQ(2, tool.config.GetDrawMode());
    EXPECT_EQ((std::vector<std::wstring>{L"load"}), tool.log);
    EXPECT_TRUE(tool.config.Destroy());
}

TEST_F(CPaintToolConfigWindowTest, ShowingAgainReadsWhatTheLastHidingWrote)
{
    ASSERT_TRUE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    tool.config.SetDrawMode(2);
    ASSERT_TRUE(tool.config.Destroy());
    tool.config.SetDrawMode(0);
    ASSERT_TRUE(tool.config.Create(&strip.host, OptionRect(), strip.host.GetMargin()));
    EXPECT_EQ(2, tool.config.GetDrawMode());
    EXPECT_TRUE(tool.config.Destroy());
}

} // namespace paint_tool_config_window_tests
