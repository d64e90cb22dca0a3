#include "base/core/Platform.h"

#include "browser/favorites/FavoriteMgr.h"

#include "app/settings/AppContext.h"
#include "app/settings/KeyGuard.h"
#include "app/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "browser/filters/FilterStorage.h"
#include "services/model/PersistentKey.h"
#include "services/model/ServiceManager.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr wchar_t kFavoritesKey[] = L"Favorites";
constexpr wchar_t kNameValue[] = L"Name";
constexpr wchar_t kFilterKey[] = L"Filter";

// Owns the process's manager; the manager clears it when deleted first.
struct CFavoriteMgrHolder
{
    CFavoriteMgr* manager = nullptr;
    IServiceManager* services = nullptr;

    ~CFavoriteMgrHolder()
    {
        CFavoriteMgr* owned = manager;
        manager = nullptr;
        delete owned;
    }
};

CFavoriteMgrHolder g_holder;

bool ReadText(IPersistentKey* key, const wchar_t* name, CString& text)
{
    CKnownPtr<CStringImpl> value(new (std::nothrow) CStringImpl());
    if (!value)
        return false;
    const int read =
        name != nullptr ? key->ReadString(name, value.Get()) : key->ReadDefaultString(value.Get());
    if (!read)
        return false;
    text = value->GetString();
    return true;
}

// An id names a sub-key of "Favorites": an empty one would name the whole
// list and a separator another key, so neither is ever written or deleted.
bool IsStorableId(const CString& id)
{
    return !id.IsEmpty() && wcschr(id, L'\\') == nullptr;
}

// Copies one favorite a service hands out; false for one without a name.
bool CopyServiceFavorite(IFavorite* source, CFavorite& copy)
{
    const wchar_t* name = source->GetName();
    if (name == nullptr || *name == L'\0')
        return false;
    copy.SetName(name);
    const int count = source->GetUriCount();
    for (int i = 0; i < count; ++i) {
        int length = 0;
        if (!source->GetUri(i, nullptr, &length) || length <= 1)
            continue;
        std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[static_cast<size_t>(length)]);
        if (!buffer)
            continue;
        buffer[0] = L'\0';
        if (!source->GetUri(i, buffer.get(), &length))
            continue;
        buffer[static_cast<size_t>(length) - 1] = L'\0';
        if (buffer[0] != L'\0')
            copy.AddAddress(CString(buffer.get()));
    }
    return true;
}

} // namespace

CFavoriteMgr::CFavoriteMgr(CAppContext& settings) : m_settings(settings), m_idSource(&CreateGuidString) {}

CFavoriteMgr::~CFavoriteMgr()
{
    if (g_holder.manager == this)
        g_holder.manager = nullptr;
}

void CFavoriteMgr::LoadFavorites()
{
    m_favorites.clear();
    IPersistentKey* opened = nullptr;
    if (!m_settings.OpenKey(kFavoritesKey, kKeyAccessRead, 1, &opened))
        return;
    CKeyGuard favorites(m_settings, opened);
    CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
    if (!name)
        return;
    const int count = favorites->GetSubKeyCount();
    for (int i = 0; i < count; ++i) {
        if (!favorites->GetSubKeyName(i, name.Get()))
            continue;
        std::unique_ptr<CFavorite> favorite(new (std::nothrow) CFavorite());
        if (!favorite)
            return;
        // Later keys are not trusted after a damaged one.
        if (!LoadFavorite(favorites.Get(), CString(name->GetString()), *favorite))
            return;
        m_favorites.push_back(std::move(favorite));
    }
}

bool CFavoriteMgr::LoadFavorite(IPersistentKey* parent, const CString& id, CFavorite& favorite)
{
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(id, kKeyAccessRead, 0, key.Out()) || !key)
        return false;
    CString name;
    if (!ReadText(key.Get(), kNameValue, name))
        return false;
    CString countText;
    if (!ReadText(key.Get(), nullptr, countText))
        return false;
    const int count = _wtoi(countText);
    if (count == 0)
        return false;
    favorite.SetId(id);
    favorite.SetName(name);
    CString address;
    for (int i = 1; i <= count; ++i) {
        const CString valueName(i);
        if (!ReadText(key.Get(), valueName, address))
            break;
        if (!address.IsEmpty())
            favorite.AddAddress(address);
    }
    CFilter filter;
    if (ReadFilter(key.Get(), filter)) {
        filter.SetEnabled(true);
        favorite.SetFilter(filter);
    }
    return true;
}

bool CFavoriteMgr::SaveFavorite(const CFavorite& favorite)
{
    if (!IsStorableId(favorite.GetId()))
        return false;
    IPersistentKey* opened = nullptr;
    if (!m_settings.OpenKey(kFavoritesKey, kKeyAccessReadWrite, 1, &opened))
        return false;
    CKeyGuard favorites(m_settings, opened);
    {
        // The whole key goes, so no address of a longer earlier list stays.
        CKnownPtr<IPersistentKey> old;
        if (favorites->OpenSubKey(favorite.GetId(), kKeyAccessReadWrite, 0, old.Out()) && old &&
            !old->DeleteKey())
            return false;
    }
    CKnownPtr<IPersistentKey> key;
    if (!favorites->OpenSubKey(favorite.GetId(), kKeyAccessReadWrite, 1, key.Out()) || !key)
        return false;
    const CStringArray& addresses = favorite.GetAddresses();
    const CString count(addresses.GetSize());
    if (!key->WriteString(kNameValue, favorite.GetNameText()) || !key->WriteDefaultString(count))
        return false;
    for (int i = 0; i < addresses.GetSize(); ++i) {
        if (!key->WriteString(CString(i + 1), addresses[i]))
            break;
    }
    if (favorite.GetFilter().HasCriteria())
        WriteFilter(key.Get(), favorite.GetFilter());
    return true;
}

void CFavoriteMgr::LoadServiceFavorites(IServiceManager* services)
{
    m_serviceFavorites.clear();
    if (services == nullptr)
        return;
    const int count = services->GetServiceCount();
    for (int i = 0; i < count; ++i) {
        IService* service = services->GetService(i);
        IFavoriteProvider* provider = nullptr;
        if (service == nullptr ||
            !service->QueryInterface(IID_IFavoriteProvider, reinterpret_cast<void**>(&provider)) ||
            provider == nullptr)
            continue;
        CKnownPtr<IEnumFavorites> favorites;
        if (!provider->EnumFavorites(favorites.Out()) || !favorites)
            continue;
        IFavorite* source = nullptr;
        while (favorites->Next(&source) && source != nullptr) {
            std::unique_ptr<CFavorite> copy(new (std::nothrow) CFavorite());
            if (!copy)
                break;
            if (CopyServiceFavorite(source, *copy))
                m_serviceFavorites.push_back(std::move(copy));
            source = nullptr;
        }
    }
}

bool CFavoriteMgr::AddFavorite(const CFavorite& favorite)
{
    CString id;
    if (m_idSource == nullptr || !m_idSource(id) || id.IsEmpty())
        return false;
    std::unique_ptr<CFavorite> copy(new (std::nothrow) CFavorite(favorite));
    if (!copy)
        return false;
    copy->SetId(id);
    CFavorite* added = copy.get();
    m_favorites.push_back(std::move(copy));
    return SaveFavorite(*added);
}

bool CFavoriteMgr::UpdateFavorite(const CFavorite& favorite)
{
    CFavorite* stored = FindFavorite(favorite.GetId());
    if (stored == nullptr)
        return false;
    *stored = favorite;
    return SaveFavorite(*stored);
}

bool CFavoriteMgr::RemoveFavorite(const wchar_t* id)
{
    const int index = FindFavoriteIndex(id);
    if (index < 0 || !IsStorableId(m_favorites[static_cast<size_t>(index)]->GetId()))
        return false;
    {
        IPersistentKey* opened = nullptr;
        if (!m_settings.OpenKey(kFavoritesKey, kKeyAccessReadWrite, 0, &opened))
            return false;
        CKeyGuard favorites(m_settings, opened);
        CKnownPtr<IPersistentKey> key;
        if (!favorites->OpenSubKey(id, kKeyAccessReadWrite, 0, key.Out()) || !key || !key->DeleteKey())
            return false;
    }
    m_favorites.erase(m_favorites.begin() + index);
    return true;
}

CFavorite* CFavoriteMgr::FindFavorite(const wchar_t* id) const
{
    const int index = FindFavoriteIndex(id);
    return index >= 0 ? m_favorites[static_cast<size_t>(index)].get() : nullptr;
}

int CFavoriteMgr::FindFavoriteIndex(const wchar_t* id) const
{
    if (id == nullptr)
        return -1;
    for (size_t i = 0; i < m_favorites.size(); ++i) {
        if (m_favorites[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

CFavoriteMgr* GetFavoriteManager()
{
    if (g_holder.manager != nullptr)
        return g_holder.manager;
    CAppContext* settings = GetAppContext();
    if (settings == nullptr)
        return nullptr;
    g_holder.manager = new (std::nothrow) CFavoriteMgr(*settings);
    if (g_holder.manager != nullptr) {
        g_holder.manager->LoadFavorites();
        g_holder.manager->LoadServiceFavorites(g_holder.services);
    }
    return g_holder.manager;
}

void SetFavoriteServiceManager(IServiceManager* services)
{
    g_holder.services = services;
}
