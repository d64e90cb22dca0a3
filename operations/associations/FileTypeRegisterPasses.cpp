#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"

#include "operations/associations/AssociationKey.h"
#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "base/core/KnownPtr.h"
#include "base/system/Module.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceInterfaces.h"

#include <memory>
#include <new>

namespace {

constexpr const wchar_t kFileTypeRegs[] = L"FileTypeRegs";
constexpr int kProgramDocumentIconIndex = 1;

uint64_t ParseVersionText(const wchar_t* text)
{
    uint64_t version = 0;
    const wchar_t* p = text;
    for (int part = 0; part < 4; ++part) {
        long value = 0;
        bool digits = false;
        while (p != nullptr && *p >= L'0' && *p <= L'9') {
            if (value <= 65535)
                value = value * 10 + (*p - L'0');
            digits = true;
            ++p;
        }
        if (!digits || value > 65535)
            value = 0;
        version = (version << 16) | static_cast<uint64_t>(value);
        if (p != nullptr && *p == L'.')
            ++p;
        else
            p = nullptr;
    }
    return version;
}

// Reads an integer choice only when it is stored as one; a text or binary
// value of that name is as good as missing.
bool ReadIntValue(IPersistentKey* key, const wchar_t* name, int& value)
{
    int size = 0;
    int type = -1;
    if (!key->GetValueInfo(name, &size, &type) || type != kKeyValueInt)
        return false;
    int read = 0;
    if (!key->ReadInt(name, &read))
        return false;
    value = read;
    return true;
}

} // namespace

int CFileTypeRegisterHelper::ReadSettingInt(const wchar_t* name, int defaultValue)
{
    int value = defaultValue;
    if (m_env.settings != nullptr)
        m_env.settings->ReadInt(nullptr, name, &value);
    return value;
}

// --- saved choices ---

bool CFileTypeRegisterHelper::ReadRecordSettings(IPersistentKey* settingsKey, const wchar_t* extension,
                                                 CFileTypeRegister& record)
{
    IPersistentKey* opened = nullptr;
    if (settingsKey == nullptr || !settingsKey->OpenSubKey(extension, kKeyAccessRead, 0, &opened) ||
        opened == nullptr)
        return false;
    CKnownPtr<IPersistentKey> key(opened);
    int show = 0;
    int defaultMenu = 0;
    if (!ReadIntValue(key.Get(), L"ShowContextMenu", show) ||
        !ReadIntValue(key.Get(), L"DefaultMenu", defaultMenu))
        return false;
    CFileTypeRegister read;
    read.SetExtension(extension);
    read.SetShowContextMenu(show);
    read.SetDefaultMenu(defaultMenu);
    int defaultIcon = 0;
    if (ReadIntValue(key.Get(), L"DefaultIcon", defaultIcon)) {
        read.SetDefaultIcon(defaultIcon);
        read.SetIconIndex(0);
    } else {
        read.SetDefaultIcon(0);
        read.SetIconIndex(-1);
    }
    CKnownPtr<CStringImpl> oldMenu(new (std::nothrow) CStringImpl());
    if (oldMenu && key->ReadDefaultString(oldMenu.Get()))
        read.SetOldDefaultMenu(oldMenu->GetString());
    record = read;
    return true;
}

bool CFileTypeRegisterHelper::SaveRecordSettings(IPersistentKey* settingsKey, const CFileTypeRegister& record)
{
    IPersistentKey* opened = nullptr;
    if (settingsKey == nullptr || record.GetExtension().IsEmpty() ||
        !settingsKey->OpenSubKey(record.GetExtension(), kKeyAccessReadWrite, 1, &opened) || opened == nullptr)
        return false;
    CKnownPtr<IPersistentKey> key(opened);
    return key->WriteInt(L"ShowContextMenu", record.GetShowContextMenu()) &&
           key->WriteInt(L"DefaultMenu", record.GetDefaultMenu()) &&
           key->WriteInt(L"DefaultIcon", record.GetDefaultIcon());
}

bool CFileTypeRegisterHelper::ForgetRecordSettings(IPersistentKey* settingsKey, const wchar_t* extension)
{
    IPersistentKey* opened = nullptr;
    if (settingsKey == nullptr || extension == nullptr || extension[0] == 0)
        return false;
    if (!settingsKey->OpenSubKey(extension, kKeyAccessReadWrite, 0, &opened) || opened == nullptr)
        return true;
    CKnownPtr<IPersistentKey> key(opened);
    return key->DeleteKey() != 0;
}

bool CFileTypeRegisterHelper::LoadSavedRegistrations()
{
    m_saved.Clear();
    if (m_env.settings == nullptr)
        return true;
    IPersistentKey* opened = nullptr;
    if (!m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessRead, 0, &opened))
        return true;
    CKeyGuard key(*m_env.settings, opened);
    const int count = key->GetSubKeyCount();
    for (int i = 0; i < count; ++i) {
        CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
        if (!name)
            return false;
        if (!key->GetSubKeyName(i, name.Get()))
            continue;
        std::unique_ptr<CFileTypeRegister> record(new (std::nothrow) CFileTypeRegister());
        if (!record)
            return false;
        if (!ReadRecordSettings(key.Get(), name->GetString(), *record))
            continue;
        if (!m_saved.Add(record.get()))
            return false;
        record.release();
    }
    return true;
}

// --- supported types ---

bool CFileTypeRegisterHelper::AddServiceTypes(IService* service, const CString& iconPath)
{
    void* part = nullptr;
    if (service->QueryInterface(IID_IFileTypeService, &part) == 0 || part == nullptr)
        return true;
    CKnownPtr<IEnumFileTypes> types;
    if (!static_cast<IFileTypeService*>(part)->EnumFileTypes(types.Out()) || !types)
        return true;
    IFileType* type = nullptr;
    while (types->Next(&type) && type != nullptr) {
        const wchar_t* extension = type->GetExtension();
        if (extension == nullptr || extension[0] == 0 || m_supported.Find(extension) >= 0)
            continue;
        const int flags = type->GetFlags();
        const wchar_t* description = type->GetDescription();
        std::unique_ptr<CFileTypeRegister> record(new (std::nothrow) CFileTypeRegister(
            description != nullptr ? description : L"", extension, flags, 1,
            (flags & kFileTypeDefaultMenuByDefault) != 0 ? 1 : 0, type->GetFormatId(),
            (flags & kFileTypeDefaultIconByDefault) != 0 ? 1 : 0, iconPath));
        if (!record)
            return false;
        if ((flags & kFileTypeProgramIcon) != 0) {
            record->SetIconPath(m_appPath);
            // Icons count in resource-id order: the program's own is 0, the
            // document icon that its file types show is 1.
            record->SetIconIndex(kProgramDocumentIconIndex);
        }
        if (!m_supported.Add(record.get()))
            return false;
        record.release();
    }
    return true;
}

bool CFileTypeRegisterHelper::CollectSupportedTypes()
{
    m_supported.Clear();
    if (m_env.services == nullptr)
        return true;
    const int count = m_env.services->GetServiceCount();
    for (int i = 0; i < count; ++i) {
        IService* service = m_env.services->GetService(i);
        if (service == nullptr)
            continue;
        CString path = m_env.services->GetServicePath(i);
        if (path.IsEmpty())
            path = m_appPath;
        if (!AddServiceTypes(service, path))
            return false;
    }
    return true;
}

// --- sorting ---

void CFileTypeRegisterHelper::CopyIconInfo(const CFileTypeRegister& from, CFileTypeRegister& to)
{
    if (from.GetIconIndex() < 0 || to.GetIconIndex() < 0)
        to.SetDefaultIcon(from.GetIconIndex() < 0 ? 0 : from.GetDefaultIcon());
    to.SetIconIndex(from.GetIconIndex());
    to.SetIconPath(from.GetIconPath());
}

bool CFileTypeRegisterHelper::IsAppCommandChanged()
{
    CString stored;
    if (m_env.settings != nullptr)
        m_env.settings->ReadString(nullptr, L"AppCommand", stored);
    return stored.IsEmpty() || _wcsicmp(stored, m_openCommand) != 0;
}

bool CFileTypeRegisterHelper::IsForced()
{
    if (ReadSettingInt(L"AssociatesFailure", 0) != 0)
        return true;
    CString storedPath;
    if (m_env.settings != nullptr)
        m_env.settings->ReadString(nullptr, L"AppPath", storedPath);
    if (storedPath.IsEmpty() || _wcsicmp(storedPath, m_appPath) != 0)
        return true;
    CString versionText;
    uint64_t stored = 0;
    if (m_env.settings != nullptr && m_env.settings->ReadString(nullptr, L"AppVersionStr", versionText) &&
        !versionText.IsEmpty()) {
        stored = ParseVersionText(versionText);
    } else {
        int value = 0;
        if (m_env.settings == nullptr || !m_env.settings->ReadInt(nullptr, L"AppVersion", &value))
            return true;
        stored = static_cast<uint32_t>(value);
    }
    if (stored != m_env.version)
        return true;
    const int language = ReadSettingInt(L"LanguageId", 0);
    const LANGID current = m_env.texts != nullptr ? m_env.texts->GetLanguage() : LANGID(0);
    if (language != static_cast<int>(current))
        return true;
    return IsAppCommandChanged();
}

bool CFileTypeRegisterHelper::IsBackupChanged(CAssociationKey& backupKey, const CFileTypeRegister& record)
{
    CAssociationKey key;
    if (!key.OpenSub(backupKey, record.GetExtension(), KEY_READ, false))
        return record.GetShowContextMenu() != 0;
    DWORD show = 0;
    if (!key.QueryDword(L"ShowContextMenu", show) || static_cast<int>(show) != record.GetShowContextMenu())
        return true;
    if (show == 0)
        return false;
    DWORD defaultMenu = 0;
    if (!key.QueryDword(L"DefaultMenu", defaultMenu) ||
        static_cast<int>(defaultMenu) != record.GetDefaultMenu())
        return true;
    DWORD defaultIcon = 0;
    key.QueryDword(L"DefaultIcon", defaultIcon);
    return static_cast<int>(defaultIcon) != record.GetDefaultIcon();
}

void CFileTypeRegisterHelper::Classify(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                                       CFileTypeRegisterArray& added)
{
    bool force = IsForced();
    for (int i = 0; i < m_supported.GetCount(); ++i)
        added.Add(m_supported[i]);
    CAssociationKey backupKey;
    if (!force && !backupKey.Open(GetRootKey(), m_backupKeyPath, KEY_READ, false, m_env.faults))
        force = true;
    for (int i = 0; i < m_saved.GetCount(); ++i) {
        CFileTypeRegister* saved = m_saved[i];
        const int position = added.Find(saved->GetExtension());
        if (position < 0) {
            removed.Add(saved);
            continue;
        }
        CopyIconInfo(*added[position], *saved);
        if (force || IsBackupChanged(backupKey, *saved))
            changed.Add(saved);
        added.Detach(position);
    }
}

bool CFileTypeRegisterHelper::Prepare(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                                      CFileTypeRegisterArray& added)
{
    if (!LoadSavedRegistrations() || !CollectSupportedTypes())
        return false;
    Classify(removed, changed, added);
    if (ReadSettingInt(L"RegisterContextMenu", 1) == 0) {
        for (int i = 0; i < added.GetCount(); ++i)
            added[i]->SetShowContextMenu(0);
    }
    return true;
}

// --- applying ---

bool CFileTypeRegisterHelper::RemoveAndForget(CAssociationKey* backupKey, IPersistentKey* settingsKey,
                                              CFileTypeRegister& record)
{
    return RemoveRecord(backupKey, record) && ForgetRecordSettings(settingsKey, record.GetExtension());
}

bool CFileTypeRegisterHelper::Apply(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                                    CFileTypeRegisterArray& added)
{
    if (removed.GetCount() == 0 && changed.GetCount() == 0 && added.GetCount() == 0)
        return true;
    CAssociationKey backupKey;
    IPersistentKey* opened = nullptr;
    if (m_env.settings == nullptr || !OpenBackupKey(backupKey, true) ||
        !m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessReadWrite, 1, &opened))
        return false;
    CKeyGuard settingsKey(*m_env.settings, opened);
    bool ok = true;
    for (int i = 0; i < removed.GetCount(); ++i)
        ok = RemoveAndForget(&backupKey, settingsKey.Get(), *removed[i]) && ok;
    for (int i = 0; i < changed.GetCount(); ++i)
        ok = ApplyOrRemove(&backupKey, settingsKey.Get(), *changed[i]) && ok;
    for (int i = 0; i < added.GetCount(); ++i)
        ok = ApplyOrRemove(&backupKey, settingsKey.Get(), *added[i]) && ok;
    return ok;
}

void CFileTypeRegisterHelper::StampState(bool resetFailure)
{
    if (m_env.settings == nullptr)
        return;
    const LANGID language = m_env.texts != nullptr ? m_env.texts->GetLanguage() : LANGID(0);
    m_env.settings->WriteInt(nullptr, L"LanguageId", language);
    m_env.settings->WriteString(nullptr, L"AppCommand", m_openCommand);
    if (resetFailure)
        m_env.settings->WriteInt(nullptr, L"AssociatesFailure", 0);
}

bool CFileTypeRegisterHelper::RegisterChanged()
{
    ClearChanges();
    CFileTypeRegisterArray removed;
    CFileTypeRegisterArray changed;
    CFileTypeRegisterArray added;
    if (!Prepare(removed, changed, added))
        return false;
    const bool ok = Apply(removed, changed, added);
    NotifyShell();
    if (ok)
        StampState(true);
    return ok;
}

bool CFileTypeRegisterHelper::SyncSettingsOnly(CFileTypeRegisterArray& removed,
                                               CFileTypeRegisterArray& changed, CFileTypeRegisterArray& added)
{
    if (removed.GetCount() == 0 && changed.GetCount() == 0 && added.GetCount() == 0)
        return true;
    IPersistentKey* opened = nullptr;
    if (m_env.settings == nullptr || !m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessReadWrite, 1, &opened))
        return false;
    CKeyGuard settingsKey(*m_env.settings, opened);
    bool ok = true;
    for (int i = 0; i < removed.GetCount(); ++i)
        ok = ForgetRecordSettings(settingsKey.Get(), removed[i]->GetExtension()) && ok;
    for (int i = 0; i < changed.GetCount(); ++i)
        ok = SaveRecordSettings(settingsKey.Get(), *changed[i]) && ok;
    for (int i = 0; i < added.GetCount(); ++i)
        ok = SaveRecordSettings(settingsKey.Get(), *added[i]) && ok;
    return ok;
}

bool CFileTypeRegisterHelper::SyncPortable()
{
    CFileTypeRegisterArray removed;
    CFileTypeRegisterArray changed;
    CFileTypeRegisterArray added;
    if (!Prepare(removed, changed, added))
        return false;
    if (!SyncSettingsOnly(removed, changed, added))
        return false;
    StampState(false);
    return true;
}

// --- the working list ---

bool CFileTypeRegisterHelper::BuildWorkingList()
{
    m_working.Clear();
    if (!LoadSavedRegistrations() || !CollectSupportedTypes())
        return false;
    for (int i = 0; i < m_supported.GetCount(); ++i) {
        const CFileTypeRegister& supported = *m_supported[i];
        std::unique_ptr<CFileTypeRegister> copy(new (std::nothrow) CFileTypeRegister(supported));
        if (!copy)
            return false;
        const int position = m_saved.Find(supported.GetExtension());
        if (position >= 0) {
            const CFileTypeRegister& saved = *m_saved[position];
            copy->SetShowContextMenu(saved.GetShowContextMenu());
            copy->SetDefaultMenu(saved.GetDefaultMenu());
            copy->SetOldDefaultMenu(saved.GetOldDefaultMenu());
            copy->SetDefaultIcon(saved.GetDefaultIcon());
            // The saved record knows only whether an icon was chosen; the
            // service knows which.
            copy->SetIconIndex(saved.GetIconIndex());
            CopyIconInfo(supported, *copy);
        }
        if (!m_working.Add(copy.get()))
            return false;
        copy.release();
    }
    return true;
}

void CFileTypeRegisterHelper::ResetWorkingList()
{
    for (int i = 0; i < m_working.GetCount(); ++i) {
        CFileTypeRegister& record = *m_working[i];
        const int position = m_supported.Find(record.GetExtension());
        if (position < 0)
            continue;
        const CFileTypeRegister& supported = *m_supported[position];
        record.SetShowContextMenu(supported.GetShowContextMenu());
        record.SetDefaultMenu(supported.GetDefaultMenu());
        record.SetDefaultIcon(supported.GetDefaultIcon());
    }
}

bool CFileTypeRegisterHelper::ApplyWorkingList()
{
    ClearChanges();
    CAssociationKey backupKey;
    IPersistentKey* opened = nullptr;
    if (m_env.settings == nullptr || !OpenBackupKey(backupKey, true) ||
        !m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessReadWrite, 1, &opened))
        return false;
    bool ok = true;
    {
        CKeyGuard settingsKey(*m_env.settings, opened);
        for (int i = 0; i < m_working.GetCount(); ++i)
            ok = ApplyOrRemove(&backupKey, settingsKey.Get(), *m_working[i]) && ok;
    }
    NotifyShell();
    if (ok)
        StampState(true);
    return ok;
}

bool CFileTypeRegisterHelper::SaveWorkingListOnly()
{
    IPersistentKey* opened = nullptr;
    if (m_env.settings == nullptr || !m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessReadWrite, 1, &opened))
        return false;
    bool ok = true;
    {
        CKeyGuard settingsKey(*m_env.settings, opened);
        for (int i = 0; i < m_working.GetCount(); ++i)
            ok = SaveRecordSettings(settingsKey.Get(), *m_working[i]) && ok;
    }
    if (ok)
        StampState(false);
    return ok;
}

bool CFileTypeRegisterHelper::RemoveWorkingList()
{
    ClearChanges();
    CAssociationKey backupKey;
    OpenBackupKey(backupKey, false);
    bool ok = true;
    for (int i = 0; i < m_working.GetCount(); ++i)
        ok = RemoveRecord(backupKey.IsOpen() ? &backupKey : nullptr, *m_working[i]) && ok;
    NotifyShell();
    if (!ok)
        return false;
    backupKey.Close();
    CleanupBackupKey();
    return true;
}

bool CFileTypeRegisterHelper::UnregisterAll()
{
    ClearChanges();
    if (!LoadSavedRegistrations())
        return false;
    CAssociationKey backupKey;
    OpenBackupKey(backupKey, false);
    IPersistentKey* opened = nullptr;
    if (m_env.settings == nullptr || !m_env.settings->OpenKey(kFileTypeRegs, kKeyAccessReadWrite, 0, &opened))
        return true;
    bool ok = true;
    {
        CKeyGuard settingsKey(*m_env.settings, opened);
        for (int i = 0; i < m_saved.GetCount(); ++i)
            ok = RemoveAndForget(backupKey.IsOpen() ? &backupKey : nullptr, settingsKey.Get(), *m_saved[i]) &&
                 ok;
    }
    NotifyShell();
    if (!ok)
        return false;
    backupKey.Close();
    CleanupBackupKey();
    return true;
}

bool CFileTypeRegisterHelper::CleanupBackupKey()
{
    CAssociationKey programKey;
    if (!programKey.Open(GetRootKey(), m_programKeyPath, KEY_ALL_ACCESS, false, m_env.faults))
        return false;
    CAssociationKey backups;
    if (backups.OpenSub(programKey, L"FileAssociations", KEY_READ, false)) {
        const int count = backups.GetSubKeyCount();
        if (count != 0)
            return count > 0;
        backups.Close();
    }
    // On the current user's root the program's key is also the registry
    // settings store: only the empty backup area goes. On the machine's root
    // the key holds nothing but the backups.
    if (m_useCurrentUser)
        return programKey.DeleteSubTree(L"FileAssociations");
    programKey.Close();
    CAssociationKey parent;
    CString parentPath = m_programKeyPath;
    CString name = m_programKeyPath;
    const wchar_t* text = m_programKeyPath;
    const wchar_t* slash = wcsrchr(text, L'\\');
    if (slash == nullptr)
        return false;
    parentPath = CString(text, 0, static_cast<size_t>(slash - text));
    name = slash + 1;
    return parent.Open(GetRootKey(), parentPath, KEY_ALL_ACCESS, false, m_env.faults) &&
           parent.DeleteSubTree(name);
}
