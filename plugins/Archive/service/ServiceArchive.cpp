#include "base/core/Platform.h"

#include "plugins/Archive/service/ServiceArchive.h"

#include "base/core/KnownPtr.h"
#include "base/crypto/Aes.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/service/DataProviderArchive.h"
#include "plugins/Archive/service/DialogArchiveServiceSetting.h"
#include "plugins/Archive/service/EnumFileTypesArchive.h"
#include "plugins/Archive/service/ExplorerProviderArchive.h"
#include "plugins/Archive/service/SourceProviderArchive.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/PluginSettings.h"
#include "services/model/PasswordInterfaces.h"
#include "services/model/ServiceManager.h"

#include <new>

namespace archive {

namespace {

// Holds a password handed through an IString and wipes it when done, so it
// does not linger in freed memory.
class CArchivePasswordText final : public CStringImpl
{
public:
    ~CArchivePasswordText() override
    {
        const CString& text = GetValue();
        if (text.GetCapacity() != 0)
            SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), text.GetCapacity() * sizeof(wchar_t));
    }
};

// An integer setting read with the current value as its default.
int ReadArchiveInt(const kit::CPluginSettings& settings, const wchar_t* key, int current)
{
    int value = current;
    settings.GetInt(key, value);
    return value;
}

} // namespace

CServiceArchive::~CServiceArchive()
{
    // The explorer borrows the object manager: the providers that own it go
    // first.
    Providers().RemoveAll();
}

int CServiceArchive::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        part = static_cast<IService*>(this);
    else if (SameGuid(iid, IID_IFilterStringService))
        part = static_cast<IFilterStringService*>(this);
    else if (SameGuid(iid, IID_IFileTypeService))
        part = static_cast<IFileTypeService*>(this);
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

bool CServiceArchive::OnInitialize()
{
    // The archives kept inside encrypted image files are deciphered with
    // AES; the choice of implementation is made once, here on the main
    // thread, before any worker can need it.
    SelectAesImplementation();
    ReadSettings();
    AddProviders();
    m_objects.SetService(this);
    // Without providers the service still loads: the host lists it, and
    // it offers nothing.
    return true;
}

void CServiceArchive::ReadSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    m_recursive = ReadArchiveInt(*settings, kRecursiveKey, m_recursive);
    m_archiveAsFolder = ReadArchiveInt(*settings, kArchiveAsFolderKey, m_archiveAsFolder);
    m_informationLevel = ReadArchiveInt(*settings, kInformationLevelKey, m_informationLevel);
    m_searchMyDocuments = ReadArchiveInt(*settings, kSearchMyDocumentsKey, m_searchMyDocuments);
    int maxEntrySize = 0;
    settings->GetInt(kMaxEntrySizeKey, maxEntrySize);
    m_maxEntrySize = ClampMaxEntrySize(maxEntrySize);
}

void CServiceArchive::AddProviders()
{
    // A provider that cannot be made is left out; the others keep their
    // order.
    Providers().RemoveAll();
    Providers().Add(new (std::nothrow) CSourceProviderArchive(this));
    Providers().Add(new (std::nothrow) CDataProviderArchive(this));
    Providers().Add(new (std::nothrow) CExplorerProviderArchive(this));
}

uint64_t CServiceArchive::ClampMaxEntrySize(int64_t stored)
{
    if (stored <= 0 || static_cast<uint64_t>(stored) >= kMaxEntrySizeCeiling)
        return kDefaultMaxEntrySize;
    return static_cast<uint64_t>(stored);
}

const wchar_t* CServiceArchive::GetDescription()
{
    CString credits;
    m_description = CServiceBase::GetDescription();
    if (kit::LoadLibraryText(IDS_ARCHIVE_SERVICE_CREDITS, credits) && !credits.IsEmpty()) {
        m_description += L"\r\n\r\n";
        m_description += credits;
    }
    return m_description;
}

const wchar_t* CServiceArchive::GetOpenFilter()
{
    kit::LoadLibraryText(IDS_ARCHIVE_OPEN_FILTER, m_openFilter);
    return m_openFilter;
}

int CServiceArchive::EnumFileTypes(IEnumFileTypes** fileTypes)
{
    if (fileTypes == nullptr)
        return 0;
    IEnumFileTypes* made = new (std::nothrow) CEnumFileTypesArchive();
    if (made == nullptr)
        return 0;
    *fileTypes = made;
    return 1;
}

int CServiceArchive::ShowSettings(HWND owner)
{
    CDialogArchiveServiceSetting dialog(owner);
    dialog.m_recursive = GetRecursive();
    dialog.m_archiveAsFolder = GetArchiveAsFolder();
    dialog.m_informationLevel = GetInformationLevel();
    dialog.m_searchMyDocuments = GetSearchMyDocuments();
    dialog.m_searchFolders = GetSearchFoldersSetting();
    if (dialog.DoModal() != IDOK)
        return 0;

    m_recursive = dialog.m_recursive;
    m_archiveAsFolder = dialog.m_archiveAsFolder;
    m_informationLevel = dialog.m_informationLevel;
    m_searchMyDocuments = dialog.m_searchMyDocuments;
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr) {
        settings->SetInt(kRecursiveKey, dialog.m_recursive);
        settings->SetInt(kArchiveAsFolderKey, dialog.m_archiveAsFolder);
        settings->SetInt(kInformationLevelKey, dialog.m_informationLevel);
        settings->SetInt(kSearchMyDocumentsKey, dialog.m_searchMyDocuments);
        settings->SetString(kSearchFoldersKey, dialog.m_searchFolders);
    }
    return 1;
}

IPasswordProvider* CServiceArchive::GetPasswordProvider()
{
    // Taken afresh each time: the host may replace its provider, and the
    // service keeps nothing of it.
    IServiceManager* manager = GetServiceManager();
    return manager != nullptr ? manager->GetPasswordProvider() : nullptr;
}

bool CServiceArchive::IsEncryptedEnabled()
{
    IPasswordProvider* passwords = GetPasswordProvider();
    return passwords != nullptr && passwords->IsEncryptionEnabled() != 0;
}

bool CServiceArchive::GetKnownPassword(const wchar_t* key, CString& password)
{
    IPasswordProvider* passwords = GetPasswordProvider();
    if (passwords == nullptr || key == nullptr)
        return false;
    CKnownPtr<CArchivePasswordText> text(new (std::nothrow) CArchivePasswordText());
    if (!text || passwords->LookupPassword(key, text.Get()) != 1)
        return false;
    password.Assign(text->GetString());
    return true;
}

bool CServiceArchive::AskPassword(HWND owner, const wchar_t* key, CString& password)
{
    IPasswordProvider* passwords = GetPasswordProvider();
    if (passwords == nullptr || key == nullptr)
        return false;
    CKnownPtr<CArchivePasswordText> text(new (std::nothrow) CArchivePasswordText());
    if (!text || passwords->AskPassword(owner, key, text.Get()) != 1)
        return false;
    password.Assign(text->GetString());
    return true;
}

void CServiceArchive::ResetPasswordDeclined()
{
    IPasswordProvider* passwords = GetPasswordProvider();
    if (passwords != nullptr)
        passwords->ResetCancel();
}

CString CServiceArchive::GetSearchFoldersSetting()
{
    CString folders;
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->GetString(kSearchFoldersKey, folders);
    return folders;
}

} // namespace archive
