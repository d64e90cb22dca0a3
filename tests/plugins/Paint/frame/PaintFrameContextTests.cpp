// The paint frame's view flags as the library's settings keep them: the
// defaults of each kind of frame, stored values over them under the frame's
// prefix, the history window that never shows, and the colour box's keys.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/frame/PaintFrameContext.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace paint_frame_context_tests {

using paint::CPaintFrameContext;

class PaintFrameContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = kit::CPluginSettings::GetInstance()->GetStore();
        kit::CPluginSettings::GetInstance()->SetStore(&m_settings);
    }
    void TearDown() override { kit::CPluginSettings::GetInstance()->SetStore(m_previous); }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Paint"].ints; }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previous = nullptr;
};

struct SKindCase
{
    const char* name;
    bool embedded;
    bool restricted;
    int menu, toolBar, status, colorBox, layers;
};

const SKindCase kKindCases[] = {
    {"editor", false, false, 1, 1, 1, 1, 1},
    {"off-site viewer", false, true, 1, 1, 1, 0, 0},
    {"embedded viewer", true, true, 0, 0, 0, 0, 0},
    {"embedded editor", true, false, 0, 0, 0, 1, 1},
};

TEST_F(PaintFrameContext, EachKindOfFrameStartsWithItsOwnDefaultsWhenNothingIsStored)
{
    for (const SKindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        CPaintFrameContext context;
        context.ApplyKindDefaults(c.embedded, c.restricted);
        context.Load(L"");
        EXPECT_EQ(context.Get(kit::kFrameShowMenu), c.menu);
        EXPECT_EQ(context.Get(kit::kFrameShowToolBar), c.toolBar);
        EXPECT_EQ(context.Get(kit::kFrameShowStatus), c.status);
        EXPECT_EQ(context.Get(kit::kFrameShowColorBox), c.colorBox);
        EXPECT_EQ(context.Get(kit::kFrameShowLayerWindow), c.layers);
        EXPECT_EQ(context.Get(kit::kFrameShowHistoryWindow), 0);
        EXPECT_EQ(context.Get(kit::kFrameShowToolBox), 1);
        EXPECT_EQ(context.Get(kit::kFrameShowGrid), 0);
        EXPECT_EQ(context.Get(kit::kFrameSelectionRenderMode), 0);
    }
}

TEST_F(PaintFrameContext, StoredValuesUnderThePrefixOverrideTheKindDefaults)
{
    Ints()[L"ViewerShowMenu"] = 1;
    Ints()[L"ViewerShowStatus"] = 1;
    Ints()[L"ViewerShowGrid"] = 1;
    Ints()[L"ViewerSelectionRenderMode"] = 2;
    // Keys of another prefix are not this frame's.
    Ints()[L"ShowToolBar"] = 1;
    CPaintFrameContext context;
    context.ApplyKindDefaults(true, true);
    context.Load(L"Viewer");
    EXPECT_EQ(context.Get(kit::kFrameShowMenu), 1);
    EXPECT_EQ(context.Get(kit::kFrameShowStatus), 1);
    EXPECT_EQ(context.Get(kit::kFrameShowToolBar), 0);
    EXPECT_EQ(context.Get(kit::kFrameShowGrid), 1);
    EXPECT_EQ(context.Get(kit::kFrameSelectionRenderMode), 2);
}

TEST_F(PaintFrameContext, TheHistoryWindowStaysHiddenWhateverIsStoredAndIsSavedAsZero)
{
    Ints()[L"ShowHistoryWindow"] = 1;
    CPaintFrameContext context;
    context.Load(L"");
    EXPECT_EQ(context.Get(kit::kFrameShowHistoryWindow), 0);
    context.Set(kit::kFrameShowHistoryWindow, 1);
    context.Save(L"");
    EXPECT_EQ(Ints()[L"ShowHistoryWindow"], 0);
}

TEST_F(PaintFrameContext, SaveWritesEveryFlagUnderThePrefix)
{
    CPaintFrameContext context;
    context.Toggle(kit::kFrameShowRuler);
    context.Toggle(kit::kFrameShowGrid);
    context.Save(L"Site");
    EXPECT_EQ(Ints()[L"SiteShowRuler"], 0);
    EXPECT_EQ(Ints()[L"SiteShowGrid"], 1);
    EXPECT_EQ(Ints()[L"SiteShowMenu"], 1);
    EXPECT_EQ(Ints().count(L"ShowRuler"), 0u);
    CPaintFrameContext loaded;
    loaded.Load(L"Site");
    EXPECT_EQ(loaded.Get(kit::kFrameShowRuler), 0);
    EXPECT_EQ(loaded.Get(kit::kFrameShowGrid), 1);
}

TEST_F(PaintFrameContext, AStoredColourModeTheColourBoxDoesNotKnowReadsAsZero)
{
    const struct
    {
        int stored;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Ints()[L"ColorBox.ColorMode"] = c.stored;
        EXPECT_EQ(CPaintFrameContext::LoadColorMode(1), c.read);
    }
    Ints().erase(L"ColorBox.ColorMode");
    EXPECT_EQ(CPaintFrameContext::LoadColorMode(1), 1);
}

TEST_F(PaintFrameContext, ColoursDefaultToOpaqueBlackOnWhiteAndRoundTripWithoutPrefix)
{
    EXPECT_EQ(CPaintFrameContext::LoadForeColor(), 0xFF000000u);
    EXPECT_EQ(CPaintFrameContext::LoadBackColor(), 0x00FFFFFFu);
    CPaintFrameContext::SaveColors(0x80112233u, 0xFF445566u, 1);
    EXPECT_EQ(CPaintFrameContext::LoadForeColor(), 0x80112233u);
    EXPECT_EQ(CPaintFrameContext::LoadBackColor(), 0xFF445566u);
    EXPECT_EQ(CPaintFrameContext::LoadColorMode(0), 1);
    EXPECT_EQ(Ints().count(L"ColorBox.ForeColor"), 1u);
}

} // namespace paint_frame_context_tests
