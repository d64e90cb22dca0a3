#include "base/core/Platform.h"

#include "sources/list/ContainerService.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"

#include <new>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {kTextListService, L"List Service"},
    {kTextListServiceDescription,
     L"Provide services to view images in a list file. \n\nService URI format: list:///file."},
    {kTextListOpenFilter, L"List File(*.lst)|*.lst|"},
    {kTextListFileType, L"Image List File"},
    {kTextListSourceProvider, L"List Source Provider"},
    {kTextListSourceProviderDescription, L"Provide to view a list of images in a list (*.lst) file."},
    {kTextListDataProvider, L"List Data Provider"},
    {kTextListDataProviderDescription, L"Provide service to load preview image data for list file."},
    {kTextShellLinkService, L"Shell Shortcut Service"},
    {kTextShellLinkServiceDescription,
     L"Provide service related to show linked images or folders from Windows Shell shortcut. \n\nService "
     L"Address: link:///path to shortcut file"},
    {kTextShellLinkSourceProvider, L"Shell Shortcut Source Provider"},
    {kTextShellLinkSourceProviderDescription,
     L"Provide to search linked images or folders from Windows Shell shortcut."},
    {kTextShellLinkDataProvider, L"Shell Shortcut Data Provider"},
    {kTextShellLinkDataProviderDescription,
     L"Provide to load image data from linked images or folders of Windows Shell shortcut."},
};

} // namespace

bool LoadContainerText(UINT id, CString& text)
{
    return LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
}

CContainerService::CContainerService(const wchar_t* key, UINT nameId, UINT descriptionId)
    : m_key(key), m_nameId(nameId), m_descriptionId(descriptionId)
{
    m_providers.Attach(new (std::nothrow) CContainerProviders(this));
}

CContainerService::~CContainerService() = default;

int CContainerService::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IService*>(this);
    return 1;
}

int CContainerService::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    m_enabled = GetAppContext()->IsServiceEnabled(m_key);
    return 1;
}

const wchar_t* CContainerService::GetName()
{
    LoadContainerText(m_nameId, m_name);
    return m_name;
}

const wchar_t* CContainerService::GetDescription()
{
    LoadContainerText(m_descriptionId, m_description);
    return m_description;
}

int CContainerService::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->SetServiceEnabled(m_key, enabled);
    return 1;
}

int CContainerService::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || !m_providers)
        return 0;
    m_providers->Reset();
    *providers = m_providers.Get();
    return 1;
}

int CContainerService::FindProvider(const GUID* kind, IProvider** provider)
{
    if (kind == nullptr || !m_providers)
        return 0;
    // From where the enumerator stands: a caller walking the list finds the
    // next provider of the kind, not the first again.
    IProvider* candidate = nullptr;
    while (m_providers->Next(&candidate) != 0) {
        GUID candidateKind = {};
        if (candidate != nullptr && candidate->GetKind(&candidateKind) != 0 &&
            SameGuid(candidateKind, *kind)) {
            if (provider != nullptr)
                *provider = candidate;
            return 1;
        }
    }
    return 0;
}
