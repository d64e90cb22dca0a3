#include "base/core/Platform.h"

#include "services/basic/ServiceBasic.h"

#include "appcore/settings/AppContext.h"
#include "base/crypto/Aes.h"
#include "base/files/Path.h"
#include "base/text/StringImpl.h"
#include "services/basic/BasicText.h"
#include "services/basic/EnumFileTypesBasic.h"
#include "services/basic/dialogs/DialogBasicServiceSetting.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/ServiceManager.h"

#include <new>

namespace {

constexpr wchar_t kServiceKey[] = L"Basic";

// Copies a text handed through an IString and wipes the copy, so a
// password passes through without lingering in freed memory.
class CPasswordText final : public CStringImpl
{
public:
    ~CPasswordText() override
    {
        const CString& text = GetValue();
        if (text.GetCapacity() != 0)
            SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), text.GetCapacity() * sizeof(wchar_t));
    }
};

} // namespace

CServiceBasic::CServiceBasic()
{
    m_providers.Attach(new (std::nothrow) CEnumProvidersBasic(this));
}

CServiceBasic::~CServiceBasic() = default;

int CServiceBasic::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        part = static_cast<IService*>(this);
    else if (SameGuid(iid, IID_IFilterStringService))
        part = static_cast<IFilterStringService*>(this);
    else if (SameGuid(iid, IID_IFileTypeService))
        part = static_cast<IFileTypeService*>(this);
    else if (SameGuid(iid, IID_ISettingService))
        part = static_cast<ISettingService*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CServiceBasic::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    SelectAesImplementation();
    CAppContext* settings = GetAppContext();
    settings->ReadServiceInt(kServiceKey, L"AutoOrientation", &m_settings.autoOrientation);
    m_enabled = settings->IsServiceEnabled(kServiceKey);
    m_settings.systemThumbnailCacheAvailable = IsSystemThumbnailCacheEnabled() ? 1 : 0;
    settings->ReadServiceInt(kServiceKey, L"TrySystemThumbnailCache", &m_settings.trySystemThumbnailCache);
    settings->ReadServiceInt(kServiceKey, L"ShowDetails", &m_settings.showDetails);
    settings->ReadServiceInt(kServiceKey, L"ThumbnailInformationLevel",
                             &m_settings.thumbnailInformationLevel);
    settings->ReadServiceInt(kServiceKey, L"ShareInformationLevel", &m_settings.shareInformationLevel);
    settings->ReadServiceInt(kServiceKey, L"TransparentBitmap", &m_settings.transparentBitmap);
    settings->ReadServiceInt(kServiceKey, L"VQDFormat", &m_settings.vqdFormat);
    return 1;
}

const wchar_t* CServiceBasic::GetName()
{
    LoadBasicText(1336, m_name);
    return m_name;
}

const wchar_t* CServiceBasic::GetDescription()
{
    LoadBasicText(1122, m_description);
    return m_description;
}

int CServiceBasic::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->SetServiceEnabled(kServiceKey, enabled);
    return 1;
}

int CServiceBasic::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || !m_providers)
        return 0;
    m_providers->Reset();
    *providers = m_providers.Get();
    return 1;
}

int CServiceBasic::FindProvider(const GUID* kind, IProvider** provider)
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

const wchar_t* CServiceBasic::GetOpenFilter()
{
    LoadBasicText(1131, m_openFilter);
    return m_openFilter;
}

const wchar_t* CServiceBasic::GetSaveFilter()
{
    LoadBasicText(1132, m_saveFilter);
    return m_saveFilter;
}

int CServiceBasic::EnumFileTypes(IEnumFileTypes** fileTypes)
{
    if (fileTypes == nullptr)
        return 0;
    CEnumFileTypesBasic* types = new (std::nothrow) CEnumFileTypesBasic(this);
    if (types == nullptr)
        return 0;
    *fileTypes = types;
    return 1;
}

int CServiceBasic::ShowSettings(HWND owner)
{
    CDialogBasicServiceSetting dialog(owner);
    dialog.m_autoOrientation = m_settings.autoOrientation;
    dialog.m_trySystemThumbnailCache = m_settings.trySystemThumbnailCache;
    dialog.m_showDetails = m_settings.showDetails;
    dialog.m_thumbnailInformationLevel = m_settings.thumbnailInformationLevel;
    dialog.m_shareInformationLevel = m_settings.shareInformationLevel;
    dialog.m_transparentBitmap = m_settings.transparentBitmap;
    dialog.m_vqdFormat = m_settings.vqdFormat;
    if (dialog.DoModal() != IDOK)
        return 0;
    m_settings.autoOrientation = dialog.m_autoOrientation;
    m_settings.trySystemThumbnailCache = dialog.m_trySystemThumbnailCache;
    m_settings.showDetails = dialog.m_showDetails;
    m_settings.thumbnailInformationLevel = dialog.m_thumbnailInformationLevel;
    m_settings.shareInformationLevel = dialog.m_shareInformationLevel;
    m_settings.transparentBitmap = dialog.m_transparentBitmap;
    m_settings.vqdFormat = dialog.m_vqdFormat;
    // All seven, even unchanged ones, in the order of the settings table.
    CAppContext* settings = GetAppContext();
    settings->WriteServiceDword(kServiceKey, L"AutoOrientation", m_settings.autoOrientation);
    settings->WriteServiceDword(kServiceKey, L"TrySystemThumbnailCache", m_settings.trySystemThumbnailCache);
    settings->WriteServiceDword(kServiceKey, L"ShowDetails", m_settings.showDetails);
    settings->WriteServiceDword(kServiceKey, L"ThumbnailInformationLevel",
                                m_settings.thumbnailInformationLevel);
    settings->WriteServiceDword(kServiceKey, L"ShareInformationLevel", m_settings.shareInformationLevel);
    settings->WriteServiceDword(kServiceKey, L"TransparentBitmap", m_settings.transparentBitmap);
    settings->WriteServiceDword(kServiceKey, L"VQDFormat", m_settings.vqdFormat);
    return 1;
}

IPasswordProvider* CServiceBasic::GetPasswordProvider()
{
    return m_manager != nullptr ? m_manager->GetPasswordProvider() : nullptr;
}

int CServiceBasic::IsEncryptionEnabled()
{
    IPasswordProvider* passwords = GetPasswordProvider();
    return passwords != nullptr ? passwords->IsEncryptionEnabled() : 0;
}

int CServiceBasic::LookupPassword(const wchar_t* key, CString& password)
{
    IPasswordProvider* passwords = GetPasswordProvider();
    if (passwords == nullptr)
        return 0;
    CPasswordText text;
    if (passwords->LookupPassword(key, &text) != 1)
        return 0;
    password.Assign(text.GetString());
    return 1;
}

int CServiceBasic::AskPassword(HWND owner, const wchar_t* key, CString& password)
{
    IPasswordProvider* passwords = GetPasswordProvider();
    if (passwords == nullptr)
        return 0;
    CPasswordText text;
    if (passwords->AskPassword(owner, key, &text) != 1)
        return 0;
    password.Assign(text.GetString());
    return 1;
}

int CServiceBasic::DecryptItemName(const CString& path, const CString& name, CCryptoPasswordHandler* handler,
                                   CString& out, CCryptoStreamHelper::CMetaCache* cache)
{
    if (IsEncryptionEnabled() != 1 || !CCryptoStreamHelper::IsEncryptedName(name))
        return 0;
    CString title;
    CString extension;
    SplitFileName(name, title, extension);
    if (!extension.IsEmpty() && extension[0] == L'.')
        extension.Delete(0, 1);

    CString folder;
    GetParentFolder(path, folder);
    CCryptoStreamHelper::CCryptoMeta meta;
    const bool hasMeta = !folder.IsEmpty() && CCryptoStreamHelper::FindMeta(folder, meta, cache);
    const wchar_t* key = hasMeta && !meta.identifier.IsEmpty() ? meta.identifier.GetText() : name.GetText();

    CString plain;
    if (!CCryptoStreamHelper::DecryptName(title, key, hasMeta ? meta.header : nullptr, handler, plain))
        return 0;
    if (!extension.IsEmpty()) {
        plain.AppendChar(L'.');
        plain += extension;
    }
    out = std::move(plain);
    return 1;
}
