// The first-run wizard over the association engine's File Types page: the
// real wizard, page and engine, fake services and a test registry root.
#include "base/core/Platform.h"

#include "operations/associations/AssociationTestSupport.h"
#include "program/setup/FirstRunSetup.h"
#include "program/setup/SetupAssociationFileTypes.h"
#include "program/setup/SetupIds.h"
#include "program/setup/SetupWriter.h"
#include "base/system/Module.h"
#include "dialogs/filetypes/FileTypePageIds.h"
#include "support/ProgramModule.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace test;

constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool Usable(HWND sheet, int id)
{
    HWND button = ::GetDlgItem(sheet, id);
    return button != nullptr && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

// One scripted step per tick; a wizard still open after the script is
// cancelled, and says so.
class CWizardScript
{
public:
    using Step = std::function<void(HWND sheet)>;
    explicit CWizardScript(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_closer([this](HWND sheet) { Tick(sheet); }, true)
    {}
    bool Forced() const { return m_forced; }

private:
    void Tick(HWND sheet)
    {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](sheet);
            return;
        }
        if (++m_idle > 100) {
            m_forced = true;
            ::PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
    }
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_idle = 0;
    bool m_forced = false;
    CDialogAutoCloser m_closer;
};

// The settings go to the test's store; shortcuts are only counted (their
// own tests make real ones).
class CQuietWriter final : public CSetupWriter
{
public:
    using CSetupWriter::CSetupWriter;
    bool CreateProgramsMenuShortcuts(const wchar_t*, const wchar_t*) override { return true; }
    bool CreateDesktopShortcut(const wchar_t*) override { return true; }
    bool CreateQuickLaunchShortcut(const wchar_t*) override { return true; }
    bool WriteUninstallEntry(const wchar_t*, const wchar_t*) override { return true; }
    void ShowMessage(UINT stringId, UINT) override { messages.push_back(stringId); }
    std::vector<UINT> messages;
};

class SetupAssociationTest : public AssociationFixture
{
protected:
    void SetUp() override
    {
        AssociationFixture::SetUp();
        // A first run: no store yet, the wizard's choice makes it.
        m_settings = std::make_unique<CAppContext>(nullptr, m_root.Path());
        m_services.Add(L"Basic", {{m_ext1, L"Pictures",
                                   kFileTypeDefaultMenuByDefault | kFileTypeDefaultIconByDefault, 2},
                                  {m_ext2, L"Pictures", 0, -1}});
        m_request.module = &test::ProgramModule();
        m_request.appPath = kAppPath;
        m_request.versionText = L"1.2.3.4";
        m_request.syncRunAtStartup = [] {};
    }
    CSetupRequest m_request;
};

TEST_F(SetupAssociationTest, TheWizardShowsTheEnginesPageAndTheSetupAppliesItsChoices)
{
    const CAssociationEnvironment environment = Env();
    CSetupAssociationFileTypes fileTypes(nullptr, &environment);
    CQuietWriter writer(*m_settings, m_request);

    int treeItems = -1;
    bool autoCreateShown = false;
    std::wstring buttons;
    CWizardScript script({
        [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [](HWND s) { CDialogAutoCloser::Press(CurrentPage(s), IDC_SETUP_LICENSE_ACCEPT); },
        [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [&](HWND s) {
            HWND page = CurrentPage(s);
            treeItems = static_cast<int>(TreeView_GetCount(::GetDlgItem(page, IDC_FILETYPE_TREE)));
            autoCreateShown = ::IsDlgButtonChecked(page, IDC_FILETYPE_AUTO_CREATE) == BST_CHECKED;
            buttons = std::wstring(Usable(s, kBackButton) ? L"back" : L"") +
                      (Usable(s, kNextButton) ? L" next" : L"") +
                      (Usable(s, kFinishButton) ? L" finish" : L"");
            // Left with Next, never confirmed with OK: the box is still read.
            ::CheckDlgButton(page, IDC_FILETYPE_AUTO_CREATE, BST_UNCHECKED);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [](HWND s) { ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0); },
    });
    EXPECT_EQ(RunFirstRunSetup(m_request, *m_settings, writer, fileTypes), 1);
    EXPECT_FALSE(script.Forced());

    // The engine's page with its type tree (a group, two types and their
    // options), not the wizard's plain one.
    EXPECT_GT(treeItems, 3);
    EXPECT_TRUE(autoCreateShown);
    EXPECT_EQ(buttons, L"back next");

    int value = -1;
    m_settings->ReadInt(nullptr, L"RegisterContextMenu", &value);
    EXPECT_EQ(value, 0) << "the unchecked auto-create box";
    value = -1;
    m_settings->ReadInt(nullptr, L"DesktopContextMenu", &value);
    EXPECT_EQ(value, 1);

    // The working list went into the registry through the engine.
    CFileTypeRegisterHelper probe(environment);
    EXPECT_TRUE(KeyExists(probe.GetRootKey(), Classes(m_ext1)));
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"ShowContextMenu"), 1u);
    EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, Saved(m_ext1), L"DefaultIcon"), 1u);
    EXPECT_GT(fileTypes.GetIconChangeCount(), 0);
    EXPECT_GE(m_shell.refreshes, 1) << "changed icons refresh the shell's cache";
    EXPECT_TRUE(
        KeyExists(probe.GetRootKey(),
                  Classes(Text(CFileTypeRegisterHelper::GetDesktopVerbKeyPath(kDesktopVerbProgram)))));
}

} // namespace
