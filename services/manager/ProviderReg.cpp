#include "base/core/Platform.h"

#include "services/manager/ProviderReg.h"

#include "services/manager/ServiceMgr.h"

int CProviderReg::IsEnabled() const
{
    return CServiceMgr::IsProviderEnabled(m_provider);
}

int CProviderReg::IsProviderEnabled() const
{
    return m_provider != nullptr ? m_provider->IsEnabled() : 0;
}

int CProviderReg::SetProviderEnabled(int enabled)
{
    return m_provider != nullptr ? m_provider->SetEnabled(enabled) : 0;
}
