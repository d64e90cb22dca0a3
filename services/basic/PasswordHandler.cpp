#include "base/core/Platform.h"

#include "services/basic/PasswordHandler.h"

#include "appcore/settings/AppContext.h"
#include "base/core/Result.h"
#include "base/crypto/SystemCrypto.h"
#include "base/text/TextEncoding.h"
#include "services/basic/DialogMasterPassword.h"
#include "services/basic/DialogPassword.h"
#include "services/basic/MasterPasswordPrompter.h"
#include "services/basic/PasswordPrompter.h"

#include <utility>

namespace {

constexpr wchar_t kShowPassword[] = L"ShowPassword";
constexpr wchar_t kSavePassword[] = L"SavePassword";
constexpr wchar_t kPassword[] = L"Password";
constexpr wchar_t kPasswordCipherKey[] = L"PasswordCipherKey";

class COptionsLock
{
public:
    explicit COptionsLock(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~COptionsLock() { m_section.Unlock(); }
    COptionsLock(const COptionsLock&) = delete;
    COptionsLock& operator=(const COptionsLock&) = delete;

private:
    CCriticalSection& m_section;
};

// The real dialog, run modally on the asking thread.
bool RunPasswordDialog(HWND owner, CPasswordPrompt& prompt)
{
    CDialogPassword dialog(owner);
    dialog.SetPrompt(prompt);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetPrompt(prompt);
    return true;
}

bool RunMasterDialog(HWND owner, CMasterPasswordPrompt& prompt)
{
    CDialogMasterPassword dialog(owner, prompt.create, prompt.wrongBefore);
    if (dialog.DoModal() != IDOK)
        return false;
    WipePasswordText(prompt.password);
    dialog.GetPassword(prompt.password);
    return true;
}

// Appends a line; false when memory runs out (the text would be saved cut
// short otherwise).
bool AppendLine(CString& text, const wchar_t* line, size_t length)
{
    const size_t expected = text.GetLength() + (text.IsEmpty() ? 0 : 1) + length;
    if (!text.IsEmpty())
        text.AppendChar(L'\n');
    text.Append(line, length);
    return text.GetLength() == expected;
}

bool AppendLine(CString& text, const CString& line)
{
    return AppendLine(text, line.GetText(), line.GetLength());
}

// The store lists its recent entries only as an enciphered export; they go
// through under a key made for the call, so no copy of that text left in
// freed memory opens with a key anyone knows.
bool MakeTransportKey(CString& key)
{
    uint8_t bytes[12];
    const bool made =
        crypto::FillRandom(bytes, sizeof(bytes)) && EncodeBase64Bytes(bytes, sizeof(bytes), key);
    crypto::Wipe(bytes, sizeof(bytes));
    return made;
}

// The old form: the Base64 key, one tab, the password under the cipher key
// text. False when the line does not read.
bool ReadOldLine(const wchar_t* line, size_t length, const CString& cipherKey, CSavedPassword& entry)
{
    size_t tab = length;
    int tabs = 0;
    for (size_t i = 0; i < length; ++i) {
        if (line[i] == L'\t' && tabs++ == 0)
            tab = i;
    }
    if (tabs != 1)
        return false;
    const CString encodedKey(line, 0, tab);
    const CString encodedPassword(line, tab + 1, length);
    return DecodeBase64Text(encodedKey, entry.key) &&
           DecryptText(encodedPassword, cipherKey, entry.password) && !entry.password.IsEmpty();
}

} // namespace

CPasswordHandler::CPasswordHandler() = default;

CPasswordHandler::~CPasswordHandler() = default;

CAppContext* CPasswordHandler::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

CString CPasswordHandler::GetCipherKey() const
{
    CString key(kDefaultCipherKey);
    Settings()->ReadString(nullptr, kPasswordCipherKey, key);
    if (key.IsEmpty())
        key.Assign(kDefaultCipherKey);
    return key;
}

bool CPasswordHandler::UsesSettingsFile() const
{
    const CAppContext* settings = Settings();
    return settings->GetRunMode() == kRunModePackage || settings->GetSettingMode() != kSettingModeRegistry;
}

bool CPasswordHandler::CollectRecent(int count, std::vector<CSavedPassword>& entries)
{
    entries.clear();
    CString transport;
    CString text;
    bool collected = MakeTransportKey(transport) && ExportPasswords(count, transport, text);
    if (collected) {
        CPasswordVault::ForEachLine(text, [&](const wchar_t* line, size_t length) {
            size_t tab = 0;
            while (tab < length && line[tab] != L'\t')
                ++tab;
            if (length == 0 || tab == length)
                return;
            CSavedPassword entry;
            if (!DecodeBase64Text(CString(line, 0, tab), entry.key)) {
                collected = false;
                return;
            }
            if (Lookup(entry.key, entry.password) && !entry.password.IsEmpty())
                entries.push_back(std::move(entry));
        });
    }
    WipePasswordText(text);
    WipePasswordText(transport);
    return collected;
}

bool CPasswordHandler::MakeExport(CString& text)
{
    WipePasswordText(text);
    std::vector<CSavedPassword> entries;
    if (!CollectRecent(kSavedPasswordCount, entries))
        return false;
    CString result;
    if (UsesSettingsFile()) {
        if (m_vault.IsOpen()) {
            CString header;
            if (!m_vault.WriteHeader(header) || !AppendLine(result, header))
                return false;
            for (const CSavedPassword& entry : entries) {
                CString line;
                if (!m_vault.Seal(entry, line) || !AppendLine(result, line))
                    return false;
            }
        } else if (m_vault.HasMaster()) {
            // Locked: written back as read, so nothing saved is lost.
            result = m_vault.GetLockedText();
        }
        // Without a master password nothing is saved in a settings file.
    } else {
        for (const CSavedPassword& entry : entries) {
            CString line;
            if (!m_vault.ProtectForUser(entry, line) || !AppendLine(result, line))
                return false;
        }
        // Entries of a settings file moved into the registry stay as they
        // were until the master password opens them.
        if (m_vault.HasMaster() && !m_vault.IsOpen() && !AppendLine(result, m_vault.GetLockedText()))
            return false;
    }
    text = std::move(result);
    return true;
}

void CPasswordHandler::MakeSavedText(CString& text)
{
    // A text that cannot be made is no reason to drop what is saved: the
    // stored text stays then.
    if (!MakeExport(text))
        Settings()->ReadString(nullptr, kPassword, text);
}

bool CPasswordHandler::ImportSaved(const CString& text)
{
    m_vault.LoadMaster(text);
    const CString cipherKey = GetCipherKey();
    // In the order of the lines; first: whether the line was of the old form.
    std::vector<std::pair<bool, CSavedPassword>> entries;
    int oldRead = 0;
    int oldFailed = 0;
    int otherFailed = 0;
    CPasswordVault::ForEachLine(text, [&](const wchar_t* line, size_t length) {
        CSavedPassword entry;
        switch (CPasswordVault::FormOf(line, length)) {
        case CPasswordVault::LineForm::kOld:
            if (ReadOldLine(line, length, cipherKey, entry)) {
                ++oldRead;
                entries.emplace_back(true, std::move(entry));
            } else {
                ++oldFailed;
            }
            break;
        case CPasswordVault::LineForm::kUser:
            if (m_vault.UnprotectForUser(line, length, entry))
                entries.emplace_back(false, std::move(entry));
            else
                ++otherFailed;
            break;
        case CPasswordVault::LineForm::kUnknown:
            ++otherFailed;
            break;
        default:
            break;
        }
    });
    // When more old lines fail than read, the cipher key text is taken to be
    // wrong, and what the others gave is not trusted.
    const bool trustOld = oldFailed <= oldRead;
    for (const auto& [old, entry] : entries) {
        if (!old || trustOld)
            SetPassword(entry.key, entry.password);
    }
    return oldRead + oldFailed > 0 && oldFailed == 0 && otherFailed == 0;
}

int CPasswordHandler::Load()
{
    CAppContext* settings = Settings();
    int show = 0;
    int save = 0;
    settings->ReadInt(nullptr, kShowPassword, &show);
    settings->ReadInt(nullptr, kSavePassword, &save);
    COptionsLock lock(m_optionsLock);
    m_show = show;
    m_save = save;
    if (save != 0) {
        CString text;
        settings->ReadString(nullptr, kPassword, text);
        // Old lines leave the registry at once; in a settings file they go
        // at the next save, under the master password or not at all.
        if (!text.IsEmpty() && ImportSaved(text) && !UsesSettingsFile()) {
            CString fresh;
            if (MakeExport(fresh))
                settings->WriteString(nullptr, kPassword, fresh);
            WipePasswordText(fresh);
        }
        WipePasswordText(text);
    }
    return 1;
}

bool CPasswordHandler::SetMasterPassword(const CString& master)
{
    COptionsLock lock(m_optionsLock);
    return m_vault.Create(master);
}

int CPasswordHandler::GetOptions(int& show, int& save, CString& text)
{
    COptionsLock lock(m_optionsLock);
    show = m_show;
    save = m_save;
    MakeSavedText(text);
    return 1;
}

int CPasswordHandler::SetOptions(int show, int save, CString& text)
{
    COptionsLock lock(m_optionsLock);
    m_show = show;
    m_save = save;
    if (save != 0) {
        MakeSavedText(text);
    } else {
        // Saving off forgets what was saved, the master password with it.
        WipePasswordText(text);
        m_vault.Forget();
    }
    return 1;
}

bool CPasswordHandler::SaveOptions(int oldShow, int newShow, int oldSave, int newSave, const CString& text)
{
    CAppContext* settings = Settings();
    if (oldShow != newShow)
        settings->WriteInt(nullptr, kShowPassword, newShow);
    if (oldSave != newSave)
        settings->WriteInt(nullptr, kSavePassword, newSave);
    CString stored;
    settings->ReadString(nullptr, kPassword, stored);
    const bool changed = !(stored == text);
    WipePasswordText(stored);
    settings->WriteString(nullptr, kPassword, text);
    return changed;
}

int CPasswordHandler::SavePasswords()
{
    CString text;
    {
        COptionsLock lock(m_optionsLock);
        // Saving off means nothing reaches the settings, not even an export
        // made for the call.
        if (m_save == 0)
            return 1;
        MakeSavedText(text);
    }
    Settings()->WriteString(nullptr, kPassword, text);
    WipePasswordText(text);
    return 1;
}

int CPasswordHandler::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IPasswordProvider))
        return 0;
    if (object != nullptr)
        *object = static_cast<IPasswordProvider*>(this);
    return 1;
}

int CPasswordHandler::IsEncryptionEnabled()
{
    return Settings()->GetEnableEncrypted();
}

int CPasswordHandler::LookupPassword(const wchar_t* key, IString* password)
{
    if (key == nullptr)
        return 0;
    CString found;
    const bool known = GetPassword(CString(key), found);
    int answer = 0;
    if (known && password != nullptr && password->SetString(found) == 0)
        answer = 1;
    WipePasswordText(found);
    return answer;
}

int CPasswordHandler::AskPassword(HWND owner, const wchar_t* key, IString* password)
{
    if (key == nullptr)
        return 0;
    CString given;
    const bool answered = RequestPassword(owner, CString(key), given);
    int answer = 0;
    if (answered && password != nullptr && password->SetString(given) == 0)
        answer = 1;
    WipePasswordText(given);
    return answer;
}

int CPasswordHandler::ResetCancel()
{
    ResumeAsking();
    return 1;
}

bool CPasswordHandler::PromptMaster(HWND owner, bool create, bool wrongBefore, CString& password)
{
    CMasterPasswordPrompt prompt;
    prompt.create = create;
    prompt.wrongBefore = wrongBefore;
    const bool confirmed = m_masterPrompter != nullptr ? m_masterPrompter->PromptMaster(owner, prompt)
                                                       : RunMasterDialog(owner, prompt);
    WipePasswordText(password);
    if (confirmed)
        password = prompt.password;
    WipePasswordText(prompt.password);
    return confirmed && !password.IsEmpty();
}

bool CPasswordHandler::OpenVault(HWND owner)
{
    bool wrong = false;
    for (;;) {
        CString master;
        if (!PromptMaster(owner, false, wrong, master))
            return false;
        std::vector<CSavedPassword> entries;
        COptionsLock lock(m_optionsLock);
        const int result = m_vault.Open(master, entries);
        WipePasswordText(master);
        if (result == kResultOk) {
            for (const CSavedPassword& entry : entries) {
                CString known;
                if (!Lookup(entry.key, known))
                    SetPassword(entry.key, entry.password);
                WipePasswordText(known);
            }
            return true;
        }
        if (result != kResultPassword)
            return false;
        wrong = true;
    }
}

bool CPasswordHandler::CreateVault(HWND owner)
{
    CString master;
    if (!PromptMaster(owner, true, false, master))
        return false;
    COptionsLock lock(m_optionsLock);
    const bool created = m_vault.Create(master);
    WipePasswordText(master);
    return created;
}

bool CPasswordHandler::AskUser(void* context, const CString& key, CString& password)
{
    HWND owner = static_cast<HWND>(context);
    bool locked = false;
    {
        COptionsLock lock(m_optionsLock);
        locked = m_vault.HasMaster() && !m_vault.IsOpen();
    }
    // Saved passwords under a master password are opened the first time one
    // is needed in the run; the key's own saved password then answers
    // without the password dialog.
    if (locked && !m_openAsked) {
        m_openAsked = true;
        if (OpenVault(owner)) {
            CString found;
            if (Lookup(key, found)) {
                WipePasswordText(password);
                password = found;
                WipePasswordText(found);
                return true;
            }
        }
    }

    CPasswordPrompt prompt;
    prompt.key = key;
    // The key's own password, never the shared last one: the dialog would
    // otherwise offer one file's password for another.
    Lookup(key, prompt.password);
    int oldShow = 0;
    int oldSave = 0;
    {
        COptionsLock lock(m_optionsLock);
        oldShow = m_show;
        oldSave = m_save;
    }
    prompt.show = oldShow;
    prompt.save = oldSave;

    const bool confirmed =
        m_prompter != nullptr ? m_prompter->Prompt(owner, prompt) : RunPasswordDialog(owner, prompt);
    if (!confirmed) {
        WipePasswordText(prompt.password);
        return false;
    }
    if (prompt.save != 0 && UsesSettingsFile()) {
        bool open = false;
        bool hasMaster = false;
        {
            COptionsLock lock(m_optionsLock);
            open = m_vault.IsOpen();
            hasMaster = m_vault.HasMaster();
        }
        // A settings file keeps passwords only under a master password:
        // the saved one is asked for (refused, the saved entries are kept
        // locked as they are), or a new one is chosen (refused, nothing is
        // saved).
        if (!open) {
            if (hasMaster)
                OpenVault(owner);
            else if (!CreateVault(owner))
                prompt.save = 0;
        }
    }
    WipePasswordText(password);
    password = prompt.password;
    SetPassword(key, prompt.password);
    WipePasswordText(prompt.password);
    CString text;
    SetOptions(prompt.show, prompt.save, text);
    SaveOptions(oldShow, prompt.show, oldSave, prompt.save, text);
    WipePasswordText(text);
    return true;
}

bool CPasswordHandler::ShareLastPassword()
{
    return Settings()->GetSharePassword() == 1;
}
