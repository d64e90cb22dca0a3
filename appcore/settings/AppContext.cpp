#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/histories/StorageFolderHistory.h"
#include "appcore/settings/FileKeyManager.h"
#include "appcore/settings/RegistryKeyManager.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/system/Registry.h"
#include "base/text/StringImpl.h"

#include <vector>

// Holds the facade's lock for one call, except during start-up, when the
// program has one thread and nothing needs it.
class CSettingsLock
{
public:
    explicit CSettingsLock(CAppContext& context) : m_context(context)
    {
        if (!context.IsStartupMode()) {
            context.EnterLock();
            m_held = true;
        }
    }
    ~CSettingsLock()
    {
        if (m_held)
            m_context.LeaveLock();
    }

    CSettingsLock(const CSettingsLock&) = delete;
    CSettingsLock& operator=(const CSettingsLock&) = delete;

private:
    CAppContext& m_context;
    bool m_held = false;
};

namespace {

constexpr wchar_t kSettingModeName[] = L"SettingMode";
constexpr wchar_t kBasicSection[] = L"Services\\Basic";
constexpr wchar_t kCurrentDirectoryName[] = L"CurrentDirectory";

struct CCachedSettingInfo
{
    const wchar_t* name;
    const wchar_t* section;
    int defaultValue;
    // Written on every set, not only when the value changes.
    bool writeAlways;
};

// In CAppContext::CachedSetting order, which is also the load order; the
// text "CurrentDirectory" is loaded after kEnableOutputColorManagement.
constexpr CCachedSettingInfo kCachedSettings[] = {
    {L"AutoLocate", nullptr, 1, false},
    {L"CacheThumbnail", nullptr, 1, false},
    {L"IconFromFile", nullptr, 1, false},
    {L"OpenInSameWindow", nullptr, 1, false},
    {L"FolderFullScreen", nullptr, 0, false},
    {L"IsFolderRecursive", kBasicSection, 0, true},
    {L"IsShowFolder", kBasicSection, 1, true},
    {L"EncodingQuality", nullptr, 90, false},
    {L"EncodingTransColor", nullptr, 0xFFFFFF, false},
    {L"EncodingExif", nullptr, 1, false},
    {L"EnableInputColorManagement", nullptr, 0, false},
    {L"EnableOutputColorManagement", nullptr, 0, false},
    {L"EnableWallpaperSlider", nullptr, 0, false},
    {L"ShowHidden", nullptr, 0, false},
    {L"FolderFirstSort", nullptr, 1, false},
    {L"AutoHideCursor", nullptr, 1, false},
    {L"ConflictAction", nullptr, 3, false},
    {L"EnableEncrypted", nullptr, 1, false},
    {L"SharePassword", nullptr, 1, false},
    {L"SaveAfterModification", nullptr, 0, false},
    {L"SaveShowProgress", nullptr, 1, false},
    {L"StartupFileAssociations", nullptr, 1, false},
};
constexpr int kDirectoryLoadPosition = 12;

// Histories: section, number of stored entries.
constexpr wchar_t kOpenHistorySection[] = L"Open";
constexpr int kOpenHistoryCount = 20;
constexpr wchar_t kStorageFolderSection[] = L"StorageFolders";
constexpr int kStorageFolderCount = 5;

CString GetHistoryValueName(int index)
{
    CString name(L"Open");
    name += CString(index);
    return name;
}

bool CopyKeyTree(IPersistentKey* source, IPersistentKey* target)
{
    CKnownPtr<CStringImpl> name(new CStringImpl());
    std::vector<uint8_t> buffer;
    const int valueCount = source->GetValueCount();
    for (int i = 0; i < valueCount; ++i) {
        int size = 0;
        int type = 0;
        if (!source->GetValueEntry(i, name.Get(), &size, &type) || size < 0)
            return false;
        buffer.resize(static_cast<size_t>(size) + 1);
        int read = size;
        if (!source->ReadValueAt(i, buffer.data(), &read) ||
            !target->WriteValue(name->GetString(), type, buffer.data(), read))
            return false;
    }
    const int keyCount = source->GetSubKeyCount();
    for (int i = 0; i < keyCount; ++i) {
        if (!source->GetSubKeyName(i, name.Get()))
            return false;
        CKnownPtr<IPersistentKey> from;
        CKnownPtr<IPersistentKey> to;
        if (!source->OpenSubKey(name->GetString(), kKeyAccessRead, 0, from.Out()) ||
            !target->OpenSubKey(name->GetString(), kKeyAccessReadWrite, 1, to.Out()) ||
            !CopyKeyTree(from.Get(), to.Get()))
            return false;
    }
    return true;
}

// Copies every key and value of source into target.
bool CopyStore(CKeyManager& source, CKeyManager& target)
{
    CKnownPtr<IPersistentKey> from;
    if (!source.OpenKey(nullptr, kKeyAccessReadWrite, 0, from.Out()))
        return true;
    CKnownPtr<IPersistentKey> to;
    if (!target.OpenKey(nullptr, kKeyAccessReadWrite, 1, to.Out()))
        return false;
    return CopyKeyTree(from.Get(), to.Get());
}

bool IsFileMode(int mode)
{
    return mode == kSettingModeLocal || mode == kSettingModePortable;
}

CString GetRegistryRootKey(const wchar_t* registryRoot)
{
    return CString(registryRoot != nullptr && *registryRoot != L'\0' ? registryRoot : kRegistryRootKey);
}

} // namespace

CAppContext::CAppContext(const wchar_t* settingsFile, const wchar_t* registryRoot)
    : m_registryRoot(GetRegistryRootKey(registryRoot)), m_keyService(*this)
{
    if (settingsFile != nullptr && *settingsFile != L'\0')
        m_settingsFile = settingsFile;
    else
        ::GetSettingsFilePath(m_settingsFile);
    for (int i = 0; i < kCachedSettingCount; ++i)
        m_cached[i].store(kCachedSettings[i].defaultValue, std::memory_order_relaxed);
}

CAppContext::~CAppContext() = default;

bool CAppContext::IsFirstRun() const
{
    return !HasRegistryAppPath(m_registryRoot) && !FileExists(m_settingsFile);
}

std::unique_ptr<CKeyManager> CAppContext::CreateRegistryKeyManager() const
{
    return std::make_unique<CRegistryKeyManager>(m_registryRoot);
}

std::unique_ptr<CKeyManager> CAppContext::CreateFileKeyManager() const
{
    auto store = std::make_unique<CFileKeyManager>(m_settingsFile);
    store->SetReplacer(m_replacer);
    store->LoadFile();
    return store;
}

int CAppContext::OpenStore()
{
    switch (m_runMode) {
    case kRunModePackage:
        m_store = CreateFileKeyManager();
        break;
    case kRunModeScreenSaver:
        return 1;
    default:
        if (FileExists(m_settingsFile)) {
            m_store = CreateFileKeyManager();
            int mode = kSettingModeLocal;
            m_store->ReadInt(nullptr, kSettingModeName, &mode);
            m_settingMode = IsFileMode(mode) ? mode : kSettingModeLocal;
        } else {
            m_store = CreateRegistryKeyManager();
            m_settingMode = kSettingModeRegistry;
        }
        break;
    }
    if (!m_store)
        return 0;
    LoadCachedSettings();
    return 1;
}

int CAppContext::CreateStore(int mode)
{
    CSettingsLock lock(*this);
    m_settingMode = mode;
    m_store = IsFileMode(mode) ? CreateFileKeyManager() : CreateRegistryKeyManager();
    if (!m_store)
        return 0;
    return m_store->WriteInt(nullptr, kSettingModeName, mode);
}

void CAppContext::EndStartupMode()
{
    // Other threads may exist from here on: close the root under the lock.
    EnterLock();
    m_startup.store(false, std::memory_order_release);
    if (m_store)
        m_store->CloseCachedRoot();
    LeaveLock();
}

int CAppContext::Save()
{
    CSettingsLock lock(*this);
    return m_store ? m_store->Commit() : 0;
}

int CAppContext::SetSettingMode(int mode)
{
    if (mode == m_settingMode)
        return 1;
    if (mode != kSettingModeRegistry && !IsFileMode(mode))
        return 0;
    CSettingsLock lock(*this);
    if (!m_store)
        return 0;

    if (IsFileMode(mode) == IsFileMode(m_settingMode)) {
        // The same file either way: only the mode it records changes.
        int previous = 0;
        const bool hadPrevious = m_store->ReadInt(nullptr, kSettingModeName, &previous) != 0;
        if (m_store->WriteInt(nullptr, kSettingModeName, mode) && m_store->Commit()) {
            m_settingMode = mode;
            return 1;
        }
        if (hadPrevious)
            m_store->WriteInt(nullptr, kSettingModeName, previous);
        return 0;
    }

    // The old store is cleared only once the new one holds everything on
    // disk: a copy or commit that fails (read-only folder, full disk) must
    // not cost the user a single setting.
    std::unique_ptr<CKeyManager> next =
        IsFileMode(mode) ? CreateFileKeyManager() : CreateRegistryKeyManager();
    if (!next)
        return 0;
    if (!CopyStore(*m_store, *next) || !next->WriteInt(nullptr, kSettingModeName, mode) || !next->Commit()) {
        // A half-filled registry key goes; a file store is only dropped, as
        // clearing it would delete whatever file is at its path.
        if (!IsFileMode(mode))
            next->Clear();
        return 0;
    }
    std::unique_ptr<CKeyManager> previous = std::move(m_store);
    m_store = std::move(next);
    m_settingMode = mode;
    previous->Clear();
    return 1;
}

int CAppContext::ClearStore()
{
    CSettingsLock lock(*this);
    return m_store ? m_store->Clear() : 0;
}

int CAppContext::ExportSettingsToFile(const wchar_t* path, const wchar_t* leftOutRootValue)
{
    if (path == nullptr || *path == L'\0')
        return 0;
    CSettingsLock lock(*this);
    if (!m_store)
        return 0;
    CFileKeyManager target(path);
    target.SetReplacer(m_replacer);
    if (!CopyStore(*m_store, target))
        return 0;
    // The file store writes nothing before Commit, so the value left out
    // never reaches the file.
    if (leftOutRootValue != nullptr && *leftOutRootValue != L'\0') {
        CKnownPtr<IPersistentKey> root;
        if (target.OpenKey(nullptr, kKeyAccessReadWrite, 1, root.Out()))
            root->DeleteValue(leftOutRootValue);
    }
    return target.Commit() ? 1 : 0;
}

void CAppContext::EnterLock()
{
    m_lockWaiters.fetch_add(1, std::memory_order_acq_rel);
    m_lock.Lock();
    m_lockWaiters.fetch_sub(1, std::memory_order_acq_rel);
}

int CAppContext::ReadInt(const wchar_t* section, const wchar_t* name, int* value)
{
    CSettingsLock lock(*this);
    return m_store && value != nullptr ? m_store->ReadInt(section, name, value) : 0;
}

int CAppContext::WriteInt(const wchar_t* section, const wchar_t* name, int value)
{
    CSettingsLock lock(*this);
    return m_store ? m_store->WriteInt(section, name, value) : 0;
}

int CAppContext::ReadString(const wchar_t* section, const wchar_t* name, CString& value)
{
    CSettingsLock lock(*this);
    return m_store ? m_store->ReadString(section, name, value) : 0;
}

int CAppContext::WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value)
{
    CSettingsLock lock(*this);
    return m_store && value != nullptr ? m_store->WriteString(section, name, value) : 0;
}

int CAppContext::DeleteValue(const wchar_t* path, const wchar_t* name)
{
    CSettingsLock lock(*this);
    CKnownPtr<IPersistentKey> key;
    if (!m_store || name == nullptr || !m_store->OpenKey(path, kKeyAccessReadWrite, 0, key.Out()))
        return 0;
    return key->DeleteValue(name);
}

int CAppContext::OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key)
{
    if (key == nullptr)
        return 0;
    EnterLock();
    if (m_store && m_store->OpenKey(path, access, create, key))
        return 1;
    LeaveLock();
    return 0;
}

int CAppContext::CloseKey(IPersistentKey* key)
{
    if (key == nullptr)
        return 0;
    {
        // Closing the key hands it back: it ends with this owner.
        CKnownPtr<IPersistentKey> closed(key);
    }
    LeaveLock();
    return 1;
}

int CAppContext::ExportValueToRegistry(const CString& name, int restore, CString& path)
{
    CSettingsLock lock(*this);
    return m_store ? m_store->ExportValueToRegistry(name, restore, path) : 0;
}

int CAppContext::ImportValueFromRegistry(const CString& name, int restore)
{
    CSettingsLock lock(*this);
    return m_store ? m_store->ImportValueFromRegistry(name, restore) : 0;
}

int CAppContext::ReadServiceInt(const CString& serviceKey, const CString& name, int* value)
{
    return ReadInt(GetServiceSection(serviceKey), name, value);
}

int CAppContext::WriteServiceInt(const CString& serviceKey, const CString& name, int value)
{
    return WriteInt(GetServiceSection(serviceKey), name, value);
}

int CAppContext::WriteServiceDword(const CString& serviceKey, const CString& name, DWORD value)
{
    return WriteInt(GetServiceSection(serviceKey), name, static_cast<int>(value));
}

int CAppContext::ReadServiceString(const CString& serviceKey, const CString& name, CString& value)
{
    return ReadString(GetServiceSection(serviceKey), name, value);
}

int CAppContext::WriteServiceString(const CString& serviceKey, const CString& name, const wchar_t* value)
{
    return WriteString(GetServiceSection(serviceKey), name, value);
}

int CAppContext::ReadServiceFlag(const CString& serviceKey, const CString& name)
{
    int value = 1;
    ReadServiceInt(serviceKey, name, &value);
    return value;
}

int CAppContext::IsServiceEnabled(const CString& serviceKey)
{
    return ReadServiceFlag(serviceKey, CString(L"ServiceEnabled"));
}

int CAppContext::SetServiceEnabled(const CString& serviceKey, int enabled)
{
    return WriteServiceInt(serviceKey, CString(L"ServiceEnabled"), enabled);
}

int CAppContext::LoadCachedSettings()
{
    for (int i = 0; i < kCachedSettingCount; ++i) {
        if (i == kDirectoryLoadPosition) {
            CString directory;
            if (ReadString(nullptr, kCurrentDirectoryName, directory)) {
                m_directoryLock.Lock();
                m_currentDirectory = directory;
                m_directoryLock.Unlock();
            }
        }
        int value = m_cached[i].load(std::memory_order_relaxed);
        ReadInt(kCachedSettings[i].section, kCachedSettings[i].name, &value);
        m_cached[i].store(value, std::memory_order_relaxed);
    }
    return 1;
}

void CAppContext::SetCached(CachedSetting setting, int value)
{
    const CCachedSettingInfo& info = kCachedSettings[setting];
    const int previous = m_cached[setting].exchange(value, std::memory_order_relaxed);
    if (info.writeAlways || previous != value)
        WriteInt(info.section, info.name, value);
}

CString CAppContext::GetCurrentDirectory() const
{
    m_directoryLock.Lock();
    CString directory(m_currentDirectory);
    m_directoryLock.Unlock();
    return directory;
}

void CAppContext::SetCurrentDirectory(const wchar_t* directory)
{
    if (directory == nullptr)
        directory = L"";
    m_directoryLock.Lock();
    m_currentDirectory = directory;
    m_directoryLock.Unlock();
    WriteString(nullptr, kCurrentDirectoryName, directory);
}

int CAppContext::ReadRootInt(const wchar_t* name, int defaultValue)
{
    int value = defaultValue;
    ReadInt(nullptr, name, &value);
    return value;
}

int CAppContext::GetCustomZoom(int* zoom)
{
    if (zoom != nullptr)
        ReadInt(nullptr, L"CustomZoom", zoom);
    return 1;
}

int CAppContext::GetOnSiteExplorer(CString& name)
{
    CString stored;
    if (ReadString(nullptr, L"OnSiteExplorer", stored))
        name = stored;
    return 1;
}

int CAppContext::GetScreenBarHeightSpace()
{
    const int value = ReadRootInt(L"ScreenBar.HeightSpace", 6);
    return value >= 2 && value <= 32 ? value : 6;
}

namespace {

void LoadHistory(CAppContext& context, COpenHistory& history, const wchar_t* section, int count)
{
    for (int i = 0; i < count; ++i) {
        CString text;
        if (context.ReadString(section, GetHistoryValueName(i), text) && !text.IsEmpty())
            history.Add(text);
    }
}

void SaveHistory(CAppContext& context, const COpenHistory& history, const wchar_t* section, int count)
{
    int start = history.GetCount() - count;
    if (start < 0)
        start = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        if (!history.GetAt(start + i, text))
            text = L"";
        context.WriteString(section, GetHistoryValueName(i), text);
    }
}

void ClearHistory(CAppContext& context, COpenHistory* history, const wchar_t* section)
{
    if (history != nullptr)
        history->RemoveAll();
    IPersistentKey* key = nullptr;
    if (context.OpenKey(section, kKeyAccessReadWrite, 1, &key)) {
        key->DeleteKey();
        context.CloseKey(key);
    }
}

} // namespace

COpenHistory* CAppContext::GetOpenHistory()
{
    if (!m_openHistory) {
        m_openHistory = std::make_unique<COpenHistory>();
        LoadHistory(*this, *m_openHistory, kOpenHistorySection, kOpenHistoryCount);
    }
    return m_openHistory.get();
}

CStorageFolderHistory* CAppContext::GetStorageFolderHistory()
{
    if (!m_storageFolderHistory) {
        m_storageFolderHistory = std::make_unique<CStorageFolderHistory>();
        LoadHistory(*this, *m_storageFolderHistory, kStorageFolderSection, kStorageFolderCount);
    }
    return m_storageFolderHistory.get();
}

int CAppContext::SaveHistories()
{
    if (m_openHistory)
        SaveHistory(*this, *m_openHistory, kOpenHistorySection, kOpenHistoryCount);
    if (m_storageFolderHistory)
        SaveHistory(*this, *m_storageFolderHistory, kStorageFolderSection, kStorageFolderCount);
    return 1;
}

int CAppContext::ClearHistories()
{
    ClearHistory(*this, m_openHistory.get(), kOpenHistorySection);
    ClearHistory(*this, m_storageFolderHistory.get(), kStorageFolderSection);
    WriteString(nullptr, L"LastAddress", L"");
    return 1;
}

CAppContext* GetAppContext()
{
    // Made on the first call (on the main thread, at start-up) and deleted
    // with the other statics when the process ends, without a commit.
    static CAppContext context;
    return &context;
}

CString GetServiceSection(const wchar_t* serviceKey)
{
    CString section(L"Services\\");
    if (serviceKey != nullptr)
        section += serviceKey;
    return section;
}

bool HasRegistryAppPath(const wchar_t* registryRoot)
{
    CRegistry key(HKEY_CURRENT_USER, GetRegistryRootKey(registryRoot), KEY_READ);
    CString path;
    return key.QueryString(L"AppPath", path) && !path.IsEmpty();
}

bool IsInstalledByInstaller(const wchar_t* registryRoot)
{
    CRegistry key(HKEY_CURRENT_USER, GetRegistryRootKey(registryRoot), KEY_READ);
    DWORD value = 0;
    return key.QueryDword(L"Installer", &value) && value != 0;
}

bool IsSystemThumbnailCacheEnabled(const wchar_t* keyPath)
{
    CRegistry key(HKEY_CURRENT_USER, keyPath != nullptr ? keyPath : kExplorerAdvancedKey, KEY_READ);
    DWORD value = 0;
    return !(key.QueryDword(L"DisableThumbnailCache", &value) && value == 1);
}
