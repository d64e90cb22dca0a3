#include "base/core/Platform.h"

#include "dialogs/batch/BatchOptionPage.h"

#include "dialogs/batch/BatchDialogIds.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/selection/ItemSelection.h"

#include <cerrno>
#include <climits>
#include <cwchar>

CBatchOptionPage::CBatchOptionPage(CModule* module, UINT templateId) : CPropertyPage(module, templateId) {}

int CBatchOptionPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    if (m_selection != nullptr) {
        const bool canSelect = m_selection->GetPositions().GetSize() > 0;
        const bool selected = canSelect && m_selection->GetKind() == CItemSelection::kKindSelected;
        CheckDlgButton(IDC_BATCH_SCOPE_ALL, selected ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_BATCH_SCOPE_SELECTED, selected ? BST_CHECKED : BST_UNCHECKED);
        ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_SELECTED), canSelect ? TRUE : FALSE);
    } else {
        ::ShowWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_ALL), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_SELECTED), SW_HIDE);
    }
    int size[2] = {0, 0};
    if (m_preview != nullptr && m_preview->GetSize(size) == 1 && size[0] > 0 && size[1] > 0) {
        CString text;
        text.Format(L"Current image: %d x %d", size[0], size[1]);
        SetDlgItemText(IDC_BATCH_PREVIEW, text);
    }
    Load();
    return TRUE;
}

bool CBatchOptionPage::Commit()
{
    if (!Save()) {
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    if (m_selection != nullptr) {
        const bool selected =
            IsDlgButtonChecked(IDC_BATCH_SCOPE_SELECTED) && m_selection->GetPositions().GetSize() > 0;
        m_selection->SetKind(selected ? CItemSelection::kKindSelected : CItemSelection::kKindAll);
    }
    return true;
}

bool CBatchOptionPage::OnKillActive()
{
    return Commit();
}

bool CBatchOptionPage::OnApply()
{
    m_accepted = true;
    return true;
}

bool CBatchOptionPage::OnWizardFinish()
{
    if (!Commit())
        return false;
    m_accepted = true;
    return true;
}

bool CBatchOptionPage::GetInt(int id, int& value) const
{
    CString text;
    if (!GetDlgItemText(id, text))
        return false;
    const wchar_t* start = text.GetText();
    while (*start == L' ')
        ++start;
    if (*start == L'\0')
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long number = std::wcstol(start, &end, 10);
    while (end != nullptr && *end == L' ')
        ++end;
    if (end == nullptr || *end != L'\0' || errno != 0 || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

void CBatchOptionPage::SetInt(int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    SetDlgItemText(id, text);
}
