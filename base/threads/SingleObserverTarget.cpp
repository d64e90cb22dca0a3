#include "base/threads/SingleObserverTarget.h"

void* CSingleObserverTarget::GetObserverData(CObserver*) const
{
    return m_registration.GetObserver() != nullptr ? m_registration.GetData() : nullptr;
}

int CSingleObserverTarget::GetObserverFlags(CObserver*) const
{
    return m_registration.GetObserver() != nullptr ? m_registration.GetFlags() : 0;
}

bool CSingleObserverTarget::AddObserver(CObserver* observer, void* data, int flags)
{
    m_registration = CObserverReg(observer, data, flags);
    return true;
}

bool CSingleObserverTarget::RemoveObserver(CObserver* observer)
{
    if (observer == nullptr || observer != m_registration.GetObserver())
        return false;
    m_registration.SetObserver(nullptr);
    return true;
}
