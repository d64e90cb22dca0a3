#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/system/FallbackText.h"
#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/OutputFormatSetting.h"

#include <cstddef>

// The service object the Clipboard, Window and Acquire services share: the
// service with its settings and temporary-file parts, its key (the profile's
// key, also its section), its enabled flag "ServiceEnabled", its provider
// list, and the capture output record, loaded at initialisation, edited by
// ShowSettings and copied by each worker (CCaptureWriter).
//
// A capture service derives from it, builds its providers in its
// constructor and hands them over with SetProviders; it overrides
// Initialize only to refuse starting (calling the base when it starts):
//
//   CServiceClipboard::CServiceClipboard()
//       : CCaptureServiceBase(kClipboardCaptureProfile, kTexts, 3700, 3701)
//   {
//       CProviderList* list = new (std::nothrow) CProviderList(this);
//       ... list->Add(...) ...
//       SetProviders(list);
//   }
//
// Threads: made, initialised and released by the service manager on the
// main thread; ShowSettings runs there too. Workers copy the record on the
// search thread when they are made, while no dialog can change it.
class CCaptureServiceBase : public IService, public ITempFileService, public ISettingService
{
public:
    CCaptureServiceBase(const CCaptureServiceBase&) = delete;
    CCaptureServiceBase& operator=(const CCaptureServiceBase&) = delete;

    // IKnown, for every part.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // IService. Initialize keeps the manager, reads "ServiceEnabled" and
    // loads the record from the section; 1.
    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override { return m_profile->key; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override;
    int FindProvider(const GUID* kind, IProvider** provider) override;
    // Texts are loaded again on each call.
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

    // ITempFileService: ClearTempFiles is DeleteTempFiles.
    int HasTempFiles() override { return 1; }
    int ClearTempFiles() override { return DeleteTempFiles(); }
    // Deletes this service's temporary captures in the program's capture
    // folder ("cli*.tmp" for the clipboard) and nothing else; 0.
    int DeleteTempFiles();

    // ISettingService: the output settings dialog titled with the service's
    // name; 1 when the user confirmed (the record is then written), else 0.
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override;

    const CCaptureProfile& GetProfile() const { return *m_profile; }
    // The record as loaded or last confirmed; workers copy it.
    const COutputFormatSetting& GetOutputSetting() const { return m_output; }
    COutputFormatSetting& GetOutputSetting() { return m_output; }

protected:
    template <size_t N>
    CCaptureServiceBase(const CCaptureProfile& profile, const CTextEntry (&texts)[N], UINT nameId,
                        UINT descriptionId)
        : CCaptureServiceBase(profile, texts, N, nameId, descriptionId)
    {}
    CCaptureServiceBase(const CCaptureProfile& profile, const CTextEntry* texts, size_t textCount,
                        UINT nameId, UINT descriptionId);
    ~CCaptureServiceBase() override;

    // Takes the list (null: the service has no providers).
    void SetProviders(IEnumProviders* providers) { m_providers.Attach(providers); }

private:
    const CCaptureProfile* m_profile;
    const CTextEntry* m_texts;
    size_t m_textCount;
    UINT m_nameId;
    UINT m_descriptionId;
    IServiceManager* m_manager = nullptr;
    CKnownPtr<IEnumProviders> m_providers;
    int m_enabled = 1;
    COutputFormatSetting m_output;
    CString m_name;
    CString m_description;
};
