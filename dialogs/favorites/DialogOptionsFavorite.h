#pragma once

#include "base/core/Platform.h"

#include "dialogs/favorites/OptionsListPage.h"

class CFavorite;
class CFavoriteMgr;

// The options sheet's Favorites page: lists the user's favorites and renames
// (by label editing) or deletes them through the favorites manager, which
// stores each change at once; the page then turns the sheet's Cancel into
// Close. A refused change leaves the list as it was and says nothing.
class CDialogOptionsFavorite : public COptionsListPage
{
public:
    // Null: the program's manager.
    explicit CDialogOptionsFavorite(CFavoriteMgr* favorites = nullptr);
    ~CDialogOptionsFavorite() override;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the end of label editing on row does with the typed name (null
    // when the edit was cancelled); true when the manager stored it.
    bool RenameRow(int row, const wchar_t* name);
    // Deletes the selected row's favorite after the question; true when the
    // manager removed it.
    bool DeleteSelected();

protected:
    void UpdateButtons() override;

private:
    CFavoriteMgr* GetManager() const;
    CFavorite* GetRowFavorite(int row) const;

    CFavoriteMgr* m_favorites;
};
