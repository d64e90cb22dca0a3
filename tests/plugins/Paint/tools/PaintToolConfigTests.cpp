#include "base/core/Platform.h"

#include "plugins/Paint/tools/PaintTool.h"
#include "plugins/Paint/tools/PaintToolConfig.h"
#include "plugins/Paint/tools/ToolConfig.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace paint_tool_config_tests {

using test::CPaintToolRig;

constexpr SIZE kImageSize{6, 4};

// A painting tool with the common option object, bound to it when the
// manager takes the tool. What it supports and which draw-mode key it uses
// are the test's to choose.
class CConfiguredPaintTool : public paint::CPaintTool
{
public:
    CConfiguredPaintTool(bool maskPainting, bool drawMode)
        : m_maskPainting(maskPainting), m_drawMode(drawMode)
    {}

    const wchar_t* GetName() const override { return L"Configured Paint Tool"; }
    const wchar_t* GetDisplayName() const override { return L"Configured Paint Tool"; }
    HICON GetIcon() const override { return nullptr; }
    void* GetConfig() override { return static_cast<paint::CToolConfig*>(&config); }
    paint::CPaintToolConfig* GetPaintConfig() override { return &config; }
    bool SupportsMaskPainting() const override { return m_maskPainting; }
    bool SupportsDrawMode() const override { return m_drawMode; }
    bool SetToolMgr(paint::CToolMgr* manager) override
    {
        paint::CPaintTool::SetToolMgr(manager);
        return config.SetTool(this);
    }
    int GetDefaultDrawMode() const override { return defaultDrawMode; }
    const wchar_t* GetDrawModeKey() const override { return drawModeKey.c_str(); }

    paint::CPaintToolConfig config;
    int defaultDrawMode = paint::CPaintTool::kDrawBlendOver;
    std::wstring drawModeKey = L"PaintTool.DrawMode";

private:
    bool m_maskPainting;
    bool m_drawMode;
};

class CPaintToolConfigTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rig.Make(kImageSize)); }

    CConfiguredPaintTool* Add(bool maskPainting = true, bool drawMode = true)
    {
        return rig.AddTool(std::make_unique<CConfiguredPaintTool>(maskPainting, drawMode));
    }

    CPaintToolRig rig;
};

TEST_F(CPaintToolConfigTest, BindingHandsTheToolToTheConfigurationAndItsBox)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    EXPECT_EQ(tool, tool->config.GetTool());
    EXPECT_EQ(tool, tool->config.GetConfigTool());
    EXPECT_EQ(tool, tool->config.GetBox()->GetTool());
    EXPECT_EQ(&tool->config, paint::GetToolConfig(tool));
    EXPECT_EQ(&tool->config, tool->GetToolConfig());
    EXPECT_EQ(nullptr, paint::GetToolConfig(nullptr));
    // No window until the options are shown.
    EXPECT_EQ(nullptr, tool->config.GetWindow());
}

TEST_F(CPaintToolConfigTest, TheConfigurationsValuesAreTheBoxes)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    paint::CPaintToolConfig& config = tool->config;
    // The box's defaults: the image, add to the selection, replace.
    EXPECT_EQ(0, config.GetPaintMode());
    EXPECT_EQ(1, config.GetSelectionMode());
    config.SetPaintMode(1);
    config.SetSelectionMode(2);
    config.SetDrawMode(0);
    EXPECT_EQ(1, config.GetBox()->GetPaintMode());
    EXPECT_EQ(2, config.GetBox()->GetSelectionMode());
    EXPECT_EQ(0, config.GetBox()->GetDrawMode());
    config.GetBox()->SetDrawMode(2);
    EXPECT_EQ(2, config.GetDrawMode());
}

TEST_F(CPaintToolConfigTest, TheToolsDrawModeAndCompositeModeFollowTheOptionObject)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    const struct
    {
        int drawMode;
        int blendMode;
    } cases[] = {{0, 2}, {1, 4}, {2, 1}};
    for (const auto& mode : cases) {
        SCOPED_TRACE(mode.drawMode);
        tool->config.SetDrawMode(mode.drawMode);
        EXPECT_EQ(mode.drawMode, tool->GetDrawMode());
        EXPECT_EQ(mode.blendMode, tool->GetBlendMode());
    }
}

TEST_F(CPaintToolConfigTest, NothingStoredLoadsTheDefaults)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    tool->config.SetPaintMode(1);
    tool->config.SetSelectionMode(0);
    tool->config.SetDrawMode(2);
    tool->LoadSettings();
    EXPECT_EQ(0, tool->config.GetPaintMode());
    EXPECT_EQ(1, tool->config.GetSelectionMode());
    EXPECT_EQ(1, tool->config.GetDrawMode());
    EXPECT_TRUE(rig.settings.store.writes.empty());
}

TEST_F(CPaintToolConfigTest, KeysWrittenAreReadBack)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    tool->config.SetPaintMode(1);
    tool->config.SetSelectionMode(2);
    tool->config.SetDrawMode(0);
    tool->SaveSettings();
    EXPECT_EQ((std::vector<std::wstring>{L"Paint\\PaintTool.PaintMode", L"Paint\\PaintTool.SelectionMode",
                                         L"Paint\\PaintTool.DrawMode"}),
              rig.settings.store.writes);
    EXPECT_EQ(1, rig.settings.GetInt(L"PaintTool.PaintMode"));
    EXPECT_EQ(2, rig.settings.GetInt(L"PaintTool.SelectionMode"));
    EXPECT_EQ(0, rig.settings.GetInt(L"PaintTool.DrawMode"));

    tool->config.SetPaintMode(0);
    tool->config.SetSelectionMode(0);
    tool->config.SetDrawMode(2);
    tool->LoadSettings();
    EXPECT_EQ(1, tool->config.GetPaintMode());
    EXPECT_EQ(2, tool->config.GetSelectionMode());
    EXPECT_EQ(0, tool->config.GetDrawMode());
}

TEST_F(CPaintToolConfigTest, TheThreeKeysAreSharedByEveryPaintingTool)
{
    CConfiguredPaintTool* first = Add();
    CConfiguredPaintTool* second = Add(false, true);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    first->config.SetPaintMode(1);
    first->config.SetSelectionMode(0);
    first->config.SetDrawMode(2);
    first->SaveSettings();
    second->LoadSettings();
    EXPECT_EQ(1, second->config.GetPaintMode());
    EXPECT_EQ(0, second->config.GetSelectionMode());
    EXPECT_EQ(2, second->config.GetDrawMode());
}

TEST_F(CPaintToolConfigTest, AToolWithItsOwnDrawModeKeyKeepsItApart)
{
    CConfiguredPaintTool* shared = Add();
    CConfiguredPaintTool* own = Add();
    ASSERT_NE(nullptr, shared);
    ASSERT_NE(nullptr, own);
    own->drawModeKey = L"ShapeTool.DrawMode";
    own->defaultDrawMode = 0;
    rig.settings.SetInt(L"PaintTool.DrawMode", 2);
    own->config.SetDrawMode(1);
    own->LoadSettings();
    EXPECT_EQ(0, own->config.GetDrawMode());
    own->config.SetDrawMode(1);
    own->SaveSettings();
    EXPECT_EQ(1, rig.settings.GetInt(L"ShapeTool.DrawMode"));
    EXPECT_EQ(2, rig.settings.GetInt(L"PaintTool.DrawMode"));
    shared->LoadSettings();
    EXPECT_EQ(2, shared->config.GetDrawMode());
}

TEST_F(CPaintToolConfigTest, StoredValuesOutsideTheChoicesLoadAsTheDefaults)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    const struct
    {
        int paintMode;
        int selectionMode;
        int drawMode;
        int expectedPaint;
        int expectedSelection;
        int expectedDraw;
    } cases[] = {
        {2, 3, 3, 0, 1, 1},
        {-1, -1, -1, 0, 1, 1},
        {1, 0, 2, 1, 0, 2},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0, 1, 1},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(testing::Message()
                     << stored.paintMode << " " << stored.selectionMode << " " << stored.drawMode);
        rig.settings.SetInt(L"PaintTool.PaintMode", stored.paintMode);
        rig.settings.SetInt(L"PaintTool.SelectionMode", stored.selectionMode);
        rig.settings.SetInt(L"PaintTool.DrawMode", stored.drawMode);
        tool->LoadSettings();
        EXPECT_EQ(stored.expectedPaint, tool->config.GetPaintMode());
        EXPECT_EQ(stored.expectedSelection, tool->config.GetSelectionMode());
        EXPECT_EQ(stored.expectedDraw, tool->config.GetDrawMode());
    }
}

TEST_F(CPaintToolConfigTest, ThePaintModeIsCachedAtActivationAndAtEachCacheCall)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    tool->config.SetPaintMode(1);
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(1, tool->GetPaintMode());
    EXPECT_TRUE(tool->IsPaintingMask());
    EXPECT_EQ(&rig.Mask(), tool->GetTargetSurface());
    // A change in the box counts from the next press (CacheDrawSettings).
    tool->config.SetPaintMode(0);
    EXPECT_TRUE(tool->IsPaintingMask());
    tool->CacheDrawSettings();
    EXPECT_FALSE(tool->IsPaintingMask());
    EXPECT_EQ(&rig.Work(), tool->GetTargetSurface());
}

TEST_F(CPaintToolConfigTest, AToolThatCannotPaintTheMaskPaintsTheImageWhateverTheMode)
{
    CConfiguredPaintTool* tool = Add(false, true);
    ASSERT_NE(nullptr, tool);
    tool->config.SetPaintMode(1);
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(1, tool->GetPaintMode());
    EXPECT_FALSE(tool->IsPaintingMask());
    EXPECT_TRUE(tool->IsPaintingImage());
    EXPECT_EQ(&rig.Work(), tool->GetTargetSurface());
}

TEST_F(CPaintToolConfigTest, PaintingTheMaskThroughTheOptionObjectLeavesTheImageAlone)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    tool->config.SetPaintMode(1);
    ASSERT_TRUE(rig.Activate(tool));
    const std::vector<uint32_t> work = rig.WorkPixels();
    ASSERT_TRUE(tool->BeginEdit(RECT{0, 0, 6, 4}));
    rig.Mask().SetPixelAt(2, 1, 0xFF000000u);
    tool->InvalidateImageRect(RECT{2, 1, 3, 2});
    const RECT expected{2, 1, 3, 2};
    EXPECT_TRUE(EqualRect(&expected, &rig.paper.GetSelection().GetBounds()));
    ASSERT_TRUE(tool->RestoreBackup());
    EXPECT_TRUE(rig.paper.GetSelection().IsEmpty());
    EXPECT_EQ(work, rig.WorkPixels());
}

TEST_F(CPaintToolConfigTest, DestroyWithoutAWindowSavesNothing)
{
    CConfiguredPaintTool* tool = Add();
    ASSERT_NE(nullptr, tool);
    EXPECT_FALSE(tool->config.Destroy());
    EXPECT_TRUE(rig.settings.store.writes.empty());
}

TEST_F(CPaintToolConfigTest, AnUnboundConfigurationHoldsValuesWithoutATool)
{
    paint::CPaintToolConfig config;
    EXPECT_EQ(nullptr, config.GetTool());
    config.SetDrawMode(2);
    EXPECT_EQ(2, config.GetDrawMode());
    EXPECT_FALSE(config.Destroy());
}

} // namespace paint_tool_config_tests
