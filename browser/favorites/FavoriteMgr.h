#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/KeyedRecordList.h"
#include "base/text/String.h"
#include "browser/favorites/Favorite.h"

#include <memory>
#include <vector>

class CAppContext;
class IPersistentKey;
class IServiceManager;

using CFavoriteList = std::vector<std::unique_ptr<CFavorite>>;

// The user's favorites, kept in the settings below "Favorites" (one sub-key
// per favorite, named by its id), and the favorites that services offer,
// copied once at start. The stored layout of a favorite is a format other
// runs and older versions read:
//   "Name"           the name (text)
//   (default value)  the number of addresses in decimal (text)
//   "1", "2", ...    the addresses in order (texts)
//   "Filter"         the filter's section, only when it has criteria
// One per process (GetFavoriteManager); window thread only.
class CFavoriteMgr
{
public:
    // Makes the new ids; false when no id can be had.
    using IdSource = bool (*)(CString& id);

    // Loads nothing; the process's manager is made by GetFavoriteManager.
    explicit CFavoriteMgr(CAppContext& settings);
    virtual ~CFavoriteMgr();

    CFavoriteMgr(const CFavoriteMgr&) = delete;
    CFavoriteMgr& operator=(const CFavoriteMgr&) = delete;

    // Replaces the user's favorites by the stored ones. Sub-keys are taken in
    // the store's order; the first damaged one (no name, no address count or
    // a count of 0) ends the loading.
    void LoadFavorites();
    // Copies every named favorite that the services' IFavoriteProvider parts
    // hand out, in registration order. Null loads nothing.
    void LoadServiceFavorites(IServiceManager* services);

    const CFavoriteList& GetFavorites() const { return m_favorites.Get(); }
    const CFavoriteList& GetServiceFavorites() const { return m_serviceFavorites; }

    // Appends a copy under a new id and saves it; answers the save's result,
    // the copy staying in the list when the save fails. False, adding
    // nothing, when no id can be had.
    bool AddFavorite(const CFavorite& favorite);
    // Copies favorite into the user's favorite with its id (compared exactly)
    // and saves it; false when there is none.
    bool UpdateFavorite(const CFavorite& favorite);
    // Deletes the stored favorite, then drops it from the list; false, and
    // the favorite stays, when no favorite has the id or its key cannot be
    // deleted.
    bool RemoveFavorite(const wchar_t* id);
    CFavorite* FindFavorite(const wchar_t* id) const;
    int FindFavoriteIndex(const wchar_t* id) const;

    void SetIdSource(IdSource source) { m_favorites.SetIdSource(source); }

private:
    static bool LoadFavorite(IPersistentKey* parent, const CString& name, CFavorite& favorite);
    // Writes the favorite's sub-key into the open list key afresh.
    static bool WriteFavorite(IPersistentKey* favorites, const CFavorite& favorite);

    CKeyedRecordList<CFavorite> m_favorites;
    CFavoriteList m_serviceFavorites;
};

// The process's manager, made on the first call with the program's settings
// and the service manager given below, which loads the user's favorites and
// then the services' ones. Deleted when the process ends.
CFavoriteMgr* GetFavoriteManager();
// The services whose favorites the process's manager copies when it is made;
// the start-up sets it once the services are loaded.
void SetFavoriteServiceManager(IServiceManager* services);
