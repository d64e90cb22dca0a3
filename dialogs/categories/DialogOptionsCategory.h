#pragma once

#include "base/core/Platform.h"

#include "dialogs/favorites/OptionsListPage.h"

#include <functional>

class CCategory;
class CCategoryMgr;
class CDialogModifyCategory;

// The options sheet's Categories page: lists the picture categories and adds,
// edits or deletes them through the category manager, which stores each
// change at once; the page then turns the sheet's Cancel into Close. A
// refused change leaves the list as it was and says nothing.
class CDialogOptionsCategory : public COptionsListPage
{
public:
    // Runs the category dialog, set up by the page; answers IDOK or IDCANCEL.
    using CategoryDialogRunner = std::function<int(CDialogModifyCategory& dialog)>;

    // Null: the program's manager.
    explicit CDialogOptionsCategory(CCategoryMgr* categories = nullptr);
    ~CDialogOptionsCategory() override;

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Empty: the dialog runs modally over the page.
    void SetCategoryDialogRunner(CategoryDialogRunner runner) { m_runner = std::move(runner); }

    // What the three buttons do; true when the manager stored a change.
    bool AddCategory();
    bool EditSelected();
    bool DeleteSelected();

protected:
    void UpdateButtons() override;

private:
    CCategoryMgr* GetManager() const;
    CCategory* GetRowCategory(int row) const;
    int AppendCategoryRow(const CCategory& category);
    int RunCategoryDialog(CDialogModifyCategory& dialog);

    CCategoryMgr* m_categories;
    CategoryDialogRunner m_runner;
};
