#pragma once

#include "base/core/Platform.h"

#include "base/crypto/PasswordProvider.h"
#include "base/threads/CriticalSection.h"
#include "services/model/PasswordInterfaces.h"

class CPasswordPrompter;

// The host's one store of the passwords of encrypted images, embedded in the
// service manager and handed out as its IPasswordProvider. It remembers the
// passwords entered during the run, keeps them across runs in the settings
// when the user asks for it ("Password", enciphered under the text of the
// setting "PasswordCipherKey"), and shows the password dialog with its two
// options, one dialog at a time.
//
// Threads: lookups and asks come from any thread (see CPasswordProvider for
// the prompt lock). The options and the exports made for the settings are
// guarded by a critical section, taken inside the prompt lock when the
// dialog changes them, never the other way round. Load, the option
// operations and SavePasswords run on the main thread.
//
// A password is never logged and never shown except in the dialog's own
// field at the user's request.
class CPasswordHandler : public CPasswordProvider, public IPasswordProvider
{
public:
    // The most recently remembered keys that the saved export keeps.
    static constexpr int kSavedPasswordCount = 20;
    // The default of "PasswordCipherKey". Exports written by earlier
    // versions were enciphered under it, so it must not change.
    static constexpr const wchar_t* kDefaultCipherKey = L"Pv7Kq2Xm9Rt";

    CPasswordHandler();
    ~CPasswordHandler() override;

    // Tests script the dialog; null returns to the real one. Set before any
    // thread asks.
    void SetPrompter(CPasswordPrompter* prompter) { m_prompter = prompter; }

    // Reads the two options and, when saving is on, imports the saved
    // export; 1.
    int Load();
    // The two flags and the current export (made whatever the save flag).
    int GetOptions(int& show, int& save, CString& text);
    // Stores the flags; text becomes the export when saving is on, else
    // empty.
    int SetOptions(int show, int save, CString& text);
    // Writes each flag that changed, and "Password" with the text always.
    // True when the stored "Password" was another text: the store then
    // needs committing, or remembered passwords that saving no longer
    // wants would stay in a committed file.
    bool SaveOptions(int oldShow, int newShow, int oldSave, int newSave, const CString& text);
    // Writes "Password" with the current export; 1.
    int SavePasswords();

    // IKnown: Release does nothing, the manager owns the handler.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    // IPasswordProvider
    int IsEncryptionEnabled() override;
    int LookupPassword(const wchar_t* key, IString* password) override;
    int AskPassword(HWND owner, const wchar_t* key, IString* password) override;
    int ResetCancel() override;

protected:
    // CPasswordProvider: the dialog, and the "SharePassword" setting.
    bool AskUser(void* context, const CString& key, CString& password) override;
    bool ShareLastPassword() override;

private:
    CString GetCipherKey() const;
    bool MakeExport(CString& text);

    CCriticalSection m_optionsLock;
    int m_show = 0;
    int m_save = 0;
    CPasswordPrompter* m_prompter = nullptr;
};
