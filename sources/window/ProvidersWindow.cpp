#include "base/core/Platform.h"

#include "sources/window/ProvidersWindow.h"

#include "sources/common/CaptureServiceBase.h"
#include "sources/window/ExplorersWindow.h"
#include "sources/window/SourceServiceWindow.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/WindowText.h"
#include "sources/window/WindowUri.h"

#include <new>

CSourceProviderWindow::CSourceProviderWindow(CCaptureServiceBase* service)
    : CCaptureSourceProvider(service, kWindowTexts, IDS_WINDOW_SOURCE_PROVIDER_NAME,
                             IDS_WINDOW_SOURCE_PROVIDER_DESCRIPTION)
{}

int CSourceProviderWindow::CanSearch(const wchar_t* uri)
{
    return IsWindowUri(uri) ? 1 : 0;
}

ISourceService* CSourceProviderWindow::MakeWorker(CCaptureServiceBase& service)
{
    return new (std::nothrow) CSourceServiceWindow(this, service.GetOutputSetting());
}

CExplorerProviderWindow::CExplorerProviderWindow(CCaptureServiceBase* service)
    : CCaptureExplorerProvider(service, kWindowTexts, IDS_WINDOW_EXPLORER_PROVIDER_NAME,
                               IDS_WINDOW_EXPLORER_PROVIDER_DESCRIPTION)
{}

void CExplorerProviderWindow::AddExplorers(CCaptureExplorerList& list)
{
    CCaptureServiceBase* service = GetCaptureService();
    list.Add(new (std::nothrow) COpenExplorerWindow(this));
    list.Add(new (std::nothrow) CMyCapturesExplorerWindow(
        this, service != nullptr ? &service->GetOutputSetting() : nullptr));
}
