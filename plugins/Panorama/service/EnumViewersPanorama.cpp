#include "base/core/Platform.h"

#include "plugins/Panorama/service/EnumViewersPanorama.h"

#include "plugins/Panorama/service/ViewerPanorama.h"

#include <new>

namespace panorama {

CEnumViewersPanorama::CEnumViewersPanorama(IViewerProvider* provider) : CEnumBasic(provider)
{
    CViewerPanorama* viewer = new (std::nothrow) CViewerPanorama(provider);
    // Listed as a viewer; the host asks it for its off-site part.
    Append(viewer != nullptr ? static_cast<IViewer*>(viewer) : nullptr);
}

} // namespace panorama
