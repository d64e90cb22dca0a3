#include "base/core/Platform.h"

#include "browser/categories/CategoryMgr.h"

#include "app/settings/AppContext.h"
#include "app/settings/KeyGuard.h"
#include "app/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "services/model/PersistentKey.h"

#include <cwchar>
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

bool ReadText(IPersistentKey* key, const wchar_t* name, CString& text)
{
    CKnownPtr<CStringImpl> value(new (std::nothrow) CStringImpl());
    if (!value || !key->ReadString(name, value.Get()))
        return false;
    text = value->GetString();
    return true;
}

// An id names a sub-key of "Categories": an empty one would name the whole
// list and a separator another key, so neither is ever written or deleted.
bool IsStorableId(const CString& id)
{
    return !id.IsEmpty() && wcschr(id, L'\\') == nullptr;
}

bool LoadCategory(IPersistentKey* parent, const CString& id, CCategory& category)
{
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(id, kKeyAccessRead, 0, key.Out()) || !key)
        return false;
    CString name, path, shortcut;
    if (!ReadText(key.Get(), kNameValue, name) || !ReadText(key.Get(), kPathValue, path) ||
        !ReadText(key.Get(), kKeyValue, shortcut))
        return false;
    category.SetId(id);
    category.SetName(name);
    category.SetPath(path);
    category.SetKey(shortcut);
    return true;
}

} // namespace

CCategoryMgr::CCategoryMgr(CAppContext& settings) : m_settings(settings), m_idSource(&CreateGuidString) {}

CCategoryMgr::~CCategoryMgr()
{
    if (g_holder.manager == this)
        g_holder.manager = nullptr;
}

void CCategoryMgr::LoadCategories()
{
    m_categories.clear();
    IPersistentKey* opened = nullptr;
    if (!m_settings.OpenKey(kCategoriesKey, kKeyAccessRead, 0, &opened))
        return;
    CKeyGuard categories(m_settings, opened);
    CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
    if (!name)
        return;
    const int count = categories->GetSubKeyCount();
    for (int i = 0; i < count; ++i) {
        if (!categories->GetSubKeyName(i, name.Get()))
            continue;
        std::unique_ptr<CCategory> category(new (std::nothrow) CCategory());
        if (!category)
            return;
        // Later keys are not trusted after a damaged one.
        if (!LoadCategory(categories.Get(), CString(name->GetString()), *category))
            return;
        m_categories.push_back(std::move(category));
    }
}

bool CCategoryMgr::SaveCategory(const CCategory& category)
{
    if (!IsStorableId(category.GetId()))
        return false;
    IPersistentKey* opened = nullptr;
    if (!m_settings.OpenKey(kCategoriesKey, kKeyAccessReadWrite, 1, &opened))
        return false;
    CKeyGuard categories(m_settings, opened);
    CKnownPtr<IPersistentKey> key;
    if (!categories->OpenSubKey(category.GetId(), kKeyAccessReadWrite, 1, key.Out()) || !key)
        return false;
    return key->WriteString(kNameValue, category.GetName()) &&
           key->WriteString(kPathValue, category.GetPath()) && key->WriteString(kKeyValue, category.GetKey());
}

bool CCategoryMgr::AddCategory(const CCategory& category)
{
    CString id;
    if (m_idSource == nullptr || !m_idSource(id) || id.IsEmpty())
        return false;
    std::unique_ptr<CCategory> copy(new (std::nothrow) CCategory(category));
    if (!copy)
        return false;
    copy->SetId(id);
    CCategory* added = copy.get();
    m_categories.push_back(std::move(copy));
    return SaveCategory(*added);
}

bool CCategoryMgr::UpdateCategory(const CCategory& category)
{
    CCategory* stored = FindById(category.GetId());
    if (stored == nullptr)
        return false;
    *stored = category;
    return SaveCategory(*stored);
}

bool CCategoryMgr::RemoveCategory(const wchar_t* id)
{
    const int index = FindIndexById(id);
    if (index < 0 || !IsStorableId(m_categories[static_cast<size_t>(index)]->GetId()))
        return false;
    {
        IPersistentKey* opened = nullptr;
        if (!m_settings.OpenKey(kCategoriesKey, kKeyAccessReadWrite, 0, &opened))
            return false;
        CKeyGuard categories(m_settings, opened);
        CKnownPtr<IPersistentKey> key;
        if (!categories->OpenSubKey(id, kKeyAccessReadWrite, 0, key.Out()) || !key || !key->DeleteKey())
            return false;
    }
    m_categories.erase(m_categories.begin() + index);
    return true;
}

CCategory* CCategoryMgr::FindById(const wchar_t* id) const
{
    const int index = FindIndexById(id);
    return index >= 0 ? m_categories[static_cast<size_t>(index)].get() : nullptr;
}

int CCategoryMgr::FindIndexById(const wchar_t* id) const
{
    if (id == nullptr)
        return -1;
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (m_categories[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

CCategory* CCategoryMgr::FindByKey(const wchar_t* key) const
{
    const CString wanted(key != nullptr ? key : L"");
    for (const auto& category : m_categories) {
        if (category->GetKey() == wanted)
            return category.get();
    }
    return nullptr;
}

bool CCategoryMgr::IsKeyUsed(const wchar_t* key, const CCategory* ignore) const
{
    if (key == nullptr || *key == L'\0')
        return false;
    for (const auto& category : m_categories) {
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
