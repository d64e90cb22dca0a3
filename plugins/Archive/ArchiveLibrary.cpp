// The archive library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginEntry.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/service/ServiceArchive.h"

namespace archive {

using CInterfaceFactoryArchive = kit::CInterfaceFactory<CServiceArchive>;

} // namespace archive

KIT_PLUGIN_LIBRARY(archive::CServiceArchive, L"Archive", IDS_ARCHIVE_LANGUAGE_NAME, IDS_ARCHIVE_SERVICE_NAME,
                   IDS_ARCHIVE_SERVICE_DESCRIPTION)
