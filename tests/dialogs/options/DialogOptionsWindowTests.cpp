// The options sheet over a settings store and a service manager of its own:
// its tabs by run mode, what the Encoding, Color Management and Setting Mode
// pages store (and that an unvisited page stores nothing), and the Services
// page with the service and provider sheets, whose enable switches act at
// once and turn Cancel into Close.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/categories/CategoryMgr.h"
#include "browser/favorites/FavoriteMgr.h"
#include "dialogs/options/DialogOptions.h"
#include "dialogs/options/DialogOptionsIds.h"
#include "dialogs/services/ServiceDialogIds.h"
#include "services/bases/PlaceholderService.h"
#include "services/manager/FakeServices.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeAssociationServices.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One step of a run through nested sheets: done on the enabled (that is,
// topmost modal) dialog of the thread with that caption.
struct COptionsStep
{
    std::wstring caption;
    std::function<void(HWND)> action;
};

HWND FindEnabledDialogByCaption(const std::wstring& caption)
{
    struct CSearch
    {
        const std::wstring* caption;
        HWND found;
    } search{&caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<CSearch*>(lParam);
            wchar_t name[16] = {};
            wchar_t text[128] = {};
            GetClassNameW(window, name, 16);
            GetWindowTextW(window, text, 128);
            if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window) &&
                *search->caption == text) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs the steps in order, each once its dialog is the one in front; steps
// left when the ticks run out end in Cancel on whatever is in front, noted
// in Forced.
class COptionsStepRunner
{
public:
    explicit COptionsStepRunner(std::vector<COptionsStep> steps)
        : m_steps(std::move(steps)), m_closer([this](HWND front) { Tick(front); }, true)
    {}
    size_t StepsRun() const { return m_next; }
    bool Forced() const { return m_forced; }

private:
    void Tick(HWND front)
    {
        if (m_next < m_steps.size()) {
            HWND window = FindEnabledDialogByCaption(m_steps[m_next].caption);
            if (window != nullptr) {
                m_steps[m_next++].action(window);
                return;
            }
        }
        if (++m_idleTicks > 300) {
            m_forced = true;
            PostMessageW(front, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
    }

    std::vector<COptionsStep> m_steps;
    size_t m_next = 0;
    int m_idleTicks = 0;
    bool m_forced = false;
    CDialogAutoCloser m_closer;
};

HWND ShowOptionsPage(HWND sheet, int index)
{
    PropSheet_SetCurSel(sheet, nullptr, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND CurrentOptionsPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

std::vector<std::wstring> TabTitles(HWND sheet)
{
    HWND tabs = PropSheet_GetTabControl(sheet);
    std::vector<std::wstring> titles;
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        titles.emplace_back(text);
    }
    return titles;
}

std::wstring ControlText(HWND window, int id)
{
    wchar_t text[260] = {};
    GetDlgItemTextW(window, id, text, 260);
    return text;
}

std::wstring ListCell(HWND list, int row, int column)
{
    wchar_t text[128] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int FindListRow(HWND list, const wchar_t* name)
{
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (ListCell(list, row, 0) == name)
            return row;
    }
    return -1;
}

void SelectListRow(HWND list, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Cancel turned into Close: the system disables Cancel and names OK
// "Close" (some name Cancel "Close" instead).
std::wstring CancelState(HWND sheet)
{
    const bool cancelEnabled = IsWindowEnabled(GetDlgItem(sheet, IDCANCEL)) != FALSE;
    wchar_t cancel[32] = {};
    GetDlgItemTextW(sheet, IDCANCEL, cancel, 32);
    if (!cancelEnabled || std::wstring(cancel) == L"Close")
        return L"Close";
    return cancel;
}

bool OptionsControlEnabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

void PressSheet(HWND sheet, int button)
{
    PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

bool OptionsScannerMissing()
{
    return false;
}

constexpr int kServicesPage = 1;
constexpr int kFavoritesPage = 3;
constexpr int kEncodingPage = 5;
constexpr int kSettingModePage = 6;

// The settings store with its favorites and categories, an association
// engine over services without file types, and a service manager of an
// image package (placeholder built-ins) with one more service, "Fake", of
// two providers.
class OptionsSheet : public ::testing::Test
{
protected:
    OptionsSheet()
        : m_store(L"OptionsSheet"), m_favorites(m_store.Settings()), m_categories(m_store.Settings()),
          m_manager(ManagerOptions())
    {
        m_associations.settings = &m_store.Settings();
        m_associations.services = &m_typeServices;
        m_associations.shell = &m_shell;
        m_associations.appPath = m_folder / L"Pixavon.exe";
        m_sources.settings = &m_store.Settings();
        m_sources.services = &m_manager;
        m_sources.favorites = &m_favorites;
        m_sources.categories = &m_categories;
        m_sources.associations = &m_associations;
        m_manager.Start();
        m_service = new test::CFakeService(L"Fake");
        m_first = m_service->Add(new test::CFakeSourceProvider(m_service, L"First"));
        m_second = m_service->Add(new test::CFakeSourceProvider(m_service, L"Second"));
        EXPECT_EQ(m_manager.RegisterLocalService(m_service), 0);
    }

    CServiceMgrOptions ManagerOptions()
    {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = m_folder / L"Pixavon.exe";
        options.scannerProbe = &OptionsScannerMissing;
        options.basicFactory = [] { return static_cast<IService*>(new CPlaceholderService(L"Basic")); };
        return options;
    }

    int Run(CDialogOptions& sheet, std::vector<COptionsStep> steps, bool* forced = nullptr)
    {
        COptionsStepRunner runner(std::move(steps));
        const int result = sheet.DoModal();
        EXPECT_FALSE(runner.Forced());
        if (forced != nullptr)
            *forced = runner.Forced();
        return result;
    }

    CAppContext& Settings() { return m_store.Settings(); }

    test::CTempFolder m_folder;
    test::CSettingsStore m_store;
    CFavoriteMgr m_favorites;
    CCategoryMgr m_categories;
    test::CFakeServices m_typeServices;
    test::CRecordingShell m_shell;
    CAssociationEnvironment m_associations;
    COptionsSources m_sources;
    CServiceMgr m_manager;
    test::CFakeService* m_service = nullptr;
    test::CFakeSourceProvider* m_first = nullptr;
    test::CFakeSourceProvider* m_second = nullptr;
};

TEST_F(OptionsSheet, ShowsItsSettingModePageOnlyInTheNormalRunMode)
{
    const struct
    {
        bool normal;
        std::vector<std::wstring> tabs;
    } cases[] = {
        {true,
         {L"General", L"Services", L"File Types", L"Favorites", L"Categories", L"Encoding", L"Setting Mode",
          L"Color Management"}},
        {false, {L"General", L"Services", L"Encoding", L"Color Management"}},
    };
    for (const auto& c : cases) {
        CDialogOptions sheet(nullptr, c.normal, m_sources);
        sheet.SetTitle(CString(L"Options"));
        std::vector<std::wstring> tabs;
        Run(sheet, {{L"Options", [&](HWND window) {
                         tabs = TabTitles(window);
                         PressSheet(window, PSBTN_CANCEL);
                     }}});
        EXPECT_EQ(tabs, c.tabs) << c.normal;
    }
}

TEST_F(OptionsSheet, OpensOnTheStartPageAndFallsBackToTheFirst)
{
    for (const auto& [start, shown] :
         {std::pair{2, 2}, std::pair{0, 0}, std::pair{-1, 0}, std::pair{40, 0}}) {
        CDialogOptions sheet(nullptr, true, m_sources);
        sheet.SetTitle(CString(L"Options"));
        sheet.SetStartPage(start);
        int active = -1;
        std::wstring title;
        Run(sheet, {{L"Options", [&](HWND window) {
                         active = PropSheet_HwndToIndex(window, CurrentOptionsPage(window));
                         if (active >= 0)
                             title = TabTitles(window)[static_cast<size_t>(active)];
                         PressSheet(window, PSBTN_CANCEL);
                     }}});
        EXPECT_EQ(active, shown) << start;
        if (start == kFavoritesPage) {
            EXPECT_EQ(title, L"Favorites");
        }
    }
}

TEST_F(OptionsSheet, EncodingStoresTheQualityAsTheBarShowsItEvenZero)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::wstring shownBefore;
    std::wstring shownAfter;
    Run(sheet, {{L"Options", [&](HWND window) {
                     HWND page = ShowOptionsPage(window, kEncodingPage);
                     shownBefore = ControlText(page, IDC_OPTIONS_QUALITY_TEXT);
                     HWND bar = GetDlgItem(page, IDC_OPTIONS_QUALITY);
                     SendMessageW(bar, TBM_SETPOS, TRUE, 0);
                     SendMessageW(page, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                                  reinterpret_cast<LPARAM>(bar));
                     shownAfter = ControlText(page, IDC_OPTIONS_QUALITY_TEXT);
                     CheckDlgButton(page, IDC_OPTIONS_ENCODE_EXIF, BST_UNCHECKED);
                     PressSheet(window, PSBTN_OK);
                 }}});
    EXPECT_EQ(shownBefore, L"90");
    EXPECT_EQ(shownAfter, L"0");
    EXPECT_EQ(Settings().GetEncodingQuality(), 0);
    EXPECT_EQ(Settings().GetEncodingExif(), 0);
    EXPECT_TRUE(m_store.Has(L"EncodingQuality"));
    // The colour was not touched: the default stays and is not written.
    EXPECT_EQ(Settings().GetEncodingTransColor(), 0xFFFFFF);
    EXPECT_FALSE(m_store.Has(L"EncodingTransColor"));
}

TEST_F(OptionsSheet, OkWithoutVisitingAPageStoresNothingOfIt)
{
    Settings().SetEncodingQuality(55);
    Settings().SetEnableInputColorManagement(1);
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    const int result = Run(sheet, {{L"Options", [&](HWND window) { PressSheet(window, PSBTN_OK); }}});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Settings().GetEncodingQuality(), 55);
    EXPECT_EQ(Settings().GetEnableInputColorManagement(), 1);
    EXPECT_FALSE(m_store.Has(L"EncodingExif"));
    EXPECT_FALSE(m_store.Has(L"EnableOutputColorManagement"));
    EXPECT_FALSE(sheet.HasImmediateChanges());
}

TEST_F(OptionsSheet, ColorManagementStoresBothChecks)
{
    CDialogOptions sheet(nullptr, false, m_sources);
    sheet.SetTitle(CString(L"Options"));
    bool inputShown = true;
    Run(sheet, {{L"Options", [&](HWND window) {
                     // Outside the normal run mode it is the fourth tab.
                     HWND page = ShowOptionsPage(window, 3);
                     inputShown = IsDlgButtonChecked(page, IDC_OPTIONS_INPUT_COLOR) == BST_CHECKED;
                     CheckDlgButton(page, IDC_OPTIONS_INPUT_COLOR, BST_CHECKED);
                     CheckDlgButton(page, IDC_OPTIONS_OUTPUT_COLOR, BST_CHECKED);
                     PressSheet(window, PSBTN_OK);
                 }}});
    EXPECT_FALSE(inputShown);
    EXPECT_EQ(Settings().GetEnableInputColorManagement(), 1);
    EXPECT_EQ(Settings().GetEnableOutputColorManagement(), 1);
}

TEST_F(OptionsSheet, TheSettingModeFollowsEachRadioClickAndSwitchesNothingItself)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::vector<int> chosen;
    bool registryChecked = false;
    Run(sheet, {{L"Options", [&](HWND window) {
                     HWND page = ShowOptionsPage(window, kSettingModePage);
                     registryChecked = IsDlgButtonChecked(page, IDC_OPTIONS_MODE_REGISTRY) == BST_CHECKED;
                     chosen.push_back(sheet.GetChosenSettingMode());
                     for (int id : {IDC_OPTIONS_MODE_LOCAL, IDC_OPTIONS_MODE_PORTABLE,
                                    IDC_OPTIONS_MODE_REGISTRY, IDC_OPTIONS_MODE_PORTABLE}) {
                         SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
                         chosen.push_back(sheet.GetChosenSettingMode());
                     }
                     PressSheet(window, PSBTN_OK);
                 }}});
    EXPECT_TRUE(registryChecked);
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 0, 2}));
    EXPECT_EQ(sheet.GetChosenSettingMode(), 2);
    EXPECT_EQ(Settings().GetSettingMode(), kSettingModeRegistry);
}

TEST_F(OptionsSheet, TheServicesPageListsEveryServiceWithItsStatus)
{
    m_service->enabled = 0;
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    int rows = 0;
    std::wstring fakeStatus;
    bool propertiesBefore = true;
    bool propertiesAfter = false;
    bool settingsAfter = true;
    Run(sheet, {{L"Options", [&](HWND window) {
                     HWND page = ShowOptionsPage(window, kServicesPage);
                     HWND list = GetDlgItem(page, IDC_OPTIONS_SERVICE_LIST);
                     rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                     const int row = FindListRow(list, L"Fake");
                     fakeStatus = ListCell(list, row, 2);
                     propertiesBefore = OptionsControlEnabled(page, IDC_OPTIONS_SERVICE_PROPERTIES);
                     SelectListRow(list, row);
                     propertiesAfter = OptionsControlEnabled(page, IDC_OPTIONS_SERVICE_PROPERTIES);
                     settingsAfter = OptionsControlEnabled(page, IDC_OPTIONS_SERVICE_SETTINGS);
                     PressSheet(window, PSBTN_CANCEL);
                 }}});
    EXPECT_EQ(rows, m_manager.GetServiceRegCount());
    EXPECT_EQ(fakeStatus, L"Disabled");
    EXPECT_FALSE(propertiesBefore);
    EXPECT_TRUE(propertiesAfter);
    // The fake service offers no settings dialog.
    EXPECT_FALSE(settingsAfter);
}

// Opens the service sheet of "Fake" from the Services page.
COptionsStep OpenFakeServiceSheet()
{
    return {L"Options", [](HWND window) {
                HWND page = ShowOptionsPage(window, kServicesPage);
                HWND list = GetDlgItem(page, IDC_OPTIONS_SERVICE_LIST);
                SelectListRow(list, FindListRow(list, L"Fake"));
                PostMessageW(GetDlgItem(page, IDC_OPTIONS_SERVICE_PROPERTIES), BM_CLICK, 0, 0);
            }};
}

TEST_F(OptionsSheet, DisablingTheServiceActsAtOnceAndTurnsCancelIntoClose)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::wstring name;
    std::wstring file;
    std::wstring cancelText;
    std::wstring status;
    const int result = Run(sheet, {OpenFakeServiceSheet(),
                                   {L"Fake",
                                    [&](HWND window) {
                                        HWND page = CurrentOptionsPage(window);
                                        name = ControlText(page, IDC_SERVICE_NAME);
                                        file = ControlText(page, IDC_SERVICE_FILE);
                                        SendDlgItemMessageW(page, IDC_SERVICE_STATUS, CB_SETCURSEL, 1, 0);
                                        PressSheet(window, PSBTN_OK);
                                    }},
                                   {L"Options", [&](HWND window) {
                                        cancelText = CancelState(window);
                                        HWND list =
                                            GetDlgItem(CurrentOptionsPage(window), IDC_OPTIONS_SERVICE_LIST);
                                        status = ListCell(list, FindListRow(list, L"Fake"), 2);
                                        PressSheet(window, PSBTN_CANCEL);
                                    }}});
    EXPECT_NE(result, IDOK);
    EXPECT_EQ(name, L"Fake");
    // A built-in service lives in the program's own file.
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(m_service->enabled, 0);
    EXPECT_EQ(status, L"Disabled");
    EXPECT_EQ(cancelText, L"Close");
    EXPECT_TRUE(sheet.HasImmediateChanges());
}

TEST_F(OptionsSheet, AServiceSheetClosedWithoutAChangeLeavesCancelAsItWas)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::wstring cancelText;
    Run(sheet, {OpenFakeServiceSheet(),
                {L"Fake", [&](HWND window) { PressSheet(window, PSBTN_OK); }},
                {L"Options", [&](HWND window) {
                     cancelText = CancelState(window);
                     PressSheet(window, PSBTN_CANCEL);
                 }}});
    EXPECT_EQ(cancelText, L"Cancel");
    EXPECT_FALSE(sheet.HasImmediateChanges());
    EXPECT_EQ(m_service->enabled, 1);
}

TEST_F(OptionsSheet, DisablingAProviderMarksTheServiceSheetButLeavesTheServiceEnabled)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::vector<std::wstring> providerRows;
    std::wstring providerName;
    std::wstring providerStatus;
    std::wstring cancelText;
    Run(sheet, {OpenFakeServiceSheet(),
                {L"Fake",
                 [&](HWND window) {
                     HWND page = ShowOptionsPage(window, 1);
                     HWND list = GetDlgItem(page, IDC_SERVICE_PROVIDER_LIST);
                     providerRows = {ListCell(list, 0, 0), ListCell(list, 1, 0)};
                     SelectListRow(list, 1);
                     PostMessageW(GetDlgItem(page, IDC_SERVICE_PROVIDER_PROPERTIES), BM_CLICK, 0, 0);
                 }},
                {L"Second",
                 [&](HWND window) {
                     HWND page = CurrentOptionsPage(window);
                     providerName = ControlText(page, IDC_SERVICE_NAME);
                     SendDlgItemMessageW(page, IDC_SERVICE_STATUS, CB_SETCURSEL, 1, 0);
                     PressSheet(window, PSBTN_OK);
                 }},
                {L"Fake",
                 [&](HWND window) {
                     HWND list = GetDlgItem(CurrentOptionsPage(window), IDC_SERVICE_PROVIDER_LIST);
                     providerStatus = ListCell(list, 1, 1);
                     PressSheet(window, PSBTN_OK);
                 }},
                {L"Options", [&](HWND window) {
                     cancelText = CancelState(window);
                     PressSheet(window, PSBTN_CANCEL);
                 }}});
    EXPECT_EQ(providerRows, (std::vector<std::wstring>{L"First", L"Second"}));
    EXPECT_EQ(providerName, L"Second");
    EXPECT_EQ(providerStatus, L"Disabled");
    EXPECT_EQ(m_second->enabled, 0);
    EXPECT_EQ(m_first->enabled, 1);
    EXPECT_EQ(m_service->enabled, 1);
    EXPECT_EQ(cancelText, L"Close");
}

TEST_F(OptionsSheet, AGeneralPageDialogThatStoredAChangeTurnsCancelIntoClose)
{
    CDialogOptions sheet(nullptr, true, m_sources);
    sheet.SetTitle(CString(L"Options"));
    std::vector<HWND> owners;
    sheet.GetLaunchers().view = [&](HWND owner) {
        owners.push_back(owner);
        return true;
    };
    sheet.GetLaunchers().confirm = [&](HWND owner) {
        owners.push_back(owner);
        return false;
    };
    bool appearanceEnabled = true;
    std::wstring cancelAfterConfirm;
    std::wstring cancelAfterView;
    HWND general = nullptr;
    Run(sheet, {{L"Options",
                 [&](HWND window) {
                     general = CurrentOptionsPage(window);
                     appearanceEnabled = OptionsControlEnabled(general, IDC_OPTIONS_APPEARANCE);
                     SendMessageW(GetDlgItem(general, IDC_OPTIONS_CONFIRM), BM_CLICK, 0, 0);
                 }},
                {L"Options",
                 [&](HWND window) {
                     cancelAfterConfirm = CancelState(window);
                     SendMessageW(GetDlgItem(general, IDC_OPTIONS_VIEW), BM_CLICK, 0, 0);
                 }},
                {L"Options", [&](HWND window) {
                     cancelAfterView = CancelState(window);
                     PressSheet(window, PSBTN_CANCEL);
                 }}});
    // No appearance dialog was given.
    EXPECT_FALSE(appearanceEnabled);
    // The confirm dialog takes the active window as owner, the view sheet the page.
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(owners[0], nullptr);
    EXPECT_EQ(owners[1], general);
    EXPECT_EQ(cancelAfterConfirm, L"Cancel");
    EXPECT_EQ(cancelAfterView, L"Close");
    EXPECT_TRUE(sheet.HasImmediateChanges());
}

} // namespace
