#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/ProviderBase.h"
#include "services/model/ServiceInterfaces.h"

namespace panorama {

// The panorama service's viewer provider: lends the one enumerator of its
// viewers (the panorama viewer alone), made on the first request and rewound
// on every one. Its enabled flag is "ViewerProvider". Made by the service's
// provider list on the main thread; owns the enumerator.
class CViewerProviderPanorama final : public kit::CProviderBase<IViewerProvider, IID_IViewerProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"ViewerProvider";

    explicit CViewerProviderPanorama(IService* service);

    // 0 for a null out-pointer or when the enumerator cannot be made; the
    // enumerator stays the provider's.
    int EnumViewers(IEnumViewers** viewers) override;

private:
    ~CViewerProviderPanorama() override = default;

    CKnownPtr<IEnumViewers> m_viewers;
};

} // namespace panorama
