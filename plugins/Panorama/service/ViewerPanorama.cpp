#include "base/core/Platform.h"

#include "plugins/Panorama/service/ViewerPanorama.h"

#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/service/ViewerServicePanorama.h"

namespace panorama {

CViewerPanorama::CViewerPanorama(IViewerProvider* provider)
    : CViewerBase(provider, IDS_PANORAMA_VIEWER_NAME, IDS_PANORAMA_VIEWER_DESCRIPTION, IDI_PANORAMA_VIEWER)
{}

int CViewerPanorama::CreateService(IOffSiteViewerService** session)
{
    return NewWorker<CViewerServicePanorama>(session);
}

} // namespace panorama
