// The temporary data and message settings dialogs over a settings store of
// their own: what they show, what OK writes (and only when it differs), and
// the delete buttons, which act at once and stay done after Cancel.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "dialogs/settings/ConflictActionList.h"
#include "dialogs/settings/DialogMessageSetting.h"
#include "dialogs/settings/DialogTemporarySetting.h"
#include "dialogs/settings/SettingDialogIds.h"
#include "services/support/FakeTempFileService.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeServiceManager.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct CAnsweredBoxes
{
    static inline std::vector<std::wstring> texts;
    static inline int answer = IDYES;
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        texts.push_back(text != nullptr ? text : L"");
        return answer;
    }
};

class SettingDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxSystem system;
        system.messageBox = &CAnsweredBoxes::Box;
        m_previous = SetMessageBoxSystem(system);
        CAnsweredBoxes::texts.clear();
        CAnsweredBoxes::answer = IDYES;
    }
    void TearDown() override { SetMessageBoxSystem(m_previous); }

    static int Run(CDialog& dialog, const std::function<void(HWND)>& script)
    {
        CDialogAutoCloser closer(script);
        const int result = dialog.DoModal();
        EXPECT_TRUE(closer.Ran());
        return result;
    }

    CString ReadPath()
    {
        CString path;
        m_store.Settings().ReadString(nullptr, L"CachePath", path);
        return path;
    }

    test::CSettingsStore m_store{L"TemporarySetting"};
    MessageBoxSystem m_previous;
};

bool Checked(HWND window, int id)
{
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

bool Enabled(HWND window, int id)
{
    return IsWindowEnabled(GetDlgItem(window, id)) != FALSE;
}

// A cache file as the cache labels it: a JPEG whose comment starts with the
// key label.
Bytes LabelledCacheFile()
{
    const std::string comment = std::string("Pixavon thumbnail key") + '\0' + "C:/a.jpg\n0\n96x96";
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xFE, 0, static_cast<uint8_t>(comment.size() + 2)};
    bytes.insert(bytes.end(), comment.begin(), comment.end());
    bytes.push_back(0xFF);
    bytes.push_back(0xD9);
    return bytes;
}

TEST_F(SettingDialogs, TheCachePathControlsFollowTheTwoBoxes)
{
    struct Case
    {
        bool cache;
        bool specify;
        bool specifyEnabled;
        bool pathEnabled;
    };
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        CDialogTemporarySetting dialog(nullptr, &m_store.Settings());
        bool specifyEnabled = false;
        bool pathEnabled = false;
        bool browseEnabled = false;
        bool specifyKept = false;
        Run(dialog, [&](HWND window) {
            if (Checked(window, IDC_TEMP_CACHE_THUMBNAIL) != c.cache)
                CDialogAutoCloser::Press(window, IDC_TEMP_CACHE_THUMBNAIL);
            if (Checked(window, IDC_TEMP_SPECIFY_CACHE_PATH) != c.specify) {
                // A disabled box takes no click: set it first, then the cache box.
                if (!Enabled(window, IDC_TEMP_SPECIFY_CACHE_PATH)) {
                    CDialogAutoCloser::Press(window, IDC_TEMP_CACHE_THUMBNAIL);
                    CDialogAutoCloser::Press(window, IDC_TEMP_SPECIFY_CACHE_PATH);
                    CDialogAutoCloser::Press(window, IDC_TEMP_CACHE_THUMBNAIL);
                } else {
                    CDialogAutoCloser::Press(window, IDC_TEMP_SPECIFY_CACHE_PATH);
                }
            }
            specifyEnabled = Enabled(window, IDC_TEMP_SPECIFY_CACHE_PATH);
            pathEnabled = Enabled(window, IDC_TEMP_CACHE_PATH);
            browseEnabled = Enabled(window, IDC_TEMP_BROWSE_CACHE_PATH);
            specifyKept = Checked(window, IDC_TEMP_SPECIFY_CACHE_PATH);
            CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(specifyEnabled, c.specifyEnabled) << c.cache << c.specify;
        EXPECT_EQ(pathEnabled, c.pathEnabled) << c.cache << c.specify;
        EXPECT_EQ(browseEnabled, c.pathEnabled) << c.cache << c.specify;
        EXPECT_EQ(specifyKept, c.specify) << c.cache << c.specify;
    }
}

TEST_F(SettingDialogs, OkStoresTheCachePathOnlyForAFolderThatExistsAndOnlyWhenItDiffers)
{
    test::CTempFolder folder;
    const std::wstring existing = folder.Path().GetText();
    const std::wstring missing = existing + L"missing";
    struct Case
    {
        const char* what;
        std::wstring stored;
        bool uncheckCache;
        bool specify;
        std::wstring typed;
        std::wstring result;
        bool changed;
    };
    const Case cases[] = {
        {"a missing folder over none writes nothing", L"", false, true, missing, L"", false},
        {"an existing folder", L"", false, true, existing, existing, true},
        {"the same folder again", existing, false, true, existing, existing, false},
        {"a missing folder over one stores none", existing, false, true, missing, L"", true},
        {"no longer specified", existing, false, false, existing, L"", true},
        {"the cache off keeps the path", L"", true, true, existing, existing, true},
    };
    for (const Case& c : cases) {
        CAppContext& settings = m_store.Settings();
        settings.SetCacheThumbnail(1);
        settings.WriteString(nullptr, L"CachePath", c.stored.c_str());
        CDialogTemporarySetting dialog(nullptr, &settings);
        std::wstring shown;
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          shown = test::WindowText(GetDlgItem(window, IDC_TEMP_CACHE_PATH));
                          if (Checked(window, IDC_TEMP_SPECIFY_CACHE_PATH) != c.specify)
                              CDialogAutoCloser::Press(window, IDC_TEMP_SPECIFY_CACHE_PATH);
                          SetDlgItemTextW(window, IDC_TEMP_CACHE_PATH, c.typed.c_str());
                          if (c.uncheckCache)
                              CDialogAutoCloser::Press(window, IDC_TEMP_CACHE_THUMBNAIL);
                          CDialogAutoCloser::Press(window, IDOK);
                      }),
                  IDOK)
            << c.what;
        EXPECT_EQ(shown, c.stored) << c.what;
        EXPECT_EQ(std::wstring(ReadPath().GetText()), c.result) << c.what;
        EXPECT_EQ(dialog.IsChanged(), c.changed) << c.what;
        EXPECT_EQ(settings.GetCacheThumbnail(), c.uncheckCache ? 0 : 1) << c.what;
    }
}

TEST_F(SettingDialogs, OkWritesTheHistoryChoiceAndCancelWritesNothing)
{
    CAppContext& settings = m_store.Settings();
    settings.SetClearHistoryWhenExit(0);
    settings.SetCacheThumbnail(1);
    for (const int button : {IDCANCEL, IDOK}) {
        CDialogTemporarySetting dialog(nullptr, &settings);
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          CDialogAutoCloser::Press(window, IDC_TEMP_CLEAR_HISTORY_AT_EXIT);
                          CDialogAutoCloser::Press(window, IDC_TEMP_CACHE_THUMBNAIL);
                          CDialogAutoCloser::Press(window, button);
                      }),
                  button);
        EXPECT_EQ(dialog.IsChanged(), button == IDOK);
        EXPECT_EQ(settings.GetClearHistoryWhenExit(), button == IDOK ? 1 : 0);
        EXPECT_EQ(settings.GetCacheThumbnail(), button == IDOK ? 0 : 1);
    }
}

class COneServiceManager : public test::CFakeServiceManager
{
public:
    int GetServiceCount() override { return 1; }
    IService* GetService(int) override { return &service; }
    test::CFakeTempFileService service;
};

TEST_F(SettingDialogs, TheDeleteButtonsActAtOnceAfterTheirQuestionAndStayDoneAfterCancel)
{
    test::CTempFolder cache;
    const CString cacheFile = cache / L"thumbnail42.tmp";
    const CString foreignFile = cache / L"thumbnail43.tmp";
    CAppContext& settings = m_store.Settings();
    settings.WriteString(nullptr, L"CachePath", cache.Path());
    settings.WriteString(nullptr, L"LastAddress", L"C:\\pictures");
    COneServiceManager services;
    for (const int answer : {IDNO, IDYES}) {
        ASSERT_TRUE(test::CTempFolder::WriteBytes(cacheFile, LabelledCacheFile()));
        ASSERT_TRUE(test::CTempFolder::WriteBytes(foreignFile, test::CTempFolder::Bytes("other")));
        CAnsweredBoxes::answer = answer;
        CAnsweredBoxes::texts.clear();
        CDialogTemporarySetting dialog(nullptr, &settings, &services);
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          CDialogAutoCloser::Press(window, IDC_TEMP_DELETE_THUMBNAILS);
                          CDialogAutoCloser::Press(window, IDC_TEMP_DELETE_SERVICE_FILES);
                          CDialogAutoCloser::Press(window, IDC_TEMP_CLEAR_HISTORY);
                          CDialogAutoCloser::Press(window, IDCANCEL);
                      }),
                  IDCANCEL);
        const std::vector<std::wstring> questions = {
            L"Are you sure you want to delete the thumbnail temporary files?",
            L"Are you sure you want to delete the temporary files of the service?",
            L"Are you sure you want to clear the opened address history?",
        };
        EXPECT_EQ(CAnsweredBoxes::texts, questions);
        const bool yes = answer == IDYES;
        EXPECT_EQ(GetFileAttributesW(cacheFile) == INVALID_FILE_ATTRIBUTES, yes);
        EXPECT_NE(GetFileAttributesW(foreignFile), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(services.service.clears, yes ? 1 : 0);
        CString last;
        settings.ReadString(nullptr, L"LastAddress", last);
        EXPECT_EQ(std::wstring(last.GetText()), yes ? L"" : L"C:\\pictures");
        EXPECT_FALSE(dialog.IsChanged());
    }
}

TEST_F(SettingDialogs, MessageSettingsShowTheStoreAndOkRewritesAllOnlyWhenOneDiffers)
{
    struct Case
    {
        const char* what;
        int storedAction;
        int shownRadio;
        int pressId; // 0: none
        bool changed;
        int action;
        int single;
    };
    const Case cases[] = {
        {"untouched defaults write nothing", 3, 0, 0, false, 3, 1},
        {"an unknown action shows confirm and stores 3", 7, 0, 0, true, 3, 1},
        {"auto", 3, 0, IDC_MESSAGE_CONFLICT_AUTO, true, 2, 1},
        {"skip", 1, 1, IDC_MESSAGE_CONFLICT_SKIP, true, 0, 1},
        {"overwritten", 0, 2, IDC_MESSAGE_CONFLICT_OVERWRITE, true, 1, 1},
        {"auto shown", 2, 3, 0, false, 2, 1},
        {"a confirmation off", 3, 0, IDC_MESSAGE_DELETE_SINGLE, true, 3, 0},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(L"MessageSetting");
        CAppContext& settings = store.Settings();
        if (c.storedAction != 3)
            settings.SetConflictAction(c.storedAction);
        CDialogMessageSetting dialog(nullptr, &settings);
        int shown = -1;
        bool allChecked = false;
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          for (int i = 0; i < 4; ++i) {
                              if (Checked(window, IDC_MESSAGE_CONFLICT_CONFIRM + i))
                                  shown = i;
                          }
                          allChecked = Checked(window, IDC_MESSAGE_DELETE_SINGLE) &&
                                       Checked(window, IDC_MESSAGE_DELETE_MULTIPLE) &&
                                       Checked(window, IDC_MESSAGE_CANCEL_SEARCHING) &&
                                       Checked(window, IDC_MESSAGE_MODIFIED) &&
                                       Checked(window, IDC_MESSAGE_SAVE_ALL);
                          if (c.pressId != 0)
                              CDialogAutoCloser::Press(window, c.pressId);
                          CDialogAutoCloser::Press(window, IDOK);
                      }),
                  IDOK)
            << c.what;
        EXPECT_EQ(shown, c.shownRadio) << c.what;
        EXPECT_TRUE(allChecked) << c.what;
        EXPECT_EQ(dialog.IsChanged(), c.changed) << c.what;
        EXPECT_EQ(settings.GetConflictAction(), c.action) << c.what;
        EXPECT_EQ(settings.GetDeleteConfirmSingle(), c.single) << c.what;
        // A change writes all six values; none is written otherwise.
        for (const wchar_t* name :
             {L"DeleteConfirmMultiple", L"CancelIfSearchingConfirm", L"ModifiedConfirm", L"SaveAllConfirm"})
            EXPECT_EQ(store.Has(name), c.changed) << c.what << " " << std::string(name, name + wcslen(name));
    }
}

TEST_F(SettingDialogs, MessageSettingsCancelWritesNothing)
{
    CAppContext& settings = m_store.Settings();
    CDialogMessageSetting dialog(nullptr, &settings);
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      CDialogAutoCloser::Press(window, IDC_MESSAGE_CONFLICT_SKIP);
                      CDialogAutoCloser::Press(window, IDC_MESSAGE_SAVE_ALL);
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_EQ(settings.GetConflictAction(), 3);
    EXPECT_FALSE(m_store.Has(L"SaveAllConfirm"));
    EXPECT_EQ(ConflictActionToIndex(7), 0);
    EXPECT_EQ(IndexToConflictAction(-1), 3);
}

} // namespace
