#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "browser/listview/header/HeaderMenuIds.h"
#include "window/controls/HeaderCtrl.h"

#include <vector>

class CAppContext;
class CListHeaderContext;

// The header of the image list view's details style. It knows the 28
// columns the view can show (seven fixed ones and 21 metadata attributes),
// which of them are shown, their widths and their order from the left; it
// inserts and removes header items as columns are shown and hidden, and
// keeps the user's layout under "DetailHeader" in the settings.
//
// A column is shown exactly when its id is in the item map, which holds one
// column id per header item in header item order (the order of insertion,
// not the display order). The layout is loaded once, at creation, and saved
// when the view asks. Window thread only.
class CImageListViewHeaderCtrl : public CHeaderCtrl
{
public:
    static constexpr int kColumnCount = 28;
    static constexpr int kBaseColumnCount = 7;
    // The first command of the column menu: command kFirstColumnCommand + id
    // shows or hides column id.
    static constexpr UINT kFirstColumnCommand = 46801;
    // The menu resource whose first submenu becomes the column menu.
    static constexpr UINT kColumnMenuId = IDR_DETAIL_HEADER_MENU;

    // settings: where the layout is loaded and saved (null: the program's
    // facade).
    explicit CImageListViewHeaderCtrl(CAppContext* settings = nullptr);
    ~CImageListViewHeaderCtrl() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    static int GetBaseColumnCount() { return kBaseColumnCount; }
    // The metadata attribute of a column from 7 up; -1 for the others.
    static int GetAttributeId(int column);
    // How a click on the column sorts the items.
    static int GetSortKind(int column);
    // The header text; false (and an empty text) when the column has none.
    static bool GetColumnTitle(int column, CString& title);
    static int GetDefaultWidth(int column);
    static bool IsRightAligned(int column);

    // The column of a header item, -1 for none; the header item that shows a
    // column, -1 when hidden.
    int GetColumnIdAt(int item) const;
    int FindHeaderItem(int column) const;
    int IsColumnShown(int column) const;
    int GetColumnWidth(int column) const;
    int GetColumnOrder(int column) const;
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The shown columns' ids in display order, left to right.
    std::vector<int> GetDisplayedColumns() const;

    // 1 when the column was shown or hidden, 0 when nothing changed.
    int ShowColumn(int column, bool show);
    // The result of the settings' write; 0 without a window.
    int SaveLayout();
    // 1 when a stored layout was taken, 0 when the defaults stay.
    int LoadLayout();
    // Every header item's text again, after a language change.
    void ReloadTitles();
    // Replaces the menu's items from position on with a separator (when
    // position is above 0) and one item per column, command firstId + id.
    static bool FillColumnMenu(HMENU menu, int position, UINT firstId);

    // The layout as SaveLayout stores it: shown columns in display order,
    // then the hidden ones in id order.
    bool BuildLayout(CListHeaderContext& layout) const;
    // Takes a layout as LoadLayout does; false (the records unchanged) for
    // a layout that is not exactly one entry per column.
    bool ApplyLayout(const CListHeaderContext& layout);

private:
    struct Column
    {
        int shown = 0;
        int width = 0;
        int order = 0;
    };

    int OnCreate(CREATESTRUCTW* create);
    void OnContextMenu(POINT point);
    void SetDefaults();
    bool InsertColumn(int column, int position);
    void ApplyDisplayOrder();
    int GetItemWidth(int item) const;
    CAppContext* GetSettings() const;

    CAppContext* m_settings = nullptr;
    std::vector<Column> m_columns;
    std::vector<int> m_itemMap;
};
