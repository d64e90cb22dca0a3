#include "base/core/Platform.h"

#include "services/basic/ViewHandlerBasic.h"

#include "services/basic/BasicText.h"
#include "services/basic/ViewHandlerServiceGif.h"
#include "services/basic/ViewHandlerServiceWebP.h"
#include "services/basic/ViewerProviderBasic.h"

#include <new>

CViewHandlerBasic::CViewHandlerBasic(CViewerProviderBasic* provider, const wchar_t* extension, UINT nameId,
                                     UINT descriptionId)
    : m_provider(provider), m_extension(extension), m_nameId(nameId), m_descriptionId(descriptionId)
{}

int CViewHandlerBasic::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IViewer) && !SameGuid(iid, IID_IViewHandler))
        return 0;
    if (object != nullptr)
        *object = static_cast<IViewHandler*>(this);
    return 1;
}

const wchar_t* CViewHandlerBasic::GetName()
{
    LoadBasicText(m_nameId, m_name);
    return m_name;
}

const wchar_t* CViewHandlerBasic::GetDescription()
{
    LoadBasicText(m_descriptionId, m_description);
    return m_description;
}

IViewerProvider* CViewHandlerBasic::GetProvider()
{
    return m_provider;
}

int CViewHandlerBasic::Accepts(const wchar_t*, const wchar_t* extension)
{
    return extension != nullptr && _wcsicmp(extension, m_extension) == 0 ? 1 : 0;
}

int CViewHandlerBasic::CreateService(IViewHandlerService** session)
{
    if (session == nullptr)
        return 0;
    *session = MakeWorker(m_provider != nullptr ? m_provider->GetServiceManager() : nullptr);
    return *session != nullptr ? 1 : 0;
}

CViewHandlerGif::CViewHandlerGif(CViewerProviderBasic* provider)
    : CViewHandlerBasic(provider, L"gif", 1774, 1775)
{}

IViewHandlerService* CViewHandlerGif::MakeWorker(IServiceManager* manager)
{
    return new (std::nothrow) CViewHandlerServiceGif(this, manager);
}

CViewHandlerWebP::CViewHandlerWebP(CViewerProviderBasic* provider)
    : CViewHandlerBasic(provider, L"webp", 2213, 2214)
{}

IViewHandlerService* CViewHandlerWebP::MakeWorker(IServiceManager* manager)
{
    return new (std::nothrow) CViewHandlerServiceWebP(this, manager);
}
