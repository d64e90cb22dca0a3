#include "base/core/Platform.h"

#include "sources/SourceServices.h"

#include "sources/clipboard/ServiceClipboard.h"
#include "sources/icon/ServiceIcon.h"
#include "sources/list/ServiceList.h"
#include "sources/resource/ServiceResource.h"
#include "sources/self/ServiceSelf.h"
#include "sources/shell/ServiceShellExtension.h"
#include "sources/shortcut/ServiceShellLink.h"
#include "sources/wia/ServiceWia.h"
#include "sources/window/ServiceWindow.h"

#include <cwchar>
#include <new>

IService* CreateSourceService(const wchar_t* key, bool (*scannerProbe)())
{
    if (key == nullptr)
        return nullptr;
    if (wcscmp(key, L"Clipboard") == 0)
        return new (std::nothrow) CServiceClipboard;
    if (wcscmp(key, L"List") == 0)
        return new (std::nothrow) CServiceList;
    if (wcscmp(key, L"ShellLink") == 0)
        return new (std::nothrow) CServiceShellLink;
    if (wcscmp(key, L"Icon") == 0)
        return new (std::nothrow) CServiceIcon;
    if (wcscmp(key, L"Resource") == 0)
        return new (std::nothrow) CServiceResource;
    if (wcscmp(key, L"Window") == 0)
        return new (std::nothrow) CServiceWindow;
    if (wcscmp(key, L"Self") == 0)
        return new (std::nothrow) CServiceSelf;
    if (wcscmp(key, L"ShellExtension") == 0)
        return new (std::nothrow) CServiceShellExtension;
    if (wcscmp(key, L"Acquire") == 0)
        return new (std::nothrow) CServiceWia(scannerProbe);
    return nullptr;
}
