#pragma once

#include "base/core/Platform.h"

#include "base/system/FallbackText.h"
#include "base/text/String.h"
#include "sources/common/OutputFormatSetting.h"
#include "sources/common/BuiltInServiceBase.h"

#include <cstddef>

// The service object the Clipboard, Window and Acquire services share: the
// built-in source service (CBuiltInServiceBase) keyed by the profile's key,
// with its settings and temporary-file parts, and the capture output record,
// loaded at initialisation, edited by ShowSettings and copied by each worker
// (CCaptureWriter).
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
class CCaptureServiceBase : public CBuiltInServiceBase, public ITempFileService, public ISettingService
{
public:
    // IKnown, for every part.
    int QueryInterface(const GUID& iid, void** object) override
    {
        return CBuiltInServiceBase::QueryInterface(iid, object);
    }
    void Release() override { CBuiltInServiceBase::Release(); }

    // IService. Initialize keeps the manager, reads "ServiceEnabled" and
    // loads the record from the section; 1.
    int Initialize(IServiceManager* manager) override;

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

    void* FindPart(const GUID& iid) override;
    void LoadText(UINT id, CString& text) override;

private:
    const CCaptureProfile* m_profile;
    const CTextEntry* m_texts;
    size_t m_textCount;
    COutputFormatSetting m_output;
};
