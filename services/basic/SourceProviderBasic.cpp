#include "base/core/Platform.h"

#include "services/basic/SourceProviderBasic.h"

#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceServiceBasic.h"

#include <new>

CSourceProviderBasic::CSourceProviderBasic(CServiceBasic* service)
    : CProviderBasic(static_cast<IService*>(service), L"SourceProvider", 1332, 1123), m_serviceBasic(service)
{}

HICON CSourceProviderBasic::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(214), IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderBasic::CanSearch(const wchar_t* uri)
{
    bool isFolder = false;
    CString path;
    if (ParseLocalLocation(uri, &isFolder, nullptr, &path) && isFolder)
        return 1;
    IServiceManager* manager = m_serviceBasic != nullptr ? m_serviceBasic->GetServiceManager() : nullptr;
    return CSourceServiceBasic::IsDecodableFile(manager, uri);
}

int CSourceProviderBasic::IsContainer(const wchar_t* uri, int* kind)
{
    bool isFolder = false;
    if (!ParseLocalLocation(uri, &isFolder, nullptr, nullptr) || !isFolder)
        return 0;
    if (kind != nullptr)
        *kind = 0;
    return 1;
}

int CSourceProviderBasic::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString path;
    if (!ParseLocalLocation(uri, nullptr, nullptr, &path))
        return 0;
    return GetFolderSourceUri(path, parent) ? 1 : 0;
}

int CSourceProviderBasic::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CSourceServiceBasic* search = new (std::nothrow) CSourceServiceBasic(this);
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}
