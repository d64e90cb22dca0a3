#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/ListNotifications.h"
#include "window/controls/ListCtrl.h"
#include "window/dialogs/PropertyPage.h"
#include "window/images/ImageList.h"

#include <initializer_list>

// A page of the options sheet that shows a manager's objects in a report
// list, one row each with the object as item data (lent: the manager keeps
// it), and whose changes the manager stores at once. Window thread only.
class COptionsListPage : public CPropertyPage
{
public:
    struct Column
    {
        const wchar_t* title;
        int width; // pixels at 96 dpi
    };

    COptionsListPage(UINT templateId, int listId, UINT iconId);

    bool OnOK() override { return true; }
    // Every change is stored already; nothing to undo.
    void OnCancel() override {}

    // The row shown after row index was deleted: the same index, or the new
    // last row when the deleted one was last; -1 when no row is left.
    static int RowAfterDelete(int deleted, int remaining);
    // The question before a delete; true for Yes.
    static bool ConfirmDelete();

protected:
    // Subclasses the list, sets its columns (scaled to the window's dpi) and
    // its row picture.
    void InitList(std::initializer_list<Column> columns);
    // Appends a row; answers its index, -1 when the list refused it.
    int AppendRow(std::initializer_list<const wchar_t*> texts, const void* object);
    void SetRowTexts(int row, std::initializer_list<const wchar_t*> texts);
    void* GetRowObject(int row) const;
    int GetSelectedRow() const { return m_list.GetSelectedIndex(); }
    void SelectRow(int row);
    // Deletes the row and selects the one the user expects next.
    void DeleteRow(int row);
    // Tells the sheet that a change took effect: Cancel becomes Close.
    void ReportStoredChange();
    // Enables the buttons that act on a selected row.
    virtual void UpdateButtons() = 0;

    CListCtrl m_list;
    CImageList m_images;
    int m_listId;
    UINT m_iconId;
};
