#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "program/setup/DialogSetupWizard.h"
#include "program/setup/FirstRunSetup.h"
#include "program/setup/SetupFileTypes.h"
#include "program/setup/SetupIds.h"
#include "program/setup/SetupWriter.h"
#include "base/files/Path.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/Module.h"
#include "base/system/Registry.h"
#include "support/ProgramModule.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

using test::CTempFolder;
using test::CTestRegistryRoot;
using Steps = std::vector<std::wstring>;

namespace {

constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;
constexpr int kFinishButton = 0x3025;

std::wstring Text(const wchar_t* first, const std::wstring& second = L"")
{
    return std::wstring(first) + second;
}

// The buttons a user can press now, as the sheet shows them.
std::wstring Buttons(HWND sheet)
{
    auto usable = [sheet](int id) {
        HWND button = ::GetDlgItem(sheet, id);
        return button != nullptr && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
    };
    std::wstring text;
    if (usable(kBackButton))
        text += L"back ";
    if (usable(kNextButton))
        text += L"next ";
    if (usable(kFinishButton))
        text += L"finish ";
    if (!text.empty())
        text.pop_back();
    return text;
}

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(::SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void Click(HWND sheet, int id)
{
    CDialogAutoCloser::Press(CurrentPage(sheet), id);
}

// One scripted step per timer tick of the wizard's own loop; a wizard still
// open when the script has run out is cancelled, and says so.
class CWizardDriver
{
public:
    using Step = std::function<void(HWND sheet)>;

    explicit CWizardDriver(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_closer([this](HWND sheet) { Tick(sheet); }, true)
    {}

    bool Forced() const { return m_forced; }
    size_t StepsRun() const { return m_next; }

private:
    void Tick(HWND sheet)
    {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](sheet);
            return;
        }
        if (++m_idleTicks > 100) {
            m_forced = true;
            ::PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_idleTicks = 0;
    bool m_forced = false;
    CDialogAutoCloser m_closer;
};

// Records every write of the setup in order. The settings go to the test's
// own store; the shortcuts and the uninstall entry are only recorded (their
// own tests make real ones).
class CRecordingWriter final : public CSetupWriter
{
public:
    using CSetupWriter::CSetupWriter;

    void FileIconInit() override
    {
        steps.push_back(L"FileIconInit");
        CSetupWriter::FileIconInit();
    }
    int CreateStore(int settingMode) override
    {
        steps.push_back(Text(L"CreateStore ", std::to_wstring(settingMode)));
        return CSetupWriter::CreateStore(settingMode);
    }
    void WriteInt(const wchar_t* name, int value) override
    {
        steps.push_back(Text(name, L"=" + std::to_wstring(value)));
        CSetupWriter::WriteInt(name, value);
    }
    void WriteString(const wchar_t* name, const wchar_t* value) override
    {
        steps.push_back(name);
        CSetupWriter::WriteString(name, value);
    }
    bool CreateProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName) override
    {
        steps.push_back(Text(L"ProgramsMenu ", Text(group, L" | ") + uninstallName));
        return true;
    }
    bool CreateDesktopShortcut(const wchar_t* name) override
    {
        steps.push_back(Text(L"Desktop ", name));
        return true;
    }
    bool CreateQuickLaunchShortcut(const wchar_t* name) override
    {
        steps.push_back(Text(L"QuickLaunch ", name));
        return true;
    }
    bool WriteUninstallEntry(const wchar_t* displayName, const wchar_t* publisher) override
    {
        steps.push_back(Text(L"UninstallEntry ", Text(displayName, L" | ") + publisher));
        return true;
    }
    void SetEnableWallpaperSlider(int enable) override
    {
        steps.push_back(Text(L"EnableWallpaperSlider=", std::to_wstring(enable)));
        CSetupWriter::SetEnableWallpaperSlider(enable);
    }
    void SyncRunAtStartup() override
    {
        steps.push_back(L"SyncRunAtStartup");
        CSetupWriter::SyncRunAtStartup();
    }
    int Save() override
    {
        steps.push_back(L"Save");
        return saveAnswer >= 0 ? saveAnswer : CSetupWriter::Save();
    }
    void ShowMessage(UINT stringId, UINT iconFlags) override
    {
        steps.push_back(Text(L"Message ", std::to_wstring(stringId)));
    }

    Steps steps;
    int saveAnswer = -1;
};

class CRecordingFileTypes final : public CSetupFileTypes
{
public:
    explicit CRecordingFileTypes(Steps& steps) : m_steps(steps) {}

    int GetAutoCreate() override { return autoCreate; }
    void SetDesktopVerbChoice(CAppContext& settings, int choice) override
    {
        m_steps.push_back(Text(L"DesktopVerbChoice=", std::to_wstring(choice)));
        CSetupFileTypes::SetDesktopVerbChoice(settings, choice);
    }
    bool ApplyDesktopVerbs() override
    {
        m_steps.push_back(L"ApplyDesktopVerbs");
        return true;
    }
    bool ApplyWorkingList() override
    {
        m_steps.push_back(L"ApplyWorkingList");
        return applyAnswer;
    }
    int GetIconChangeCount() override { return iconChanges; }
    void RefreshShellIconCache() override { m_steps.push_back(L"RefreshShellIconCache"); }
    bool SaveWorkingListOnly() override
    {
        m_steps.push_back(L"SaveWorkingListOnly");
        return true;
    }

    int autoCreate = 1;
    bool applyAnswer = true;
    int iconChanges = 0;

private:
    Steps& m_steps;
};

// The pictures the pages asked for, drawn from the test's own bitmaps.
std::vector<std::pair<UINT, RECT>> g_painted;

bool PaintTestPicture(UINT id, HDC dc, const RECT& rect)
{
    g_painted.emplace_back(id, rect);
    CGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return false;
    BITMAP info{};
    ::GetObjectW(bitmap.Get(), sizeof(info), &info);
    CMemoryDC memory(::CreateCompatibleDC(dc));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    return ::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory.Get(),
                        0, 0, info.bmWidth, info.bmHeight, SRCCOPY) != FALSE;
}

// One first run against a store of its own: an XML file in a fresh folder
// and a registry root of its own.
class FirstRun : public ::testing::Test
{
protected:
    FirstRun()
        : m_settingsFile(m_folder / L"Pixavon.xml"), m_settings(m_settingsFile, m_registry.Path()),
          m_writer(m_settings, m_request), m_fileTypes(m_writer.steps)
    {
        m_request.module = &test::ProgramModule();
        m_request.appPath = L"C:\\Pixavon\\Pixavon.exe";
        m_request.versionText = L"20.28.0.0";
        m_request.syncRunAtStartup = [this] { ++m_syncCalls; };
    }

    int Run() { return RunFirstRunSetup(m_request, m_settings, m_writer, m_fileTypes); }

    // What the store holds after the run, read as the next start would.
    int ReadStoredInt(const wchar_t* name, int fallback = -1)
    {
        CAppContext store(m_settingsFile, m_registry.Path());
        EXPECT_EQ(store.OpenStore(), 1);
        int value = fallback;
        store.ReadInt(nullptr, name, &value);
        return value;
    }

    CTempFolder m_folder;
    CTestRegistryRoot m_registry{L"setup"};
    CString m_settingsFile;
    CAppContext m_settings;
    CSetupRequest m_request;
    CRecordingWriter m_writer;
    CRecordingFileTypes m_fileTypes;
    int m_syncCalls = 0;
};

// The writes of a registry-mode setup with every default, after the wizard.
Steps DefaultWrites()
{
    return {L"CreateStore 0",
            L"Installed",
            L"AppPath",
            L"AppVersionStr",
            L"FrameStyle=1",
            L"StartMenuShortcut=1",
            L"DesktopShortcut=1",
            L"QuickLaunchShortcut=1",
            L"UninstallShortcut=1",
            L"DesktopVerbChoice=1",
            L"ProgramsMenu Pixavon | Uninstall Pixavon",
            L"Desktop Pixavon",
            L"QuickLaunch Pixavon",
            L"UninstallEntry Pixavon | The Pixavon developers",
            L"ApplyDesktopVerbs",
            L"EnableWallpaperSlider=1",
            L"SyncRunAtStartup",
            L"RegisterContextMenu=1",
            L"ApplyWorkingList"};
}

Steps Concat(Steps first, const Steps& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

TEST_F(FirstRun, TheWizardWalksItsPagesAndWritesTheChoicesInOrder)
{
    std::vector<std::wstring> buttons;
    std::wstring licenseText;
    auto look = [&](HWND s) { buttons.push_back(Buttons(s)); };
    CWizardDriver driver({
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            wchar_t text[64] = {};
            ::GetWindowTextW(::GetDlgItem(CurrentPage(s), IDC_SETUP_LICENSE_TEXT), text, 64);
            licenseText = text;
            // Next is away, so the command for it leaves the page alone.
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_LICENSE_ACCEPT);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_LICENSE_DECLINE);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_LICENSE_ACCEPT);
        },
        [&](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_MODE_LOCAL);
        },
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_STYLE_CLASSIC);
            CDialogAutoCloser::Press(s, kNextButton);
        },
        [&](HWND s) {
            look(s);
            // Only leaving both ways to uninstall unchecked earns the note.
            Click(s, IDC_SETUP_START_MENU);
            Click(s, IDC_SETUP_UNINSTALL_ENTRY);
            Click(s, IDC_SETUP_DESKTOP);
            Click(s, IDC_SETUP_START_MENU);
            ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        },
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(driver.Forced());

    EXPECT_EQ(buttons,
              (std::vector<std::wstring>{L"next", L"back", L"back", L"back next", L"back", L"back next",
                                         L"back next", L"back next", L"back next", L"back finish"}));
    EXPECT_EQ(licenseText.rfind(L"Pixavon License Agreement", 0), 0u) << "the rich text, not its source";
    EXPECT_EQ(m_writer.steps, (Steps{L"FileIconInit",
                                     L"Message 1991",
                                     L"CreateStore 1",
                                     L"Installed",
                                     L"AppPath",
                                     L"AppVersionStr",
                                     L"FrameStyle=0",
                                     L"StartMenuShortcut=1",
                                     L"DesktopShortcut=0",
                                     L"QuickLaunchShortcut=1",
                                     L"UninstallShortcut=0",
                                     L"DesktopVerbChoice=1",
                                     L"ProgramsMenu Pixavon | Uninstall Pixavon",
                                     L"QuickLaunch Pixavon",
                                     L"ApplyDesktopVerbs",
                                     L"EnableWallpaperSlider=1",
                                     L"SyncRunAtStartup",
                                     L"RegisterContextMenu=1",
                                     L"ApplyWorkingList",
                                     L"Save"}));
    EXPECT_EQ(m_syncCalls, 1);
    ASSERT_TRUE(FileExists(m_settingsFile)) << "local mode keeps the settings beside the program";
    EXPECT_EQ(ReadStoredInt(L"SettingMode"), 1);
    EXPECT_EQ(ReadStoredInt(L"FrameStyle"), 0);
    EXPECT_EQ(ReadStoredInt(L"DesktopContextMenu"), 1);
    CAppContext store(m_settingsFile, m_registry.Path());
    ASSERT_EQ(store.OpenStore(), 1);
    CString value;
    store.ReadString(nullptr, L"AppPath", value);
    EXPECT_EQ(value, CString(L"C:\\Pixavon\\Pixavon.exe"));
    store.ReadString(nullptr, L"AppVersionStr", value);
    EXPECT_EQ(value, CString(L"20.28.0.0"));
    store.ReadString(nullptr, L"Installed", value);
    EXPECT_EQ(value.GetLength(), 20) << "yyyy-mm-ddThh:mm:ssZ";
}

TEST_F(FirstRun, ThePortableModeFinishesOnItsPageWithoutShortcutsOrRegistry)
{
    std::vector<std::wstring> buttons;
    auto look = [&](HWND s) { buttons.push_back(Buttons(s)); };
    CWizardDriver driver({
        [&](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [&](HWND s) { Click(s, IDC_SETUP_LICENSE_ACCEPT); },
        [&](HWND s) { CDialogAutoCloser::Press(s, kNextButton); },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_MODE_PORTABLE);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_MODE_REGISTRY);
        },
        [&](HWND s) {
            look(s);
            Click(s, IDC_SETUP_MODE_PORTABLE);
        },
        [&](HWND s) {
            look(s);
            ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        },
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(driver.Forced());

    EXPECT_EQ(buttons,
              (std::vector<std::wstring>{L"back next", L"back finish", L"back next", L"back finish"}));
    EXPECT_EQ(m_writer.steps,
              (Steps{L"FileIconInit", L"CreateStore 2", L"Installed", L"AppPath", L"AppVersionStr",
                     L"FrameStyle=1", L"RegisterContextMenu=1", L"SaveWorkingListOnly", L"Save"}));
    EXPECT_EQ(m_syncCalls, 0);
    EXPECT_TRUE(FileExists(m_settingsFile));
    EXPECT_EQ(ReadStoredInt(L"SettingMode"), 2);
    EXPECT_FALSE(m_registry.Exists()) << "a portable setup leaves the registry alone";
}

TEST_F(FirstRun, CancellingAnywhereWritesNothing)
{
    struct Case
    {
        const char* name;
        std::vector<CWizardDriver::Step> steps;
    };
    auto cancel = [](HWND s) { ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); };
    auto next = [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); };
    auto accept = [](HWND s) { Click(s, IDC_SETUP_LICENSE_ACCEPT); };
    const Case cases[] = {
        {"on the first page", {cancel}},
        {"with the licence accepted", {next, accept, cancel}},
        {"on the last page", {next, accept, next, next, next, next, cancel}},
        {"by closing the window", {next, accept, next, [](HWND s) { ::PostMessageW(s, WM_CLOSE, 0, 0); }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_writer.steps.clear();
        CWizardDriver driver(c.steps);
        EXPECT_EQ(Run(), 0);
        EXPECT_FALSE(driver.Forced());
        EXPECT_EQ(driver.StepsRun(), c.steps.size());
        EXPECT_EQ(m_writer.steps, (Steps{L"FileIconInit"}));
        EXPECT_EQ(m_syncCalls, 0);
        EXPECT_FALSE(FileExists(m_settingsFile));
        EXPECT_FALSE(m_registry.Exists());
        EXPECT_TRUE(m_settings.IsFirstRun());
    }
}

namespace {

// Counts the windows made on this thread while it lives.
class CWindowCounter
{
public:
    CWindowCounter()
    {
        s_count = 0;
        m_hook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId());
    }
    ~CWindowCounter() { ::UnhookWindowsHookEx(m_hook); }
    CWindowCounter(const CWindowCounter&) = delete;
    CWindowCounter& operator=(const CWindowCounter&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    static int Count() { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND)
            ++s_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

} // namespace

TEST_F(FirstRun, DefaultsTakeEveryChoiceWithoutAWindow)
{
    struct Case
    {
        const char* name;
        bool silent;
        bool applyAnswer;
        int iconChanges;
        int saveAnswer;
        Steps tail;
    };
    const Case cases[] = {
        {"/d /l", true, true, 0, -1, {}},
        {"/d /l, associations failing", true, false, 0, -1, {}},
        {"/d", false, true, 0, -1, {L"Save"}},
        {"/d, icons changed", false, true, 2, -1, {L"RefreshShellIconCache", L"Save"}},
        {"/d, associations and commit failing",
         false,
         false,
         0,
         0,
         {L"Message 1891", L"Save", L"Message 1935"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_registry.Path());
        m_writer.steps.clear();
        m_syncCalls = 0;
        m_request.takeDefaults = true;
        m_request.silent = c.silent;
        m_fileTypes.applyAnswer = c.applyAnswer;
        m_fileTypes.iconChanges = c.iconChanges;
        m_writer.saveAnswer = c.saveAnswer;

        CWindowCounter windows;
        ASSERT_TRUE(windows.Hooked());
        EXPECT_EQ(Run(), 1) << "failures are reported, the setup still counts";
        EXPECT_EQ(CWindowCounter::Count(), 0);
        EXPECT_EQ(m_writer.steps, Concat(Concat({L"FileIconInit"}, DefaultWrites()), c.tail));
        EXPECT_EQ(m_syncCalls, 1);
        EXPECT_FALSE(FileExists(m_settingsFile)) << "registry mode";
    }
    // Silent: the store is committed at exit, not here.
    EXPECT_EQ(ReadStoredInt(L"FrameStyle"), 1);
}

TEST_F(FirstRun, AnInstalledProgramSkipsTheLicenceAndTheShortcuts)
{
    {
        CRegistry root(HKEY_CURRENT_USER, m_registry.Path(), KEY_ALL_ACCESS, true);
        ASSERT_TRUE(root.SetDword(L"Installer", 1));
    }
    // Pressed through messages to the sheet, as another program (or an
    // accessibility tool) would: the buttons follow all the same.
    std::vector<std::wstring> buttons;
    bool settingModeSecond = false;
    CWizardDriver driver({
        [&](HWND s) { ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_NEXT, 0); },
        [&](HWND s) {
            settingModeSecond = ::GetDlgItem(CurrentPage(s), IDC_SETUP_MODE_REGISTRY) != nullptr;
            ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        },
        [&](HWND s) { ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_NEXT, 0); },
        [&](HWND s) {
            buttons.push_back(Buttons(s));
            ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
        },
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(driver.Forced());
    EXPECT_TRUE(settingModeSecond);
    EXPECT_EQ(buttons, (std::vector<std::wstring>{L"back finish"}));
    EXPECT_EQ(m_writer.steps,
              (Steps{L"FileIconInit", L"CreateStore 0", L"Installed", L"AppPath", L"AppVersionStr",
                     L"FrameStyle=1", L"EnableWallpaperSlider=1", L"SyncRunAtStartup",
                     L"RegisterContextMenu=1", L"ApplyWorkingList", L"Save"}));
}

TEST(SetupWizardPages, TheBannerAndTheStylePicturesArePaintedOverTheirPlaceholders)
{
    CSetupFileTypes fileTypes;
    CDialogSetupWizard wizard(&test::ProgramModule(), false, fileTypes, nullptr);
    CWizardPage::SetPicturePainter(&PaintTestPicture);
    g_painted.clear();

    std::vector<std::pair<UINT, RECT>> welcome;
    std::vector<std::pair<UINT, RECT>> userInterface;
    RECT modern{};
    RECT classic{};
    auto paint = [](HWND s, std::vector<std::pair<UINT, RECT>>& into) {
        g_painted.clear();
        ::RedrawWindow(CurrentPage(s), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        into = g_painted;
    };
    auto next = [](HWND s) { CDialogAutoCloser::Press(s, kNextButton); };
    CWizardDriver driver({
        [&](HWND s) {
            paint(s, welcome);
            next(s);
        },
        [](HWND s) { Click(s, IDC_SETUP_LICENSE_ACCEPT); },
        next,
        next,
        next,
        [&](HWND s) {
            paint(s, userInterface);
            HWND page = CurrentPage(s);
            ::GetWindowRect(::GetDlgItem(page, IDC_SETUP_MODERN_PICTURE), &modern);
            ::GetWindowRect(::GetDlgItem(page, IDC_SETUP_CLASSIC_PICTURE), &classic);
            ::PostMessageW(s, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        },
    });
    wizard.DoModal();
    CWizardPage::SetPicturePainter(nullptr);
    EXPECT_FALSE(driver.Forced());

    ASSERT_EQ(welcome.size(), 1u);
    EXPECT_EQ(welcome[0].first, UINT(IDR_SETUP_BANNER));
    EXPECT_EQ(welcome[0].second.top, 0);
    EXPECT_GT(welcome[0].second.right, welcome[0].second.left);
    ASSERT_EQ(userInterface.size(), 3u);
    EXPECT_EQ(userInterface[0].first, UINT(IDR_SETUP_BANNER));
    EXPECT_EQ(userInterface[1].first, UINT(IDR_SETUP_MODERN_PICTURE));
    EXPECT_EQ(userInterface[2].first, UINT(IDR_SETUP_CLASSIC_PICTURE));
    EXPECT_LT(modern.left, classic.left);
    EXPECT_LT(userInterface[1].second.left, userInterface[2].second.left) << "each over its own placeholder";
    // The placeholders themselves stay hidden, so nothing paints over them.
    EXPECT_TRUE(modern.right > modern.left);
}
