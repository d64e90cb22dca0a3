#include "base/core/Platform.h"

#include "sources/window/ServiceWindow.h"

#include "sources/common/CaptureProfile.h"
#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/ProviderList.h"
#include "sources/common/StorageProviderCachedFile.h"
#include "sources/window/ProvidersWindow.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/WindowText.h"
#include "sources/window/WindowUri.h"

#include <new>

namespace {

int IsWindowCachedUri(const wchar_t* uri)
{
    return IsWindowUri(uri) ? 1 : 0;
}

} // namespace

CServiceWindow::CServiceWindow()
    : CCaptureServiceBase(kWindowCaptureProfile, kWindowTexts, IDS_WINDOW_SERVICE_NAME,
                          IDS_WINDOW_SERVICE_DESCRIPTION)
{
    CProviderList* list = new (std::nothrow) CProviderList(static_cast<IService*>(this));
    if (list == nullptr)
        return;
    list->Add(new (std::nothrow) CSourceProviderWindow(this));
    list->Add(new (std::nothrow) CExplorerProviderWindow(this));
    // The storage provider announces the deletions it makes through the
    // monitor; both belong to the list.
    auto* monitor = new (std::nothrow) CMonitorProviderCachedFile(this, &IsWindowCachedUri);
    list->Add(monitor);
    if (monitor != nullptr)
        list->Add(new (std::nothrow)
                      CStorageProviderCachedFile(this, monitor, L"window", &IsWindowCachedUri));
    SetProviders(list);
}
