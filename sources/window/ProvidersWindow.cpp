#include "base/core/Platform.h"

#include "sources/window/ProvidersWindow.h"

#include "services/basic/EnumBasic.h"
#include "sources/common/CaptureServiceBase.h"
#include "sources/window/ExplorersWindow.h"
#include "sources/window/SourceServiceWindow.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/WindowText.h"
#include "sources/window/WindowUri.h"

#include <new>

namespace {

class CEnumExplorersWindow final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    CEnumExplorersWindow(IExplorerProvider* provider, const COutputFormatSetting* settings)
        : CEnumBasic(provider)
    {
        Append(new (std::nothrow) COpenExplorerWindow(provider));
        Append(new (std::nothrow) CMyCapturesExplorerWindow(provider, settings));
    }

protected:
    ~CEnumExplorersWindow() override = default;
};

} // namespace

CSourceProviderWindow::CSourceProviderWindow(CCaptureServiceBase* service)
    : CSourceProviderBase(service, L"SourceProvider", kWindowTexts, IDS_WINDOW_SOURCE_PROVIDER_NAME,
                          IDS_WINDOW_SOURCE_PROVIDER_DESCRIPTION),
      m_captureService(service)
{}

int CSourceProviderWindow::CanSearch(const wchar_t* uri)
{
    return IsWindowUri(uri) ? 1 : 0;
}

int CSourceProviderWindow::CreateService(ISourceService** worker)
{
    if (worker == nullptr || m_captureService == nullptr)
        return 0;
    *worker = new (std::nothrow) CSourceServiceWindow(this, m_captureService->GetOutputSetting());
    return *worker != nullptr ? 1 : 0;
}

CExplorerProviderWindow::CExplorerProviderWindow(CCaptureServiceBase* service)
    : CSourceProviderBase(service, L"ExplorerProvider", kWindowTexts, IDS_WINDOW_EXPLORER_PROVIDER_NAME,
                          IDS_WINDOW_EXPLORER_PROVIDER_DESCRIPTION),
      m_captureService(service)
{}

int CExplorerProviderWindow::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers) {
        m_explorers.Attach(new (std::nothrow) CEnumExplorersWindow(
            this, m_captureService != nullptr ? &m_captureService->GetOutputSetting() : nullptr));
        if (!m_explorers)
            return 0;
    }
    m_explorers->Reset();
    *explorers = m_explorers.Get();
    return 1;
}
