#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"

#include "operations/associations/AssociationKey.h"
#include "operations/associations/AssociationStringIds.h"
#include "appcore/settings/AppContext.h"
#include "base/system/FallbackText.h"
#include "window/core/SystemInfo.h"

namespace {

// The product name's string id.
constexpr UINT kProductNameId = 1103;

const CTextEntry kFallbackTexts[] = {
    {kProductNameId, L"Pixavon"},
    {IDS_OPEN_WITH_PRODUCT, L"Open with %s"},
    {IDS_DESKTOP_VERB_CLIPBOARD, L"Pixavon - Capture Clipboard"},
    {IDS_DESKTOP_VERB_WINDOW, L"Pixavon - Capture Window"},
    {IDS_DESKTOP_VERB_PROGRAM, L"Pixavon"},
};

constexpr REGSAM kFullAccess = KEY_ALL_ACCESS;

CString Quote(const wchar_t* text)
{
    CString quoted = L"\"";
    quoted += text;
    quoted += L'"';
    return quoted;
}

} // namespace

CFileTypeRegisterHelper::CFileTypeRegisterHelper()
    : CFileTypeRegisterHelper(GetProgramAssociationEnvironment())
{}

CFileTypeRegisterHelper::CFileTypeRegisterHelper(const CAssociationEnvironment& environment)
    : m_env(environment), m_appPath(environment.appPath), m_dde(environment.ddeRunning)
{
    // Vista to Windows 10 keep per-user classes; older systems and a
    // platform that is neither 9x nor NT get the machine's.
    m_useCurrentUser = m_env.osVersion >= kOsWindowsVista && m_env.osVersion <= kOsWindows10;

    m_programKeyPath =
        m_env.settings != nullptr ? m_env.settings->GetRegistryRoot() : CString(L"Software\\Pixavon");
    m_backupKeyPath = m_programKeyPath;
    m_backupKeyPath += L"\\FileAssociations";

    // With the DDE server the path comes by DDE; without it on the command
    // line.
    m_openCommand = Quote(m_appPath);
    if (!m_dde)
        m_openCommand += L" \"%1\"";
    m_openCommand += L" \"/g\"";
    m_fileCommand = m_openCommand;
    m_fileCommand += L" \"/n\" ";

    m_menuText.Format(LoadText(IDS_OPEN_WITH_PRODUCT), LoadText(kProductNameId).GetText());
}

CFileTypeRegisterHelper::~CFileTypeRegisterHelper()
{
    m_saved.Clear();
    m_supported.Clear();
    m_working.Clear();
}

CString CFileTypeRegisterHelper::LoadText(UINT id) const
{
    CString text;
    LoadTextWithFallback(m_env.texts, id, kFallbackTexts, text);
    return text;
}

bool CFileTypeRegisterHelper::OpenClasses(CAssociationKey& classes, bool create)
{
    return classes.Open(GetRootKey(), L"Software\\Classes", kFullAccess, create, m_env.faults);
}

bool CFileTypeRegisterHelper::OpenBackupKey(CAssociationKey& key, bool create)
{
    return key.Open(GetRootKey(), m_backupKeyPath, kFullAccess, create, m_env.faults);
}

// --- ProgIDs ---

bool CFileTypeRegisterHelper::ResolveProgId(const CFileTypeRegister& record, CString& progId)
{
    if (record.IsClassKey()) {
        if (record.GetExtension().IsEmpty())
            return false;
        progId = record.GetExtension();
        return true;
    }
    // HKEY_CLASSES_ROOT is the user's classes over the machine's. Wine's has
    // only the machine's, so the user's part is asked first, which is what
    // the merged view answers anyway.
    CString path = L"Software\\Classes\\";
    path += record.GetExtension();
    const struct
    {
        HKEY root;
        const wchar_t* path;
    } places[] = {{HKEY_CURRENT_USER, path}, {HKEY_CLASSES_ROOT, record.GetExtension()}};
    for (const auto& place : places) {
        CAssociationKey key;
        CString value;
        if (key.Open(place.root, place.path, KEY_READ, false, m_env.faults) &&
            key.QueryString(nullptr, value) && !value.IsEmpty()) {
            progId = value;
            return true;
        }
    }
    return false;
}

bool CFileTypeRegisterHelper::ResolveOrCreateProgId(const CFileTypeRegister& record, CString& progId)
{
    if (ResolveProgId(record, progId))
        return true;
    const CString& extension = record.GetExtension();
    if (record.IsClassKey() || extension.GetLength() <= 1)
        return false;
    CString made = extension.Mid(1);
    made += L"file";
    CAssociationKey classes;
    CAssociationKey key;
    if (!OpenClasses(classes, true) || !key.OpenSub(classes, extension, kFullAccess, true) ||
        !key.SetString(nullptr, made))
        return false;
    progId = made;
    return true;
}

// --- registering one type ---

bool CFileTypeRegisterHelper::ApplyOrRemove(CAssociationKey* backupKey, IPersistentKey* settingsKey,
                                            CFileTypeRegister& record)
{
    const bool wanted =
        record.GetShowContextMenu() != 0 || (record.HasIcon() && record.GetDefaultIcon() != 0);
    const bool done = wanted ? ApplyRecord(backupKey, record) : RemoveRecord(backupKey, record);
    if (!done)
        return false;
    return SaveRecordSettings(settingsKey, record);
}

bool CFileTypeRegisterHelper::ApplyRecord(CAssociationKey* backupKey, CFileTypeRegister& record)
{
    CFileTypeRegister backup;
    const bool hasBackup = backupKey != nullptr && ReadBackup(*backupKey, record.GetExtension(), backup);
    if (!RegisterType(record, hasBackup ? &backup : nullptr))
        return false;
    return backupKey != nullptr && WriteBackup(*backupKey, record);
}

bool CFileTypeRegisterHelper::RegisterType(CFileTypeRegister& record, const CFileTypeRegister* backup)
{
    CString progId;
    CAssociationKey classes;
    if (!ResolveOrCreateProgId(record, progId) || !OpenClasses(classes, true) ||
        !RegisterUnderKey(classes, progId, record, backup))
        return false;
    if (!m_useCurrentUser || record.IsClassKey())
        return true;
    CAssociationKey systemAssociations;
    return systemAssociations.OpenSub(classes, L"SystemFileAssociations", kFullAccess, true) &&
           RegisterUnderKey(systemAssociations, record.GetExtension(), record, backup);
}

bool CFileTypeRegisterHelper::RegisterUnderKey(CAssociationKey& parent, const wchar_t* name,
                                               CFileTypeRegister& record, const CFileTypeRegister* backup)
{
    CAssociationKey typeKey;
    if (!typeKey.OpenSub(parent, name, kFullAccess, true))
        return false;
    if (!record.HasIcon() || record.GetDefaultIcon() == 0) {
        const int restored = RestoreIcon(typeKey, backup);
        if (restored < 0 && restored != kAssociationNothingToRestore)
            return false;
    } else if (!SetIcon(typeKey, record, backup)) {
        return false;
    }
    return record.GetShowContextMenu() != 0 ? RegisterVerb(typeKey, record, backup)
                                            : UnregisterVerb(typeKey, record, backup);
}

bool CFileTypeRegisterHelper::SetIcon(CAssociationKey& typeKey, CFileTypeRegister& record,
                                      const CFileTypeRegister* backup)
{
    CAssociationKey iconKey;
    CString iconText;
    if (!iconKey.OpenSub(typeKey, L"DefaultIcon", kFullAccess, true) || !record.GetIconText(iconText))
        return false;
    CString current;
    if (iconKey.QueryString(nullptr, current)) {
        if (current == iconText) {
            CString old;
            if (iconKey.QueryString(L"OldDefaultIcon", old))
                record.SetOldDefaultIcon(old);
            return true;
        }
        // The backup knows what was there before the program's first icon;
        // the current value may be another program's later one.
        if (backup != nullptr && backup->GetDefaultIcon() != 0)
            record.SetOldDefaultIcon(backup->GetOldDefaultIcon());
        else
            record.SetOldDefaultIcon(current);
    } else if (backup != nullptr) {
        record.SetOldDefaultIcon(backup->GetOldDefaultIcon());
    }
    if (!iconKey.SetString(nullptr, iconText) ||
        !iconKey.SetString(L"OldDefaultIcon", record.GetOldDefaultIcon()))
        return false;
    ++m_iconChanges;
    return true;
}

int CFileTypeRegisterHelper::RestoreIcon(CAssociationKey& typeKey, const CFileTypeRegister* backup)
{
    if (backup == nullptr || backup->GetDefaultIcon() == 0)
        return kAssociationNothingToRestore;
    CAssociationKey iconKey;
    if (!iconKey.OpenSub(typeKey, L"DefaultIcon", kFullAccess, false))
        return kAssociationNothingToRestore;
    if (!iconKey.SetString(nullptr, backup->GetOldDefaultIcon()))
        return -1;
    iconKey.DeleteValue(L"OldDefaultIcon");
    ++m_iconChanges;
    return 0;
}

bool CFileTypeRegisterHelper::RegisterVerb(CAssociationKey& typeKey, CFileTypeRegister& record,
                                           const CFileTypeRegister* backup)
{
    CAssociationKey shellKey;
    CAssociationKey verbKey;
    CAssociationKey commandKey;
    if (!shellKey.OpenSub(typeKey, L"shell", kFullAccess, true) ||
        !verbKey.OpenSub(shellKey, kVerbName, kFullAccess, true) || !verbKey.SetString(nullptr, m_menuText) ||
        !commandKey.OpenSub(verbKey, L"command", kFullAccess, true) ||
        !commandKey.SetString(nullptr, GetCommand(record)))
        return false;
    if (!WriteDdeExec(verbKey))
        return false;
    if (record.GetDefaultMenu() == 0) {
        const int restored = RestoreDefaultVerb(shellKey, record, backup);
        if (restored < 0 && restored != kAssociationNothingToRestore)
            return false;
        if (restored >= 0)
            verbKey.DeleteValue(L"OldDefaultMenu");
        ++m_menuChanges;
        return true;
    }
    if (!MakeDefaultVerb(shellKey, verbKey, record))
        return false;
    ++m_menuChanges;
    return true;
}

bool CFileTypeRegisterHelper::WriteDdeExec(CAssociationKey& verbKey)
{
    if (!m_dde)
        return verbKey.DeleteSubTree(L"ddeexec");
    CAssociationKey ddeKey;
    if (!ddeKey.OpenSub(verbKey, L"ddeexec", kFullAccess, true) || !ddeKey.SetString(nullptr, L"%1"))
        return false;
    static const wchar_t* const kParts[][2] = {
        {L"Application", L"Pixavon"}, {L"IfExec", L"%1"}, {L"Topic", L"Open"}};
    for (const auto& part : kParts) {
        CAssociationKey partKey;
        if (!partKey.OpenSub(ddeKey, part[0], kFullAccess, true) || !partKey.SetString(nullptr, part[1]))
            return false;
    }
    return true;
}

bool CFileTypeRegisterHelper::MakeDefaultVerb(CAssociationKey& shellKey, CAssociationKey& verbKey,
                                              CFileTypeRegister& record)
{
    CString current;
    if (shellKey.QueryString(nullptr, current)) {
        if (current == kVerbName) {
            CString old;
            if (verbKey.QueryString(L"OldDefaultMenu", old))
                record.SetOldDefaultMenu(old);
        } else {
            record.SetOldDefaultMenu(current);
            verbKey.SetString(L"OldDefaultMenu", current);
        }
    }
    // A default that could not be written must not be saved as made: the
    // backup would claim the verb is the default and the next start would
    // see nothing to repair.
    return shellKey.SetString(nullptr, kVerbName);
}

int CFileTypeRegisterHelper::RestoreDefaultVerb(CAssociationKey& shellKey, const CFileTypeRegister& record,
                                                const CFileTypeRegister* backup)
{
    if (backup != nullptr && (backup->GetShowContextMenu() == 0 || backup->GetDefaultMenu() == 0))
        return kAssociationNothingToRestore;
    CString current;
    // Another program's default stays.
    if (!shellKey.QueryString(nullptr, current) || current != kVerbName)
        return kAssociationNothingToRestore;
    const CString& old = backup != nullptr ? backup->GetOldDefaultMenu() : record.GetOldDefaultMenu();
    CString restored = old;
    if ((!old.IsEmpty() && !shellKey.HasSubKey(old)) || (old.IsEmpty() && record.IsClassKey()))
        restored = record.IsClassKey() ? L"none" : L"";
    return shellKey.SetString(nullptr, restored) ? 0 : -1;
}

bool CFileTypeRegisterHelper::UnregisterVerb(CAssociationKey& typeKey, const CFileTypeRegister& record,
                                             const CFileTypeRegister* backup)
{
    CAssociationKey shellKey;
    if (!shellKey.OpenSub(typeKey, L"shell", kFullAccess, false))
        return true;
    const int restored = RestoreDefaultVerb(shellKey, record, backup);
    if (restored < 0 && restored != kAssociationNothingToRestore)
        return false;
    ++m_menuChanges;
    return shellKey.DeleteSubTree(kVerbName);
}

// --- backups ---

bool CFileTypeRegisterHelper::ReadBackup(CAssociationKey& backupKey, const wchar_t* extension,
                                         CFileTypeRegister& backup)
{
    CAssociationKey key;
    if (extension == nullptr || extension[0] == 0 || !key.OpenSub(backupKey, extension, KEY_READ, false))
        return false;
    DWORD show = 0;
    DWORD defaultMenu = 0;
    if (!key.QueryDword(L"ShowContextMenu", show) || !key.QueryDword(L"DefaultMenu", defaultMenu))
        return false;
    CFileTypeRegister record;
    record.SetExtension(extension);
    record.SetShowContextMenu(static_cast<int>(show));
    record.SetDefaultMenu(static_cast<int>(defaultMenu));
    DWORD defaultIcon = 0;
    if (key.QueryDword(L"DefaultIcon", defaultIcon)) {
        record.SetDefaultIcon(static_cast<int>(defaultIcon));
        record.SetIconIndex(0);
    } else {
        record.SetDefaultIcon(0);
        record.SetIconIndex(-1);
    }
    CString text;
    if (key.QueryString(nullptr, text))
        record.SetOldDefaultMenu(text);
    if (key.QueryString(L"OldDefaultIcon", text))
        record.SetOldDefaultIcon(text);
    backup = record;
    return true;
}

bool CFileTypeRegisterHelper::WriteBackup(CAssociationKey& backupKey, const CFileTypeRegister& record)
{
    CAssociationKey key;
    if (!key.OpenSub(backupKey, record.GetExtension(), kFullAccess, true) ||
        !key.SetDword(L"ShowContextMenu", static_cast<DWORD>(record.GetShowContextMenu())) ||
        !key.SetDword(L"DefaultMenu", static_cast<DWORD>(record.GetDefaultMenu())))
        return false;
    if (record.HasIcon() && (!key.SetDword(L"DefaultIcon", static_cast<DWORD>(record.GetDefaultIcon())) ||
                             !key.SetString(L"OldDefaultIcon", record.GetOldDefaultIcon())))
        return false;
    return key.SetString(nullptr, record.GetOldDefaultMenu());
}

// --- removing one type ---

bool CFileTypeRegisterHelper::RemoveRecord(CAssociationKey* backupKey, CFileTypeRegister& record)
{
    CFileTypeRegister backup;
    const bool hasBackup = backupKey != nullptr && ReadBackup(*backupKey, record.GetExtension(), backup);
    if (!UnregisterType(record, hasBackup ? &backup : nullptr))
        return false;
    if (backupKey == nullptr || !backupKey->IsOpen())
        return true;
    return backupKey->DeleteSubTree(record.GetExtension());
}

bool CFileTypeRegisterHelper::UnregisterType(const CFileTypeRegister& record, const CFileTypeRegister* backup)
{
    CAssociationKey classes;
    const bool haveClasses = OpenClasses(classes, false);
    // Classes that are there but cannot be opened are not "nothing to
    // remove": the backup must survive for the next try.
    if (!haveClasses && CAssociationKey::Exists(GetRootKey(), L"Software\\Classes"))
        return false;
    CString progId;
    if (ResolveProgId(record, progId) && !UnregisterUnderKey(classes, progId, record, backup))
        return false;
    if (!m_useCurrentUser || record.IsClassKey())
        return true;
    if (!haveClasses)
        return !CAssociationKey::Exists(GetRootKey(), L"Software\\Classes");
    CAssociationKey systemAssociations;
    if (!systemAssociations.OpenSub(classes, L"SystemFileAssociations", kFullAccess, false))
        return !classes.SubKeyExists(L"SystemFileAssociations");
    return UnregisterUnderKey(systemAssociations, record.GetExtension(), record, backup);
}

bool CFileTypeRegisterHelper::UnregisterUnderKey(CAssociationKey& parent, const wchar_t* name,
                                                 const CFileTypeRegister& record,
                                                 const CFileTypeRegister* backup)
{
    CAssociationKey typeKey;
    if (!typeKey.OpenSub(parent, name, kFullAccess, false)) {
        // Only a key that is not there at all counts as done.
        return !parent.SubKeyExists(name);
    }
    const int icon = RestoreIcon(typeKey, backup);
    if (icon < 0 && icon != kAssociationNothingToRestore)
        return false;
    CAssociationKey shellKey;
    if (!shellKey.OpenSub(typeKey, L"shell", kFullAccess, false))
        return !typeKey.SubKeyExists(L"shell");
    const int verb = RestoreDefaultVerb(shellKey, record, backup);
    if (verb < 0 && verb != kAssociationNothingToRestore)
        return false;
    ++m_menuChanges;
    return shellKey.DeleteSubTree(kVerbName);
}

bool CFileTypeRegisterHelper::NotifyShell()
{
    if (m_menuChanges == 0 && m_iconChanges == 0)
        return false;
    if (m_env.shell != nullptr)
        m_env.shell->NotifyAssociationsChanged();
    return true;
}
