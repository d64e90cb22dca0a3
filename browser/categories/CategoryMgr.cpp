#include "base/core/Platform.h"

#include "browser/categories/CategoryMgr.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/core/PersistentKey.h"

#include <new>

namespace {

constexpr wchar_t kCategoriesKey[] = L"Categories";
constexpr wchar_t kNameValue[] = L"Name";
constexpr wchar_t kPathValue[] = L"Path";
constexpr wchar_t kKeyValue[] = L"Key";

// Owns the process's manager; the manager clears it when deleted first.
struct CCategoryMgrHolder
{
    CCategoryMgr* manager = nullptr;

    ~CCategoryMgrHolder()
    {
        CCategoryMgr* owned = manager;
        manager = nullptr;
        delete owned;
    }
};

CCategoryMgrHolder g_holder;

bool LoadCategory(IPersistentKey* parent, const CString& id, CCategory& category)
{
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(id, kKeyAccessRead, 0, key.Out()) || !key)
        return false;
    CString name, path, shortcut;
    if (!ReadKeyText(key.Get(), kNameValue, name) || !ReadKeyText(key.Get(), kPathValue, path) ||
        !ReadKeyText(key.Get(), kKeyValue, shortcut))
        return false;
    category.SetId(id);
    category.SetName(name);
    category.SetPath(path);
    category.SetKey(shortcut);
    return true;
}

bool WriteCategory(IPersistentKey* categories, const CCategory& category)
{
    CKnownPtr<IPersistentKey> key;
    if (!categories->OpenSubKey(category.GetId(), kKeyAccessReadWrite, 1, key.Out()) || !key)
        return false;
    return key->WriteString(kNameValue, category.GetName()) &&
           key->WriteString(kPathValue, category.GetPath()) && key->WriteString(kKeyValue, category.GetKey());
}

} // namespace

CCategoryMgr::CCategoryMgr(CAppContext& settings) : m_categories(settings, kCategoriesKey, &CreateGuidString)
{}

CCategoryMgr::~CCategoryMgr()
{
    if (g_holder.manager == this)
        g_holder.manager = nullptr;
}

void CCategoryMgr::LoadCategories()
{
    m_categories.Load(0, &LoadCategory);
}

bool CCategoryMgr::AddCategory(const CCategory& category)
{
    return m_categories.Add(category, &WriteCategory);
}

bool CCategoryMgr::UpdateCategory(const CCategory& category)
{
    return m_categories.Update(category, &WriteCategory);
}

bool CCategoryMgr::RemoveCategory(const wchar_t* id)
{
    return m_categories.Remove(id);
}

CCategory* CCategoryMgr::FindById(const wchar_t* id) const
{
    return m_categories.Find(id);
}

int CCategoryMgr::FindIndexById(const wchar_t* id) const
{
    return m_categories.FindIndex(id);
}

CCategory* CCategoryMgr::FindByKey(const wchar_t* key) const
{
    const CString wanted(key != nullptr ? key : L"");
    for (const auto& category : m_categories.Get()) {
        if (category->GetKey() == wanted)
            return category.get();
    }
    return nullptr;
}

bool CCategoryMgr::IsKeyUsed(const wchar_t* key, const CCategory* ignore) const
{
    if (key == nullptr || *key == L'\0')
        return false;
    for (const auto& category : m_categories.Get()) {
        if (category.get() != ignore && category->GetKey() == key)
            return true;
    }
    return false;
}

CString CCategoryMgr::GetFreeKey() const
{
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
        const wchar_t key[2] = {digit, L'\0'};
        if (FindByKey(key) == nullptr)
            return CString(key);
    }
    return CString();
}

CCategoryMgr* GetCategoryManager()
{
    if (g_holder.manager != nullptr)
        return g_holder.manager;
    CAppContext* settings = GetAppContext();
    if (settings == nullptr)
        return nullptr;
    g_holder.manager = new (std::nothrow) CCategoryMgr(*settings);
    if (g_holder.manager != nullptr)
        g_holder.manager->LoadCategories();
    return g_holder.manager;
}
