#include "base/core/Platform.h"

#include "plugins/Panorama/service/ViewerProviderPanorama.h"

#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/service/EnumViewersPanorama.h"

#include <new>

namespace panorama {

CViewerProviderPanorama::CViewerProviderPanorama(IService* service)
    : CProviderBase(service, kEnabledKey, IDS_PANORAMA_PROVIDER_NAME, IDS_PANORAMA_PROVIDER_DESCRIPTION)
{}

int CViewerProviderPanorama::EnumViewers(IEnumViewers** viewers)
{
    if (viewers == nullptr)
        return 0;
    if (!m_viewers) {
        m_viewers.Attach(new (std::nothrow) CEnumViewersPanorama(this));
        if (!m_viewers)
            return 0;
    }
    m_viewers->Reset();
    *viewers = m_viewers.Get();
    return 1;
}

} // namespace panorama
