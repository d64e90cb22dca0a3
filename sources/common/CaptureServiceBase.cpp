#include "base/core/Platform.h"

#include "sources/common/CaptureServiceBase.h"

#include "appcore/settings/AppContext.h"
#include "sources/common/CaptureTempFiles.h"
#include "sources/common/SourceText.h"

CCaptureServiceBase::CCaptureServiceBase(const CCaptureProfile& profile, const CTextEntry* texts,
                                         size_t textCount, UINT nameId, UINT descriptionId)
    : m_profile(&profile), m_texts(texts), m_textCount(textCount), m_nameId(nameId),
      m_descriptionId(descriptionId), m_output(profile)
{}

CCaptureServiceBase::~CCaptureServiceBase() = default;

int CCaptureServiceBase::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        part = static_cast<IService*>(this);
    else if (SameGuid(iid, IID_ITempFileService))
        part = static_cast<ITempFileService*>(this);
    else if (SameGuid(iid, IID_ISettingService))
        part = static_cast<ISettingService*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CCaptureServiceBase::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    CAppContext* settings = GetAppContext();
    m_enabled = settings->IsServiceEnabled(m_profile->key);
    m_output.Load(*settings);
    return 1;
}

const wchar_t* CCaptureServiceBase::GetName()
{
    LoadSourceText(m_nameId, m_texts, m_textCount, m_name);
    return m_name;
}

const wchar_t* CCaptureServiceBase::GetDescription()
{
    LoadSourceText(m_descriptionId, m_texts, m_textCount, m_description);
    return m_description;
}

int CCaptureServiceBase::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->SetServiceEnabled(m_profile->key, enabled);
    return 1;
}

int CCaptureServiceBase::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || !m_providers)
        return 0;
    m_providers->Reset();
    *providers = m_providers.Get();
    return 1;
}

int CCaptureServiceBase::FindProvider(const GUID* kind, IProvider** provider)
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

int CCaptureServiceBase::DeleteTempFiles()
{
    DeleteCaptureTempFiles(m_profile->tempPrefix);
    return 0;
}

int CCaptureServiceBase::ShowSettings(HWND owner)
{
    return m_output.ShowDialog(*GetAppContext(), owner, GetName());
}
