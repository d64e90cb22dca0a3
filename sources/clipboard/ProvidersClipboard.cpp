#include "base/core/Platform.h"

#include "sources/clipboard/ProvidersClipboard.h"

#include "services/basic/EnumBasic.h"
#include "sources/clipboard/ClipboardIds.h"
#include "sources/clipboard/ClipboardText.h"
#include "sources/clipboard/ClipboardUri.h"
#include "sources/clipboard/ExplorersClipboard.h"
#include "sources/clipboard/SourceServiceClipboard.h"
#include "sources/common/CaptureServiceBase.h"

#include <new>

namespace {

// The two explorers, in menu order; owned by the explorer provider.
class CEnumExplorersClipboard final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    explicit CEnumExplorersClipboard(CExplorerProviderClipboard* provider) : CEnumBasic(provider)
    {
        Append(new (std::nothrow) COpenExplorerClipboard(provider));
        Append(new (std::nothrow) CMyCapturesExplorerClipboard(provider));
    }

protected:
    ~CEnumExplorersClipboard() override = default;
};

} // namespace

CSourceProviderClipboard::CSourceProviderClipboard(CCaptureServiceBase* service)
    : CSourceProviderBase(service, L"SourceProvider", kClipboardTexts, IDS_CLIPBOARD_SOURCE_NAME,
                          IDS_CLIPBOARD_SOURCE_DESCRIPTION),
      m_capture(service)
{}

HICON CSourceProviderClipboard::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CLIPBOARD), IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderClipboard::CanSearch(const wchar_t* uri)
{
    return ParseClipboardUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

int CSourceProviderClipboard::CreateService(ISourceService** worker)
{
    if (worker == nullptr || m_capture == nullptr)
        return 0;
    *worker = new (std::nothrow) CSourceServiceClipboard(this, m_capture->GetOutputSetting());
    return *worker != nullptr ? 1 : 0;
}

CExplorerProviderClipboard::CExplorerProviderClipboard(CCaptureServiceBase* service)
    : CSourceProviderBase(service, L"ExplorerProvider", kClipboardTexts, IDS_CLIPBOARD_EXPLORER_NAME,
                          IDS_CLIPBOARD_EXPLORER_DESCRIPTION),
      m_capture(service)
{}

int CExplorerProviderClipboard::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers)
        m_explorers.Attach(new (std::nothrow) CEnumExplorersClipboard(this));
    *explorers = m_explorers.Get();
    return m_explorers ? 1 : 0;
}
