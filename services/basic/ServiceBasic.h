#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/text/String.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/EnumProvidersBasic.h"
#include "services/model/ServiceInterfaces.h"

class CCryptoPasswordHandler;
class IPasswordProvider;

// The built-in service for the local file system, key "Basic": one object
// with four interface parts (the service, its open and save filters, its
// file types and its settings), the owner of its twelve providers, the
// keeper of the settings its workers read, and the password helpers through
// which its workers, the folder tree and the monitor open encrypted files
// and show encrypted names in clear.
//
// Threads: made, initialised and released by the service manager on the
// main thread; the settings are written there (Initialize, ShowSettings) and
// read without a lock by workers on any thread, each one aligned integer.
// The password helpers may be called from any thread.
class CServiceBasic final : public IService,
                            public IFilterStringService,
                            public IFileTypeService,
                            public ISettingService,
                            public CBasicServiceAccess
{
public:
    // Information levels of a folder's picture.
    enum : int
    {
        kInformationLeast = 0,
        kInformationOptimized = 1,
        kInformationList = 2,
        kInformationMost = 3,
        kInformationIcon = 4,
        kInformationImage = 5,
    };

    CServiceBasic();

    CServiceBasic(const CServiceBasic&) = delete;
    CServiceBasic& operator=(const CServiceBasic&) = delete;

    // IKnown, for every part.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // IService
    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override { return L"Basic"; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override;
    int FindProvider(const GUID* kind, IProvider** provider) override;
    // Every text is loaded again on each call.
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

    // IFilterStringService
    const wchar_t* GetOpenFilter() override;
    const wchar_t* GetSaveFilter() override;

    // IFileTypeService: a new enumerator owned by the caller.
    int EnumFileTypes(IEnumFileTypes** fileTypes) override;

    // ISettingService. ShowSettings runs the settings dialog; on OK it keeps
    // and writes all seven settings and answers 1, else 0 with nothing
    // changed.
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override;

    // The settings the workers read.
    int GetAutoOrientation() const { return m_settings.autoOrientation; }
    int IsSystemThumbnailCacheAvailable() const { return m_settings.systemThumbnailCacheAvailable; }
    int GetTrySystemThumbnailCache() const { return m_settings.trySystemThumbnailCache; }
    int GetShowDetails() const { return m_settings.showDetails; }
    int GetThumbnailInformationLevel() const { return m_settings.thumbnailInformationLevel; }
    int GetShareInformationLevel() const { return m_settings.shareInformationLevel; }
    int GetTransparentBitmap() const { return m_settings.transparentBitmap; }
    int GetVqdFormat() const { return m_settings.vqdFormat; }

    // The manager's password provider; null before Initialize or when the
    // manager has none.
    IPasswordProvider* GetPasswordProvider();
    int IsEncryptionEnabled() override;
    // 1 with the password copied into the out string; 0 leaves it as it was.
    int LookupPassword(const wchar_t* key, CString& password) override;
    int AskPassword(HWND owner, const wchar_t* key, CString& password) override;
    // The clear display name of an item stored under an encrypted name: the
    // governing folder record (looked up from the item's folder upwards,
    // through the cache when one is given) gives the password key, else the
    // whole name does. 1 with out set to the clear title and the original
    // extension; 0 (out untouched) when encryption is off, the name is not
    // encrypted, or no password opens it.
    int DecryptItemName(const CString& path, const CString& name, CCryptoPasswordHandler* handler,
                        CString& out, CCryptoStreamHelper::CMetaCache* cache);

protected:
    ~CServiceBasic() override;

private:
    IServiceManager* m_manager = nullptr;
    CKnownPtr<CEnumProvidersBasic> m_providers;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
    CString m_openFilter;
    CString m_saveFilter;
};
