#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/KeyedRecordList.h"
#include "base/text/String.h"
#include "browser/categories/Category.h"

#include <memory>
#include <vector>

class CAppContext;

using CCategoryList = std::vector<std::unique_ptr<CCategory>>;

// The categories, kept in the settings below "Categories": one sub-key per
// category, named by its id, with the texts "Name", "Path" and "Key" (an
// empty text for no key). Other runs and older versions read that layout.
// One per process (GetCategoryManager); window thread only.
class CCategoryMgr
{
public:
    // Makes the new ids; false when no id can be had.
    using IdSource = bool (*)(CString& id);

    // Loads nothing; the process's manager is made by GetCategoryManager.
    explicit CCategoryMgr(CAppContext& settings);
    virtual ~CCategoryMgr();

    CCategoryMgr(const CCategoryMgr&) = delete;
    CCategoryMgr& operator=(const CCategoryMgr&) = delete;

    // Replaces the list by the stored categories in the store's order; a
    // sub-key lacking "Name", "Path" or "Key" ends the loading.
    void LoadCategories();

    const CCategoryList& GetCategories() const { return m_categories.Get(); }

    // Appends a copy under a new id and saves it; answers the save's result,
    // the copy staying in the list when the save fails. False, adding
    // nothing, when no id can be had.
    bool AddCategory(const CCategory& category);
    // Copies the four fields into the category with the same id and saves
    // it; false when there is none or the save fails (the change stays).
    bool UpdateCategory(const CCategory& category);
    // Deletes the stored category, then drops it; false, and it stays, when
    // no category has the id or its key cannot be deleted.
    bool RemoveCategory(const wchar_t* id);
    CCategory* FindById(const wchar_t* id) const;
    int FindIndexById(const wchar_t* id) const;
    // The first category in list order whose key is exactly key; an empty
    // key finds the first category without one.
    CCategory* FindByKey(const wchar_t* key) const;
    // Whether a category other than ignore (the same object, not the same
    // id) has key; false for an empty key.
    bool IsKeyUsed(const wchar_t* key, const CCategory* ignore) const;
    // The lowest digit no category uses, or an empty text when all ten are.
    CString GetFreeKey() const;

    void SetIdSource(IdSource source) { m_categories.SetIdSource(source); }

private:
    CKeyedRecordList<CCategory> m_categories;
};

// The process's manager, made and loaded from the program's settings on the
// first call; deleted when the process ends.
CCategoryMgr* GetCategoryManager();
