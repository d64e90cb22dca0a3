#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/BuiltInServiceBase.h"

// What the services that open a file as a container of other locations
// (image lists, shortcuts) share: their texts, their providers' first slots
// and the service object that owns the providers.

// Text ids of the List and ShellLink services' names and descriptions.
enum : UINT
{
    kTextListService = 2701,
    kTextListServiceDescription = 2702,
    kTextListOpenFilter = 2703,
    kTextListFileType = 2704,
    kTextListSourceProvider = 2705,
    kTextListSourceProviderDescription = 2706,
    kTextListDataProvider = 2707,
    kTextListDataProviderDescription = 2708,
    kTextShellLinkService = 2711,
    kTextShellLinkServiceDescription = 2712,
    kTextShellLinkSourceProvider = 2713,
    kTextShellLinkSourceProviderDescription = 2714,
    kTextShellLinkDataProvider = 2715,
    kTextShellLinkDataProviderDescription = 2716,
};

// The text from the program's language module, else the built-in English
// one; false and an empty text for an unknown id. Any thread.
bool LoadContainerText(UINT id, CString& text);

// The first slots of a provider: identity, release, the texts loaded anew on
// every call, the kind, the service, and the enabled flag kept in the
// service's section under the provider's value name, read when the provider
// is made (default 1) and written at once by SetEnabled.
template <class TInterface, const GUID& Kind> class CContainerProvider : public TInterface
{
public:
    CContainerProvider(const CContainerProvider&) = delete;
    CContainerProvider& operator=(const CContainerProvider&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, Kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override
    {
        LoadContainerText(m_nameId, m_name);
        return m_name;
    }
    const wchar_t* GetDescription() override
    {
        LoadContainerText(m_descriptionId, m_description);
        return m_description;
    }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled;
        GetAppContext()->WriteServiceInt(m_serviceKey, m_valueName, enabled);
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = Kind;
        return 1;
    }
    IService* GetService() override { return m_service; }

protected:
    CContainerProvider(IService* service, const wchar_t* valueName, UINT nameId, UINT descriptionId)
        : m_service(service), m_serviceKey(service->GetKey()), m_valueName(valueName), m_nameId(nameId),
          m_descriptionId(descriptionId)
    {
        m_enabled = GetAppContext()->ReadServiceFlag(m_serviceKey, m_valueName);
    }
    virtual ~CContainerProvider() = default;

    IServiceManager* GetServiceManager() const { return m_service->GetServiceManager(); }

private:
    IService* m_service;
    CString m_serviceKey;
    CString m_valueName;
    UINT m_nameId;
    UINT m_descriptionId;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};

// The service object of a container service: the built-in source service
// with the texts above and an empty provider list its subclass fills in its
// constructor.
class CContainerService : public CBuiltInServiceBase
{
protected:
    CContainerService(const wchar_t* key, UINT nameId, UINT descriptionId);
    ~CContainerService() override = default;

    void LoadText(UINT id, CString& text) override { LoadContainerText(id, text); }
};
