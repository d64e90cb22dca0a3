#include "base/core/Platform.h"

#include "dialogs/favorites/OptionsListPage.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/system/Module.h"
#include "dialogs/common/SettingDialogModule.h"
#include "window/controls/WindowDpi.h"
#include "window/drawing/Metrics.h"

#include <prsht.h>

COptionsListPage::COptionsListPage(UINT templateId, int listId, UINT iconId)
    : CPropertyPage(GetSettingDialogModule(), templateId), m_listId(listId), m_iconId(iconId)
{}

int COptionsListPage::RowAfterDelete(int deleted, int remaining)
{
    if (remaining <= 0 || deleted < 0)
        return -1;
    return deleted < remaining ? deleted : remaining - 1;
}

bool COptionsListPage::ConfirmDelete()
{
    return AskYesNo(L"Are you sure that you want to delete the selected item(s)?") == IDYES;
}

void COptionsListPage::InitList(std::initializer_list<Column> columns)
{
    m_list.SubclassDlgItem(m_listId, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    const SIZE size = GetIconMetrics(true);
    if (m_images.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 0)) {
        CModule* module = GetSettingDialogModule();
        int added = module != nullptr ? ImageListAddResourceIcon(module->GetInstance(), m_iconId, size.cx,
                                                                 m_images.GetHandle())
                                      : -1;
        // A build without the picture still shows rows with a picture; the
        // shared system icon needs no owner.
        if (added < 0)
            ImageList_AddIcon(m_images.GetHandle(), ::LoadIconW(nullptr, IDI_APPLICATION));
        // The page owns the list: the control must not destroy it as well.
        HWND control = m_list.GetHandle();
        ::SetWindowLongPtrW(control, GWL_STYLE,
                            ::GetWindowLongPtrW(control, GWL_STYLE) | LVS_SHAREIMAGELISTS);
        ::SendMessageW(m_list.GetHandle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                       reinterpret_cast<LPARAM>(m_images.GetHandle()));
    }

    const UINT percent = GetWindowDpiPercent(m_window);
    int index = 0;
    for (const Column& column : columns) {
        LVCOLUMNW record{};
        record.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        record.fmt = LVCFMT_LEFT;
        record.pszText = const_cast<wchar_t*>(column.title);
        record.cx = ScaleByPercent(percent, column.width);
        record.iSubItem = index;
        m_list.InsertColumn(index, record);
        ++index;
    }
}

int COptionsListPage::AppendRow(std::initializer_list<const wchar_t*> texts, const void* object)
{
    const wchar_t* first = texts.size() > 0 ? *texts.begin() : L"";
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = m_list.GetItemCount();
    item.pszText = const_cast<wchar_t*>(first != nullptr ? first : L"");
    item.iImage = 0;
    item.lParam = reinterpret_cast<LPARAM>(object);
    const int row = m_list.InsertItem(item);
    if (row >= 0)
        SetRowTexts(row, texts);
    return row;
}

void COptionsListPage::SetRowTexts(int row, std::initializer_list<const wchar_t*> texts)
{
    int column = 0;
    for (const wchar_t* text : texts) {
        m_list.SetItem(row, column, LVIF_TEXT, text != nullptr ? text : L"", 0, 0, 0, 0);
        ++column;
    }
}

void* COptionsListPage::GetRowObject(int row) const
{
    return row < 0 ? nullptr : reinterpret_cast<void*>(m_list.GetItemData(row));
}

void COptionsListPage::SelectRow(int row)
{
    if (row < 0)
        return;
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(row, false);
}

void COptionsListPage::DeleteRow(int row)
{
    m_list.DeleteItem(row);
    SelectRow(RowAfterDelete(row, m_list.GetItemCount()));
    UpdateButtons();
}

void COptionsListPage::ReportStoredChange()
{
    HWND sheet = ::GetParent(m_window);
    if (sheet != nullptr)
        ::PostMessageW(sheet, PSM_CANCELTOCLOSE, 0, 0);
}
