#include "base/core/Platform.h"

#include "plugins/Panorama/service/ServicePanorama.h"

#include "plugins/Panorama/service/ViewerProviderPanorama.h"

#include <new>

namespace panorama {

bool CServicePanorama::OnInitialize()
{
    // A second Initialize starts the list afresh rather than listing the
    // provider twice.
    Providers().RemoveAll();
    Providers().Add(new (std::nothrow) CViewerProviderPanorama(this));
    return true;
}

} // namespace panorama
