#include "base/core/Platform.h"

#include "dialogs/prompts/DialogControls.h"
#include "dialogs/prompts/Prompts.h"
#include "dialogs/prompts/ShellIntegrationRemoval.h"
#include "appcore/settings/AppContext.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ConflictActionListTest, IndexesAndActionsMapBothWays)
{
    struct Case
    {
        int index;
        int action;
    };
    // The list from the top: ask, replace, skip, write beside.
    const Case cases[] = {{0, 3}, {1, 1}, {2, 0}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IndexToConflictAction(c.index), c.action);
        EXPECT_EQ(ConflictActionToIndex(c.action), c.index);
        EXPECT_EQ(IndexToConflictAction(ConflictActionToIndex(c.action)), c.action);
    }
}

TEST(ConflictActionListTest, UnknownValuesMeanAsk)
{
    for (int value : {-1, 4, 7, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(IndexToConflictAction(value), 3);
        EXPECT_EQ(ConflictActionToIndex(value), 0);
    }
}

TEST(NormalizeTypedKeyTest, KeysBecomeWhatSearchOnTypingAppends)
{
    struct Case
    {
        wchar_t typed;
        wchar_t appended;
    };
    const Case cases[] = {
        {L'q', L'Q'}, {L'a', L'A'}, {L'z', L'Z'}, {L'Q', L'Q'},   {L'0', L'0'},   {L'9', L'9'},
        {L'!', L'1'}, {L'@', L'2'}, {L'#', L'3'}, {L'$', L'4'},   {L'%', L'5'},   {L'^', L'6'},
        {L'&', L'7'}, {L'*', L'8'}, {L'(', L'9'}, {L')', L'0'},   {L'-', 0},      {L' ', 0},
        {L'.', 0},    {L'_', 0},    {L'\0', 0},   {L'\x00E9', 0}, {L'\x0430', 0}, {L'[', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        EXPECT_EQ(NormalizeTypedKey(c.typed), c.appended);
    }
}

TEST(HasShellPrefixTest, OnlyTheFiveLettersInAnyCaseCount)
{
    struct Case
    {
        const wchar_t* text;
        bool shell;
    };
    const Case cases[] = {{L"shell:///::{20D04FE0}", true},
                          {L"SHELL:///x", true},
                          {L"ShElL", true},
                          {L"shel", false},
                          {L"", false},
                          {L"C:\\shell", false},
                          {L"files:///C:\\", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : L"<null>");
        EXPECT_EQ(HasShellPrefix(c.text), c.shell);
    }
}

// Records the steps of the clean-up.
class CRecordingRemover final : public CShellIntegrationRemover
{
public:
    void DeleteProgramsMenuShortcuts(const wchar_t* product, const wchar_t* uninstall) override
    {
        steps.push_back(std::wstring(L"programs ") + product + L" / " + uninstall);
    }
    void DeleteDesktopShortcut(const wchar_t* product) override
    {
        steps.push_back(std::wstring(L"desktop ") + product);
    }
    void DeleteQuickLaunchShortcut(const wchar_t* product) override
    {
        steps.push_back(std::wstring(L"quick launch ") + product);
    }
    void DeleteUninstallEntry(const wchar_t* product) override
    {
        steps.push_back(std::wstring(L"uninstall ") + product);
    }
    void RemoveDesktopVerbs() override { steps.push_back(L"verbs"); }

    std::vector<std::wstring> steps;
};

class ShellIntegrationRemovalTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_settings.OpenStore(), 1); }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"uninstall"};
    CAppContext m_settings{m_folder / L"none.xml", m_root.Path()};
    CRecordingRemover m_remover;
};

TEST_F(ShellIntegrationRemovalTest, OnlyTheShortcutsTheSetupRecordedAreRemovedAndTheVerbsAlways)
{
    struct Case
    {
        int startMenu, desktop, quickLaunch, uninstall;
        std::vector<std::wstring> steps;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {L"verbs"}},
        {1, 0, 0, 0, {L"programs Pixavon / Uninstall Pixavon", L"verbs"}},
        {0, 1, 1, 0, {L"desktop Pixavon", L"quick launch Pixavon", L"verbs"}},
        {1,
         1,
         1,
         1,
         {L"programs Pixavon / Uninstall Pixavon", L"desktop Pixavon", L"quick launch Pixavon",
          L"uninstall Pixavon", L"verbs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.size());
        m_settings.WriteInt(nullptr, L"StartMenuShortcut", c.startMenu);
        m_settings.WriteInt(nullptr, L"DesktopShortcut", c.desktop);
        m_settings.WriteInt(nullptr, L"QuickLaunchShortcut", c.quickLaunch);
        m_settings.WriteInt(nullptr, L"UninstallShortcut", c.uninstall);
        m_remover.steps.clear();
        EXPECT_EQ(RemoveShellIntegration(m_settings, m_remover), 1);
        EXPECT_EQ(m_remover.steps, c.steps);
    }
}

TEST_F(ShellIntegrationRemovalTest, MissingSettingsMeanNothingWasMade)
{
    EXPECT_EQ(RemoveShellIntegration(m_settings, m_remover), 1);
    EXPECT_EQ(m_remover.steps, std::vector<std::wstring>{L"verbs"});
}

TEST(ShellIntegrationSeamTest, TheProgramsRemoverDoesNothingUntilOneIsInstalled)
{
    CRecordingRemover remover;
    CShellIntegrationRemover* previous = SetShellIntegrationRemover(&remover);
    EXPECT_NE(previous, nullptr);
    EXPECT_EQ(SetShellIntegrationRemover(nullptr), &remover);
    EXPECT_EQ(SetShellIntegrationRemover(nullptr), previous);
}

} // namespace
