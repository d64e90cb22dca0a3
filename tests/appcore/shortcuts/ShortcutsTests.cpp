#include "base/core/Platform.h"

#include "appcore/shortcuts/Shortcuts.h"
#include "base/core/ComPtr.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/Registry.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// {00021401-0000-0000-C000-000000000046}
const CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// What one shortcut file holds, read back through the shell link object.
struct LinkInfo
{
    bool loaded = false;
    CString target;
    std::wstring arguments;
    std::wstring iconFile;
    int iconIndex = -1;
};

LinkInfo ReadLink(const CString& file)
{
    LinkInfo info;
    CComPtr<IShellLinkW> link;
    if (FAILED(::CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  link.OutVoid())))
        return info;
    CComPtr<IPersistFile> persist;
    if (FAILED(link->QueryInterface(IID_IPersistFile, persist.OutVoid())) ||
        FAILED(persist->Load(file, STGM_READ)))
        return info;
    info.loaded = true;
    ResolveShortcut(file, info.target);
    wchar_t text[MAX_PATH + 1] = {};
    if (SUCCEEDED(link->GetArguments(text, MAX_PATH)))
        info.arguments = text;
    text[0] = L'\0';
    if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &info.iconIndex)))
        info.iconFile = text;
    return info;
}

CString Join(const wchar_t* first, const wchar_t* second)
{
    CString text(first);
    text += second;
    return text;
}

CString InFolder(const CString& folder, const wchar_t* name)
{
    CString path(folder);
    path += L"\\";
    path += name;
    return path;
}

CString SpecialFolder(int csidl)
{
    CString folder;
    EXPECT_TRUE(GetSpecialFolderPath(csidl, folder)) << csidl;
    return folder;
}

// A name no real shortcut of the prefix has.
CString MadeUpName(const wchar_t* tag)
{
    CString name;
    name.Format(L"PixavonTest %ls %lu", tag, ::GetCurrentProcessId());
    return name;
}

class Shortcuts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        GetAppFilePath(m_program);
        CShortcutProgram program;
        program.path = m_program;
        program.versionText = L"20.28.0.0";
        program.webAddress = L"https://pixavon.test/";
        SetShortcutProgram(program);
    }
    void TearDown() override
    {
        for (const CString& file : m_cleanUp)
            ::DeleteFileW(file);
        for (const CString& folder : m_cleanUpFolders)
            ::RemoveDirectoryW(folder);
        ::CoUninitialize();
    }

    CString m_program;
    std::vector<CString> m_cleanUp;
    std::vector<CString> m_cleanUpFolders;
};

} // namespace

TEST_F(Shortcuts, SingleShortcutsPointAtTheProgramAndGoAgain)
{
    CString quickLaunch;
    ASSERT_TRUE(GetQuickLaunchFolder(quickLaunch));
    EXPECT_EQ(quickLaunch,
              InFolder(SpecialFolder(kFolderAppData), L"Microsoft\\Internet Explorer\\Quick Launch"));

    struct Case
    {
        const char* name;
        CString folder;
        std::function<bool(const wchar_t*)> create;
        std::function<bool(const wchar_t*)> remove;
    };
    const Case cases[] = {
        {"desktop", SpecialFolder(kFolderDesktop), CreateDesktopShortcut, DeleteDesktopShortcut},
        {"quick launch", quickLaunch, CreateQuickLaunchShortcut, DeleteQuickLaunchShortcut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString name = MadeUpName(L"single");
        const CString file = InFolder(c.folder, Join(name, L".lnk"));
        m_cleanUp.push_back(file);

        EXPECT_TRUE(c.remove(name)) << "a shortcut that was never there counts as gone";
        ASSERT_TRUE(c.create(name));
        const LinkInfo link = ReadLink(file);
        ASSERT_TRUE(link.loaded);
        EXPECT_EQ(link.target, m_program);
        EXPECT_EQ(link.arguments, L"");

        EXPECT_TRUE(c.remove(name));
        EXPECT_FALSE(PathExists(file));
        EXPECT_TRUE(c.remove(name));
        EXPECT_FALSE(c.create(L"")) << "an empty name would make a file called .lnk";
    }
}

TEST_F(Shortcuts, TheProgramsGroupHoldsTheProgramAndItsUninstaller)
{
    const CString group = MadeUpName(L"group");
    const CString uninstall = Join(L"Uninstall ", group);
    const CString folder = InFolder(SpecialFolder(kFolderPrograms), group);
    m_cleanUp.push_back(InFolder(folder, Join(group, L".lnk")));
    m_cleanUp.push_back(InFolder(folder, Join(uninstall, L".lnk")));
    m_cleanUp.push_back(InFolder(folder, L"readme.txt"));
    m_cleanUpFolders.push_back(folder);

    ASSERT_TRUE(CreateProgramsMenuShortcuts(group, uninstall));
    const LinkInfo program = ReadLink(InFolder(folder, Join(group, L".lnk")));
    ASSERT_TRUE(program.loaded);
    EXPECT_EQ(program.target, m_program);
    EXPECT_EQ(program.arguments, L"");
    const LinkInfo uninstaller = ReadLink(InFolder(folder, Join(uninstall, L".lnk")));
    ASSERT_TRUE(uninstaller.loaded);
    EXPECT_EQ(uninstaller.target, m_program);
    EXPECT_EQ(uninstaller.arguments, L"/u");
    EXPECT_EQ(uninstaller.iconFile, std::wstring(m_program.GetText()));
    EXPECT_EQ(uninstaller.iconIndex, kUninstallIconIndex);

    // Made again over the existing ones.
    EXPECT_TRUE(CreateProgramsMenuShortcuts(group, uninstall));

    // A file of the user's in the group keeps the folder, and says so.
    ASSERT_TRUE(::CloseHandle(::CreateFileW(InFolder(folder, L"readme.txt"), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    EXPECT_FALSE(DeleteProgramsMenuShortcuts(group, uninstall));
    EXPECT_TRUE(PathExists(folder));
    EXPECT_FALSE(PathExists(InFolder(folder, Join(group, L".lnk"))));
    EXPECT_FALSE(PathExists(InFolder(folder, Join(uninstall, L".lnk"))));

    ASSERT_TRUE(::DeleteFileW(InFolder(folder, L"readme.txt")));
    EXPECT_TRUE(DeleteProgramsMenuShortcuts(group, uninstall)) << "missing shortcuts count as deleted";
    EXPECT_FALSE(PathExists(folder));

    // No group name: nothing is put straight into the programs folder, and
    // nothing takes that folder away.
    EXPECT_FALSE(CreateProgramsMenuShortcuts(L"", uninstall));
    EXPECT_FALSE(DeleteProgramsMenuShortcuts(L"", uninstall));
    EXPECT_TRUE(PathExists(SpecialFolder(kFolderPrograms)));
}

TEST_F(Shortcuts, TheStartupShortcutStartsOnlyTheWallpaperSlider)
{
    const CString file = InFolder(SpecialFolder(kFolderStartup), Join(kStartupShortcutName, L".lnk"));
    m_cleanUp.push_back(file);
    ASSERT_FALSE(PathExists(file)) << "the test prefix has no start-up shortcut of its own";

    EXPECT_EQ(SetRunAtStartup(false), 0) << "none there: nothing to delete";
    ASSERT_EQ(SetRunAtStartup(true), 0);
    const LinkInfo link = ReadLink(file);
    ASSERT_TRUE(link.loaded);
    EXPECT_EQ(link.target, m_program);
    EXPECT_EQ(link.arguments, L"-w");
    EXPECT_EQ(SetRunAtStartup(true), 0);
    EXPECT_EQ(SetRunAtStartup(false), 0);
    EXPECT_FALSE(PathExists(file));
}

namespace {

// The prefix's real uninstall key of the local machine; the program's own
// subkey goes again after every test.
class UninstallEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CShortcutProgram program;
        program.path = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
        program.versionText = L"20.28.0.0";
        program.webAddress = L"https://pixavon.test/";
        SetShortcutProgram(program);
        CRegistry existing(HKEY_LOCAL_MACHINE, EntryPath(), KEY_READ);
        ASSERT_FALSE(existing.IsOpen()) << "the test prefix has no uninstall entry of its own";
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, EntryPath()); }

    static CString EntryPath() { return InFolder(kUninstallKey, kUninstallSubKey); }

    // The value's text, with the stored length checked to include the
    // terminator.
    static std::wstring ReadText(const wchar_t* name)
    {
        CRegistry entry(HKEY_LOCAL_MACHINE, EntryPath(), KEY_READ);
        wchar_t data[512] = {};
        DWORD size = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        if (!entry.QueryValue(name, data, &size, &type))
            return L"<missing>";
        EXPECT_EQ(type, DWORD(REG_SZ)) << name;
        EXPECT_EQ(size, (wcslen(data) + 1) * sizeof(wchar_t)) << name;
        return data;
    }
};

} // namespace

TEST_F(UninstallEntry, IsWrittenWholeReplacedAndRemoved)
{
    CRegistry uninstallKey(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_READ);
    if (!uninstallKey.IsOpen()) {
        // Wine makes the key when it installs its own components; without
        // it the entry cannot be written (it is never created here).
        EXPECT_FALSE(WriteUninstallEntry(L"Pixavon", L"Publisher"));
        GTEST_SKIP() << "the prefix has no uninstall key";
    }
    uninstallKey.Close();

    ASSERT_TRUE(WriteUninstallEntry(L"Old Name", L"Old Publisher"));
    ASSERT_TRUE(WriteUninstallEntry(L"Pixavon", L"The Pixavon developers"));
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"DisplayName", L"Pixavon"},
        {L"UninstallString", L"\"C:\\Program Files\\Pixavon\\Pixavon.exe\" /u /e"},
        {L"DisplayIcon", L"C:\\Program Files\\Pixavon\\Pixavon.exe"},
        {L"DisplayVersion", L"20.28.0.0"},
        {L"Publisher", L"The Pixavon developers"},
        {L"HelpLink", L"https://pixavon.test/"},
        {L"URLInfoAbout", L"https://pixavon.test/"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(ReadText(name), value) << name;

    // A key of somebody else's below the entry goes with it.
    CRegistry child(HKEY_LOCAL_MACHINE, InFolder(EntryPath(), L"Extra"), KEY_ALL_ACCESS, true);
    ASSERT_TRUE(child.IsOpen());
    child.Close();
    EXPECT_TRUE(DeleteUninstallEntry());
    CRegistry gone(HKEY_LOCAL_MACHINE, EntryPath(), KEY_READ);
    EXPECT_FALSE(gone.IsOpen());
    EXPECT_FALSE(DeleteUninstallEntry()) << "nothing left to delete";
    CRegistry stillThere(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_READ);
    EXPECT_TRUE(stillThere.IsOpen()) << "only the program's own subkey goes";
}

TEST_F(Shortcuts, RepairsRemakeOnlyTheChosenShortcutsUnderTheNewNames)
{
    test::CSettingsStore store(L"ShortcutRepairs");
    CAppContext& settings = store.Settings();
    const CShortcutNames oldNames{MadeUpName(L"old"), MadeUpName(L"old uninstall"), L""};
    const CShortcutNames newNames{MadeUpName(L"new"), MadeUpName(L"new uninstall"), L""};
    const CString oldGroup = InFolder(SpecialFolder(kFolderPrograms), oldNames.product);
    const CString newGroup = InFolder(SpecialFolder(kFolderPrograms), newNames.product);
    const CString oldDesktop = InFolder(SpecialFolder(kFolderDesktop), Join(oldNames.product, L".lnk"));
    const CString newDesktop = InFolder(SpecialFolder(kFolderDesktop), Join(newNames.product, L".lnk"));
    CString quickLaunch;
    ASSERT_TRUE(GetQuickLaunchFolder(quickLaunch));
    const CString newQuickLaunch = InFolder(quickLaunch, Join(newNames.product, L".lnk"));
    for (const CString& file : {InFolder(newGroup, Join(newNames.product, L".lnk")),
                                InFolder(newGroup, Join(newNames.uninstallShortcut, L".lnk")), newDesktop,
                                newQuickLaunch, oldDesktop})
        m_cleanUp.push_back(file);
    m_cleanUpFolders.push_back(newGroup);

    // Nothing chosen: nothing made and the language not stamped.
    RepairShortcuts(settings, &oldNames, newNames, 0x409);
    EXPECT_FALSE(PathExists(newDesktop));
    int stamped = 0;
    EXPECT_FALSE(store.Has(L"ShortcutsLangId"));

    ASSERT_TRUE(CreateProgramsMenuShortcuts(oldNames.product, oldNames.uninstallShortcut));
    ASSERT_TRUE(CreateDesktopShortcut(oldNames.product));
    ASSERT_TRUE(store.SetInt(L"StartMenuShortcut", 1));
    ASSERT_TRUE(store.SetInt(L"DesktopShortcut", 1));
    RepairShortcuts(settings, &oldNames, newNames, 0x409);
    EXPECT_FALSE(PathExists(oldGroup));
    EXPECT_FALSE(PathExists(oldDesktop));
    EXPECT_EQ(ReadLink(InFolder(newGroup, Join(newNames.product, L".lnk"))).target, m_program);
    EXPECT_EQ(ReadLink(InFolder(newGroup, Join(newNames.uninstallShortcut, L".lnk"))).arguments, L"/u");
    EXPECT_EQ(ReadLink(newDesktop).target, m_program);
    EXPECT_FALSE(PathExists(newQuickLaunch)) << "never chosen";
    settings.ReadInt(nullptr, L"ShortcutsLangId", &stamped);
    EXPECT_EQ(stamped, 0x409);

    // Old names nobody knows: the new shortcuts are made again, nothing else
    // is touched.
    ASSERT_TRUE(CreateDesktopShortcut(oldNames.product));
    RepairShortcuts(settings, nullptr, newNames, 0x407);
    EXPECT_TRUE(PathExists(oldDesktop));
    EXPECT_TRUE(PathExists(newDesktop));
    settings.ReadInt(nullptr, L"ShortcutsLangId", &stamped);
    EXPECT_EQ(stamped, 0x407);
}

TEST_F(UninstallEntry, AnUpgradeRewritesItOnlyWhenTheUserChoseIt)
{
    test::CSettingsStore store(L"UninstallRefresh");
    const CShortcutNames names{L"Pixavon Test", L"Uninstall Pixavon Test", L"Test publisher"};
    RefreshUninstallEntry(store.Settings(), names);
    EXPECT_FALSE(CRegistry(HKEY_LOCAL_MACHINE, EntryPath(), KEY_READ).IsOpen());

    ASSERT_TRUE(store.SetInt(L"UninstallShortcut", 1));
    ASSERT_TRUE(WriteUninstallEntry(L"Old name", L"Old publisher"));
    RefreshUninstallEntry(store.Settings(), names);
    EXPECT_EQ(ReadText(L"DisplayName"), L"Pixavon Test");
    EXPECT_EQ(ReadText(L"Publisher"), L"Test publisher");
}
