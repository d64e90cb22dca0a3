// The service and provider properties sheets over fake services: what the
// General pages show, that OK without a choice keeps the sheet open, that
// only a changed status reaches the object and marks the sheet, and the
// service's own settings button by run mode.
#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "dialogs/services/DialogServiceProperties.h"
#include "dialogs/services/ServiceDialogIds.h"
#include "services/manager/FakeServices.h"
#include "services/manager/ServiceReg.h"
#include "support/DialogAutoCloser.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A service without providers that offers a settings dialog.
class CServiceSheetSettingsService final : public IService, public ISettingService
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (SameGuid(iid, IID_ISettingService))
            part = static_cast<ISettingService*>(this);
        if (part == nullptr || object == nullptr)
            return 0;
        *object = part;
        return 1;
    }
    void Release() override { delete this; }
    int Initialize(IServiceManager*) override { return 1; }
    const wchar_t* GetKey() override { return L"Configurable"; }
    const wchar_t* GetName() override { return L"Configurable"; }
    const wchar_t* GetDescription() override { return L"Has settings of its own."; }
    int IsEnabled() override { return enabled; }
    int SetEnabled(int value) override
    {
        ++setCalls;
        if (refuse)
            return 0;
        enabled = value;
        return 1;
    }
    IServiceManager* GetServiceManager() override { return nullptr; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override
    {
        settingsOwners.push_back(owner);
        return 1;
    }

    int enabled = 1;
    int setCalls = 0;
    bool refuse = false;
    std::vector<HWND> settingsOwners;

protected:
    ~CServiceSheetSettingsService() override = default;
};

std::wstring ServiceSheetText(HWND window, int id)
{
    wchar_t text[260] = {};
    GetDlgItemTextW(window, id, text, 260);
    return text;
}

HWND ServiceSheetPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Runs the sheet; the script gets the sheet on every tick until it closes,
// with the number of the tick. Cancel after 300 ticks, noted.
template <class TSheet> int RunServiceSheet(TSheet& sheet, const std::function<void(HWND, int)>& script)
{
    int tick = 0;
    bool forced = false;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (tick > 300) {
                forced = true;
                PostMessageW(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                return;
            }
            script(window, tick++);
        },
        true);
    const int result = sheet.DoModal();
    EXPECT_FALSE(forced);
    return result;
}

struct CServiceSheetShown
{
    std::wstring name;
    std::wstring file;
    std::wstring status;
    std::wstring description;
    bool settingsEnabled = false;
    int providerRows = -1;
};

CServiceSheetShown ShowServiceSheet(CServiceReg* registration, bool normalMode)
{
    CDialogServiceProperties sheet(nullptr, normalMode);
    sheet.SetTitle(CString(L"Service"));
    sheet.SetServiceReg(registration);
    CServiceSheetShown shown;
    RunServiceSheet(sheet, [&](HWND window, int tick) {
        if (tick > 0)
            return;
        HWND page = ServiceSheetPage(window);
        shown.name = ServiceSheetText(page, IDC_SERVICE_NAME);
        shown.file = ServiceSheetText(page, IDC_SERVICE_FILE);
        shown.status = ServiceSheetText(page, IDC_SERVICE_STATUS);
        shown.description = ServiceSheetText(page, IDC_SERVICE_DESCRIPTION);
        shown.settingsEnabled = IsWindowEnabled(GetDlgItem(page, IDC_SERVICE_SETTINGS)) != FALSE;
        PropSheet_SetCurSel(window, nullptr, 1);
        shown.providerRows = static_cast<int>(
            SendDlgItemMessageW(ServiceSheetPage(window), IDC_SERVICE_PROVIDER_LIST, LVM_GETITEMCOUNT, 0, 0));
        PostMessageW(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_EQ(sheet.IsChanged(), 0);
    return shown;
}

TEST(ServiceProperties, ShowsABuiltInServiceWithTheProgramsFile)
{
    CServiceRegLocal registration;
    auto* service = new test::CFakeService(L"Fake");
    service->Add(new test::CFakeSourceProvider(service, L"First"));
    registration.SetService(service);
    CString program;
    ASSERT_TRUE(GetAppFilePath(program));
    const CServiceSheetShown shown = ShowServiceSheet(&registration, true);
    EXPECT_EQ(shown.name, L"Fake");
    EXPECT_EQ(shown.file, program.GetText());
    EXPECT_EQ(shown.status, L"Enabled");
    EXPECT_FALSE(shown.settingsEnabled);
    EXPECT_EQ(shown.providerRows, 1);
}

TEST(ServiceProperties, AServiceNotLoadedShowsNothingButItsFile)
{
    CServiceRegLocal registration;
    const CServiceSheetShown shown = ShowServiceSheet(&registration, true);
    EXPECT_EQ(shown.name, L"");
    EXPECT_FALSE(shown.file.empty());
    EXPECT_EQ(shown.status, L"Disabled");
    EXPECT_FALSE(shown.settingsEnabled);
    EXPECT_EQ(shown.providerRows, 0);
}

TEST(ServiceProperties, TheServicesOwnSettingsOpenOnlyInTheNormalRunMode)
{
    CServiceRegLocal registration;
    auto* service = new CServiceSheetSettingsService();
    registration.SetService(service);
    EXPECT_FALSE(ShowServiceSheet(&registration, false).settingsEnabled);
    const CServiceSheetShown shown = ShowServiceSheet(&registration, true);
    EXPECT_TRUE(shown.settingsEnabled);
    EXPECT_EQ(shown.description, L"Has settings of its own.");

    CDialogServiceProperties sheet(nullptr, true);
    sheet.SetTitle(CString(L"Configurable"));
    sheet.SetServiceReg(&registration);
    HWND page = nullptr;
    RunServiceSheet(sheet, [&](HWND window, int tick) {
        if (tick > 0)
            return;
        page = ServiceSheetPage(window);
        SendMessageW(GetDlgItem(page, IDC_SERVICE_SETTINGS), BM_CLICK, 0, 0);
        PostMessageW(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });
    ASSERT_EQ(service->settingsOwners.size(), 1u);
    EXPECT_EQ(service->settingsOwners[0], page);
    // Its settings are its own business: the sheet is not marked.
    EXPECT_EQ(sheet.IsChanged(), 0);
}

TEST(ServiceProperties, OkStoresOnlyAChangedStatusAndKeepsTheSheetWithoutOne)
{
    const struct
    {
        const char* name;
        int initial;
        int selection;
        bool refuse;
        int changed;
        int setCalls;
        int enabledAfter;
    } cases[] = {
        {"untouched", 1, 0, false, 0, 0, 1},
        {"disabled", 1, 1, false, 1, 1, 0},
        {"enabled", 0, 0, false, 1, 1, 1},
        {"refused: still reported", 1, 1, true, 1, 1, 1},
    };
    for (const auto& c : cases) {
        CServiceRegLocal registration;
        auto* service = new CServiceSheetSettingsService();
        service->enabled = c.initial;
        service->refuse = c.refuse;
        registration.SetService(service);
        CDialogServiceProperties sheet(nullptr, true);
        sheet.SetTitle(CString(L"Configurable"));
        sheet.SetServiceReg(&registration);
        bool stayedWithoutSelection = false;
        const int result = RunServiceSheet(sheet, [&](HWND window, int tick) {
            HWND page = ServiceSheetPage(window);
            if (tick == 0) {
                // No status chosen: OK is refused and the sheet stays.
                SendDlgItemMessageW(page, IDC_SERVICE_STATUS, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
                PostMessageW(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
            } else if (tick == 1) {
                stayedWithoutSelection = IsWindow(window) != FALSE;
                SendDlgItemMessageW(page, IDC_SERVICE_STATUS, CB_SETCURSEL, static_cast<WPARAM>(c.selection),
                                    0);
                PostMessageW(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
            }
        });
        EXPECT_EQ(result, IDOK) << c.name;
        EXPECT_TRUE(stayedWithoutSelection) << c.name;
        EXPECT_EQ(sheet.IsChanged(), c.changed) << c.name;
        EXPECT_EQ(service->setCalls, c.setCalls) << c.name;
        EXPECT_EQ(service->enabled, c.enabledAfter) << c.name;
    }
}

TEST(ProviderProperties, ShowsTheProviderAndStoresAChangedStatus)
{
    auto* service = new test::CFakeService(L"Fake");
    auto* provider = service->Add(new test::CFakeSourceProvider(service, L"First"));
    CServiceRegLocal registration;
    registration.SetService(service);
    for (const int selection : {0, 1}) {
        CDialogProviderProperties sheet(nullptr);
        sheet.SetTitle(CString(L"First"));
        sheet.SetProvider(provider);
        std::wstring name;
        std::wstring status;
        const int result = RunServiceSheet(sheet, [&](HWND window, int tick) {
            if (tick > 0)
                return;
            HWND page = ServiceSheetPage(window);
            name = ServiceSheetText(page, IDC_SERVICE_NAME);
            status = ServiceSheetText(page, IDC_SERVICE_STATUS);
            SendDlgItemMessageW(page, IDC_SERVICE_STATUS, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
            PostMessageW(window, PSM_PRESSBUTTON, PSBTN_OK, 0);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(name, L"First");
        EXPECT_EQ(status, L"Enabled");
        EXPECT_EQ(sheet.IsChanged(), selection);
        EXPECT_EQ(provider->enabled, selection == 1 ? 0 : 1);
    }
}

} // namespace
