// The options sheet's apply steps over a real File Types page and its
// association engine (fake services, a recording shell, made-up type names
// under the current user's classes): what a mode switch writes or removes
// when the page was never opened. The store switch itself is recorded.
#include "base/core/Platform.h"

#include "operations/associations/AssociationTestSupport.h"
#include "dialogs/filetypes/DialogOptionsFileType.h"
#include "dialogs/options/OptionsApply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::KeyExists;

class OptionsApplyAssociations : public test::AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        m_services.Add(L"Basic", {{m_ext1, L"Pictures",
                                   kFileTypeDefaultMenuByDefault | kFileTypeDefaultIconByDefault, 2},
                                  {m_ext2, L"Pictures", 0, -1}});
    }

    // Runs the steps for current -> chosen over a page that was never shown.
    COptionsApplyResult Apply(int current, int chosen)
    {
        const CAssociationEnvironment environment = Env();
        CDialogOptionsFileType page([chosen] { return chosen; }, nullptr, &environment);
        COptionsApplySteps steps =
            MakeOptionsApplySteps(page, *m_settings, [this] { m_calls.push_back(L"slider off"); });
        steps.setSettingMode = [this](int mode) {
            m_calls.push_back(L"mode " + std::to_wstring(mode));
            return true;
        };
        return ApplyOptionsChoices(current, chosen, page.IsChanged() != 0, steps);
    }

    // Whether the program's verb is on the first type's class.
    bool FirstTypeRegistered() const
    {
        return KeyExists(HKEY_CURRENT_USER, Verb(m_ext1.substr(1) + L"file"));
    }

    std::vector<std::wstring> m_calls;
};

TEST_F(OptionsApplyAssociations, RegistryToLocalWithoutTypeChangesWritesNoAssociation)
{
    const COptionsApplyResult result = Apply(kSettingModeRegistry, kSettingModeLocal);
    EXPECT_FALSE(result.associationsFailed);
    EXPECT_FALSE(FirstTypeRegistered());
    EXPECT_EQ(m_shell.notifications, 0);
    EXPECT_EQ(m_calls, (std::vector<std::wstring>{L"mode 1"}));
}

TEST_F(OptionsApplyAssociations, LeavingPortableWritesThemAllAndGoingBackRemovesThem)
{
    COptionsApplyResult result = Apply(kSettingModePortable, kSettingModeRegistry);
    EXPECT_FALSE(result.associationsFailed);
    EXPECT_TRUE(FirstTypeRegistered());
    EXPECT_GT(m_shell.notifications, 0);

    m_calls.clear();
    result = Apply(kSettingModeRegistry, kSettingModePortable);
    EXPECT_FALSE(result.associationsFailed);
    EXPECT_FALSE(FirstTypeRegistered());
    EXPECT_EQ(m_calls, (std::vector<std::wstring>{L"mode 2", L"slider off"}));
}

} // namespace
