#include "base/core/Platform.h"

#include "dialogs/categories/DialogOptionsCategory.h"

#include "browser/categories/CategoryMgr.h"
#include "dialogs/categories/DialogModifyCategory.h"
#include "dialogs/favorites/FavoritePageIds.h"

CDialogOptionsCategory::CDialogOptionsCategory(CCategoryMgr* categories)
    : COptionsListPage(IDD_OPTIONS_CATEGORY, IDC_OPTIONS_CATEGORY_LIST, IDI_OPTIONS_CATEGORY),
      m_categories(categories)
{}

CDialogOptionsCategory::~CDialogOptionsCategory() = default;

CCategoryMgr* CDialogOptionsCategory::GetManager() const
{
    return m_categories != nullptr ? m_categories : GetCategoryManager();
}

CCategory* CDialogOptionsCategory::GetRowCategory(int row) const
{
    return static_cast<CCategory*>(GetRowObject(row));
}

int CDialogOptionsCategory::AppendCategoryRow(const CCategory& category)
{
    return AppendRow(
        {category.GetName().GetText(), category.GetKey().GetText(), category.GetPath().GetText()}, &category);
}

int CDialogOptionsCategory::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    COptionsListPage::OnInitDialog(wParam, lParam);
    InitList({{L"Name", 100}, {L"Shortcut Key", 100}, {L"Folder", 300}});
    if (CCategoryMgr* manager = GetManager()) {
        for (const auto& category : manager->GetCategories())
            AppendCategoryRow(*category);
    }
    UpdateButtons();
    return TRUE;
}

void CDialogOptionsCategory::UpdateButtons()
{
    const BOOL selected = GetSelectedRow() >= 0 ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_EDIT), selected);
    ::EnableWindow(::GetDlgItem(m_window, IDC_OPTIONS_DELETE), selected);
}

int CDialogOptionsCategory::RunCategoryDialog(CDialogModifyCategory& dialog)
{
    dialog.SetCategoryManager(GetManager());
    return m_runner ? m_runner(dialog) : dialog.DoModal();
}

bool CDialogOptionsCategory::AddCategory()
{
    CCategoryMgr* manager = GetManager();
    if (manager == nullptr)
        return false;
    CDialogModifyCategory dialog(m_window);
    if (RunCategoryDialog(dialog) != IDOK)
        return false;
    CCategory category;
    category.SetName(dialog.GetName().GetText());
    category.SetPath(dialog.GetFolder().GetText());
    category.SetKey(dialog.GetKey().GetText());
    if (!manager->AddCategory(category) || manager->GetCategories().empty())
        return false;
    SelectRow(AppendCategoryRow(*manager->GetCategories().back()));
    UpdateButtons();
    ReportStoredChange();
    return true;
}

bool CDialogOptionsCategory::EditSelected()
{
    CCategoryMgr* manager = GetManager();
    const int row = GetSelectedRow();
    CCategory* category = GetRowCategory(row);
    if (manager == nullptr || category == nullptr)
        return false;
    CDialogModifyCategory dialog(m_window);
    dialog.SetName(category->GetName().GetText());
    dialog.SetFolder(category->GetPath().GetText());
    dialog.SetKey(category->GetKey().GetText());
    dialog.SetCategory(category);
    if (RunCategoryDialog(dialog) != IDOK)
        return false;
    CCategory edited(*category);
    edited.SetName(dialog.GetName().GetText());
    edited.SetPath(dialog.GetFolder().GetText());
    edited.SetKey(dialog.GetKey().GetText());
    if (edited.IsEqual(*category) || !manager->UpdateCategory(edited))
        return false;
    SetRowTexts(row,
                {category->GetName().GetText(), category->GetKey().GetText(), category->GetPath().GetText()});
    ReportStoredChange();
    return true;
}

bool CDialogOptionsCategory::DeleteSelected()
{
    CCategoryMgr* manager = GetManager();
    const int row = GetSelectedRow();
    CCategory* category = GetRowCategory(row);
    if (manager == nullptr || category == nullptr || !ConfirmDelete())
        return false;
    // The id outlives the category, which the manager deletes.
    const CString id(category->GetId());
    if (!manager->RemoveCategory(id.GetText()))
        return false;
    DeleteRow(row);
    ReportStoredChange();
    return true;
}

LRESULT CDialogOptionsCategory::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        switch (LOWORD(wParam)) {
        case IDC_OPTIONS_ADD:
            AddCategory();
            return 0;
        case IDC_OPTIONS_EDIT:
            EditSelected();
            return 0;
        case IDC_OPTIONS_DELETE:
            DeleteSelected();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(m_listId))
            break;
        if (header->code == NM_DBLCLK) {
            EditSelected();
            return 0;
        }
        if (IsSelectionChange(header)) {
            UpdateButtons();
            return 0;
        }
        break;
    }
    }
    return COptionsListPage::HandleMessage(message, wParam, lParam);
}
