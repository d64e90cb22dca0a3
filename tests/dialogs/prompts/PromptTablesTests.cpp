#include "base/core/Platform.h"

#include "dialogs/prompts/DialogControls.h"
#include "dialogs/prompts/Prompts.h"
#include "dialogs/prompts/ShellIntegrationRemoval.h"
#include "appcore/settings/AppContext.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"
#include "window/images/RelativePosition.h"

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

TEST(RelativePositionFromPointTest, ThePointIsAnchoredToTheNearestSideByThirds)
{
    struct Case
    {
        POINT point;
        int horizontal;
        int vertical;
        RECT offsets;
    };
    // A 300 x 150 rectangle at (100, 50): thirds at x 200 and 300, y 100 and 150.
    const RECT rect{100, 50, 400, 200};
    const Case cases[] = {
        {{250, 125}, 1, 1, {0, 0, 0, 0}},   // the centre third
        {{390, 125}, 2, 1, {0, 0, 10, 0}},  // 10 pixels from the right edge
        {{110, 60}, 0, 0, {10, 10, 0, 0}},  // near the top-left corner
        {{350, 190}, 2, 2, {0, 0, 50, 10}}, // bottom right
        {{199, 99}, 0, 0, {99, 49, 0, 0}},  // just below one third
        {{200, 100}, 1, 1, {0, 0, 0, 0}},   // exactly one third is the centre
        {{300, 150}, 1, 1, {0, 0, 0, 0}},   // exactly two thirds is not beyond
        {{301, 151}, 2, 2, {0, 0, 99, 49}}, // just beyond two thirds
        {{50, 20}, 0, 0, {0, 0, 0, 0}},     // outside before: negative offsets become 0
        {{500, 300}, 2, 2, {0, 0, 0, 0}},   // outside after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        CRelativePosition position;
        position.SetOffsets({7, 7, 7, 7});
        SetRelativePositionFromPoint(rect, c.point, position);
        EXPECT_EQ(position.GetHorizontalAlign(), c.horizontal);
        EXPECT_EQ(position.GetVerticalAlign(), c.vertical);
        const RECT* offsets = position.GetOffsets();
        EXPECT_EQ(offsets->left, c.offsets.left);
        EXPECT_EQ(offsets->top, c.offsets.top);
        EXPECT_EQ(offsets->right, c.offsets.right);
        EXPECT_EQ(offsets->bottom, c.offsets.bottom);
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
