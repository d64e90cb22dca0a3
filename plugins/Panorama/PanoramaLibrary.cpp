// The panorama library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginEntry.h"
#include "plugins/Panorama/PanoramaResources.h"
#include "plugins/Panorama/service/ServicePanorama.h"

namespace panorama {

using CInterfaceFactoryPanorama = kit::CInterfaceFactory<CServicePanorama>;

} // namespace panorama

KIT_PLUGIN_LIBRARY(panorama::CServicePanorama, L"Panorama", IDS_PANORAMA_LANGUAGE_NAME,
                   IDS_PANORAMA_SERVICE_NAME, IDS_PANORAMA_SERVICE_DESCRIPTION)
