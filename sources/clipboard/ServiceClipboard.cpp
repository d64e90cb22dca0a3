#include "base/core/Platform.h"

#include "sources/clipboard/ServiceClipboard.h"

#include "sources/clipboard/ClipboardIds.h"
#include "sources/clipboard/ClipboardText.h"
#include "sources/clipboard/ClipboardUri.h"
#include "sources/clipboard/ProvidersClipboard.h"
#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/ProviderList.h"
#include "sources/common/StorageProviderCachedFile.h"

#include <new>

namespace {

int ClipboardUriTest(const wchar_t* uri)
{
    return ParseClipboardUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

} // namespace

CServiceClipboard::CServiceClipboard()
    : CCaptureServiceBase(kClipboardCaptureProfile, kClipboardTexts, IDS_CLIPBOARD_SERVICE_NAME,
                          IDS_CLIPBOARD_SERVICE_DESCRIPTION)
{
    IService* self = static_cast<IService*>(this);
    CProviderList* list = new (std::nothrow) CProviderList(self);
    if (list == nullptr)
        return;
    list->Add(new (std::nothrow) CSourceProviderClipboard(this));
    list->Add(new (std::nothrow) CExplorerProviderClipboard(this));
    // The temporary captures' providers: the storage one announces
    // deletions through the monitor, which the list owns beside it.
    auto* monitor = new (std::nothrow) CMonitorProviderCachedFile(self, &ClipboardUriTest);
    list->Add(monitor);
    if (monitor != nullptr)
        list->Add(new (std::nothrow) CStorageProviderCachedFile(
            self, monitor, kClipboardCaptureProfile.scheme, &ClipboardUriTest));
    SetProviders(list);
}
