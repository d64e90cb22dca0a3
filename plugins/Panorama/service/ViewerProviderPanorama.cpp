#include "base/core/Platform.h"

#include "plugins/Panorama/service/ViewerProviderPanorama.h"

#include "plugins/Panorama/PanoramaResources.h"

namespace panorama {

CViewerProviderPanorama::CViewerProviderPanorama(IService* service)
    : CViewerProviderBase(service, IDS_PANORAMA_PROVIDER_NAME, IDS_PANORAMA_PROVIDER_DESCRIPTION)
{}

} // namespace panorama
