#include "base/core/Platform.h"

#include "dialogs/options/DialogOptions.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "dialogs/common/ListNotifications.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/options/DialogOptionsIds.h"
#include "dialogs/services/DialogServiceProperties.h"
#include "dialogs/settings/DialogMessageSetting.h"
#include "dialogs/settings/DialogTemporarySetting.h"
#include "services/manager/ServiceMgr.h"
#include "services/manager/ServiceReg.h"
#include "services/model/ServiceInterfaces.h"
#include "window/colors/ColorBox.h"
#include "window/controls/WindowDpi.h"

#include <commctrl.h>

namespace {

constexpr int kNameWidth = 160;
constexpr int kVersionWidth = 80;
constexpr int kStatusWidth = 60;
constexpr int kQualityMax = 100;
constexpr int kSettingModeCount = 3;
constexpr int kModeRadios[kSettingModeCount] = {IDC_OPTIONS_MODE_REGISTRY, IDC_OPTIONS_MODE_LOCAL,
                                                IDC_OPTIONS_MODE_PORTABLE};

void AddColumn(CListCtrl& list, int index, const wchar_t* text, int width)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(text);
    column.cx = width;
    list.InsertColumn(index, column);
}

CAppContext* SettingsOrProgram(CAppContext* settings)
{
    return settings != nullptr ? settings : GetAppContext();
}

} // namespace

COptionsPage::COptionsPage(CDialogOptions& sheet, UINT templateId, const wchar_t* title)
    : CPropertyPage(GetSettingDialogModule(), templateId), m_sheet(sheet)
{
    SetTitle(CString(title));
}

// --- General ---

CDialogOptionsGeneral::CDialogOptionsGeneral(CDialogOptions& sheet)
    : COptionsPage(sheet, IDD_OPTIONS_GENERAL, L"General")
{}

int CDialogOptionsGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    const COptionsLaunchers& launchers = m_sheet.GetLaunchers();
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_BASIC), static_cast<bool>(launchers.basic));
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_VIEW), static_cast<bool>(launchers.view));
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_APPEARANCE), static_cast<bool>(launchers.appearance));
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_CONFIRM), static_cast<bool>(launchers.confirm));
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_TEMPORARY), static_cast<bool>(launchers.temporary));
    return TRUE;
}

LRESULT CDialogOptionsGeneral::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        COptionsLaunchers& launchers = m_sheet.GetLaunchers();
        const std::function<bool(HWND)>* launcher = nullptr;
        HWND owner = m_window;
        switch (LOWORD(wParam)) {
        case IDC_OPTIONS_BASIC:
            launcher = &launchers.basic;
            break;
        case IDC_OPTIONS_VIEW:
            launcher = &launchers.view;
            break;
        case IDC_OPTIONS_APPEARANCE:
            launcher = &launchers.appearance;
            break;
        case IDC_OPTIONS_CONFIRM:
            // These two take the window active now as their owner.
            launcher = &launchers.confirm;
            owner = nullptr;
            break;
        case IDC_OPTIONS_TEMPORARY:
            launcher = &launchers.temporary;
            owner = nullptr;
            break;
        default:
            break;
        }
        if (launcher != nullptr) {
            if (*launcher && (*launcher)(owner))
                m_sheet.MarkImmediateChange();
            return 0;
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

// --- Services ---

CDialogOptionsService::CDialogOptionsService(CDialogOptions& sheet)
    : COptionsPage(sheet, IDD_OPTIONS_SERVICE, L"Services"), m_enabledText(L"Enabled"),
      m_disabledText(L"Disabled")
{}

int CDialogOptionsService::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CreateServiceRowImages(m_images);
    m_list.SubclassDlgItem(IDC_OPTIONS_SERVICE_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    ::SendMessageW(m_list.GetHandle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                   reinterpret_cast<LPARAM>(m_images.GetHandle()));
    const UINT percent = GetWindowDpiPercent(m_window);
    AddColumn(m_list, 0, L"Name", ScaleByPercent(percent, kNameWidth));
    AddColumn(m_list, 1, L"Version", ScaleByPercent(percent, kVersionWidth));
    AddColumn(m_list, 2, L"Status", ScaleByPercent(percent, kStatusWidth));

    CServiceMgr* manager = m_sheet.GetServices();
    const int count = manager != nullptr ? manager->GetServiceRegCount() : 0;
    for (int i = 0; i < count; ++i) {
        CServiceReg* registration = manager->GetServiceReg(i);
        if (registration == nullptr)
            continue;
        IService* service = registration->GetService();
        const wchar_t* name = service != nullptr ? service->GetName() : nullptr;
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = m_list.GetItemCount();
        item.pszText = const_cast<wchar_t*>(name != nullptr ? name : L"");
        item.iImage = 0;
        item.lParam = reinterpret_cast<LPARAM>(registration);
        const int row = m_list.InsertItem(item);
        if (row < 0)
            continue;
        CString version;
        if (GetServiceVersionString(registration->GetPath(), version))
            m_list.SetItem(row, 1, LVIF_TEXT, version.GetText(), 0, 0, 0, 0);
        RefreshStatus(row);
    }
    UpdateButtons();
    return TRUE;
}

CServiceReg* CDialogOptionsService::GetSelectedReg() const
{
    const int row = m_list.GetSelectedIndex();
    return row >= 0 ? reinterpret_cast<CServiceReg*>(m_list.GetItemData(row)) : nullptr;
}

void CDialogOptionsService::RefreshStatus(int row)
{
    auto* registration = reinterpret_cast<CServiceReg*>(m_list.GetItemData(row));
    const bool enabled = registration != nullptr && registration->IsServiceEnabled() != 0;
    m_list.SetItem(row, 2, LVIF_TEXT, (enabled ? m_enabledText : m_disabledText).GetText(), 0, 0, 0, 0);
}

void CDialogOptionsService::UpdateButtons()
{
    CServiceReg* registration = GetSelectedReg();
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_SERVICE_PROPERTIES), registration != nullptr);
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_SERVICE_SETTINGS),
                   registration != nullptr && GetServiceSettings(registration->GetService()) != nullptr);
}

void CDialogOptionsService::ShowSelectedProperties()
{
    const int row = m_list.GetSelectedIndex();
    CServiceReg* registration = GetSelectedReg();
    if (registration == nullptr)
        return;
    bool changed = false;
    if (CDialogServiceProperties::Run(m_window, registration, m_sheet.IsNormalMode(), &changed) != IDOK)
        return;
    RefreshStatus(row);
    if (changed)
        m_sheet.MarkImmediateChange();
}

LRESULT CDialogOptionsService::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_OPTIONS_SERVICE_PROPERTIES) {
            ShowSelectedProperties();
            return 0;
        }
        if (LOWORD(wParam) == IDC_OPTIONS_SERVICE_SETTINGS) {
            // The service stores its own settings: nothing here to mark.
            CServiceReg* registration = GetSelectedReg();
            if (ISettingService* settings =
                    GetServiceSettings(registration != nullptr ? registration->GetService() : nullptr))
                settings->ShowSettings(m_window);
            return 0;
        }
    }
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == IDC_OPTIONS_SERVICE_LIST) {
            if (header->code == NM_DBLCLK) {
                ShowSelectedProperties();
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

// --- Encoding ---

CDialogOptionsEncoding::CDialogOptionsEncoding(CDialogOptions& sheet)
    : COptionsPage(sheet, IDD_OPTIONS_ENCODING, L"Encoding")
{}

int CDialogOptionsEncoding::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CAppContext* settings = m_sheet.GetSettings();
    int exif = 1;
    if (settings != nullptr) {
        m_quality = settings->GetEncodingQuality();
        m_transColor = settings->GetEncodingTransColor();
        exif = settings->GetEncodingExif();
    }
    ::SendDlgItemMessageW(m_window, IDC_OPTIONS_QUALITY, TBM_SETRANGE, FALSE, MAKELPARAM(0, kQualityMax));
    ::SendDlgItemMessageW(m_window, IDC_OPTIONS_QUALITY, TBM_SETPOS, TRUE, m_quality);
    ShowQuality();
    m_colorButton.SubclassDlgItem(IDC_OPTIONS_TRANS_COLOR, this);
    m_colorButton.SetColorRef(static_cast<COLORREF>(m_transColor) & 0xFFFFFF);
    CheckDlgButton(IDC_OPTIONS_ENCODE_EXIF, exif != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDialogOptionsEncoding::ShowQuality()
{
    const int position =
        static_cast<int>(::SendDlgItemMessageW(m_window, IDC_OPTIONS_QUALITY, TBM_GETPOS, 0, 0));
    CString text;
    text.Format(L"%d", position);
    SetDlgItemText(IDC_OPTIONS_QUALITY_TEXT, text);
}

LRESULT CDialogOptionsEncoding::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        ShowQuality();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_OPTIONS_TRANS_COLOR && HIWORD(wParam) == BN_CLICKED) {
        COLORREF color = static_cast<COLORREF>(m_transColor) & 0xFFFFFF;
        if (CColorBox::ShowColorDialog(m_window, color) == 1) {
            m_transColor = static_cast<int>(color & 0xFFFFFF);
            m_colorButton.SetColorRef(color & 0xFFFFFF);
            ::InvalidateRect(m_colorButton.GetHandle(), nullptr, TRUE);
        }
        return 0;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogOptionsEncoding::OnOK()
{
    // Quality 0 is a quality like any other: stored as the bar shows it.
    m_quality = static_cast<int>(::SendDlgItemMessageW(m_window, IDC_OPTIONS_QUALITY, TBM_GETPOS, 0, 0));
    if (CAppContext* settings = m_sheet.GetSettings()) {
        settings->SetEncodingQuality(m_quality);
        settings->SetEncodingTransColor(m_transColor);
        settings->SetEncodingExif(IsDlgButtonChecked(IDC_OPTIONS_ENCODE_EXIF) ? 1 : 0);
    }
    return true;
}

// --- Setting Mode ---

CDialogOptionsSettingMode::CDialogOptionsSettingMode(CDialogOptions& sheet, int currentMode)
    : COptionsPage(sheet, IDD_OPTIONS_SETTING_MODE, L"Setting Mode"),
      m_chosen(currentMode >= 0 && currentMode < kSettingModeCount ? currentMode : 0)
{}

int CDialogOptionsSettingMode::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    for (int mode = 0; mode < kSettingModeCount; ++mode)
        CheckDlgButton(kModeRadios[mode], mode == m_chosen ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogOptionsSettingMode::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        for (int id : kModeRadios) {
            if (LOWORD(wParam) == id) {
                // The group holds texts between its radios, which not every
                // system's automatic radios look past.
                ::CheckRadioButton(m_window, IDC_OPTIONS_MODE_REGISTRY, IDC_OPTIONS_MODE_PORTABLE, id);
                // The File Types page reads the choice while the sheet is open.
                OnOK();
                return 0;
            }
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogOptionsSettingMode::OnOK()
{
    for (int mode = 0; mode < kSettingModeCount; ++mode) {
        if (IsDlgButtonChecked(kModeRadios[mode]))
            m_chosen = mode;
    }
    return true;
}

// --- Color Management ---

CDialogOptionsColorManagement::CDialogOptionsColorManagement(CDialogOptions& sheet)
    : COptionsPage(sheet, IDD_OPTIONS_COLOR_MANAGEMENT, L"Color Management")
{}

int CDialogOptionsColorManagement::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    CAppContext* settings = m_sheet.GetSettings();
    const bool input = settings != nullptr && settings->GetEnableInputColorManagement() != 0;
    const bool output = settings != nullptr && settings->GetEnableOutputColorManagement() != 0;
    CheckDlgButton(IDC_OPTIONS_INPUT_COLOR, input ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPTIONS_OUTPUT_COLOR, output ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

bool CDialogOptionsColorManagement::OnOK()
{
    if (CAppContext* settings = m_sheet.GetSettings()) {
        settings->SetEnableInputColorManagement(IsDlgButtonChecked(IDC_OPTIONS_INPUT_COLOR) ? 1 : 0);
        settings->SetEnableOutputColorManagement(IsDlgButtonChecked(IDC_OPTIONS_OUTPUT_COLOR) ? 1 : 0);
    }
    return true;
}

// --- the sheet ---

CDialogOptions::CDialogOptions(HWND parent, bool normalMode, const COptionsSources& sources)
    : CPropertySheet(GetSettingDialogModule(), parent), m_normalMode(normalMode),
      m_settings(SettingsOrProgram(sources.settings)), m_serviceMgr(sources.services), m_general(*this),
      m_services(*this),
      m_fileTypes([this] { return GetChosenSettingMode(); }, nullptr, sources.associations),
      m_favorites(sources.favorites), m_categories(sources.categories), m_encoding(*this),
      m_settingMode(*this, m_settings != nullptr ? m_settings->GetSettingMode() : kSettingModeRegistry),
      m_colorManagement(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    AddPage(&m_general);
    AddPage(&m_services);
    if (m_normalMode) {
        AddPage(&m_fileTypes);
        AddPage(&m_favorites);
        AddPage(&m_categories);
    }
    AddPage(&m_encoding);
    if (m_normalMode)
        AddPage(&m_settingMode);
    AddPage(&m_colorManagement);

    CAppContext* store = m_settings;
    m_launchers.confirm = [store](HWND owner) {
        CDialogMessageSetting dialog(owner, store);
        return dialog.DoModal() == IDOK && dialog.IsChanged();
    };
    m_launchers.temporary = [this](HWND owner) {
        CDialogTemporarySetting dialog(owner, m_settings, GetServices());
        return dialog.DoModal() == IDOK && dialog.IsChanged();
    };
}

CServiceMgr* CDialogOptions::GetServices() const
{
    return m_serviceMgr != nullptr ? m_serviceMgr : CServiceMgr::GetInstance();
}

void CDialogOptions::SetStartPage(int index)
{
    SetActivePage(index >= 0 && index < GetPageCount() ? index : 0);
}

int CDialogOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertySheet::OnInitDialog(wParam, lParam);
    CenterWindow();
    return result;
}

LRESULT CDialogOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pages of other folders post this themselves after their
    // irrevocable changes.
    if (message == PSM_CANCELTOCLOSE)
        m_immediate = true;
    return CPropertySheet::HandleMessage(message, wParam, lParam);
}

void CDialogOptions::MarkImmediateChange()
{
    m_immediate = true;
    if (m_window != nullptr)
        ::PostMessageW(m_window, PSM_CANCELTOCLOSE, 0, 0);
}
