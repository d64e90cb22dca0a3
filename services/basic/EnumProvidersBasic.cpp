#include "base/core/Platform.h"

#include "services/basic/EnumProvidersBasic.h"

#include "services/basic/AttributeProviderBasic.h"
#include "services/basic/DataProviderBasic.h"
#include "services/basic/DecodeProviderBasic.h"
#include "services/basic/EditorProviderBasic.h"
#include "services/basic/EncodeProviderBasic.h"
#include "services/basic/ExplorerProviderBasic.h"
#include "services/basic/MonitorProviderBasic.h"
#include "services/basic/ProcessorProviderBasic.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/basic/StorageProviderMail.h"
#include "services/basic/ViewerProviderBasic.h"

#include <new>

CEnumProvidersBasic::CEnumProvidersBasic(CServiceBasic* service) : CEnumBasic(static_cast<IService*>(service))
{
    IService* owner = service;
    CSourceProviderBasic* source = new (std::nothrow) CSourceProviderBasic(service);
    Append(source);
    // The data, decode, encode and attribute workers read the service's settings, manager and
    // passwords through its access part.
    CBasicServiceAccess* access = service;
    Append(new (std::nothrow) CDataProviderBasic(owner, access));
    Append(new (std::nothrow) CDecodeProviderBasic(owner, access));
    Append(new (std::nothrow) CEncodeProviderBasic(owner, access));
    Append(new (std::nothrow) CStorageProviderBasic(owner));
    Append(new (std::nothrow) CExplorerProviderBasic(owner));
    Append(new (std::nothrow) CProcessorProviderBasic(owner));
    Append(new (std::nothrow) CEditorProviderBasic(owner));
    Append(new (std::nothrow) CViewerProviderBasic(owner));
    CMonitorProviderBasic* monitor = new (std::nothrow) CMonitorProviderBasic(owner);
    if (monitor != nullptr)
        monitor->SetSourceProvider(source);
    Append(monitor);
    Append(new (std::nothrow) CAttributeProviderBasic(owner, access));
    Append(new (std::nothrow) CStorageProviderMail(owner));
}
