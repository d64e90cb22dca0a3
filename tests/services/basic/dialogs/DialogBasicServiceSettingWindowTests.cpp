// The Basic service's settings dialog from the program's template: what each
// field shows when it opens, what OK and Cancel give back, the list order in
// which "List" precedes "Most", and the service's ShowSettings writing the
// seven values into a settings store that a new service reads back.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "services/basic/BasicTestSupport.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/dialogs/DialogBasicServiceSetting.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CDialog200 = CDialogBasicServiceSetting;

// What the dialog showed when it opened.
struct CShown
{
    std::wstring title;
    bool autoOrientation = false;
    bool trySystemCache = false;
    bool transparentBitmap = false;
    bool specifyThumbnailLevel = false;
    bool thumbnailListEnabled = false;
    int showDetails = -2;
    int thumbnailLevel = -2;
    int vqdFormat = -2;
    std::vector<std::wstring> levelItems;
    std::vector<std::wstring> vqdItems;
};

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

int Selection(HWND dialog, int id)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
}

std::vector<std::wstring> Items(HWND dialog, int id)
{
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[128] = {};
        SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// Chooses the item as the user would: the selection and the notification.
void Choose(HWND dialog, int id, int index)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

CShown ReadShown(HWND dialog)
{
    CShown shown;
    wchar_t title[128] = {};
    GetWindowTextW(dialog, title, 128);
    shown.title = title;
    shown.autoOrientation = Checked(dialog, CDialog200::kAutoOrientationId);
    shown.trySystemCache = Checked(dialog, CDialog200::kTrySystemThumbnailCacheId);
    shown.transparentBitmap = Checked(dialog, CDialog200::kTransparentBitmapId);
    shown.specifyThumbnailLevel = Checked(dialog, CDialog200::kSpecifyThumbnailLevelId);
    shown.thumbnailListEnabled = IsWindowEnabled(GetDlgItem(dialog, CDialog200::kThumbnailLevelId)) != FALSE;
    shown.showDetails = Selection(dialog, CDialog200::kShowDetailsId);
    shown.thumbnailLevel = Selection(dialog, CDialog200::kThumbnailLevelId);
    shown.vqdFormat = Selection(dialog, CDialog200::kVqdFormatId);
    shown.levelItems = Items(dialog, CDialog200::kShowDetailsId);
    shown.vqdItems = Items(dialog, CDialog200::kVqdFormatId);
    return shown;
}

// Runs the dialog, records what it showed, lets the script change controls
// and closes it with the button.
CShown RunDialog(CDialog200& dialog, int button, const std::function<void(HWND)>& script, int* result)
{
    CShown shown;
    CDialogAutoCloser closer([&](HWND window) {
        shown = ReadShown(window);
        if (script)
            script(window);
        CDialogAutoCloser::Press(window, button);
    });
    *result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return shown;
}

void SetFields(CDialog200& dialog, const CBasicServiceAccess::Settings& values)
{
    dialog.m_autoOrientation = values.autoOrientation;
    dialog.m_trySystemThumbnailCache = values.trySystemThumbnailCache;
    dialog.m_showDetails = values.showDetails;
    dialog.m_thumbnailInformationLevel = values.thumbnailInformationLevel;
    dialog.m_shareInformationLevel = values.shareInformationLevel;
    dialog.m_transparentBitmap = values.transparentBitmap;
    dialog.m_vqdFormat = values.vqdFormat;
}

TEST(DialogBasicServiceSetting, EachFieldShowsInItsControlAndCancelGivesNothingBack)
{
    CBasicServiceAccess::Settings values;
    values.autoOrientation = 0;
    values.trySystemThumbnailCache = 1;
    values.showDetails = 3;
    values.thumbnailInformationLevel = 5;
    values.shareInformationLevel = 0;
    values.transparentBitmap = 0;
    values.vqdFormat = 2;
    CDialog200 dialog(nullptr, &test::ProgramModule());
    SetFields(dialog, values);
    int result = 0;
    const CShown shown = RunDialog(
        dialog, IDCANCEL,
        [](HWND window) {
            CDialogAutoCloser::Press(window, CDialog200::kAutoOrientationId);
            Choose(window, CDialog200::kVqdFormatId, 0);
        },
        &result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown.title, L"Basic Service Settings");
    EXPECT_FALSE(shown.autoOrientation);
    EXPECT_TRUE(shown.trySystemCache);
    EXPECT_FALSE(shown.transparentBitmap);
    EXPECT_TRUE(shown.specifyThumbnailLevel) << "share 0 checks the box";
    EXPECT_TRUE(shown.thumbnailListEnabled);
    EXPECT_EQ(shown.showDetails, 3);
    EXPECT_EQ(shown.thumbnailLevel, 5);
    EXPECT_EQ(shown.vqdFormat, 2);
    // Cancel leaves the fields as the caller set them.
    EXPECT_EQ(dialog.m_autoOrientation, 0);
    EXPECT_EQ(dialog.m_vqdFormat, 2);
}

TEST(DialogBasicServiceSetting, TheListsHoldTheirItemsInStoredOrderListBeforeMost)
{
    CDialog200 dialog(nullptr, &test::ProgramModule());
    int result = 0;
    const CShown shown = RunDialog(dialog, IDCANCEL, nullptr, &result);
    const std::vector<std::wstring> levels = {L"Least (No details & thumbnails)",
                                              L"Optimized (Some details & thumbnails)",
                                              L"List (Most details but no thumbnails)",
                                              L"Most (Most details & thumbnails)",
                                              L"Icon (Windows Icon)",
                                              L"Image (Show the first image)"};
    const std::vector<std::wstring> formats = {L"Bitmap (Biggest in Size, No Compression)",
                                               L"PNG Format (Middle in Size, Lossless Compression)",
                                               L"JPG Format (Smallest in Size, Loss Compression)"};
    EXPECT_EQ(shown.levelItems, levels);
    EXPECT_EQ(shown.vqdItems, formats);
}

TEST(DialogBasicServiceSetting, OkReadsEveryControlBackIntoItsField)
{
    struct Case
    {
        const char* name;
        int folderChoice;
        int thumbnailChoice;
        int formatChoice;
    };
    // The item at index 3 is "Most" and stores 3; "List" at index 2 stores 2.
    const Case cases[] = {
        {"most and list", 3, 2, 0},
        {"least and image", 0, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialog200 dialog(nullptr, &test::ProgramModule());
        int result = 0;
        const CShown shown = RunDialog(
            dialog, IDOK,
            [&](HWND window) {
                CDialogAutoCloser::Press(window, CDialog200::kAutoOrientationId);
                CDialogAutoCloser::Press(window, CDialog200::kTrySystemThumbnailCacheId);
                CDialogAutoCloser::Press(window, CDialog200::kTransparentBitmapId);
                CDialogAutoCloser::Press(window, CDialog200::kSpecifyThumbnailLevelId);
                Choose(window, CDialog200::kShowDetailsId, c.folderChoice);
                Choose(window, CDialog200::kThumbnailLevelId, c.thumbnailChoice);
                Choose(window, CDialog200::kVqdFormatId, c.formatChoice);
            },
            &result);
        EXPECT_EQ(result, IDOK);
        // The defaults opened: three boxes checked, levels shared.
        EXPECT_TRUE(shown.autoOrientation);
        EXPECT_FALSE(shown.trySystemCache);
        EXPECT_TRUE(shown.transparentBitmap);
        EXPECT_FALSE(shown.specifyThumbnailLevel);
        EXPECT_FALSE(shown.thumbnailListEnabled) << "shared levels leave the thumbnail list disabled";
        EXPECT_EQ(dialog.m_autoOrientation, 0);
        EXPECT_EQ(dialog.m_trySystemThumbnailCache, 1);
        EXPECT_EQ(dialog.m_transparentBitmap, 0);
        EXPECT_EQ(dialog.m_shareInformationLevel, 0) << "checking 1758 stops sharing";
        EXPECT_EQ(dialog.m_showDetails, c.folderChoice);
        EXPECT_EQ(dialog.m_thumbnailInformationLevel, c.thumbnailChoice);
        EXPECT_EQ(dialog.m_vqdFormat, c.formatChoice);
    }
}

TEST(DialogBasicServiceSetting, TheThumbnailListFollowsTheSpecifyBox)
{
    CDialog200 dialog(nullptr, &test::ProgramModule());
    std::vector<bool> enabled;
    int result = 0;
    RunDialog(
        dialog, IDOK,
        [&](HWND window) {
            HWND list = GetDlgItem(window, CDialog200::kThumbnailLevelId);
            for (int click = 0; click < 3; ++click) {
                CDialogAutoCloser::Press(window, CDialog200::kSpecifyThumbnailLevelId);
                enabled.push_back(IsWindowEnabled(list) != FALSE);
            }
        },
        &result);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(dialog.m_shareInformationLevel, 0);
}

TEST(DialogBasicServiceSetting, AStoredIndexOutsideItsListShowsNoSelectionAndOkGivesTheDefault)
{
    struct Case
    {
        int level;
        int format;
    };
    // Readers know only the lists' indices: a list left without a selection
    // must not hand back -1.
    const Case cases[] = {{6, 3}, {-1, -1}, {100, 7}, {-5, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.format);
        CDialog200 dialog(nullptr, &test::ProgramModule());
        dialog.m_showDetails = c.level;
        dialog.m_thumbnailInformationLevel = c.level;
        dialog.m_vqdFormat = c.format;
        int result = 0;
        const CShown shown = RunDialog(dialog, IDOK, nullptr, &result);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown.showDetails, CB_ERR);
        EXPECT_EQ(shown.thumbnailLevel, CB_ERR);
        EXPECT_EQ(shown.vqdFormat, CB_ERR);
        EXPECT_EQ(dialog.m_showDetails, CDialog200::kDefaultInformationLevel);
        EXPECT_EQ(dialog.m_thumbnailInformationLevel, CDialog200::kDefaultInformationLevel);
        EXPECT_EQ(dialog.m_vqdFormat, CDialog200::kDefaultVqdFormat);
    }
}

TEST(DialogBasicServiceSetting, AModuleWithoutTheTemplateAnswersMinusOne)
{
    CModule empty;
    empty.Initialize(GetModuleHandleW(L"kernel32.dll"));
    CDialog200 dialog(nullptr, &empty);
    EXPECT_EQ(dialog.DoModal(), -1);
}

// ---- ShowSettings through the settings store ----

using CServicePtr = CKnownPtr<CServiceBasic>;

// The facade the service reaches (GetAppContext) on an XML store in the test
// program's own settings file, empty at the start and removed after; the
// dialog's template from the test program.
class BasicServiceSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetAppTextModule(&test::ProgramModule());
        CAppContext* settings = GetAppContext();
        m_file = settings->GetSettingsFilePath();
        DeleteFileW(m_file);
        ASSERT_EQ(settings->CreateStore(kSettingModeLocal), 1);
        ASSERT_EQ(settings->ClearStore(), 1);
    }
    void TearDown() override
    {
        GetAppContext()->ClearStore();
        DeleteFileW(m_file);
        SetAppTextModule(nullptr);
    }

    CServicePtr MakeService()
    {
        CServicePtr service(new CServiceBasic());
        EXPECT_EQ(service->Initialize(&m_manager), 1);
        return service;
    }
    static int Stored(const wchar_t* name, int fallback = -100)
    {
        int value = fallback;
        GetAppContext()->ReadServiceInt(L"Basic", name, &value);
        return value;
    }
    static void Plant(const wchar_t* name, int value)
    {
        ASSERT_EQ(GetAppContext()->WriteServiceInt(L"Basic", name, value), 1);
    }

    CString m_file;
    test::CSearchManager m_manager;
};

const wchar_t* const kSettingNames[] = {
    L"AutoOrientation",       L"TrySystemThumbnailCache", L"ShowDetails", L"ThumbnailInformationLevel",
    L"ShareInformationLevel", L"TransparentBitmap",       L"VQDFormat"};

TEST_F(BasicServiceSettings, OkWritesAllSevenAndANewServiceReadsThemBack)
{
    Plant(L"ShowDetails", 2);
    CServicePtr service = MakeService();
    int answer = 0;
    {
        CShown shown;
        CDialogAutoCloser closer([&](HWND window) {
            shown = ReadShown(window);
            CDialogAutoCloser::Press(window, CDialog200::kAutoOrientationId);
            CDialogAutoCloser::Press(window, CDialog200::kSpecifyThumbnailLevelId);
            Choose(window, CDialog200::kThumbnailLevelId, 3);
            Choose(window, CDialog200::kVqdFormatId, 2);
            CDialogAutoCloser::Press(window, IDOK);
        });
        answer = service->ShowSettings(nullptr);
        EXPECT_EQ(shown.showDetails, 2) << "the service's value went into the dialog";
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Stored(L"AutoOrientation"), 0);
    EXPECT_EQ(Stored(L"TrySystemThumbnailCache"), 0);
    EXPECT_EQ(Stored(L"ShowDetails"), 2);
    EXPECT_EQ(Stored(L"ThumbnailInformationLevel"), 3);
    EXPECT_EQ(Stored(L"ShareInformationLevel"), 0);
    EXPECT_EQ(Stored(L"TransparentBitmap"), 1) << "unchanged values are written too";
    EXPECT_EQ(Stored(L"VQDFormat"), 2);
    EXPECT_EQ(service->GetAutoOrientation(), 0) << "the running service keeps them";
    EXPECT_EQ(service->GetThumbnailInformationLevel(), 3);

    CServicePtr fresh = MakeService();
    EXPECT_EQ(fresh->GetAutoOrientation(), 0);
    EXPECT_EQ(fresh->GetShowDetails(), 2);
    EXPECT_EQ(fresh->GetThumbnailInformationLevel(), 3);
    EXPECT_EQ(fresh->GetShareInformationLevel(), 0);
    EXPECT_EQ(fresh->GetVqdFormat(), 2);
}

TEST_F(BasicServiceSettings, CancelWritesNothing)
{
    CServicePtr service = MakeService();
    int answer = -1;
    {
        CDialogAutoCloser closer([](HWND window) {
            CDialogAutoCloser::Press(window, CDialog200::kAutoOrientationId);
            CDialogAutoCloser::Press(window, IDCANCEL);
        });
        answer = service->ShowSettings(nullptr);
    }
    EXPECT_EQ(answer, 0);
    for (const wchar_t* name : kSettingNames)
        EXPECT_EQ(Stored(name), -100) << static_cast<const void*>(name);
    EXPECT_EQ(service->GetAutoOrientation(), 1);
}

TEST_F(BasicServiceSettings, AStoredLevelOutsideTheListsIsStoredBackAsTheDefault)
{
    Plant(L"ShowDetails", 9);
    Plant(L"ThumbnailInformationLevel", -1);
    Plant(L"VQDFormat", 5);
    CServicePtr service = MakeService();
    int answer = 0;
    {
        CDialogAutoCloser closer([](HWND window) { CDialogAutoCloser::Press(window, IDOK); });
        answer = service->ShowSettings(nullptr);
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Stored(L"ShowDetails"), 1);
    EXPECT_EQ(Stored(L"ThumbnailInformationLevel"), 1);
    EXPECT_EQ(Stored(L"VQDFormat"), 1);
    EXPECT_EQ(service->GetShowDetails(), 1);
}

} // namespace
