#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/ProviderList.h"

// The service object every built-in source service shares: its key (also its
// settings section), its name and description texts loaded anew on each call,
// its enabled flag "ServiceEnabled", the manager it was initialised with, and
// the list of its providers, owned.
//
// A service derives from it, loads its texts with LoadText, and hands its
// providers over with SetProviders, usually in its constructor. One with more
// interface parts answers for them in FindPart and forwards QueryInterface and
// Release of its other parts here:
//
//   void* CServiceList::FindPart(const GUID& iid)
//   {
//       if (SameGuid(iid, IID_IFileTypeService))
//           return static_cast<IFileTypeService*>(this);
//       return CBuiltInServiceBase::FindPart(iid);
//   }
//
// Made, initialised and released by the service manager on the main thread.
class CBuiltInServiceBase : public IService
{
public:
    CBuiltInServiceBase(const CBuiltInServiceBase&) = delete;
    CBuiltInServiceBase& operator=(const CBuiltInServiceBase&) = delete;

    // IKnown: the part FindPart gives.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // IService. Initialize keeps the manager and reads "ServiceEnabled"; 1.
    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    // Keeps the flag and writes "ServiceEnabled" at once; 1.
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    // The list, reset to its start; 0 without one.
    int EnumProviders(IEnumProviders** providers) override;
    // The next provider of the kind from where the enumerator stands, so a
    // caller walking the list finds the next one, not the first again.
    int FindProvider(const GUID* kind, IProvider** provider) override;
    // Texts are loaded again on each call.
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

protected:
    CBuiltInServiceBase(const wchar_t* key, UINT nameId, UINT descriptionId);
    virtual ~CBuiltInServiceBase();

    // The interface part for iid, null for none: the service for IKnown and
    // IService.
    virtual void* FindPart(const GUID& iid);
    // The service's text for id; an empty text when it has none.
    virtual void LoadText(UINT id, CString& text) = 0;

    // Takes the list (null: the service has no providers).
    void SetProviders(CProviderList* providers) { m_providers.Attach(providers); }
    CProviderList* GetProviders() const { return m_providers.Get(); }

private:
    const wchar_t* m_key;
    UINT m_nameId;
    UINT m_descriptionId;
    IServiceManager* m_manager = nullptr;
    CKnownPtr<CProviderList> m_providers;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};
