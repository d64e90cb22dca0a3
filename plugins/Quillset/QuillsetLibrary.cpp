// The quillset library's module object and its one export.
#include "base/core/Platform.h"

#include "plugins/Kit/PluginEntry.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/service/ServiceQuillset.h"

namespace quillset {

using CInterfaceFactoryQuillset = kit::CInterfaceFactory<CServiceQuillset>;

} // namespace quillset

KIT_PLUGIN_LIBRARY(quillset::CServiceQuillset, L"Quillset", IDS_QUILLSET_LANGUAGE_NAME,
                   IDS_QUILLSET_SERVICE_NAME, IDS_QUILLSET_SERVICE_DESCRIPTION)
