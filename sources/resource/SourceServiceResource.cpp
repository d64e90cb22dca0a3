#include "base/core/Platform.h"

#include "sources/resource/SourceServiceResource.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ServiceManager.h"
#include "sources/resource/ResourceUri.h"

#include <new>

CSourceServiceResource::CSourceServiceResource(ISourceProvider* provider, IServiceManager* manager)
    : CSourceServiceBase(provider), m_manager(manager)
{}

int CSourceServiceResource::OnSearch(const wchar_t* uri)
{
    if (GetController() == nullptr)
        return kResultFail;
    CString path;
    CString query;
    if (!ParseResourceUri(uri, &path, &query, false))
        return kResultNotSupported;
    m_uri = uri;
    m_path = path;
    CResourceEnumerator enumerator(m_path, this);
    return enumerator.Enumerate(query);
}

bool CSourceServiceResource::IsCancelled()
{
    ISourceServiceController* controller = GetController();
    return controller == nullptr || controller->IsCancelled() != 0;
}

int CSourceServiceResource::OnResource(const wchar_t* query, const wchar_t* name, const wchar_t* extension)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr || m_manager == nullptr)
        return kResultFail;
    const CString uri = MakeResourceUri(m_path, query);
    // Only what the program can read and show becomes an item.
    if (m_manager->HasDataProvider(uri) == 0 || m_manager->HasDecodeProvider(extension) == 0)
        return kResultNotSupported;
    CKnownPtr<CImageSourceVirtualFile> source(new (std::nothrow) CImageSourceVirtualFile(GetProvider()));
    if (!source)
        return kResultOutOfMemory;
    source->SetUri(uri);
    source->SetName(name);
    source->SetExtension(extension);
    source->SetFormat(extension);
    const int result = controller->AddItem(source.Get());
    if (result >= 0)
        source.Detach();
    return result;
}
