#pragma once

#include "base/core/Platform.h"

#include "base/crypto/PasswordProvider.h"
#include "base/threads/CriticalSection.h"
#include "services/basic/PasswordVault.h"
#include "services/model/PasswordInterfaces.h"

#include <vector>

class CAppContext;
class CMasterPasswordPrompter;
class CPasswordPrompter;

// The host's one store of the passwords of encrypted images, embedded in the
// service manager and handed out as its IPasswordProvider. It remembers the
// passwords entered during the run, keeps them across runs in the settings
// when the user asks for it ("Password"), and shows the password dialog with
// its two options, one dialog at a time.
//
// How saved passwords are protected depends on where the settings live (see
// CPasswordVault for the forms):
// - in the registry: each entry protected for the signed-in user by the
//   system; nothing to ask.
// - in a settings file (local or portable mode, image packages), which can
//   be carried to another machine: only under a master password. The first
//   time the user confirms the password dialog with "Save password" ticked,
//   the master password is chosen (without one nothing is saved and the box
//   is cleared). Saved entries stay locked until a password is first needed
//   in the run: the first AskPassword asks for the master password once (a
//   wrong one is asked again, cancel leaves them locked and shows the
//   ordinary dialog), and a saved password of the key is then the answer
//   without the password dialog. Locked entries are written back unchanged,
//   so nothing is lost while they cannot be read.
// Saved passwords in the old form (the built-in DES key under the text of
// the setting "PasswordCipherKey") are still read. In the registry they are
// rewritten in the new form at once when every one of them could be read;
// in a file they are rewritten under the master password at the next save,
// or dropped then when there is none.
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
    void SetMasterPrompter(CMasterPasswordPrompter* prompter) { m_masterPrompter = prompter; }
    // The settings facade to read and write (null: the program's own). Set
    // before Load.
    void SetSettings(CAppContext* settings) { m_settings = settings; }

    // Reads the two options and, when saving is on, imports the saved
    // export; 1.
    int Load();
    // Chooses a new master password for passwords saved in a settings file
    // (the password dialog asks for one itself when the user first saves);
    // the next save seals the remembered passwords under it. False, changing
    // nothing, when the system refuses.
    bool SetMasterPassword(const CString& master);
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
    // Writes "Password" with the current export while saving is on; writes
    // nothing while it is off. 1.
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
    CAppContext* Settings() const;
    CString GetCipherKey() const;
    // Whether the settings live in a file rather than in the registry.
    bool UsesSettingsFile() const;
    // The saved text in the form the settings' place calls for. Under the
    // options lock.
    bool MakeExport(CString& text);
    // MakeExport, or the stored text when it fails. Under the options lock.
    void MakeSavedText(CString& text);
    // The count most recently remembered entries, oldest first.
    bool CollectRecent(int count, std::vector<CSavedPassword>& entries);
    // Reads the saved text of every form; true when every old or
    // user-protected line could be read and the text held old lines.
    bool ImportSaved(const CString& text);
    // Asks for the master password until it opens the saved entries or the
    // user cancels; the opened entries are remembered (a key remembered in
    // this run keeps its newer password).
    bool OpenVault(HWND owner);
    // Asks for a new master password; false when the user cancels.
    bool CreateVault(HWND owner);
    bool PromptMaster(HWND owner, bool create, bool wrongBefore, CString& password);

    CCriticalSection m_optionsLock;
    int m_show = 0;
    int m_save = 0;
    CPasswordPrompter* m_prompter = nullptr;
    CMasterPasswordPrompter* m_masterPrompter = nullptr;
    CAppContext* m_settings = nullptr;
    // Guarded by the options lock.
    CPasswordVault m_vault;
    // The master password was asked for in this run to open the saved
    // entries (asked once per run). Only touched under the prompt lock.
    bool m_openAsked = false;
};
