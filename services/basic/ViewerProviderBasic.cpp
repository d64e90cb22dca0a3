#include "base/core/Platform.h"

#include "services/basic/ViewerProviderBasic.h"

#include "services/basic/ViewHandlerBasic.h"

#include <new>

CEnumViewersBasic::CEnumViewersBasic(CViewerProviderBasic* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CViewHandlerGif(provider));
    Append(new (std::nothrow) CViewHandlerWebP(provider));
}

int CViewerProviderBasic::EnumViewers(IEnumViewers** viewers)
{
    if (viewers == nullptr)
        return 0;
    *viewers = nullptr;
    if (!m_viewers)
        m_viewers.Attach(new (std::nothrow) CEnumViewersBasic(this));
    if (!m_viewers)
        return 0;
    m_viewers->Reset();
    *viewers = m_viewers.Get();
    return 1;
}

IServiceManager* CViewerProviderBasic::GetServiceManager()
{
    IService* service = GetService();
    return service != nullptr ? service->GetServiceManager() : nullptr;
}
