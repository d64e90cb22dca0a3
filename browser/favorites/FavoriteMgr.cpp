#include "base/core/Platform.h"

#include "browser/favorites/FavoriteMgr.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "browser/filters/FilterStorage.h"
#include "base/core/PersistentKey.h"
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

CFavoriteMgr::CFavoriteMgr(CAppContext& settings) : m_favorites(settings, kFavoritesKey, &CreateGuidString) {}

CFavoriteMgr::~CFavoriteMgr()
{
    if (g_holder.manager == this)
        g_holder.manager = nullptr;
}

void CFavoriteMgr::LoadFavorites()
{
    m_favorites.Load(1, &LoadFavorite);
}

bool CFavoriteMgr::LoadFavorite(IPersistentKey* parent, const CString& id, CFavorite& favorite)
{
    CKnownPtr<IPersistentKey> key;
    if (!parent->OpenSubKey(id, kKeyAccessRead, 0, key.Out()) || !key)
        return false;
    CString name;
    if (!ReadKeyText(key.Get(), kNameValue, name))
        return false;
    CString countText;
    if (!ReadKeyText(key.Get(), nullptr, countText))
        return false;
    const int count = _wtoi(countText);
    if (count == 0)
        return false;
    favorite.SetId(id);
    favorite.SetName(name);
    CString address;
    for (int i = 1; i <= count; ++i) {
        const CString valueName(i);
        if (!ReadKeyText(key.Get(), valueName, address))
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

bool CFavoriteMgr::WriteFavorite(IPersistentKey* favorites, const CFavorite& favorite)
{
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
    return m_favorites.Add(favorite, &WriteFavorite);
}

bool CFavoriteMgr::UpdateFavorite(const CFavorite& favorite)
{
    return m_favorites.Update(favorite, &WriteFavorite);
}

bool CFavoriteMgr::RemoveFavorite(const wchar_t* id)
{
    return m_favorites.Remove(id);
}

CFavorite* CFavoriteMgr::FindFavorite(const wchar_t* id) const
{
    return m_favorites.Find(id);
}

int CFavoriteMgr::FindFavoriteIndex(const wchar_t* id) const
{
    return m_favorites.FindIndex(id);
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
