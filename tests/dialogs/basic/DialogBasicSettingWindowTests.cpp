// The basic settings sheet: what each page shows and stores against the
// values in the registry and XML stores, the groups of values written
// together, the changed flag after OK and Cancel, the Shortcuts tab and its
// shell work with the failure boxes, and the password store's options.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "dialogs/basic/DialogBasicSetting.h"
#include "dialogs/basic/DialogBasicSettingIds.h"
#include "operations/associations/AssociationKey.h"
#include "operations/associations/FileTypeRegisterHelper.h"
#include "services/basic/PasswordHandler.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeAssociationServices.h"
#include "support/SettingsStore.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kBasicSection[] = L"Services\\Basic";

// The message box of this thread, if one shows: a dialog with the box's
// text control.
HWND FindBasicSettingBox()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window) &&
                GetDlgItem(window, 0xFFFF) != nullptr) {
                *reinterpret_cast<HWND*>(lParam) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct CBasicSettingRun
{
    int result = 0;
    // The texts of the boxes that showed, each closed with OK.
    std::vector<std::wstring> boxes;
    bool stayedOpen = false;
};

// Runs the sheet; the script gets the sheet window once and presses its
// button. Boxes are recorded and closed; a sheet left open is cancelled.
CBasicSettingRun RunBasicSettingSheet(CDialogBasicSetting& sheet, const std::function<void(HWND)>& script)
{
    CBasicSettingRun run;
    int ticks = 0;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (HWND box = FindBasicSettingBox()) {
                wchar_t text[512] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                run.boxes.emplace_back(text);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            if (ticks++ == 0) {
                script(window);
                return;
            }
            if (ticks > 200) {
                run.stayedOpen = true;
                PropSheet_PressButton(window, PSBTN_CANCEL);
            }
        },
        true);
    run.result = sheet.DoModal();
    EXPECT_TRUE(closer.Ran());
    return run;
}

// Shows page index and answers its window.
HWND ShowBasicSettingPage(HWND sheet, int index)
{
    PropSheet_SetCurSel(sheet, nullptr, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool BasicChecked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

bool BasicEnabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

int BasicTabCount(HWND sheet)
{
    return TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet));
}

// A value of the store as the facade reads it; fallback when absent.
int StoredBasicInt(CAppContext& settings, const wchar_t* name, int fallback = -1,
                   const wchar_t* section = nullptr)
{
    int value = fallback;
    settings.ReadInt(section, name, &value);
    return value;
}

TEST(DialogBasicSettingTest, TheGeneralPageWritesNothingUnchangedAndRewritesItsGroupOnAnyChange)
{
    struct Case
    {
        const char* what;
        std::vector<int> clicks;
        int button;
        bool changed;
        // Values present afterwards (section, name, value); absent ones.
        std::vector<std::pair<const wchar_t*, int>> written;
        std::vector<const wchar_t*> absent;
    };
    const Case cases[] = {
        {"ok without change",
         {},
         PSBTN_OK,
         false,
         {},
         {L"ShowHidden", L"OpenLast", L"FolderSingleExpand", L"AutoLocate"}},
        {"cancel after a change",
         {IDC_BASIC_SHOW_HIDDEN},
         PSBTN_CANCEL,
         false,
         {},
         {L"ShowHidden", L"OpenLast", L"FolderSingleExpand"}},
        {"show hidden only",
         {IDC_BASIC_SHOW_HIDDEN},
         PSBTN_OK,
         true,
         {{L"ShowHidden", 1}, {L"OpenLast", 1}, {L"FolderSingleExpand", 1}},
         {L"AutoLocate", L"FolderFirstSort", L"SaveShowProgress"}},
        {"a box clicked twice is no change",
         {IDC_BASIC_AUTO_LOCATE, IDC_BASIC_AUTO_LOCATE},
         PSBTN_OK,
         false,
         {},
         {L"AutoLocate", L"OpenLast"}},
        {"several",
         {IDC_BASIC_AUTO_LOCATE, IDC_BASIC_FOLDER_SINGLE_EXPAND, IDC_BASIC_STARTUP_ASSOCIATIONS},
         PSBTN_OK,
         true,
         {{L"AutoLocate", 0}, {L"FolderSingleExpand", 0}, {L"StartupFileAssociations", 0}, {L"OpenLast", 1}},
         {L"ShowHidden"}},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"BasicGeneral");
        CBasicSettingTargets targets;
        targets.settings = &store.Settings();
        CDialogBasicSetting sheet(nullptr, 0, targets);
        bool shownSingleExpand = false;
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, 0);
            shownSingleExpand = BasicChecked(page, IDC_BASIC_FOLDER_SINGLE_EXPAND);
            for (int id : c.clicks)
                CDialogAutoCloser::Press(page, id);
            PropSheet_PressButton(window, c.button);
        });
        EXPECT_FALSE(run.stayedOpen) << c.what;
        EXPECT_EQ(run.result, c.button == PSBTN_OK ? IDOK : IDCANCEL) << c.what;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.what;
        EXPECT_TRUE(shownSingleExpand) << c.what;
        for (const auto& [name, value] : c.written)
            EXPECT_EQ(StoredBasicInt(store.Settings(), name), value) << c.what << " " << test::Text(name);
        for (const wchar_t* name : c.absent)
            EXPECT_FALSE(store.Has(name)) << c.what << " " << test::Text(name);
        // The recursive search sits in the Basic service's section and is
        // part of the group.
        EXPECT_EQ(store.Has(L"IsFolderRecursive", kBasicSection), c.changed) << c.what;
    }
}

TEST(DialogBasicSettingTest, StoredValuesAreShownAndTheChangedOnesReachTheXmlFile)
{
    test::CSettingsStore store(L"BasicXml", kRunModePackage);
    CAppContext& settings = store.Settings();
    settings.SetOpenLast(0);
    settings.SetShowHidden(1);
    settings.SetFolderRecursive(1);
    settings.SetCheckUpdate(0);
    CBasicSettingTargets targets;
    targets.settings = &settings;
    CDialogBasicSetting sheet(nullptr, 0, targets);
    EXPECT_FALSE(sheet.HasShortcutPage());
    std::vector<bool> shown;
    int tabs = 0;
    const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
        tabs = BasicTabCount(window);
        HWND general = ShowBasicSettingPage(window, 0);
        for (int id :
             {IDC_BASIC_OPEN_LAST, IDC_BASIC_SHOW_HIDDEN, IDC_BASIC_FOLDER_RECURSIVE, IDC_BASIC_AUTO_LOCATE})
            shown.push_back(BasicChecked(general, id));
        CDialogAutoCloser::Press(general, IDC_BASIC_OPEN_LAST);
        HWND update = ShowBasicSettingPage(window, 3);
        shown.push_back(BasicChecked(update, IDC_BASIC_CHECK_UPDATE));
        CDialogAutoCloser::Press(update, IDC_BASIC_CHECK_UPDATE);
        PropSheet_PressButton(window, PSBTN_OK);
    });
    ASSERT_EQ(run.result, IDOK);
    EXPECT_EQ(tabs, 4) << "an image package has no Shortcuts tab";
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_TRUE(sheet.IsChanged());
    ASSERT_EQ(settings.Save(), 1);

    CAppContext reader(settings.GetSettingsFilePath());
    reader.SetRunMode(kRunModePackage);
    ASSERT_EQ(reader.OpenStore(), 1);
    EXPECT_EQ(StoredBasicInt(reader, L"OpenLast"), 1);
    EXPECT_EQ(StoredBasicInt(reader, L"ShowHidden"), 1);
    EXPECT_EQ(StoredBasicInt(reader, L"IsFolderRecursive", -1, kBasicSection), 1);
    EXPECT_EQ(StoredBasicInt(reader, L"CheckUpdate"), 1);
}

TEST(DialogBasicSettingTest, TheShortcutsTabIsThereOnlyForAProgramTheInstallerDidNotSetUp)
{
    struct Case
    {
        const char* what;
        int runMode;
        bool installer;
        int tabs;
    };
    const Case cases[] = {
        {"normal", kRunModeNormal, false, 5},
        {"installer", kRunModeNormal, true, 4},
        {"screen saver", kRunModeScreenSaver, false, 4},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"BasicTabs",
                                   c.runMode == kRunModeNormal ? kRunModeNormal : kRunModePackage);
        store.Settings().SetRunMode(c.runMode);
        if (c.installer) {
            ASSERT_TRUE(store.SetInt(L"Installer", 1));
        }
        CBasicSettingTargets targets;
        targets.settings = &store.Settings();
        CDialogBasicSetting sheet(nullptr, 1, targets);
        int tabs = 0;
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            tabs = BasicTabCount(window);
            PropSheet_PressButton(window, PSBTN_CANCEL);
        });
        EXPECT_EQ(run.result, IDCANCEL) << c.what;
        EXPECT_EQ(tabs, c.tabs) << c.what;
        EXPECT_EQ(sheet.HasShortcutPage(), c.tabs == 5) << c.what;
    }
}

TEST(DialogBasicSettingTest, TheThumbnailPageGroupsItsSettingsAndSetsTheViewsFlags)
{
    test::CSettingsStore store(L"BasicThumbnail");
    CAppContext& settings = store.Settings();
    CThumbnailView view(nullptr, nullptr, &settings);
    view.GetContext().SetShowExtension(1);
    view.GetContext().SetHideKnownExtension(1);
    view.GetContext().SetShowUri(0);
    CBasicSettingTargets targets;
    targets.settings = &settings;
    targets.thumbnailView = &view;
    CDialogBasicSetting sheet(nullptr, 0, targets);
    bool hideEnabledBefore = false;
    bool hideEnabledAfter = true;
    bool hideCheckedAfter = false;
    const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
        HWND page = ShowBasicSettingPage(window, 1);
        hideEnabledBefore = BasicEnabled(page, IDC_BASIC_HIDE_KNOWN_EXTENSION);
        CDialogAutoCloser::Press(page, IDC_BASIC_SHOW_EXTENSION);
        hideEnabledAfter = BasicEnabled(page, IDC_BASIC_HIDE_KNOWN_EXTENSION);
        hideCheckedAfter = BasicChecked(page, IDC_BASIC_HIDE_KNOWN_EXTENSION);
        CDialogAutoCloser::Press(page, IDC_BASIC_ICON_FROM_FILE);
        CDialogAutoCloser::Press(page, IDC_BASIC_SHOW_NAME);
        PropSheet_PressButton(window, PSBTN_OK);
    });
    ASSERT_EQ(run.result, IDOK);
    EXPECT_TRUE(hideEnabledBefore);
    EXPECT_FALSE(hideEnabledAfter) << "unchecking the extension disables the known-type box at once";
    EXPECT_TRUE(hideCheckedAfter) << "its check state stays";
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_EQ(StoredBasicInt(settings, L"IconFromFile"), 0);
    // The pair is written together.
    EXPECT_EQ(StoredBasicInt(settings, L"IsShowFolder", -1, kBasicSection), 1);
    EXPECT_EQ(StoredBasicInt(settings, L"ThumbnailShowURI"), 1);
    EXPECT_EQ(StoredBasicInt(settings, L"ShowExtension"), 0);
    EXPECT_EQ(StoredBasicInt(settings, L"HideKnownExtension"), 1);
    EXPECT_FALSE(store.Has(L"ThumbnailShowExif"));
    EXPECT_EQ(view.GetContext().GetShowUri(), 1);
    EXPECT_EQ(view.GetContext().GetShowExtension(), 0);
}

TEST(DialogBasicSettingTest, WithoutAThumbnailViewItsBoxesStayUncheckedAndOkPassesThemBy)
{
    test::CSettingsStore store(L"BasicNoView");
    CBasicSettingTargets targets;
    targets.settings = &store.Settings();
    CDialogBasicSetting sheet(nullptr, 0, targets);
    std::vector<bool> checked;
    bool encryptEnabled = true;
    bool savePasswordEnabled = true;
    const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
        HWND page = ShowBasicSettingPage(window, 1);
        for (int id : {IDC_BASIC_SHOW_EXIF, IDC_BASIC_SHOW_NAME, IDC_BASIC_SHOW_EXTENSION,
                       IDC_BASIC_HIDE_KNOWN_EXTENSION})
            checked.push_back(BasicChecked(page, id));
        HWND encrypt = ShowBasicSettingPage(window, 3);
        encryptEnabled = BasicEnabled(encrypt, IDC_BASIC_SHOW_ENCRYPT_ICON);
        savePasswordEnabled = BasicEnabled(encrypt, IDC_BASIC_SAVE_PASSWORD);
        PropSheet_PressButton(window, PSBTN_OK);
    });
    ASSERT_EQ(run.result, IDOK);
    EXPECT_EQ(checked, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(encryptEnabled);
    EXPECT_FALSE(savePasswordEnabled);
    EXPECT_FALSE(sheet.IsChanged());
    for (const wchar_t* name : {L"ThumbnailShowURI", L"ThumbnailShowExif", L"ShowExtension",
                                L"ThumbnailShowEncrypt", L"EnableEncrypted", L"SavePassword"})
        EXPECT_FALSE(store.Has(name)) << test::Text(name);
}

// The shell as the program has it, except that the uninstall entry is
// refused (as for a user without the rights) and every call is recorded.
class CRefusingBasicSettingShell final : public CBasicSettingShell
{
public:
    bool CreateDesktopShortcut(const wchar_t* name) override
    {
        calls.push_back(L"desktop+" + std::wstring(name));
        return CBasicSettingShell::CreateDesktopShortcut(name);
    }
    bool RemoveDesktopShortcut(const wchar_t* name) override
    {
        calls.push_back(L"desktop-" + std::wstring(name));
        return CBasicSettingShell::RemoveDesktopShortcut(name);
    }
    bool CreateUninstallEntry(const wchar_t* displayName, const wchar_t* publisher) override
    {
        calls.push_back(L"uninstall+" + std::wstring(displayName) + L"/" + publisher);
        return false;
    }
    bool RemoveUninstallEntry() override
    {
        calls.push_back(L"uninstall-");
        return false;
    }
    CAssociationEnvironment GetAssociationEnvironment(CAppContext& settings) override
    {
        CAssociationEnvironment environment;
        environment.settings = &settings;
        environment.services = &services;
        environment.shell = &shell;
        environment.faults = &faults;
        environment.appPath = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
        environment.osVersion = 6;
        return environment;
    }

    // Every registry step of the desktop verbs fails.
    class CFailingRegistry final : public IRegistryFaults
    {
    public:
        bool ShouldFail(Operation, const CString&, const wchar_t*) override { return true; }
    };

    std::vector<std::wstring> calls;
    test::CFakeServices services;
    test::CRecordingShell shell;
    CFailingRegistry faults;
};

class CBasicSettingComScope
{
public:
    CBasicSettingComScope() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CBasicSettingComScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }

private:
    HRESULT m_result;
};

TEST(DialogBasicSettingTest, ShortcutsAreMadeInThePrefixAndARefusedUninstallEntryShowsItsBoxAndKeepsTheValue)
{
    CBasicSettingComScope com;
    test::CSettingsStore store(L"BasicShortcuts");
    CAppContext& settings = store.Settings();
    ASSERT_TRUE(store.SetInt(L"UninstallShortcut", 1));
    ASSERT_TRUE(store.SetInt(L"DesktopContextMenu", 0));
    CString product;
    product.Format(L"PixavonBasicTest %lu", ::GetCurrentProcessId());
    CString desktopFolder;
    ASSERT_TRUE(GetSpecialFolderPath(kFolderDesktop, desktopFolder));
    CString link(desktopFolder);
    link += L"\\";
    link += product;
    link += L".lnk";
    ::DeleteFileW(link);
    CString group;
    ASSERT_TRUE(GetSpecialFolderPath(kFolderPrograms, group));
    group += L"\\";
    group += product;
    CString groupLink(group);
    groupLink += L"\\";
    groupLink += product;
    groupLink += L".lnk";
    CString uninstallLink(group);
    uninstallLink += L"\\Uninstall ";
    uninstallLink += product;
    uninstallLink += L".lnk";

    CRefusingBasicSettingShell shell;
    CBasicSettingTargets targets;
    targets.settings = &settings;
    targets.shell = &shell;
    targets.names.product = product;
    targets.names.publisher = L"Test publisher";
    std::vector<bool> shown;
    {
        CDialogBasicSetting sheet(nullptr, 0, targets);
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, 2);
            for (int id : {IDC_BASIC_START_MENU, IDC_BASIC_UNINSTALL_ENTRY, IDC_BASIC_DESKTOP_ICON,
                           IDC_BASIC_QUICK_LAUNCH, IDC_BASIC_MENU_PROGRAM})
                shown.push_back(BasicChecked(page, id));
            CDialogAutoCloser::Press(page, IDC_BASIC_DESKTOP_ICON);
            CDialogAutoCloser::Press(page, IDC_BASIC_UNINSTALL_ENTRY);
            CDialogAutoCloser::Press(page, IDC_BASIC_MENU_PROGRAM);
            CDialogAutoCloser::Press(page, IDC_BASIC_START_MENU);
            PropSheet_PressButton(window, PSBTN_OK);
        });
        ASSERT_EQ(run.result, IDOK);
        EXPECT_TRUE(sheet.IsChanged());
        ASSERT_EQ(run.boxes.size(), 2u);
        EXPECT_NE(run.boxes[0].find(L"Failed to add/remove uninstall entry"), std::wstring::npos);
        EXPECT_NE(run.boxes[1].find(L"updating desktop context menu"), std::wstring::npos);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(shell.calls, (std::vector<std::wstring>{L"desktop+" + test::Text(product), L"uninstall-"}));
    EXPECT_NE(::GetFileAttributesW(link), INVALID_FILE_ATTRIBUTES)
        << "the desktop icon is made in the prefix";
    EXPECT_EQ(StoredBasicInt(settings, L"DesktopShortcut"), 1);
    EXPECT_EQ(StoredBasicInt(settings, L"UninstallShortcut"), 1) << "a refused entry keeps its value";
    // The choice of verbs is stored even when the verbs could not be written.
    EXPECT_EQ(StoredBasicInt(settings, L"DesktopContextMenu"), 1);
    EXPECT_EQ(StoredBasicInt(settings, L"StartMenuShortcut"), 1);
    EXPECT_NE(::GetFileAttributesW(groupLink), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(uninstallLink), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(store.Has(L"QuickLaunchShortcut"));

    // Unchecking the icon and the group takes them away again; nothing else
    // is touched.
    shell.calls.clear();
    {
        CDialogBasicSetting sheet(nullptr, 0, targets);
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, 2);
            CDialogAutoCloser::Press(page, IDC_BASIC_DESKTOP_ICON);
            CDialogAutoCloser::Press(page, IDC_BASIC_START_MENU);
            PropSheet_PressButton(window, PSBTN_OK);
        });
        ASSERT_EQ(run.result, IDOK);
        EXPECT_TRUE(run.boxes.empty());
        EXPECT_TRUE(sheet.IsChanged());
    }
    EXPECT_EQ(shell.calls, (std::vector<std::wstring>{L"desktop-" + test::Text(product)}));
    EXPECT_EQ(::GetFileAttributesW(link), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(StoredBasicInt(settings, L"DesktopShortcut"), 0);
    EXPECT_EQ(StoredBasicInt(settings, L"StartMenuShortcut"), 0);
    EXPECT_EQ(::GetFileAttributesW(group), INVALID_FILE_ATTRIBUTES) << "the group goes with its shortcuts";
    EXPECT_EQ(StoredBasicInt(settings, L"UninstallShortcut"), 1);
    ::DeleteFileW(link);
    ::DeleteFileW(groupLink);
    ::DeleteFileW(uninstallLink);
    ::RemoveDirectoryW(group);
}

// The desktop verbs written for real in the prefix's registry, with services
// that offer neither capture service, so only the program's verb follows
// its box.
class CWorkingVerbsBasicSettingShell final : public CBasicSettingShell
{
public:
    CAssociationEnvironment GetAssociationEnvironment(CAppContext& settings) override
    {
        CAssociationEnvironment environment;
        environment.settings = &settings;
        environment.services = &services;
        environment.shell = &shell;
        environment.appPath = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
        environment.osVersion = 6;
        return environment;
    }

    test::CFakeServices services;
    test::CRecordingShell shell;
};

bool BasicSettingKeyExists(const CString& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

TEST(DialogBasicSettingTest, TheProgramsDesktopVerbFollowsItsBoxWithoutABox)
{
    CString verbKey(L"Software\\Classes\\");
    verbKey += CFileTypeRegisterHelper::GetDesktopVerbKeyPath(kDesktopVerbProgram);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, verbKey);
    test::CSettingsStore store(L"BasicVerbs");
    ASSERT_TRUE(store.SetInt(L"DesktopContextMenu", 0));
    CWorkingVerbsBasicSettingShell shell;
    CBasicSettingTargets targets;
    targets.settings = &store.Settings();
    targets.shell = &shell;
    for (bool on : {true, false}) {
        CDialogBasicSetting sheet(nullptr, 0, targets);
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, 2);
            CDialogAutoCloser::Press(page, IDC_BASIC_MENU_PROGRAM);
            PropSheet_PressButton(window, PSBTN_OK);
        });
        ASSERT_EQ(run.result, IDOK) << on;
        EXPECT_TRUE(run.boxes.empty()) << on;
        EXPECT_TRUE(sheet.IsChanged()) << on;
        EXPECT_EQ(StoredBasicInt(store.Settings(), L"DesktopContextMenu"), on ? 1 : 0);
        EXPECT_EQ(BasicSettingKeyExists(verbKey), on);
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, verbKey);
}

// The program's facade on an XML store in the test program's own settings
// file, empty at the start and removed afterwards: the password handler
// reaches the store through it.
class DialogBasicSettingPasswordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CAppContext* settings = GetAppContext();
        m_file = settings->GetSettingsFilePath();
        ::DeleteFileW(m_file);
        ASSERT_EQ(settings->CreateStore(kSettingModeLocal), 1);
        ASSERT_EQ(settings->ClearStore(), 1);
    }
    void TearDown() override
    {
        GetAppContext()->ClearStore();
        ::DeleteFileW(m_file);
    }
    std::wstring PasswordInFile()
    {
        CAppContext reader(m_file);
        EXPECT_EQ(reader.OpenStore(), 1);
        CString value(L"<absent>");
        reader.ReadString(nullptr, L"Password", value);
        return value.GetText();
    }
    int IntInFile(const wchar_t* name)
    {
        CAppContext reader(m_file);
        EXPECT_EQ(reader.OpenStore(), 1);
        return StoredBasicInt(reader, name);
    }

    CString m_file;
};

TEST_F(DialogBasicSettingPasswordTest, SwitchingSavingOffClearsTheStoredPasswordsAndMarksTheSheetChanged)
{
    CAppContext& settings = *GetAppContext();
    CPasswordHandler passwords;
    passwords.SetPassword(CString(L"C:\\locked.jpg"), CString(L"open sesame"));
    // A settings file keeps passwords only under a master password.
    ASSERT_TRUE(passwords.SetMasterPassword(CString(L"master words")));
    {
        CString text;
        ASSERT_EQ(passwords.SetOptions(0, 1, text), 1);
        passwords.SaveOptions(0, 0, 0, 1, text);
    }
    ASSERT_EQ(settings.Save(), 1);
    ASSERT_NE(PasswordInFile(), L"");
    ASSERT_EQ(PasswordInFile().find(L"open sesame"), std::wstring::npos);

    struct Case
    {
        const char* what;
        std::vector<int> clicks;
        bool changed;
        bool passwordKept;
    };
    const Case cases[] = {
        {"ok without change", {}, false, true},
        {"show password only", {IDC_BASIC_SHOW_PASSWORD}, false, true},
        {"saving switched off", {IDC_BASIC_SAVE_PASSWORD}, true, false},
    };
    for (const Case& c : cases) {
        CBasicSettingTargets targets;
        targets.passwords = &passwords;
        CDialogBasicSetting sheet(nullptr, 0, targets);
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, sheet.HasShortcutPage() ? 3 : 2);
            for (int id : c.clicks)
                CDialogAutoCloser::Press(page, id);
            PropSheet_PressButton(window, PSBTN_OK);
        });
        ASSERT_EQ(run.result, IDOK) << c.what;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.what;
        // The opener's part: commit when the sheet reports a change.
        if (run.result == IDOK && sheet.IsChanged()) {
            ASSERT_EQ(settings.Save(), 1);
        }
        EXPECT_EQ(PasswordInFile() != L"", c.passwordKept) << c.what;
    }
    EXPECT_EQ(PasswordInFile(), L"");
    EXPECT_EQ(IntInFile(L"SavePassword"), 0);
    // A new handler loads none of them.
    CPasswordHandler fresh;
    ASSERT_EQ(fresh.Load(), 1);
    CString found;
    EXPECT_FALSE(fresh.Lookup(CString(L"C:\\locked.jpg"), found));
}

TEST(DialogBasicSettingTest, TheUpdateAndEncryptionValuesAreStoredOnlyOnOkAndOnlyWhenTheyDiffer)
{
    struct Case
    {
        const char* what;
        int page;
        int click;
        int button;
        bool changed;
        const wchar_t* name;
        int stored;
    };
    const Case cases[] = {
        {"update cancelled", 4, IDC_BASIC_CHECK_UPDATE, PSBTN_CANCEL, false, L"CheckUpdate", -1},
        {"update", 4, IDC_BASIC_CHECK_UPDATE, PSBTN_OK, true, L"CheckUpdate", 0},
        {"encrypted images", 3, IDC_BASIC_ENABLE_ENCRYPTED, PSBTN_OK, true, L"EnableEncrypted", 0},
        {"share password", 3, IDC_BASIC_SHARE_PASSWORD, PSBTN_OK, true, L"SharePassword", 0},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"BasicPages");
        CBasicSettingTargets targets;
        targets.settings = &store.Settings();
        CDialogBasicSetting sheet(nullptr, 0, targets);
        const CBasicSettingRun run = RunBasicSettingSheet(sheet, [&](HWND window) {
            HWND page = ShowBasicSettingPage(window, c.page);
            CDialogAutoCloser::Press(page, c.click);
            PropSheet_PressButton(window, c.button);
        });
        EXPECT_EQ(run.result, c.button == PSBTN_OK ? IDOK : IDCANCEL) << c.what;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.what;
        EXPECT_EQ(StoredBasicInt(store.Settings(), c.name), c.stored) << c.what;
    }
}

} // namespace
