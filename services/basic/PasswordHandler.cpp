#include "base/core/Platform.h"

#include "services/basic/PasswordHandler.h"

#include "appcore/settings/AppContext.h"
#include "services/basic/DialogPassword.h"
#include "services/basic/PasswordPrompter.h"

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

// Wipes a password copy that this file made before its memory goes.
void Wipe(CString& text)
{
    if (text.GetCapacity() != 0)
        SecureZeroMemory(const_cast<wchar_t*>(text.GetText()), text.GetCapacity() * sizeof(wchar_t));
    text.Assign(L"");
}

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

} // namespace

CPasswordHandler::CPasswordHandler() = default;

CPasswordHandler::~CPasswordHandler() = default;

CString CPasswordHandler::GetCipherKey() const
{
    CString key(kDefaultCipherKey);
    GetAppContext()->ReadString(nullptr, kPasswordCipherKey, key);
    if (key.IsEmpty())
        key.Assign(kDefaultCipherKey);
    return key;
}

bool CPasswordHandler::MakeExport(CString& text)
{
    return ExportPasswords(kSavedPasswordCount, GetCipherKey(), text);
}

int CPasswordHandler::Load()
{
    CAppContext* settings = GetAppContext();
    int show = 0;
    int save = 0;
    settings->ReadInt(nullptr, kShowPassword, &show);
    settings->ReadInt(nullptr, kSavePassword, &save);
    {
        COptionsLock lock(m_optionsLock);
        m_show = show;
        m_save = save;
    }
    if (save != 0) {
        CString text;
        settings->ReadString(nullptr, kPassword, text);
        if (!text.IsEmpty())
            ImportPasswords(text, GetCipherKey());
        Wipe(text);
    }
    return 1;
}

int CPasswordHandler::GetOptions(int& show, int& save, CString& text)
{
    COptionsLock lock(m_optionsLock);
    show = m_show;
    save = m_save;
    MakeExport(text);
    return 1;
}

int CPasswordHandler::SetOptions(int show, int save, CString& text)
{
    COptionsLock lock(m_optionsLock);
    m_show = show;
    m_save = save;
    if (save != 0)
        MakeExport(text);
    else
        text.Assign(L"");
    return 1;
}

bool CPasswordHandler::SaveOptions(int oldShow, int newShow, int oldSave, int newSave, const CString& text)
{
    CAppContext* settings = GetAppContext();
    if (oldShow != newShow)
        settings->WriteInt(nullptr, kShowPassword, newShow);
    if (oldSave != newSave)
        settings->WriteInt(nullptr, kSavePassword, newSave);
    CString stored;
    settings->ReadString(nullptr, kPassword, stored);
    const bool changed = !(stored == text);
    Wipe(stored);
    settings->WriteString(nullptr, kPassword, text);
    return changed;
}

int CPasswordHandler::SavePasswords()
{
    CString text;
    {
        COptionsLock lock(m_optionsLock);
        MakeExport(text);
    }
    GetAppContext()->WriteString(nullptr, kPassword, text);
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
    return GetAppContext()->GetEnableEncrypted();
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
    Wipe(found);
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
    Wipe(given);
    return answer;
}

int CPasswordHandler::ResetCancel()
{
    ResumeAsking();
    return 1;
}

bool CPasswordHandler::AskUser(void* context, const CString& key, CString& password)
{
    CPasswordPrompt prompt;
    prompt.key = key;
    // The key's own password, never the shared last one: the dialog would
    // otherwise offer one file's password for another.
    Lookup(key, prompt.password);
    int oldShow = 0;
    int oldSave = 0;
    CString text;
    GetOptions(oldShow, oldSave, text);
    prompt.show = oldShow;
    prompt.save = oldSave;

    HWND owner = static_cast<HWND>(context);
    const bool confirmed =
        m_prompter != nullptr ? m_prompter->Prompt(owner, prompt) : RunPasswordDialog(owner, prompt);
    if (!confirmed) {
        Wipe(prompt.password);
        return false;
    }
    password = prompt.password;
    SetPassword(key, prompt.password);
    Wipe(prompt.password);
    SetOptions(prompt.show, prompt.save, text);
    SaveOptions(oldShow, prompt.show, oldSave, prompt.save, text);
    return true;
}

bool CPasswordHandler::ShareLastPassword()
{
    return GetAppContext()->GetSharePassword() == 1;
}
