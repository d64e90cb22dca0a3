#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/LentEnumerator.h"
#include "plugins/Kit/ProviderBase.h"
#include "services/model/ServiceInterfaces.h"

namespace kit {

// A plug-in service's viewer provider: lends the one enumerator of its
// viewers, a TViewers made with the provider as its owner. Its enabled flag
// is "ViewerProvider". Made by the service's provider list on the main
// thread; owns the enumerator.
template <class TViewers>
class CViewerProviderBase : public CProviderBase<IViewerProvider, IID_IViewerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ViewerProvider";

    // The enumerator stays the provider's.
    int EnumViewers(IEnumViewers** viewers) override
    {
        return m_viewers.Lend(static_cast<IViewerProvider*>(this), viewers);
    }

protected:
    CViewerProviderBase(IService* service, UINT nameId, UINT descriptionId)
        : CProviderBase(service, kEnabledKey, nameId, descriptionId)
    {}
    ~CViewerProviderBase() override = default;

private:
    CLentEnumerator<IEnumViewers, TViewers> m_viewers;
};

} // namespace kit
