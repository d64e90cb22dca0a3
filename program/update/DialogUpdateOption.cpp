#include "base/core/Platform.h"

#include "program/update/DialogUpdateOption.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/resources/ResourcePictures.h"
#include "appcore/settings/AppContext.h"
#include "program/update/UpdateResourceIds.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "base/text/Compare.h"
#include "base/text/StringUtilities.h"
#include "dialogs/information/DialogInformation.h"
#include "window/controls/WindowDpi.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Metrics.h"
#include "window/gdi/DC.h"

namespace {

// The licence text the first-run wizard shows, kept as raw data.
constexpr UINT kLicenseResource = 282;
// State images of a check-box list: 1 unchecked, 2 checked.
constexpr UINT kCheckedState = 2;

bool IsCheckedState(UINT state)
{
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == kCheckedState;
}

// The ids of a dependency text, split at "|".
std::vector<CString> SplitDependencies(const CString& text)
{
    std::vector<CString> ids;
    const wchar_t* at = text;
    while (*at != L'\0') {
        const wchar_t* bar = wcschr(at, L'|');
        const size_t length = bar != nullptr ? static_cast<size_t>(bar - at) : wcslen(at);
        if (length != 0)
            ids.emplace_back(at, 0, length);
        at += length;
        if (*at == L'|')
            ++at;
    }
    return ids;
}

} // namespace

CDialogUpdateOption::CDialogUpdateOption(CModule* module, CUpdateComponentList* components, HWND parent,
                                         CAppContext* settings)
    : CDialog(module, IDD_UPDATE_OPTION, parent), m_components(components),
      m_settings(settings != nullptr ? settings : GetAppContext())
{
    // Without the picture the control stays an empty frame.
    LoadBitmapIntoDC(kBannerPicture, m_banner);
}

CString CDialogUpdateOption::LoadText(UINT id) const
{
    const wchar_t* text = nullptr;
    HINSTANCE instance = GetModule() != nullptr ? GetModule()->GetResourceInstance() : nullptr;
    const int length = ::LoadStringW(instance, id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? CString(text, 0, static_cast<size_t>(length)) : CString();
}

bool CDialogUpdateOption::GetSelectedComponents(CUpdateComponentList& selected) const
{
    bool any = false;
    if (m_components == nullptr)
        return false;
    for (const CUpdateComponent& component : *m_components) {
        if (component.IsFlagSet(CUpdateComponent::kSelected)) {
            selected.push_back(component);
            any = true;
        }
    }
    return any;
}

int CDialogUpdateOption::GetSelectedCount() const
{
    int count = 0;
    if (m_components != nullptr) {
        for (const CUpdateComponent& component : *m_components)
            count += component.IsFlagSet(CUpdateComponent::kSelected) ? 1 : 0;
    }
    return count;
}

int CDialogUpdateOption::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CDialog::OnInitDialog(wParam, lParam);
    const SIZE icon = GetIconMetrics(true);
    // The program's pictures stay in the executable: a language module
    // carries none.
    HINSTANCE instance = GetModule() != nullptr ? GetModule()->GetInstance() : nullptr;
    if (m_images.Create(icon.cx, icon.cy, ILC_COLOR32 | ILC_MASK, 1, 1)) {
        const CIcon row(static_cast<HICON>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_UPDATE_COMPONENT), IMAGE_ICON, icon.cx, icon.cy, 0)));
        if (row)
            ImageList_AddIcon(m_images, row);
    }
    m_list.Attach(::GetDlgItem(m_window, IDC_UPDATE_LIST));
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const UINT percent = GetWindowDpiPercent(m_window);
    const struct
    {
        UINT title;
        int width;
    } columns[] = {{IDS_UPDATE_COMPONENT_NAME, 200},
                   {IDS_UPDATE_FILE_SIZE, 80},
                   {IDS_UPDATE_VERSION, 80},
                   {IDS_UPDATE_LOCAL_VERSION, 80}};
    for (int i = 0; i < 4; ++i) {
        CString title = LoadText(columns[i].title);
        LVCOLUMNW column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_LEFT;
        column.cx = ScaleByPercent(percent, columns[i].width);
        column.pszText = const_cast<wchar_t*>(title.GetText());
        m_list.InsertColumn(i, column);
    }
    ListView_SetImageList(m_list, m_images, LVSIL_SMALL);

    if (m_components != nullptr) {
        const CString notInstalled = LoadText(IDS_UPDATE_NOT_INSTALLED);
        for (size_t i = 0; i < m_components->size(); ++i) {
            CUpdateComponent& component = (*m_components)[i];
            LVITEMW item = {};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            item.iItem = static_cast<int>(i);
            item.pszText = const_cast<wchar_t*>(component.name.GetText());
            item.iImage = 0;
            item.lParam = reinterpret_cast<LPARAM>(&component);
            const int row = m_list.InsertItem(item);
            const CString size =
                FormatByteSize(static_cast<uint64_t>(component.fileSize < 0 ? 0 : component.fileSize), false);
            const CString local = component.IsFlagSet(CUpdateComponent::kNotInstalled)
                                      ? notInstalled
                                      : FormatVersion(component.localVersion);
            const CString version = FormatVersion(component.version);
            m_list.SetItem(row, 1, LVIF_TEXT, size, 0, 0, 0, 0);
            m_list.SetItem(row, 3, LVIF_TEXT, local, 0, 0, 0, 0);
            m_list.SetItem(row, 2, LVIF_TEXT, version, 0, 0, 0, 0);
            m_list.SetCheck(row, component.IsFlagSet(CUpdateComponent::kSelected));
        }
    }
    CheckDlgButton(IDC_UPDATE_ACCEPT, BST_CHECKED);
    SetDlgItemText(IDC_UPDATE_NOTES, releaseNotes);
    UpdateContinueButton();
    m_initialised = 1;
    return result;
}

void CDialogUpdateOption::UpdateContinueButton()
{
    ::EnableWindow(::GetDlgItem(m_window, IDOK),
                   GetSelectedCount() > 0 && IsDlgButtonChecked(IDC_UPDATE_ACCEPT));
}

void CDialogUpdateOption::SetRowCheck(size_t row, bool checked)
{
    // Sends the change notification again, so the rule runs on through
    // chains of dependencies.
    m_list.SetCheck(static_cast<int>(row), checked);
}

void CDialogUpdateOption::OnItemChanged(const NMLISTVIEW& change)
{
    if (!m_initialised || m_components == nullptr || change.iItem < 0 ||
        static_cast<size_t>(change.iItem) >= m_components->size() || (change.uChanged & LVIF_STATE) == 0 ||
        (change.uNewState & LVIS_STATEIMAGEMASK) == 0)
        return;
    CUpdateComponent& component = (*m_components)[static_cast<size_t>(change.iItem)];
    const bool checked = IsCheckedState(change.uNewState);
    if (component.IsFlagSet(CUpdateComponent::kSelected) == checked)
        return;
    component.SetFlag(CUpdateComponent::kSelected, checked);
    UpdateContinueButton();
    if (checked) {
        for (const CString& id : SplitDependencies(component.dependency)) {
            const int at = FindComponent(*m_components, id);
            if (at >= 0 && !(*m_components)[static_cast<size_t>(at)].IsFlagSet(CUpdateComponent::kSelected))
                SetRowCheck(static_cast<size_t>(at), true);
        }
        return;
    }
    const CString unchecked = component.id;
    for (size_t i = 0; i < m_components->size(); ++i) {
        CUpdateComponent& other = (*m_components)[i];
        if (static_cast<int>(i) == change.iItem || other.dependency.IsEmpty())
            continue;
        for (const CString& id : SplitDependencies(other.dependency)) {
            // Letter case counts here, unlike when dependencies are checked.
            if (id == unchecked && other.IsFlagSet(CUpdateComponent::kSelected)) {
                SetRowCheck(i, false);
                break;
            }
        }
    }
}

bool CDialogUpdateOption::AskDisableCheck()
{
    return AppMessageBoxEx(m_window, LoadText(IDS_UPDATE_DISABLE_QUESTION),
                           LoadText(IDS_UPDATE_SOFTWARE_UPDATE), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDialogUpdateOption::ShowLicenseTerms()
{
    if (GetModule() == nullptr)
        return;
    CMemoryStream stream;
    // A first buffer of one step; the resource grows it as needed.
    stream.Reserve(4096);
    if (!GetModule()->LoadBinaryResource(kLicenseResource, &stream) &&
        !LoadModuleBinaryResource(GetModule()->GetInstance(), GetModule()->GetLanguage(), kLicenseResource,
                                  &stream))
        return;
    stream.Seek(0, 0, nullptr);
    CDialogInformation dialog(LoadText(IDS_UPDATE_LICENSE_TERMS), nullptr, &stream, m_window);
    dialog.DoModal();
}

LRESULT CDialogUpdateOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        case IDC_UPDATE_DONT_CHECK:
            if (AskDisableCheck()) {
                if (m_settings != nullptr)
                    m_settings->SetCheckUpdate(0);
                ::EndDialog(m_window, IDCANCEL);
            }
            return 0;
        case IDC_UPDATE_ACCEPT:
            UpdateContinueButton();
            return 0;
        case IDC_UPDATE_LICENSE:
            ShowLicenseTerms();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == IDC_UPDATE_LIST && header->code == LVN_ITEMCHANGED) {
            OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return 0;
        }
        break;
    }
    case WM_PAINT:
        if (m_banner.IsValid()) {
            gdi::CPaintDC dc(this);
            DrawMemDCInDlgItem(m_window, IDC_UPDATE_BANNER, dc.GetSafeHdc(), m_banner, 0);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        m_list.Detach();
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
