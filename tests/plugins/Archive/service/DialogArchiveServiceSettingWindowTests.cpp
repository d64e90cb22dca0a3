// The archive service's settings dialog shown for real through the service,
// as the host's Services entry and the tree's "Options..." show it, and
// answered from a timer on the test's thread: what each control shows, what
// confirming stores and what cancelling leaves alone.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/service/DialogArchiveServiceSetting.h"
#include "plugins/Archive/service/ServiceArchive.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using archive::CServiceArchive;

// What the dialog showed when it came up.
struct CArchiveSettingsShown
{
    std::wstring title;
    bool recursive = false;
    bool archiveAsFolder = false;
    bool tryLastPassword = false;
    bool hasTraditionalExtra = false;
    bool traditionalExtra = true;
    int level = -2;
    std::vector<std::wstring> levels;
    bool searchDocuments = false;
    std::wstring searchFolders;
};

bool ArchiveSettingsChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::wstring ArchiveSettingsText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

CArchiveSettingsShown ReadArchiveSettingsShown(HWND dialog)
{
    CArchiveSettingsShown shown;
    shown.title = ArchiveSettingsText(dialog);
    shown.recursive = ArchiveSettingsChecked(dialog, IDC_ARCHIVE_RECURSIVE);
    shown.archiveAsFolder = ArchiveSettingsChecked(dialog, IDC_ARCHIVE_AS_FOLDER);
    shown.tryLastPassword = ArchiveSettingsChecked(dialog, IDC_ARCHIVE_TRY_LAST_PASSWORD);
    shown.hasTraditionalExtra = GetDlgItem(dialog, IDC_ARCHIVE_TRADITIONAL_EXTRA) != nullptr;
    shown.traditionalExtra = ArchiveSettingsChecked(dialog, IDC_ARCHIVE_TRADITIONAL_EXTRA);
    shown.level =
        static_cast<int>(SendDlgItemMessageW(dialog, IDC_ARCHIVE_INFORMATION_LEVEL, CB_GETCURSEL, 0, 0));
    const int count =
        static_cast<int>(SendDlgItemMessageW(dialog, IDC_ARCHIVE_INFORMATION_LEVEL, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[128] = {};
        SendDlgItemMessageW(dialog, IDC_ARCHIVE_INFORMATION_LEVEL, CB_GETLBTEXT, index,
                            reinterpret_cast<LPARAM>(text));
        shown.levels.emplace_back(text);
    }
    shown.searchDocuments = ArchiveSettingsChecked(dialog, IDC_ARCHIVE_SEARCH_DOCUMENTS);
    shown.searchFolders = ArchiveSettingsText(GetDlgItem(dialog, IDC_ARCHIVE_SEARCH_FOLDERS));
    return shown;
}

// Chooses a list item as the user would: the selection and the notice.
void ChooseArchiveLevel(HWND dialog, int index)
{
    SendDlgItemMessageW(dialog, IDC_ARCHIVE_INFORMATION_LEVEL, CB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_ARCHIVE_INFORMATION_LEVEL, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_ARCHIVE_INFORMATION_LEVEL)));
}

// An initialised service over map settings, in a chosen language; the
// language and the library's settings store are put back afterwards, since
// both are one per program.
class ArchiveSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const kit::CApplication* application = kit::GetApplication())
            m_language = application->GetLanguage();
        SetArchiveLanguage(0x0409);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        SetArchiveLanguage(m_language);
    }

    static void SetArchiveLanguage(LANGID language)
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(language);
    }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Archive"].ints; }
    std::map<std::wstring, std::wstring>& Strings() { return m_settings.sections[L"Archive"].strings; }

    CServiceArchive& Start()
    {
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceArchive());
        EXPECT_EQ(m_service->Initialize(&m_manager), 1);
        m_settings.writes.clear();
        return *m_service;
    }

    // Shows the service's dialog, records what it showed, lets the script
    // change controls and presses the button.
    CArchiveSettingsShown Show(int button, const std::function<void(HWND)>& script, int* result)
    {
        CArchiveSettingsShown shown;
        CDialogAutoCloser closer([&](HWND window) {
            shown = ReadArchiveSettingsShown(window);
            if (script)
                script(window);
            CDialogAutoCloser::Press(window, button);
        });
        *result = m_service->ShowSettings(nullptr);
        EXPECT_TRUE(closer.Ran());
        return shown;
    }

    test::CFakeSettings m_settings;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceArchive> m_service;
    LANGID m_language = 0;
};

TEST_F(ArchiveSettingsDialogTest, ShowsTheServicesValuesAndTheLevelsInStoredOrder)
{
    Ints()[L"Resursive"] = 0;
    Ints()[L"ArchiveAsFolder"] = 1;
    Ints()[L"InformationLevel"] = 5;
    Ints()[L"SearchMyDocuments"] = 0;
    Strings()[L"SearchFolders"] = L"D:\\comics;E:\\scans";
    Start();
    int result = -5;
    const CArchiveSettingsShown shown = Show(IDCANCEL, nullptr, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown.title, L"Archive Service Settings");
    EXPECT_FALSE(shown.recursive);
    EXPECT_TRUE(shown.archiveAsFolder);
    EXPECT_TRUE(shown.tryLastPassword);
    EXPECT_EQ(shown.level, 5);
    EXPECT_FALSE(shown.searchDocuments);
    EXPECT_EQ(shown.searchFolders, L"D:\\comics;E:\\scans");
    // "List" comes before "Most": the item index is the stored level.
    const std::vector<std::wstring> levels = {L"Least (No details & thumbnails)",
                                              L"Optimized (Some details & thumbnails)",
                                              L"List (Most details but no thumbnails)",
                                              L"Most (Most details & thumbnails)",
                                              L"Icon (Windows Icon)",
                                              L"Image (Show the first image)"};
    EXPECT_EQ(shown.levels, levels);
    // Only the Traditional Chinese template has box 1008.
    EXPECT_FALSE(shown.hasTraditionalExtra);
}

TEST_F(ArchiveSettingsDialogTest, ConfirmingAChosenLevelStoresItsIndex)
{
    struct LevelRow
    {
        int item;
        const wchar_t* text;
    };
    const LevelRow rows[] = {{2, L"List (Most details but no thumbnails)"},
                             {3, L"Most (Most details & thumbnails)"}};
    for (const LevelRow& row : rows) {
        SCOPED_TRACE(row.item);
        Start();
        std::wstring chosen;
        int result = -5;
        Show(
            IDOK,
            [&](HWND window) {
                ChooseArchiveLevel(window, row.item);
                chosen = ArchiveSettingsText(GetDlgItem(window, IDC_ARCHIVE_INFORMATION_LEVEL));
            },
            &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(chosen, row.text);
        EXPECT_EQ(Ints()[L"InformationLevel"], row.item);
        EXPECT_EQ(m_service->GetInformationLevel(), row.item);
    }
}

TEST_F(ArchiveSettingsDialogTest, ConfirmingStoresEveryValueAndPutsItInForce)
{
    Start();
    int result = -5;
    Show(
        IDOK,
        [](HWND window) {
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_RECURSIVE);
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_AS_FOLDER);
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_SEARCH_DOCUMENTS);
            ChooseArchiveLevel(window, 4);
            SetDlgItemTextW(window, IDC_ARCHIVE_SEARCH_FOLDERS, L"C:\\a;C:\\b c");
        },
        &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Ints()[L"Resursive"], 0);
    EXPECT_EQ(Ints()[L"ArchiveAsFolder"], 0);
    EXPECT_EQ(Ints()[L"InformationLevel"], 4);
    EXPECT_EQ(Ints()[L"SearchMyDocuments"], 0);
    EXPECT_EQ(Strings()[L"SearchFolders"], L"C:\\a;C:\\b c");
    EXPECT_EQ(m_service->GetRecursive(), 0);
    EXPECT_EQ(m_service->GetArchiveAsFolder(), 0);
    EXPECT_EQ(m_service->GetInformationLevel(), 4);
    EXPECT_EQ(m_service->GetSearchMyDocuments(), 0);
    EXPECT_STREQ(m_service->GetSearchFoldersSetting(), L"C:\\a;C:\\b c");
    // The password box is stored by nobody.
    for (const std::wstring& write : m_settings.writes)
        EXPECT_EQ(write.find(L"Password"), std::wstring::npos);
}

TEST_F(ArchiveSettingsDialogTest, CancellingChangesNothing)
{
    Ints()[L"InformationLevel"] = 3;
    Strings()[L"SearchFolders"] = L"D:\\kept";
    Start();
    int result = -5;
    Show(
        IDCANCEL,
        [](HWND window) {
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_RECURSIVE);
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_AS_FOLDER);
            CDialogAutoCloser::Press(window, IDC_ARCHIVE_SEARCH_DOCUMENTS);
            ChooseArchiveLevel(window, 0);
            SetDlgItemTextW(window, IDC_ARCHIVE_SEARCH_FOLDERS, L"E:\\changed");
        },
        &result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_settings.writes.empty());
    EXPECT_EQ(m_service->GetRecursive(), 1);
    EXPECT_EQ(m_service->GetArchiveAsFolder(), 1);
    EXPECT_EQ(m_service->GetInformationLevel(), 3);
    EXPECT_EQ(m_service->GetSearchMyDocuments(), 1);
    EXPECT_STREQ(m_service->GetSearchFoldersSetting(), L"D:\\kept");
}

TEST_F(ArchiveSettingsDialogTest, ALevelOutsideTheListShowsNoItemAndConfirmingKeepsIt)
{
    Ints()[L"InformationLevel"] = 7;
    Start();
    int result = -5;
    const CArchiveSettingsShown shown = Show(IDOK, nullptr, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown.level, -1);
    // Nothing chosen is no choice: the level stays, never -1.
    EXPECT_EQ(m_service->GetInformationLevel(), 7);
    EXPECT_EQ(Ints()[L"InformationLevel"], 7);
}

TEST_F(ArchiveSettingsDialogTest, TryLastPasswordAlwaysOpensChecked)
{
    Start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int result = -5;
        const CArchiveSettingsShown shown = Show(
            IDOK, [](HWND window) { CDialogAutoCloser::Press(window, IDC_ARCHIVE_TRY_LAST_PASSWORD); },
            &result);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(shown.tryLastPassword);
    }
}

TEST_F(ArchiveSettingsDialogTest, TraditionalChineseTemplateHasItsExtraBoxClear)
{
    SetArchiveLanguage(0x0404);
    Start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int result = -5;
        const CArchiveSettingsShown shown = Show(
            IDOK, [](HWND window) { CDialogAutoCloser::Press(window, IDC_ARCHIVE_TRADITIONAL_EXTRA); },
            &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(shown.title, L"壓縮檔服務設定");
        ASSERT_TRUE(shown.hasTraditionalExtra);
        // Its value is stored nowhere, so it opens clear every time.
        EXPECT_FALSE(shown.traditionalExtra);
        ASSERT_EQ(shown.levels.size(), 6u);
        EXPECT_EQ(shown.levels[2], L"清單(大部分詳細資訊，無縮圖)");
    }
}

TEST_F(ArchiveSettingsDialogTest, DialogReadsEveryControlBackOnOkOnly)
{
    archive::CDialogArchiveServiceSetting dialog(nullptr);
    dialog.m_recursive = 0;
    dialog.m_informationLevel = -3;
    dialog.m_searchFolders = L"X:\\";
    CDialogAutoCloser closer([](HWND window) {
        CDialogAutoCloser::Press(window, IDC_ARCHIVE_RECURSIVE);
        CDialogAutoCloser::Press(window, IDC_ARCHIVE_TRY_LAST_PASSWORD);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(dialog.m_recursive, 1);
    EXPECT_EQ(dialog.m_tryLastPassword, 0);
    EXPECT_EQ(dialog.m_traditionalExtra, 0);
    EXPECT_EQ(dialog.m_informationLevel, -3);
    EXPECT_STREQ(dialog.m_searchFolders, L"X:\\");
}

} // namespace
