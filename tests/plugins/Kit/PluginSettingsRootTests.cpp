// The root-level read: a plug-in following one of the host's own settings
// reads it outside every service section.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

namespace plugin_settings_root_tests {

using kit::CPluginSettings;

class PluginSettingsRootTest : public testing::Test
{
protected:
    void SetUp() override { Settings().SetStore(&m_facade); }
    void TearDown() override { Settings().SetStore(nullptr); }

    static CPluginSettings& Settings() { return *CPluginSettings::GetInstance(); }

    test::CFakeSettings m_facade;
};

TEST_F(PluginSettingsRootTest, ReadsTheRootAndNeverTheServiceSection)
{
    // The same key in the plug-in's own section is not the host's setting.
    m_facade.sections[kit::GetSettingsSection()].ints[L"ShowCheckBoard"] = 5;
    int value = 9;
    EXPECT_EQ(Settings().GetRootInt(L"ShowCheckBoard", value), 0);
    EXPECT_EQ(value, 9);

    m_facade.ints[L"ShowCheckBoard"] = 1;
    EXPECT_EQ(Settings().GetRootInt(L"ShowCheckBoard", value), 1);
    EXPECT_EQ(value, 1);
    // The service-level read still sees its own section only.
    EXPECT_EQ(Settings().GetInt(L"ShowCheckBoard", value), 1);
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(m_facade.writes.empty());
}

TEST_F(PluginSettingsRootTest, WithoutStoreOrKeyKeepsTheDefault)
{
    struct SCase
    {
        const char* name;
        bool withStore;
        const wchar_t* key;
    };
    const SCase cases[] = {
        {"no store", false, L"ShowCheckBoard"},
        {"empty key", true, L""},
        {"no key", true, nullptr},
    };
    m_facade.ints[L"ShowCheckBoard"] = 1;
    m_facade.ints[L""] = 1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetStore(c.withStore ? &m_facade : nullptr);
        int value = 7;
        EXPECT_EQ(Settings().GetRootInt(c.key, value), 0);
        EXPECT_EQ(value, 7);
    }
}

} // namespace plugin_settings_root_tests
