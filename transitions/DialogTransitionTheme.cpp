#include "base/core/Platform.h"

#include "transitions/DialogTransitionTheme.h"

#include "appcore/controls/DialogPrompts.h"
#include "base/system/Module.h"
#include "transitions/DialogTransition.h"
#include "transitions/TransitionTexts.h"
#include "window/controls/WindowDpi.h"

namespace {

constexpr UINT kNameColumnTextId = 1234;
constexpr UINT kSettingsColumnTextId = 1448;
constexpr int kNameColumnWidth = 120;
constexpr int kSettingsColumnWidth = 500;

} // namespace

CDialogTransitionTheme::CDialogTransitionTheme(HWND parent, const CTransitionDialogContext& context)
    : CDialogTransitionBase(kTemplateId, parent, context)
{}

bool CDialogTransitionTheme::SetSampleImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid())
        return false;
    return m_sample.Copy(*image, true, false);
}

int CDialogTransitionTheme::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    SetDialogIcons(m_window);
    const int iconSize = ::GetSystemMetrics(SM_CXSMICON);
    if (m_images.Create(iconSize, ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK, 1, 1) &&
        m_resources != nullptr)
        ImageListAddResourceIcon(m_resources->GetResourceInstance(), kRowIconId, iconSize, m_images);

    m_list.SubclassDlgItem(kListId, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const UINT percent = GetWindowDpiPercent(m_window);
    const CString nameTitle = LoadTransitionText(kNameColumnTextId);
    const CString settingsTitle = LoadTransitionText(kSettingsColumnTextId);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(nameTitle.GetText());
    column.cx = ScaleByPercent(percent, kNameColumnWidth);
    m_list.InsertColumn(0, column);
    column.pszText = const_cast<wchar_t*>(settingsTitle.GetText());
    column.cx = ScaleByPercent(percent, kSettingsColumnWidth);
    m_list.InsertColumn(1, column);
    // The template shares the list, so it stays the dialog's to destroy.
    ::SendMessageW(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images.GetHandle()));

    for (int i = 0; i < m_theme.GetProfileCount(); ++i)
        InsertRow(i);
    SetDlgItemText(kNameId, m_theme.GetDisplayName());
    UpdateButtons();
    return CDialogTransitionBase::OnInitDialog(wParam, lParam);
}

void CDialogTransitionTheme::InitLayout()
{
    CResizableDialog::InitLayout();
    m_layout.SetAnchorById(kTextId, CResizeLayout::kStretch, CResizeLayout::kStay);
    m_layout.SetAnchorById(kListId, CResizeLayout::kStretch, CResizeLayout::kStretch);
    for (int id : {kAddId, kEditId, kDeleteId, kMoveUpId, kMoveDownId, IDOK, IDCANCEL})
        m_layout.SetAnchorById(id, CResizeLayout::kMove, CResizeLayout::kMove);
}

void CDialogTransitionTheme::InsertRow(int index)
{
    const CTransitionProfile* profile = m_theme.GetProfile(index);
    if (profile == nullptr)
        return;
    const CString kind = profile->GetKindName();
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<wchar_t*>(kind.GetText());
    item.iImage = 0;
    item.lParam = reinterpret_cast<LPARAM>(profile);
    const int row = m_list.InsertItem(item);
    if (row < 0)
        return;
    const CString settings = profile->Describe();
    m_list.SetItem(row, 1, LVIF_TEXT, settings, 0, 0, 0, 0);
}

void CDialogTransitionTheme::RenewRow(int index)
{
    const CTransitionProfile* profile = m_theme.GetProfile(index);
    if (profile == nullptr)
        return;
    m_list.SetItem(index, 0, LVIF_TEXT | LVIF_PARAM, profile->GetKindName(), 0, 0, 0,
                   reinterpret_cast<LPARAM>(profile));
    m_list.SetItem(index, 1, LVIF_TEXT, profile->Describe(), 0, 0, 0, 0);
}

void CDialogTransitionTheme::SelectRow(int index)
{
    const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
    m_list.SetItemState(index, both, both);
    m_list.EnsureVisible(index, false);
    UpdateButtons();
}

void CDialogTransitionTheme::UpdateButtons()
{
    const int selected = m_list.GetSelectedIndex();
    const int count = m_list.GetItemCount();
    const bool any = selected >= 0;
    ::EnableWindow(::GetDlgItem(m_window, kEditId), any);
    ::EnableWindow(::GetDlgItem(m_window, kDeleteId), any);
    ::EnableWindow(::GetDlgItem(m_window, kMoveUpId), any && selected > 0);
    ::EnableWindow(::GetDlgItem(m_window, kMoveDownId), any && selected < count - 1);
}

std::unique_ptr<CTransitionProfile>
CDialogTransitionTheme::RunTransitionDialog(std::unique_ptr<CTransitionProfile> profile)
{
    CDialogTransition dialog(m_window, m_context);
    dialog.SetProfile(std::move(profile));
    if (m_sample.IsValid())
        dialog.SetSampleImage(&m_sample);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    return dialog.TakeProfile();
}

void CDialogTransitionTheme::OnAdd()
{
    std::unique_ptr<CTransitionProfile> profile = RunTransitionDialog(nullptr);
    if (!profile)
        return;
    const int selected = m_list.GetSelectedIndex();
    const int index = selected >= 0 ? selected + 1 : m_theme.GetProfileCount();
    if (!m_theme.InsertProfile(index, profile->Clone()))
        return;
    InsertRow(index);
    SelectRow(index);
    m_modified = true;
}

void CDialogTransitionTheme::OnEdit()
{
    const int selected = m_list.GetSelectedIndex();
    const CTransitionProfile* old = m_theme.GetProfile(selected);
    if (old == nullptr)
        return;
    std::unique_ptr<CTransitionProfile> profile = RunTransitionDialog(old->Clone());
    // The theme may not have changed while the nested dialog ran, but the
    // old profile is read again rather than trusted.
    old = m_theme.GetProfile(selected);
    if (!profile || old == nullptr || profile->Equals(*old))
        return;
    if (!m_theme.SetProfile(selected, profile->Clone()))
        return;
    RenewRow(selected);
    m_modified = true;
}

void CDialogTransitionTheme::OnDelete()
{
    const int selected = m_list.GetSelectedIndex();
    if (selected < 0 || !m_theme.RemoveProfile(selected))
        return;
    m_list.DeleteItem(selected);
    const int count = m_list.GetItemCount();
    if (count > 0)
        SelectRow(selected < count ? selected : count - 1);
    else
        UpdateButtons();
    m_modified = true;
}

void CDialogTransitionTheme::OnMove(int step)
{
    const int selected = m_list.GetSelectedIndex();
    const int target = selected + step;
    if (selected < 0 || target < 0 || target >= m_theme.GetProfileCount())
        return;
    const CTransitionProfile* profile = m_theme.GetProfile(selected);
    std::unique_ptr<CTransitionProfile> moved = profile != nullptr ? profile->Clone() : nullptr;
    if (!moved || !m_theme.RemoveProfile(selected))
        return;
    m_theme.InsertProfile(target, std::move(moved));
    m_list.DeleteItem(selected);
    InsertRow(target);
    SelectRow(target);
    m_modified = true;
}

void CDialogTransitionTheme::OnOk()
{
    CString name;
    GetDlgItemText(kNameId, name);
    // An empty name keeps the dialog open; the empty field says why.
    if (name.IsEmpty())
        return;
    if (!(name == m_theme.GetDisplayName())) {
        m_theme.SetDisplayName(name);
        m_modified = true;
    }
    ::EndDialog(m_window, IDOK);
}

LRESULT CDialogTransitionTheme::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kAddId:
            OnAdd();
            return 0;
        case kEditId:
            OnEdit();
            return 0;
        case kDeleteId:
            OnDelete();
            return 0;
        case kMoveUpId:
            OnMove(-1);
            return 0;
        case kMoveDownId:
            OnMove(1);
            return 0;
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        default:
            break;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(kListId))
            break;
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            if ((change->uChanged & LVIF_STATE) != 0 &&
                ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0)
                UpdateButtons();
            return 0;
        }
        if (header->code == NM_DBLCLK) {
            if (m_list.GetSelectedIndex() >= 0)
                OnEdit();
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CDialogTransitionBase::HandleMessage(message, wParam, lParam);
}
