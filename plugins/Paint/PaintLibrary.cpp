// The paint library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginEntry.h"
#include "plugins/Paint/PaintResources.h"
#include "plugins/Paint/service/ServicePaint.h"

namespace paint {

using CInterfaceFactoryPaint = kit::CInterfaceFactory<CServicePaint>;

} // namespace paint

KIT_PLUGIN_LIBRARY(paint::CServicePaint, L"Paint", IDS_PAINT_LANGUAGE_NAME, IDS_PAINT_SERVICE_NAME,
                   IDS_PAINT_SERVICE_DESCRIPTION)
