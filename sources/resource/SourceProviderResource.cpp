#include "base/core/Platform.h"

#include "sources/resource/SourceProviderResource.h"

#include "base/files/Path.h"
#include "base/text/StringImpl.h"
#include "services/basic/LocationAddress.h"
#include "sources/resource/ResourceUri.h"
#include "sources/resource/ResourceText.h"
#include "sources/resource/ServiceResource.h"
#include "sources/resource/SourceServiceResource.h"

#include <new>

CSourceProviderResource::CSourceProviderResource(CServiceResource* service)
    : CSourceProviderBase(service, L"SourceProvider", kResourceTexts, kResourceTextCount,
                          kResourceTextSourceName, kResourceTextSourceDescription),
      m_serviceResource(service)
{}

int CSourceProviderResource::CanSearch(const wchar_t* uri)
{
    return ParseResourceUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

int CSourceProviderResource::IsContainer(const wchar_t* uri, int* kind)
{
    CServiceResource* service = m_serviceResource;
    if (service == nullptr || service->GetResourceAsFolder() == 0 || CanSearch(uri) == 0)
        return 0;
    if (kind != nullptr)
        *kind = 1;
    return 1;
}

int CSourceProviderResource::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString path;
    CString query;
    if (!ParseResourceUri(uri, &path, &query, false))
        return 0;
    if (!query.IsEmpty()) {
        CString address;
        MakeFolderSourceUri(path, address);
        if (parent != nullptr)
            parent->SetString(address);
        return 1;
    }
    return GetFolderSourceUri(path, parent) ? 1 : 0;
}

int CSourceProviderResource::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CServiceResource* service = m_serviceResource;
    CSourceServiceResource* search = new (std::nothrow)
        CSourceServiceResource(this, service != nullptr ? service->GetServiceManager() : nullptr);
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}
