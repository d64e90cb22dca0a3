#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ViewerProviderBase.h"
#include "plugins/Panorama/service/EnumViewersPanorama.h"
#include "services/model/ServiceInterfaces.h"

namespace panorama {

// The panorama service's viewer provider: lends the one enumerator of its
// viewers (the panorama viewer alone), made on the first request and rewound
// on every one. Its enabled flag is "ViewerProvider". Made by the service's
// provider list on the main thread; owns the enumerator.
class CViewerProviderPanorama final : public kit::CViewerProviderBase<CEnumViewersPanorama>
{
public:
    explicit CViewerProviderPanorama(IService* service);

private:
    ~CViewerProviderPanorama() override = default;
};

} // namespace panorama
