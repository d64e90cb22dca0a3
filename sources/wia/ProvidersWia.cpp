#include "base/core/Platform.h"

#include "sources/wia/ProvidersWia.h"

#include "services/basic/EnumBasic.h"
#include "sources/wia/AcquireUri.h"
#include "sources/wia/ExplorersWia.h"
#include "sources/wia/ServiceWia.h"
#include "sources/wia/SourceServiceWia.h"
#include "sources/wia/WiaResourceIds.h"
#include "sources/wia/WiaText.h"

#include <new>

namespace {

class CEnumExplorersWia final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    CEnumExplorersWia(IExplorerProvider* provider, WiaDeviceManagerCreator creator) : CEnumBasic(provider)
    {
        Append(new (std::nothrow) COpenExplorerWia(provider, creator));
    }

protected:
    ~CEnumExplorersWia() override = default;
};

} // namespace

CSourceProviderWia::CSourceProviderWia(CServiceWia* service)
    : CSourceProviderBase(service, L"SourceProvider", kWiaTexts, IDS_ACQUIRE_SOURCE_PROVIDER_NAME,
                          IDS_ACQUIRE_SOURCE_PROVIDER_DESCRIPTION),
      m_wiaService(service)
{}

int CSourceProviderWia::CanSearch(const wchar_t* uri)
{
    return IsAcquireUri(uri) ? 1 : 0;
}

int CSourceProviderWia::CreateService(ISourceService** worker)
{
    if (worker == nullptr || m_wiaService == nullptr)
        return 0;
    *worker = new (std::nothrow)
        CSourceServiceWia(this, m_wiaService->GetOutputSetting(), m_wiaService->GetDeviceManagerCreator());
    return *worker != nullptr ? 1 : 0;
}

CExplorerProviderWia::CExplorerProviderWia(CServiceWia* service)
    : CSourceProviderBase(service, L"ExplorerProvider", kWiaTexts, IDS_ACQUIRE_EXPLORER_PROVIDER_NAME,
                          IDS_ACQUIRE_EXPLORER_PROVIDER_DESCRIPTION),
      m_wiaService(service)
{}

int CExplorerProviderWia::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers) {
        m_explorers.Attach(new (std::nothrow) CEnumExplorersWia(
            this, m_wiaService != nullptr ? m_wiaService->GetDeviceManagerCreator() : nullptr));
        if (!m_explorers)
            return 0;
    }
    m_explorers->Reset();
    *explorers = m_explorers.Get();
    return 1;
}
