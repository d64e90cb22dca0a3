// The red-eye editor's show flags as the library's settings keep them: the
// defaults without a store or without stored values, what counts as on, and
// the four keys written in their order.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Pupilite/editor/PupiliteFrameContext.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pupilite_frame_context_tests {

using pupilite::CPupiliteFrameContext;

class PupiliteFrameContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = kit::CPluginSettings::GetInstance()->GetStore();
        kit::CPluginSettings::GetInstance()->SetStore(&m_settings);
    }
    void TearDown() override { kit::CPluginSettings::GetInstance()->SetStore(m_previous); }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Pupilite"].ints; }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previous = nullptr;
};

TEST_F(PupiliteFrameContext, ANewContextShowsTheBarsWithoutLabels)
{
    CPupiliteFrameContext context;
    context.Load();
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetShowStatus(), 1);
    EXPECT_EQ(context.GetShowPosition(), 0);
}

TEST_F(PupiliteFrameContext, StoredValuesWinAndAnyNonZeroIsOn)
{
    Ints()[L"ShowMenu"] = 0;
    Ints()[L"ShowToolBar"] = 7;
    Ints()[L"ShowStatus"] = 0;
    Ints()[L"ShowPosition"] = -1;
    CPupiliteFrameContext context;
    context.Load();
    EXPECT_EQ(context.GetShowMenu(), 0);
    EXPECT_EQ(context.GetShowToolBar(), 1);
    EXPECT_EQ(context.GetShowStatus(), 0);
    EXPECT_EQ(context.GetShowPosition(), 1);
}

// Only "ShowMenu" falls back to a fixed value; the other flags keep what the
// context held.
TEST_F(PupiliteFrameContext, UnstoredFlagsKeepTheirValueButTheMenuComesBack)
{
    CPupiliteFrameContext context;
    context.SetShowMenu(0);
    context.SetShowToolBar(0);
    context.SetShowStatus(0);
    context.SetShowPosition(1);
    context.Load();
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowToolBar(), 0);
    EXPECT_EQ(context.GetShowStatus(), 0);
    EXPECT_EQ(context.GetShowPosition(), 1);
}

TEST_F(PupiliteFrameContext, SaveWritesAllFourInOrderEvenAfterAFailure)
{
    CPupiliteFrameContext context;
    context.SetShowToolBar(0);
    context.SetShowPosition(5);
    m_settings.writesBeforeFailure = 1;
    context.Save();
    const std::vector<std::wstring> order{L"Pupilite\\ShowMenu", L"Pupilite\\ShowToolBar",
                                          L"Pupilite\\ShowStatus", L"Pupilite\\ShowPosition"};
    EXPECT_EQ(m_settings.writes, order);
    m_settings.writesBeforeFailure = -1;
    context.Save();
    EXPECT_EQ(Ints()[L"ShowToolBar"], 0);
    EXPECT_EQ(Ints()[L"ShowPosition"], 1);
    CPupiliteFrameContext copy(context);
    EXPECT_EQ(copy.GetShowPosition(), 1);
}

TEST_F(PupiliteFrameContext, WithoutAStoreTheDefaultsStay)
{
    kit::CPluginSettings::GetInstance()->SetStore(nullptr);
    CPupiliteFrameContext context;
    context.Load();
    context.Save();
    EXPECT_EQ(context.GetShowMenu(), 1);
    EXPECT_EQ(context.GetShowPosition(), 0);
    EXPECT_TRUE(m_settings.writes.empty());
}

} // namespace pupilite_frame_context_tests
