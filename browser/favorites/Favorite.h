#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "browser/filters/Filter.h"
#include "services/model/FavoriteInterfaces.h"

// A named set of locations to browse together, with the filter applied while
// browsing them (a filter without criteria means none). The user's favorites
// carry a GUID text as id, which names their settings key; favorites that
// services offer have none. One thread at a time.
class CFavorite : public IFavorite
{
public:
    CFavorite() = default;
    // Copies id, name (through the source's GetName), addresses and filter.
    CFavorite(const CFavorite& other);
    CFavorite& operator=(const CFavorite& other);

    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the object.
    void Release() override;
    const wchar_t* GetName() override { return m_name; }
    int GetUriCount() override { return m_addresses.GetSize(); }
    int GetUri(int index, wchar_t* buffer, int* length) override;

    virtual ~CFavorite();

    const CString& GetId() const { return m_id; }
    void SetId(const wchar_t* id) { m_id = id != nullptr ? id : L""; }
    const CString& GetNameText() const { return m_name; }
    void SetName(const wchar_t* name) { m_name = name != nullptr ? name : L""; }
    const CStringArray& GetAddresses() const { return m_addresses; }
    void SetAddresses(const CStringArray& addresses) { m_addresses = addresses; }
    bool AddAddress(const CString& address) { return m_addresses.Add(address); }
    const CFilter& GetFilter() const { return m_filter; }
    void SetFilter(const CFilter& filter) { m_filter = filter; }

private:
    CString m_id;
    CString m_name;
    CStringArray m_addresses;
    CFilter m_filter;
};
