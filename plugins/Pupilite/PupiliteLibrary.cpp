// The pupilite library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginEntry.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/ServicePupilite.h"

namespace pupilite {

using CInterfaceFactoryPupilite = kit::CInterfaceFactory<CServicePupilite>;

} // namespace pupilite

KIT_PLUGIN_LIBRARY(pupilite::CServicePupilite, L"Pupilite", IDS_PUPILITE_LANGUAGE_NAME,
                   IDS_PUPILITE_SERVICE_NAME, IDS_PUPILITE_SERVICE_DESCRIPTION)
