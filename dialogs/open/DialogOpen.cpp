#include "base/core/Platform.h"

#include "dialogs/open/DialogOpen.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/open/DialogOpenIds.h"

#include <commctrl.h>

namespace {

// The controls that fold away with the search options.
constexpr int kSearchControls[] = {IDC_OPEN_APPLY_ALWAYS, IDC_OPEN_NAME,    IDC_OPEN_TYPE,
                                   IDC_OPEN_SIZE_FROM,    IDC_OPEN_SIZE_TO, IDC_OPEN_SIZE_UNIT,
                                   IDC_OPEN_DATE_FROM,    IDC_OPEN_DATE_TO};

// Where the on flag of the stored search filter is kept.
constexpr wchar_t kFilterSection[] = L"Filter";
constexpr wchar_t kFilterOnValue[] = L"Filter";

// Digits past this add nothing a filter could keep: it clamps far below.
constexpr int64_t kSizeReadLimit = 1000000000000000LL;

void SetPickerDate(HWND picker, const SYSTEMTIME& date, bool has)
{
    if (has) {
        SYSTEMTIME shown = date;
        ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
    } else {
        ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    }
}

// The picker's date as the filter's text; empty for none.
CString GetPickerText(HWND picker)
{
    SYSTEMTIME date = {};
    CString text;
    if (::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)) == GDT_VALID)
        text.Format(L"%d/%2d/%2d %2d:%2d:%2d", date.wYear, date.wMonth, date.wDay, date.wHour, date.wMinute,
                    date.wSecond);
    return text;
}

} // namespace

int64_t ReadSizeBound(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    while (*text == L' ' || *text == L'\t')
        ++text;
    int64_t value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        if (value < kSizeReadLimit)
            value = value * 10 + (*text - L'0');
    }
    return value;
}

CDialogOpen::CDialogOpen(HWND parent, CAppContext* settings, COpenDialogHost* host)
    : CDialog(GetSettingDialogModule(), IDD_OPEN, parent),
      m_settings(settings != nullptr ? settings : GetAppContext()), m_host(host)
{}

int CDialogOpen::DoModal()
{
    // The date pickers' class.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&classes);
    const int result = CDialog::DoModal();
    return result == IDOK || result == -1 ? result : IDCANCEL;
}

int CDialogOpen::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    FillAddresses();
    CheckDlgButton(IDC_OPEN_NEW_WINDOW, m_newWindow ? BST_CHECKED : BST_UNCHECKED);

    RECT dialog = {};
    RECT group = {};
    ::GetWindowRect(m_window, &dialog);
    ::GetWindowRect(::GetDlgItem(m_window, IDC_OPEN_SEARCH_GROUP), &group);
    m_extraHeight = dialog.bottom > group.top ? dialog.bottom - group.top : 0;
    m_expanded = 1;

    if (m_settings == nullptr || !m_settings->LoadSearchFilter(m_filter)) {
        m_filter.Clear();
    } else {
        // The filter's section keeps the sizes, names and dates; the on flag
        // is the open dialog's own and sits beside them.
        int on = 0;
        m_settings->ReadInt(kFilterSection, kFilterOnValue, &on);
        m_filter.SetEnabled(on != 0);
    }
    m_searchOptions = m_filter.IsEnabled() ? 1 : 0;
    CheckDlgButton(IDC_OPEN_SEARCH_OPTIONS, m_searchOptions ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPEN_APPLY_ALWAYS, m_filter.IsEnabled() ? BST_CHECKED : BST_UNCHECKED);
    FillSearchOptions();
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPEN_BROWSE), m_host != nullptr);
    UpdateState();
    return TRUE;
}

void CDialogOpen::FillAddresses()
{
    HWND box = ::GetDlgItem(m_window, IDC_OPEN_ADDRESS);
    COpenHistory* history = m_settings != nullptr ? m_settings->GetOpenHistory() : nullptr;
    if (history == nullptr)
        return;
    // The history keeps the newest entry last; the list shows it first.
    for (int i = history->GetCount() - 1; i >= 0; --i) {
        CString entry;
        if (history->GetAt(i, entry))
            ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetText()));
    }
    if (::SendMessageW(box, CB_GETCOUNT, 0, 0) > 0)
        ::SendMessageW(box, CB_SETCURSEL, 0, 0);
}

void CDialogOpen::FillSearchOptions()
{
    SetDlgItemText(IDC_OPEN_NAME, m_filter.GetNamePatterns());
    HWND types = ::GetDlgItem(m_window, IDC_OPEN_TYPE);
    if (m_host != nullptr)
        m_host->FillTypes(types);
    ::SetWindowTextW(types, m_filter.GetTypes().GetText());

    HWND unit = ::GetDlgItem(m_window, IDC_OPEN_SIZE_UNIT);
    ::SendMessageW(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"KB"));
    ::SendMessageW(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"MB"));
    const int unitIndex = m_filter.GetSizeUnit() == kFilterUnitMegabytes ? 1 : 0;
    ::SendMessageW(unit, CB_SETCURSEL, static_cast<WPARAM>(unitIndex), 0);

    CString text;
    if (m_filter.HasMinSize()) {
        text.Format(L"%d", static_cast<int>(m_filter.GetMinSizeInUnit()));
        SetDlgItemText(IDC_OPEN_SIZE_FROM, text);
    }
    if (m_filter.HasMaxSize()) {
        text.Format(L"%d", static_cast<int>(m_filter.GetMaxSizeInUnit()));
        SetDlgItemText(IDC_OPEN_SIZE_TO, text);
    }
    SetPickerDate(::GetDlgItem(m_window, IDC_OPEN_DATE_FROM), m_filter.GetDateFrom(), m_filter.HasDateFrom());
    SetPickerDate(::GetDlgItem(m_window, IDC_OPEN_DATE_TO), m_filter.GetDateTo(), m_filter.HasDateTo());
}

void CDialogOpen::UpdateState()
{
    CString address;
    GetDlgItemText(IDC_OPEN_ADDRESS, address);
    ::EnableWindow(::GetDlgItem(m_window, IDOK), !address.IsEmpty());
    const bool newWindow = IsDlgButtonChecked(IDC_OPEN_NEW_WINDOW);
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPEN_SEARCH_OPTIONS), !newWindow);
    Expand(!newWindow && IsDlgButtonChecked(IDC_OPEN_SEARCH_OPTIONS));
}

void CDialogOpen::Expand(bool expand)
{
    if ((m_expanded != 0) == expand)
        return;
    RECT rect = {};
    ::GetWindowRect(m_window, &rect);
    const int height = rect.bottom - rect.top + (expand ? m_extraHeight : -m_extraHeight);
    ::SetWindowPos(m_window, nullptr, 0, 0, rect.right - rect.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : kSearchControls)
        ::EnableWindow(::GetDlgItem(m_window, id), expand);
    m_expanded = expand ? 1 : 0;
}

void CDialogOpen::ShowBrowseMenu()
{
    if (m_host == nullptr)
        return;
    HMENU menu = m_host->PrepareBrowseMenu();
    if (menu == nullptr)
        return;
    RECT button = {};
    ::GetWindowRect(::GetDlgItem(m_window, IDC_OPEN_BROWSE), &button);
    // The chosen command comes back as WM_COMMAND.
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left, button.bottom, 0,
                     m_window, nullptr);
}

void CDialogOpen::EnableBrowseItems(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        // Separators and sub-menus.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        const bool enabled = id >= kFirstExplorerCommand && id <= kLastExplorerCommand && m_host != nullptr &&
                             m_host->IsBrowseCommandEnabled(id);
        ::EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void CDialogOpen::RunBrowseCommand(UINT id)
{
    if (m_host == nullptr || !m_host->IsBrowseCommandEnabled(id))
        return;
    CString address;
    if (!m_host->RunBrowseCommand(id, m_window, address) || address.IsEmpty())
        return;
    SetDlgItemText(IDC_OPEN_ADDRESS, address);
    UpdateState();
}

LRESULT CDialogOpen::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITMENUPOPUP:
    case WM_MEASUREITEM:
    case WM_DRAWITEM: {
        LRESULT result = 0;
        const bool drawn =
            m_host != nullptr && m_host->HandleMenuMessage(m_window, message, wParam, lParam, result);
        if (message == WM_INITMENUPOPUP)
            EnableBrowseItems(reinterpret_cast<HMENU>(wParam));
        if (drawn)
            return result;
        break;
    }
    case kAddressChosenMessage:
        UpdateState();
        return 0;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (id == IDC_OPEN_ADDRESS) {
            if (code == CBN_EDITCHANGE)
                UpdateState();
            else if (code == CBN_SELCHANGE)
                ::PostMessageW(m_window, kAddressChosenMessage, 0, 0);
            return 0;
        }
        if ((id == IDC_OPEN_NEW_WINDOW || id == IDC_OPEN_SEARCH_OPTIONS) && code == BN_CLICKED) {
            UpdateState();
            return 0;
        }
        if (id == IDC_OPEN_BROWSE && code == BN_CLICKED) {
            ShowBrowseMenu();
            return 0;
        }
        if (id >= kFirstExplorerCommand && id <= kLastExplorerCommand) {
            RunBrowseCommand(id);
            return 0;
        }
        if (id == IDOK) {
            OnOk();
            return 0;
        }
        if (id == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogOpen::OnOk()
{
    CString text;
    GetDlgItemText(IDC_OPEN_ADDRESS, text);
    if (text.IsEmpty())
        return;
    CStringArray addresses;
    SplitQuotedPaths(text, addresses);
    if (addresses.GetSize() == 0)
        return;
    m_addresses.RemoveAll();
    for (int i = 0; i < addresses.GetSize(); ++i)
        m_addresses.Add(addresses[i]);
    m_newWindow = IsDlgButtonChecked(IDC_OPEN_NEW_WINDOW) ? 1 : 0;
    m_searchOptions = IsDlgButtonChecked(IDC_OPEN_SEARCH_OPTIONS) ? 1 : 0;
    ReadSearchOptions();
    if (m_filter.HasCriteria() && m_settings != nullptr && m_settings->SaveSearchFilter(m_filter))
        m_settings->WriteInt(kFilterSection, kFilterOnValue, m_filter.IsEnabled() ? 1 : 0);
    ::EndDialog(m_window, IDOK);
}

void CDialogOpen::ReadSearchOptions()
{
    m_filter.SetEnabled(m_searchOptions != 0 && IsDlgButtonChecked(IDC_OPEN_APPLY_ALWAYS));
    CString text;
    GetDlgItemText(IDC_OPEN_NAME, text);
    m_filter.SetNamePatterns(text.GetText());
    GetDlgItemText(IDC_OPEN_TYPE, text);
    m_filter.SetTypes(text.GetText());
    const LRESULT unit = ::SendDlgItemMessageW(m_window, IDC_OPEN_SIZE_UNIT, CB_GETCURSEL, 0, 0);
    // The unit first: the bounds are taken in it.
    m_filter.SetSizeUnit(unit == 1 ? kFilterUnitMegabytes : kFilterUnitKilobytes);
    GetDlgItemText(IDC_OPEN_SIZE_FROM, text);
    m_filter.SetMinSizeInUnit(ReadSizeBound(text.GetText()));
    GetDlgItemText(IDC_OPEN_SIZE_TO, text);
    m_filter.SetMaxSizeInUnit(ReadSizeBound(text.GetText()));
    m_filter.SetDateFrom(GetPickerText(::GetDlgItem(m_window, IDC_OPEN_DATE_FROM)).GetText());
    m_filter.SetDateTo(GetPickerText(::GetDlgItem(m_window, IDC_OPEN_DATE_TO)).GetText());
    m_filter.Validate(true);
}
