#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintOptionBoxResources.h"
#include "plugins/Paint/tools/PaintTool.h"
#include "plugins/Paint/tools/PaintToolConfig.h"
#include "support/FakeSettings.h"
#include "support/OptionBoxFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A painting tool's box that adds the draw mode of its own before the
// common items, as the boxes of the tool families do.
class CDrawModeOptionBox : public paint::CPaintToolConfigBox
{
public:
    bool wide = true;

    bool PopulateItems() override
    {
        AddDrawModeItem();
        return paint::CPaintToolConfigBox::PopulateItems();
    }
    bool UsesWideDrawMode() const override { return wide; }
};

class CDrawModeOptionConfig : public paint::CPaintToolConfig
{
public:
    CDrawModeOptionBox box;

    paint::CPaintToolConfigBox* GetBox() override { return &box; }
};

// A painting tool with a real option object; it logs when it loads and
// saves and whether its box window existed then.
class COptionBoxPaintTool : public paint::CPaintTool
{
public:
    COptionBoxPaintTool(const wchar_t* name, bool maskPainting, bool drawMode, std::vector<std::wstring>* log,
                        bool wide = true)
        : m_name(name), m_maskPainting(maskPainting), m_drawMode(drawMode), m_log(log)
    {
        config.box.wide = wide;
        config.SetTool(this);
    }

    CDrawModeOptionConfig config;
    std::vector<int> reserved;

    const wchar_t* GetName() const override { return m_name; }
    const wchar_t* GetDisplayName() const override { return m_name; }
    HICON GetIcon() const override { return nullptr; }
    void* GetConfig() override { return static_cast<paint::CToolConfig*>(&config); }
    paint::CPaintToolConfig* GetPaintConfig() override { return &config; }
    bool SupportsMaskPainting() const override { return m_maskPainting; }
    bool SupportsDrawMode() const override { return m_drawMode; }
    void Reserved(int index) override { reserved.push_back(index); }
    void LoadSettings() override
    {
        Log(L"load");
        paint::CPaintTool::LoadSettings();
    }
    void SaveSettings() override
    {
        Log(L"save");
        paint::CPaintTool::SaveSettings();
    }

private:
    void Log(const wchar_t* what)
    {
        if (m_log != nullptr)
            m_log->push_back(std::wstring(what) + L" " + m_name +
                             (config.box.GetHandle() != nullptr ? L" shown" : L" hidden"));
    }

    const wchar_t* m_name;
    bool m_maskPainting;
    bool m_drawMode;
    std::vector<std::wstring>* m_log;
};

// The fake store, logging every read and write of the "Paint" section into
// the tools' log, installed for the test's lifetime.
class COrderedOptionSettings : public test::CFakeSettings
{
public:
    explicit COrderedOptionSettings(std::vector<std::wstring>& log) : m_log(log)
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        m_previous = settings != nullptr ? settings->GetStore() : nullptr;
        if (settings != nullptr)
            settings->SetStore(this);
    }
    ~COrderedOptionSettings()
    {
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(m_previous);
    }

    int ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value) override
    {
        m_log.push_back(std::wstring(L"read ") + (name != nullptr ? name : L""));
        return test::CFakeSettings::ReadInt(serviceKey, name, value);
    }
    int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) override
    {
        m_log.push_back(std::wstring(L"write ") + (name != nullptr ? name : L"") + L"=" +
                        std::to_wstring(value));
        return test::CFakeSettings::WriteInt(serviceKey, name, value);
    }
    int Stored(const wchar_t* key) const
    {
        const auto section = sections.find(kit::GetSettingsSection());
        if (section == sections.end() || section->second.ints.count(key) == 0)
            return -1;
        return section->second.ints.at(key);
    }

private:
    std::vector<std::wstring>& m_log;
    IPersistentKeyService* m_previous = nullptr;
};

CString OptionLabel(const paint::CToolConfigItem* item)
{
    CString label;
    if (item != nullptr)
        item->GetItemLabel(label);
    return label;
}

CString OptionLabelText(UINT id)
{
    CString text;
    kit::LoadLibraryText(id, text);
    return text;
}

int OptionWindowWidth(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.right - rect.left;
}

TEST(PaintToolConfigBoxTest, TheCommonItemsAreAddedOnlyForToolsThatPaintTheMask)
{
    const struct
    {
        bool maskPainting;
        bool drawMode;
        int expectedItems;
    } cases[] = {
        {false, false, 0},
        {false, true, 0},
        {true, false, 2},
        {true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maskPainting * 10 + c.drawMode);
        COptionBoxPaintTool tool(L"Tool", c.maskPainting, c.drawMode, nullptr);
        paint::CPaintToolConfigBox box;
        ASSERT_TRUE(box.SetTool(&tool));
        EXPECT_EQ(box.GetTool(), &tool);
        ASSERT_EQ(box.GetItemCount(), c.expectedItems);
        if (c.expectedItems == 2) {
            EXPECT_EQ(box.GetItem(0), &box.GetPaintModePicker());
            EXPECT_EQ(box.GetItem(1), &box.GetSelectionModePicker());
            EXPECT_EQ(OptionLabel(box.GetItem(0)), OptionLabelText(IDS_PAINT_LABEL_OPERATION));
            EXPECT_EQ(OptionLabel(box.GetItem(1)), OptionLabelText(IDS_PAINT_LABEL_SELECTION_MODE));
            EXPECT_FALSE(OptionLabel(box.GetItem(0)).IsEmpty());
        }
    }
}

TEST(PaintToolConfigBoxTest, TheDrawModeItemIsTheInlineOrTheDropDownPickerAndOnlyForToolsWithADrawMode)
{
    const struct
    {
        bool drawMode;
        bool wide;
        int expectedItems;
    } cases[] = {
        {true, true, 1},
        {true, false, 1},
        {false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawMode * 10 + c.wide);
        COptionBoxPaintTool tool(L"Shape", false, c.drawMode, nullptr, c.wide);
        CDrawModeOptionBox& box = tool.config.box;
        EXPECT_EQ(box.UsesWideDrawMode(), c.wide);
        ASSERT_EQ(box.GetItemCount(), c.expectedItems);
        if (c.expectedItems == 1) {
            EXPECT_EQ(box.GetItem(0), &box.GetDrawModeItem());
            EXPECT_EQ(OptionLabel(box.GetItem(0)), OptionLabelText(IDS_PAINT_LABEL_DRAW_MODE));
        }
    }
    // A mask-painting tool with a draw mode lists its own item first.
    COptionBoxPaintTool brush(L"Brush", true, true, nullptr);
    ASSERT_EQ(brush.config.box.GetItemCount(), 3);
    EXPECT_EQ(brush.config.box.GetItem(0), &brush.config.box.GetDrawModeItem());
    EXPECT_EQ(brush.config.box.GetItem(1), &brush.config.box.GetPaintModePicker());
}

TEST(PaintToolConfigBoxTest, SettingTheToolAgainFillsTheRowAnewInsteadOfListingItemsTwice)
{
    COptionBoxPaintTool tool(L"Brush", true, true, nullptr);
    ASSERT_EQ(tool.config.box.GetItemCount(), 3);
    tool.config.SetTool(&tool);
    EXPECT_EQ(tool.config.box.GetItemCount(), 3);
}

TEST(PaintToolConfigBoxTest, TheSelectionModeIsShownOnlyWhileAToolWithoutDrawModePaintsTheMask)
{
    const struct
    {
        bool maskPainting;
        bool drawMode;
        int paintMode;
        bool expectedShown;
    } cases[] = {
        {true, false, 1, true},
        {true, false, 0, false},
        {true, true, 1, false},
        {false, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maskPainting * 100 + c.drawMode * 10 + c.paintMode);
        COptionBoxPaintTool tool(L"Tool", c.maskPainting, c.drawMode, nullptr);
        paint::CPaintToolConfigBox& box = tool.config.box;
        box.SetPaintMode(c.paintMode);
        EXPECT_EQ(box.IsItemShown(&box.GetSelectionModePicker()), c.expectedShown);
        EXPECT_TRUE(box.IsItemShown(&box.GetPaintModePicker()));
        EXPECT_TRUE(box.IsItemShown(&box.GetDrawModeItem()));
        EXPECT_FALSE(box.IsItemShown(nullptr));
    }
}

TEST(PaintToolConfigBoxTest, ValuesAreKeptWithoutWindowsWithNegativeValuesSettingTheFirstChoice)
{
    paint::CPaintToolConfigBox box;
    EXPECT_EQ(box.GetPaintMode(), 0);
    EXPECT_EQ(box.GetSelectionMode(), 1);
    EXPECT_EQ(box.GetDrawMode(), 0);

    struct SValueCase
    {
        int set;
        int expected;
    };
    const SValueCase paintCases[] = {{1, 1}, {2, 1}, {-5, 0}, {1, 1}};
    for (const auto& c : paintCases) {
        box.SetPaintMode(c.set);
        EXPECT_EQ(box.GetPaintMode(), c.expected) << c.set;
    }
    const SValueCase selectionCases[] = {{2, 2}, {3, 2}, {-1, 0}, {1, 1}};
    for (const auto& c : selectionCases) {
        box.SetSelectionMode(c.set);
        EXPECT_EQ(box.GetSelectionMode(), c.expected) << c.set;
    }
    const SValueCase drawCases[] = {{2, 2}, {7, 2}, {-1, 0}, {1, 1}};
    for (const auto& c : drawCases) {
        box.SetDrawMode(c.set);
        EXPECT_EQ(box.GetDrawMode(), c.expected) << c.set;
    }
    EXPECT_EQ(box.GetHandle(), nullptr);
}

TEST(PaintToolConfigBoxTest, TheDrawModeGoesToThePickerInUse)
{
    CDrawModeOptionBox narrow;
    narrow.wide = false;
    narrow.SetDrawMode(2);
    EXPECT_EQ(narrow.GetDrawMode(), 2);
    EXPECT_EQ(static_cast<paint::CDrawModePicker&>(narrow.GetDrawModeItem()).GetValue(), 2);
    narrow.wide = true;
    // The inline picker was never touched.
    EXPECT_EQ(narrow.GetDrawMode(), 0);
}

TEST(PaintToolConfigBoxTest, AChangedItemReachesTheToolsNotificationWithItsValue)
{
    COptionBoxPaintTool tool(L"Brush", true, true, nullptr);
    tool.config.box.OnItemChanged(&tool.config.box.GetDrawModeItem(), 2);
    tool.config.box.OnItemChanged(&tool.config.box.GetSelectionModePicker(), 0);
    const std::vector<int> expected = {2, 0};
    EXPECT_EQ(tool.reserved, expected);
}

class PaintToolConfigBoxWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_strip.Create(600, 36)); }

    bool Switch(paint::CTool* tool)
    {
        m_strip.frame.Editor().SetCurrentTool(tool);
        return m_strip.host.OnToolChanged();
    }

    // The entries of the log from index on.
    std::vector<std::wstring> LogFrom(size_t index) const
    {
        return std::vector<std::wstring>(m_log.begin() + static_cast<std::ptrdiff_t>(index), m_log.end());
    }

    std::vector<std::wstring> m_log;
    COrderedOptionSettings m_settings{m_log};
    COptionBoxPaintTool m_brush{L"Brush", true, true, &m_log};
    COptionBoxPaintTool m_pencil{L"Pencil", true, true, &m_log};
    COptionBoxPaintTool m_mask{L"Mask", true, false, &m_log};
    test::COptionBoxStrip m_strip;
};

TEST_F(PaintToolConfigBoxWindowTest, SwitchingToolsWritesTheOldToolsKeysBeforeTheNewToolReadsThem)
{
    ASSERT_TRUE(Switch(&m_brush));
    EXPECT_NE(m_brush.config.box.GetHandle(), nullptr);
    m_brush.config.SetDrawMode(2);
    m_brush.config.SetPaintMode(1);

    const size_t before = m_log.size();
    ASSERT_TRUE(Switch(&m_pencil));
    const std::vector<std::wstring> expected = {
        L"save Brush shown",
        L"write PaintTool.PaintMode=1",
        L"write PaintTool.SelectionMode=1",
        L"write PaintTool.DrawMode=2",
        L"load Pencil hidden",
        L"read PaintTool.PaintMode",
        L"read PaintTool.SelectionMode",
        L"read PaintTool.DrawMode",
    };
    EXPECT_EQ(LogFrom(before), expected);
    // The keys are shared: the pencil shows what the brush left.
    EXPECT_EQ(m_pencil.config.GetDrawMode(), 2);
    EXPECT_EQ(m_pencil.config.GetPaintMode(), 1);
    EXPECT_EQ(m_brush.config.box.GetHandle(), nullptr);
    EXPECT_NE(m_pencil.config.box.GetHandle(), nullptr);
    // The hidden box keeps its values for its next showing.
    EXPECT_EQ(m_brush.config.GetDrawMode(), 2);
}

TEST_F(PaintToolConfigBoxWindowTest, SettingsAreLoadedBeforeTheBoxIsMadeAndSavedWhileItStillExists)
{
    ASSERT_TRUE(Switch(&m_brush));
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.front(), L"load Brush hidden");
    m_log.clear();
    m_strip.host.DestroyWindow();
    ASSERT_FALSE(m_log.empty());
    EXPECT_EQ(m_log.front(), L"save Brush shown");
    EXPECT_EQ(m_settings.Stored(L"PaintTool.DrawMode"), m_brush.config.GetDrawMode());
    EXPECT_EQ(m_brush.config.box.GetHandle(), nullptr);
}

TEST_F(PaintToolConfigBoxWindowTest, StoredValuesAreShownByTheItemWindowsWhenTheyAreMade)
{
    m_settings.sections[kit::GetSettingsSection()].ints[L"PaintTool.DrawMode"] = 2;
    m_settings.sections[kit::GetSettingsSection()].ints[L"PaintTool.SelectionMode"] = 0;
    ASSERT_TRUE(Switch(&m_mask));
    EXPECT_EQ(m_mask.config.GetDrawMode(), 2);
    EXPECT_EQ(m_mask.config.GetSelectionMode(), 0);
    EXPECT_NE(m_mask.config.box.GetPaintModePicker().GetItemWindow(), nullptr);
    EXPECT_NE(m_mask.config.box.GetSelectionModePicker().GetItemWindow(), nullptr);
}

TEST_F(PaintToolConfigBoxWindowTest, ChangingThePaintModeShowsOrHidesTheSelectionModeAtOnceKeepingItsValue)
{
    ASSERT_TRUE(Switch(&m_mask));
    paint::CPaintToolConfigBox& box = m_mask.config.box;
    const HWND selection = box.GetSelectionModePicker().GetItemWindow();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(box.GetPaintMode(), 0);
    EXPECT_EQ(OptionWindowWidth(selection), 0);

    box.SetSelectionMode(2);
    box.SetPaintMode(1);
    box.OnItemChanged(&box.GetPaintModePicker(), 1);
    EXPECT_EQ(OptionWindowWidth(selection), box.GetSelectionModePicker().GetItemWidth());

    box.SetPaintMode(0);
    box.OnItemChanged(&box.GetPaintModePicker(), 0);
    EXPECT_EQ(OptionWindowWidth(selection), 0);
    EXPECT_TRUE(IsWindow(selection));
    EXPECT_EQ(box.GetSelectionMode(), 2);
}

} // namespace
