#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"

#include "operations/associations/AssociationKey.h"
#include "operations/associations/AssociationStringIds.h"
#include "appcore/settings/AppContext.h"
#include "services/model/ServiceInterfaces.h"

namespace {

struct DesktopVerb
{
    const wchar_t* name;
    // Null: offered without a service.
    const wchar_t* serviceKey;
    UINT textId;
    // After the quoted executable path; null for none.
    const wchar_t* arguments;
    int bit;
};

// Open the source, start minimized, do not remember it as the last address.
const DesktopVerb kDesktopVerbs[kDesktopVerbCount] = {
    {L"Pixavon.ContextMenu", nullptr, IDS_DESKTOP_VERB_PROGRAM, nullptr, 1},
    {L"Pixavon.ContextMenu.Clipboard", L"Clipboard", IDS_DESKTOP_VERB_CLIPBOARD,
     L"\"/o\" \"clipboard:///\" \"/z\" \"/h\"", 2},
    {L"Pixavon.ContextMenu.Window", L"Window", IDS_DESKTOP_VERB_WINDOW,
     L"\"/o\" \"window:///\" \"/z\" \"/h\"", 4},
};

constexpr const wchar_t kDesktopContextMenu[] = L"DesktopContextMenu";

bool IsVerb(int verb)
{
    return verb >= 0 && verb < kDesktopVerbCount;
}

} // namespace

CString CFileTypeRegisterHelper::GetDesktopVerbKeyPath(int verb)
{
    CString path = L"Directory\\Background\\shell\\";
    if (IsVerb(verb))
        path += kDesktopVerbs[verb].name;
    return path;
}

CString CFileTypeRegisterHelper::GetDesktopVerbCommand(int verb) const
{
    CString command = L"\"";
    command += m_appPath;
    command += L"\"";
    if (IsVerb(verb) && kDesktopVerbs[verb].arguments != nullptr) {
        command += L" ";
        command += kDesktopVerbs[verb].arguments;
    }
    return command;
}

CString CFileTypeRegisterHelper::GetDesktopVerbText(int verb) const
{
    return IsVerb(verb) ? LoadText(kDesktopVerbs[verb].textId) : CString();
}

bool CFileTypeRegisterHelper::SetDesktopVerbChoice(int choice)
{
    return m_env.settings != nullptr && m_env.settings->WriteInt(nullptr, kDesktopContextMenu, choice) != 0;
}

bool CFileTypeRegisterHelper::IsServiceOffered(const wchar_t* serviceKey)
{
    if (serviceKey == nullptr)
        return true;
    if (m_env.services == nullptr)
        return false;
    const int count = m_env.services->GetServiceCount();
    for (int i = 0; i < count; ++i) {
        IService* service = m_env.services->GetService(i);
        const wchar_t* key = service != nullptr ? service->GetKey() : nullptr;
        // The first registration with the key decides, as the manager's
        // lookup by key does.
        if (key != nullptr && _wcsicmp(key, serviceKey) == 0)
            return service->IsEnabled() != 0;
    }
    return false;
}

int CFileTypeRegisterHelper::GetDesktopVerbState(int verb)
{
    if (!IsVerb(verb))
        return kDesktopVerbUpToDate;
    const DesktopVerb& entry = kDesktopVerbs[verb];
    const bool wanted =
        IsServiceOffered(entry.serviceKey) && (ReadSettingInt(kDesktopContextMenu, 1) & entry.bit) != 0;
    CString path = L"Software\\Classes\\";
    path += GetDesktopVerbKeyPath(verb);
    CAssociationKey verbKey;
    const bool exists = verbKey.Open(GetRootKey(), path, KEY_READ, false, m_env.faults);
    if (!wanted)
        return exists ? kDesktopVerbToDelete : kDesktopVerbUpToDate;
    if (!exists)
        return kDesktopVerbToCreate;
    CString text;
    CString command;
    CAssociationKey commandKey;
    const bool current = verbKey.QueryString(nullptr, text) && text == GetDesktopVerbText(verb) &&
                         commandKey.OpenSub(verbKey, L"command", KEY_READ, false) &&
                         commandKey.QueryString(nullptr, command) && command == GetDesktopVerbCommand(verb);
    return current ? kDesktopVerbUpToDate : kDesktopVerbToUpdate;
}

bool CFileTypeRegisterHelper::ApplyDesktopVerbs()
{
    bool ok = true;
    for (int verb = 0; verb < kDesktopVerbCount; ++verb) {
        const int state = GetDesktopVerbState(verb);
        if (state == kDesktopVerbUpToDate)
            continue;
        CAssociationKey classes;
        if (!OpenClasses(classes, state != kDesktopVerbToDelete)) {
            // Nothing to delete where there are no classes at all.
            ok = (state == kDesktopVerbToDelete &&
                  !CAssociationKey::Exists(GetRootKey(), L"Software\\Classes")) &&
                 ok;
            continue;
        }
        if (state == kDesktopVerbToDelete) {
            ok = classes.DeleteSubTree(GetDesktopVerbKeyPath(verb)) && ok;
            continue;
        }
        CAssociationKey verbKey;
        CAssociationKey commandKey;
        const bool written = verbKey.OpenSub(classes, GetDesktopVerbKeyPath(verb), KEY_ALL_ACCESS, true) &&
                             verbKey.SetString(nullptr, GetDesktopVerbText(verb)) &&
                             commandKey.OpenSub(verbKey, L"command", KEY_ALL_ACCESS, true) &&
                             commandKey.SetString(nullptr, GetDesktopVerbCommand(verb));
        ok = written && ok;
    }
    return ok;
}

bool CFileTypeRegisterHelper::RemoveDesktopVerbs()
{
    CAssociationKey classes;
    if (!OpenClasses(classes, false))
        return !CAssociationKey::Exists(GetRootKey(), L"Software\\Classes");
    bool ok = true;
    for (int verb = 0; verb < kDesktopVerbCount; ++verb)
        ok = classes.DeleteSubTree(GetDesktopVerbKeyPath(verb)) && ok;
    return ok;
}
