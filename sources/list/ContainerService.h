#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/BuiltInServiceBase.h"
#include "sources/common/SourceProviderBase.h"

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

// The built-in English texts of the ids above.
extern const CTextEntry kContainerTexts[];
extern const size_t kContainerTextCount;

// The text from the program's language module, else the built-in English
// one; false and an empty text for an unknown id. Any thread.
bool LoadContainerText(UINT id, CString& text);

// A provider of a container service: the built-in provider over the texts
// above, and the manager of its service.
template <class TInterface, const GUID& Kind>
class CContainerProvider : public CSourceProviderBase<TInterface, Kind>
{
public:
    IServiceManager* GetManager() const { return this->GetOwnerService()->GetServiceManager(); }

protected:
    CContainerProvider(IService* service, const wchar_t* valueName, UINT nameId, UINT descriptionId)
        : CSourceProviderBase<TInterface, Kind>(service, valueName, kContainerTexts, kContainerTextCount,
                                                nameId, descriptionId)
    {}
    ~CContainerProvider() override = default;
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
