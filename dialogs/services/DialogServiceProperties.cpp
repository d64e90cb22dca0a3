#include "base/core/Platform.h"

#include "dialogs/services/DialogServiceProperties.h"

#include "appcore/texts/TextHelpers.h"
#include "base/files/Path.h"
#include "dialogs/common/ListNotifications.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/services/ServiceDialogIds.h"
#include "services/manager/ServiceReg.h"
#include "services/model/ServiceInterfaces.h"
#include "window/controls/WindowDpi.h"
#include "base/system/Module.h"

#include <commctrl.h>

namespace {

constexpr UINT kRowIconId = 228;
constexpr const wchar_t* kEnabledText = L"Enabled";
constexpr const wchar_t* kDisabledText = L"Disabled";
constexpr int kProviderNameWidth = 200;
constexpr int kProviderStatusWidth = 80;

const wchar_t* TextOrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

// A selection that differs from the current state: the new state, else -1.
int ChangedEnableState(HWND combo, bool enabled, bool& none)
{
    const int selected = ReadEnableState(combo);
    none = selected < 0;
    if (none || (selected != 0) == enabled)
        return -1;
    return selected;
}

} // namespace

bool CreateServiceRowImages(CImageList& images)
{
    const int size = ::GetSystemMetrics(SM_CXSMICON);
    if (!images.Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 1))
        return false;
    CModule* module = GetSettingDialogModule();
    if (module != nullptr)
        ImageListAddResourceIcon(module->GetResourceInstance(), kRowIconId, size, images);
    return true;
}

ISettingService* GetServiceSettings(IService* service)
{
    void* part = nullptr;
    if (service == nullptr || service->QueryInterface(IID_ISettingService, &part) == 0 || part == nullptr)
        return nullptr;
    auto* settings = static_cast<ISettingService*>(part);
    return settings->HasSettings() != 0 ? settings : nullptr;
}

void FillEnableStates(HWND combo, bool enabled)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kEnabledText));
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kDisabledText));
    ::SendMessageW(combo, CB_SETCURSEL, enabled ? 0 : 1, 0);
}

int ReadEnableState(HWND combo)
{
    const LRESULT selected = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return -1;
    return selected == 0 ? 1 : 0;
}

// --- service sheet ---

CDialogServicePropertiesGeneral::CDialogServicePropertiesGeneral(CDialogServiceProperties& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_SERVICE_GENERAL), m_sheet(sheet)
{
    SetTitle(CString(L"General"));
}

int CDialogServicePropertiesGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CServiceReg* registration = m_sheet.GetServiceReg();
    IService* service = registration != nullptr ? registration->GetService() : nullptr;
    SetDlgItemText(IDC_SERVICE_NAME, CString(service != nullptr ? TextOrEmpty(service->GetName()) : L""));
    // A built-in service lives in the program's own file.
    CString path = registration != nullptr ? registration->GetPath() : CString();
    if (path.IsEmpty())
        GetAppFilePath(path);
    SetDlgItemText(IDC_SERVICE_FILE, path);
    ::SendDlgItemMessageW(m_window, IDC_SERVICE_FILE, EM_SETSEL, 0, -1);
    CString version;
    if (!GetFileVersionString(path, version))
        version = L"";
    SetDlgItemText(IDC_SERVICE_VERSION, version);
    FillEnableStates(::GetDlgItem(m_window, IDC_SERVICE_STATUS),
                     registration != nullptr && registration->IsServiceEnabled() != 0);
    ::EnableWindow(::GetDlgItem(m_window, IDC_SERVICE_SETTINGS),
                   m_sheet.IsNormalMode() && GetServiceSettings(service) != nullptr);
    SetDlgItemText(IDC_SERVICE_DESCRIPTION,
                   CString(service != nullptr ? TextOrEmpty(service->GetDescription()) : L""));
    return TRUE;
}

LRESULT CDialogServicePropertiesGeneral::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SERVICE_SETTINGS && HIWORD(wParam) == BN_CLICKED) {
        CServiceReg* registration = m_sheet.GetServiceReg();
        if (ISettingService* settings =
                GetServiceSettings(registration != nullptr ? registration->GetService() : nullptr))
            settings->ShowSettings(m_window);
        return 0;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogServicePropertiesGeneral::OnOK()
{
    CServiceReg* registration = m_sheet.GetServiceReg();
    bool none = false;
    const int state =
        ChangedEnableState(::GetDlgItem(m_window, IDC_SERVICE_STATUS),
                           registration != nullptr && registration->IsServiceEnabled() != 0, none);
    if (none)
        return false;
    if (state >= 0 && registration != nullptr) {
        // A service that refuses keeps its state; the attempt still counts
        // as a change for the explorer check after the options sheet.
        m_sheet.SetChanged(1);
        registration->SetServiceEnabled(state);
    }
    return true;
}

CDialogServicePropertiesProvider::CDialogServicePropertiesProvider(CDialogServiceProperties& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_SERVICE_PROVIDERS), m_sheet(sheet),
      m_enabledText(kEnabledText), m_disabledText(kDisabledText)
{
    SetTitle(CString(L"Providers"));
}

int CDialogServicePropertiesProvider::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CreateServiceRowImages(m_images);
    m_list.SubclassDlgItem(IDC_SERVICE_PROVIDER_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    ::SendMessageW(m_list.GetHandle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                   reinterpret_cast<LPARAM>(m_images.GetHandle()));
    const UINT percent = GetWindowDpiPercent(m_window);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(L"Name");
    column.cx = ScaleByPercent(percent, kProviderNameWidth);
    m_list.InsertColumn(0, column);
    column.pszText = const_cast<wchar_t*>(L"Status");
    column.cx = ScaleByPercent(percent, kProviderStatusWidth);
    m_list.InsertColumn(1, column);

    CServiceReg* registration = m_sheet.GetServiceReg();
    IService* service = registration != nullptr ? registration->GetService() : nullptr;
    IEnumProviders* providers = nullptr;
    if (service != nullptr && service->EnumProviders(&providers) != 0 && providers != nullptr) {
        providers->Reset();
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0) {
            if (provider == nullptr)
                continue;
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            item.iItem = m_list.GetItemCount();
            item.pszText = const_cast<wchar_t*>(TextOrEmpty(provider->GetName()));
            item.iImage = 0;
            item.lParam = reinterpret_cast<LPARAM>(provider);
            const int row = m_list.InsertItem(item);
            if (row >= 0)
                RefreshRow(row);
            provider = nullptr;
        }
    }
    UpdateButtons();
    return TRUE;
}

void CDialogServicePropertiesProvider::RefreshRow(int row)
{
    auto* provider = reinterpret_cast<IProvider*>(m_list.GetItemData(row));
    const bool enabled = provider != nullptr && provider->IsEnabled() != 0;
    m_list.SetItem(row, 1, LVIF_TEXT, (enabled ? m_enabledText : m_disabledText).GetText(), 0, 0, 0, 0);
}

void CDialogServicePropertiesProvider::UpdateButtons()
{
    ::EnableWindow(::GetDlgItem(m_window, IDC_SERVICE_PROVIDER_PROPERTIES), m_list.GetSelectedIndex() >= 0);
}

void CDialogServicePropertiesProvider::ShowSelectedProvider()
{
    const int row = m_list.GetSelectedIndex();
    if (row < 0)
        return;
    auto* provider = reinterpret_cast<IProvider*>(m_list.GetItemData(row));
    bool changed = false;
    if (CDialogProviderProperties::Run(m_window, provider, &changed) != IDOK)
        return;
    RefreshRow(row);
    if (changed)
        m_sheet.SetChanged(1);
}

LRESULT CDialogServicePropertiesProvider::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_SERVICE_PROVIDER_PROPERTIES &&
        HIWORD(wParam) == BN_CLICKED) {
        ShowSelectedProvider();
        return 0;
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == IDC_SERVICE_PROVIDER_LIST) {
            if (header->code == NM_DBLCLK) {
                ShowSelectedProvider();
                return 0;
            }
            if (header->code == LVN_ITEMCHANGED) {
                if (IsSelectionChange(lParam))
                    UpdateButtons();
                return 0;
            }
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

CDialogServiceProperties::CDialogServiceProperties(HWND parent, bool normalMode)
    : CPropertySheet(GetSettingDialogModule(), parent), m_normalMode(normalMode), m_general(*this),
      m_providers(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    AddPage(&m_general);
    AddPage(&m_providers);
}

int CDialogServiceProperties::Run(HWND owner, CServiceReg* registration, bool normalMode, bool* changed)
{
    CDialogServiceProperties sheet(owner, normalMode);
    IService* service = registration != nullptr ? registration->GetService() : nullptr;
    sheet.SetTitle(CString(service != nullptr ? TextOrEmpty(service->GetName()) : L""));
    sheet.SetServiceReg(registration);
    const int result = sheet.DoModal() == IDOK ? IDOK : IDCANCEL;
    if (changed != nullptr)
        *changed = result == IDOK && sheet.IsChanged() != 0;
    return result;
}

// --- provider sheet ---

CDialogProviderPropertiesGeneral::CDialogProviderPropertiesGeneral(CDialogProviderProperties& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_PROVIDER_GENERAL), m_sheet(sheet)
{
    SetTitle(CString(L"General"));
}

int CDialogProviderPropertiesGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    IProvider* provider = m_sheet.GetProvider();
    SetDlgItemText(IDC_SERVICE_NAME, CString(provider != nullptr ? TextOrEmpty(provider->GetName()) : L""));
    FillEnableStates(::GetDlgItem(m_window, IDC_SERVICE_STATUS),
                     provider != nullptr && provider->IsEnabled() != 0);
    SetDlgItemText(IDC_SERVICE_DESCRIPTION,
                   CString(provider != nullptr ? TextOrEmpty(provider->GetDescription()) : L""));
    return TRUE;
}

bool CDialogProviderPropertiesGeneral::OnOK()
{
    IProvider* provider = m_sheet.GetProvider();
    bool none = false;
    const int state = ChangedEnableState(::GetDlgItem(m_window, IDC_SERVICE_STATUS),
                                         provider != nullptr && provider->IsEnabled() != 0, none);
    if (none)
        return false;
    if (state >= 0 && provider != nullptr) {
        m_sheet.SetChanged(1);
        provider->SetEnabled(state);
    }
    return true;
}

CDialogProviderProperties::CDialogProviderProperties(HWND parent)
    : CPropertySheet(GetSettingDialogModule(), parent), m_general(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    AddPage(&m_general);
}

int CDialogProviderProperties::Run(HWND owner, IProvider* provider, bool* changed)
{
    CDialogProviderProperties sheet(owner);
    sheet.SetTitle(CString(provider != nullptr ? TextOrEmpty(provider->GetName()) : L""));
    sheet.SetProvider(provider);
    const int result = sheet.DoModal() == IDOK ? IDOK : IDCANCEL;
    if (changed != nullptr)
        *changed = result == IDOK && sheet.IsChanged() != 0;
    return result;
}
