#include "base/core/Platform.h"

#include "sources/clipboard/ProvidersClipboard.h"

#include "sources/clipboard/ClipboardIds.h"
#include "sources/clipboard/ClipboardText.h"
#include "sources/clipboard/ClipboardUri.h"
#include "sources/clipboard/ExplorersClipboard.h"
#include "sources/clipboard/SourceServiceClipboard.h"
#include "sources/common/CaptureServiceBase.h"

#include <new>

CSourceProviderClipboard::CSourceProviderClipboard(CCaptureServiceBase* service)
    : CCaptureSourceProvider(service, kClipboardTexts, IDS_CLIPBOARD_SOURCE_NAME,
                             IDS_CLIPBOARD_SOURCE_DESCRIPTION)
{}

HICON CSourceProviderClipboard::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CLIPBOARD),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderClipboard::CanSearch(const wchar_t* uri)
{
    return ParseClipboardUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

ISourceService* CSourceProviderClipboard::MakeWorker(CCaptureServiceBase& service)
{
    return new (std::nothrow) CSourceServiceClipboard(this, service.GetOutputSetting());
}

CExplorerProviderClipboard::CExplorerProviderClipboard(CCaptureServiceBase* service)
    : CCaptureExplorerProvider(service, kClipboardTexts, IDS_CLIPBOARD_EXPLORER_NAME,
                               IDS_CLIPBOARD_EXPLORER_DESCRIPTION)
{}

// In menu order.
void CExplorerProviderClipboard::AddExplorers(CCaptureExplorerList& list)
{
    list.Add(new (std::nothrow) COpenExplorerClipboard(this));
    list.Add(new (std::nothrow) CMyCapturesExplorerClipboard(this));
}
