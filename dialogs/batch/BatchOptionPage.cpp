#include "base/core/Platform.h"

#include "dialogs/batch/BatchOptionPage.h"

#include "appcore/messages/MessageBoxes.h"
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
        if (HasPageRange()) {
            ::SendDlgItemMessageW(m_window, IDC_BATCH_PAGE_FROM, EM_LIMITTEXT, 9, 0);
            ::SendDlgItemMessageW(m_window, IDC_BATCH_PAGE_TO, EM_LIMITTEXT, 9, 0);
            SetInt(IDC_BATCH_PAGE_FROM, m_selection->GetRange().GetFirst());
            SetInt(IDC_BATCH_PAGE_TO, m_selection->GetRange().GetLast());
            const bool pages = m_selection->GetKind() == CItemSelection::kKindRange &&
                               !m_selection->HasFlag(CItemSelection::kFlagNoRange);
            if (pages) {
                CheckDlgButton(IDC_BATCH_SCOPE_ALL, BST_UNCHECKED);
                CheckDlgButton(IDC_BATCH_SCOPE_SELECTED, BST_UNCHECKED);
            }
            CheckDlgButton(IDC_BATCH_SCOPE_PAGES, pages ? BST_CHECKED : BST_UNCHECKED);
            ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_SCOPE_PAGES),
                           m_selection->HasFlag(CItemSelection::kFlagNoRange) ? FALSE : TRUE);
            EnablePageRange();
        }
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

bool CBatchOptionPage::HasPageRange() const
{
    return ::GetDlgItem(m_window, IDC_BATCH_SCOPE_PAGES) != nullptr;
}

void CBatchOptionPage::EnablePageRange()
{
    const BOOL pages = IsDlgButtonChecked(IDC_BATCH_SCOPE_PAGES) == BST_CHECKED ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_PAGE_FROM), pages);
    ::EnableWindow(::GetDlgItem(m_window, IDC_BATCH_PAGE_TO), pages);
}

LRESULT CBatchOptionPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && HasPageRange() &&
        (LOWORD(wParam) == IDC_BATCH_SCOPE_ALL || LOWORD(wParam) == IDC_BATCH_SCOPE_SELECTED ||
         LOWORD(wParam) == IDC_BATCH_SCOPE_PAGES))
        EnablePageRange();
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CBatchOptionPage::ReadPageRange(CIndexRange& range) const
{
    int from = 0;
    int to = 0;
    const CIndexRange& allowed = m_selection->GetAllowedRange();
    if (!GetInt(IDC_BATCH_PAGE_FROM, from) || !GetInt(IDC_BATCH_PAGE_TO, to) || !allowed.Contains(from) ||
        !allowed.Contains(to)) {
        CString text;
        text.Format(L"The page number is not in the range. Enter a number between %d and %d.",
                    allowed.GetFirst(), allowed.GetLast());
        ShowErrorMessage(text);
        return false;
    }
    if (from > to) {
        ShowErrorMessage(L"The 'From' value cannot be greater than 'To' value.");
        return false;
    }
    range.Set(from, to);
    return true;
}

bool CBatchOptionPage::Commit()
{
    if (!Save()) {
        MessageBeep(MB_ICONWARNING);
        return false;
    }
    if (m_selection != nullptr && HasPageRange() &&
        IsDlgButtonChecked(IDC_BATCH_SCOPE_PAGES) == BST_CHECKED) {
        CIndexRange range;
        if (!ReadPageRange(range))
            return false;
        m_selection->SetRange(range);
        m_selection->SetKind(CItemSelection::kKindRange);
    } else if (m_selection != nullptr) {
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
