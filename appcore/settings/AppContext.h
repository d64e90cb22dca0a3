#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/KeyManager.h"
#include "appcore/settings/PersistentKeyService.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CFileReplacer;
class CFilter;
class COpenHistory;
class CStorageFolderHistory;
// Records of the windows that the setting groups fill; the groups of records
// above this library are defined in their owners' libraries.
class CMainFrameContext;
class CImageListViewContext;
class CImageViewContext;
class CWindowPlacement;
class CListHeaderColumnContext;
class CWallpaperSliderContext;
class CHotKeyBinding;
class CWallpaperReg;

// Setting modes, stored as "SettingMode" at the root of the store.
enum : int
{
    kSettingModeRegistry = 0,
    kSettingModeLocal = 1,
    kSettingModePortable = 2,
};

// Run modes of the program.
enum : int
{
    kRunModeNormal = 0,
    kRunModePackage = 1,
    kRunModeScreenSaver = 2,
};

// The registry value that tells whether Windows keeps thumbnail caches.
inline constexpr const wchar_t kExplorerAdvancedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

// The one object through which the program reads and writes its settings.
// It owns the store (the registry below HKEY_CURRENT_USER\Software\Pixavon in
// setting mode 0, the XML file beside the program in modes 1 and 2 and for
// image packages), chooses it at start-up, moves every setting when the mode
// changes, caches the settings read in tight loops and owns the histories.
//
// Threads: the facade is made and its store chosen on the main thread while
// the program has no other thread; until EndStartupMode nothing locks. From
// then on every access enters one re-entrant critical section for the call,
// and OpenKey enters it (always) until CloseKey, so a thread holding an open
// key keeps every other thread away from the store until it closes it. Cached
// getters take no lock. The histories belong to the window thread.
//
// Operations answer 1 on success and 0 on failure; without a store (screen
// saver, or a store that could not be made) reads keep the caller's default
// and writes answer 0.
class CAppContext
{
public:
    // settingsFile: the XML store's file (null: the program's own
    // "<name>.xml"); registryRoot: the registry store's key below
    // HKEY_CURRENT_USER (null: the product's key). Tests give their own.
    explicit CAppContext(const wchar_t* settingsFile = nullptr, const wchar_t* registryRoot = nullptr);
    // Drops the store without committing it.
    virtual ~CAppContext();

    CAppContext(const CAppContext&) = delete;
    CAppContext& operator=(const CAppContext&) = delete;

    // --- lifetime and store ---
    void SetRunMode(int runMode) { m_runMode = runMode; }
    int GetRunMode() const { return m_runMode; }
    int GetSettingMode() const { return m_settingMode; }
    const CString& GetSettingsFilePath() const { return m_settingsFile; }
    const CString& GetRegistryRoot() const { return m_registryRoot; }
    // Whether the program was never set up for this user: no "AppPath" in
    // the registry root and no settings file.
    bool IsFirstRun() const;
    // Chooses and creates the store by run mode and by the settings file,
    // then loads the cached settings. 0 when the chosen store could not be
    // made.
    int OpenStore();
    // The first-run wizard's store for the mode the user picked, with
    // "SettingMode" written; loads no cached settings.
    int CreateStore(int mode);
    void EndStartupMode();
    bool IsStartupMode() const { return m_startup.load(std::memory_order_acquire); }
    // Commits the store (the XML store writes its file).
    int Save();
    // Moves every setting into the store of the new mode. The new store is
    // filled and committed with its "SettingMode" before the old one is
    // cleared; when anything fails, the old store and mode stay.
    int SetSettingMode(int mode);
    // Removes every setting of the store (the uninstaller's step).
    int ClearStore();
    // Writes every setting into a new XML file at path; leftOutRootValue
    // (may be null) names a value of the root that stays out of the file.
    int ExportSettingsToFile(const wchar_t* path, const wchar_t* leftOutRootValue = nullptr);
    // The XML stores this facade makes write through replacer (tests).
    void SetFileReplacer(CFileReplacer* replacer) { m_replacer = replacer; }
    // The store; for tests and the start-up code's checks only.
    CKeyManager* GetStore() const { return m_store.get(); }

    // --- typed access by section (null: the root) ---
    int ReadInt(const wchar_t* section, const wchar_t* name, int* value);
    int WriteInt(const wchar_t* section, const wchar_t* name, int value);
    int ReadString(const wchar_t* section, const wchar_t* name, CString& value);
    int WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value);
    int DeleteValue(const wchar_t* path, const wchar_t* name);
    // Holds the lock from success until CloseKey, also during start-up.
    int OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key);
    // Releases the key and leaves the lock; 0 (and no unlock) for null.
    int CloseKey(IPersistentKey* key);
    int ExportValueToRegistry(const CString& name, int restore, CString& path);
    int ImportValueFromRegistry(const CString& name, int restore);

    // --- service sections ("Services\<service key>") ---
    int ReadServiceInt(const CString& serviceKey, const CString& name, int* value);
    int WriteServiceInt(const CString& serviceKey, const CString& name, int value);
    int WriteServiceDword(const CString& serviceKey, const CString& name, DWORD value);
    int ReadServiceString(const CString& serviceKey, const CString& name, CString& value);
    int WriteServiceString(const CString& serviceKey, const CString& name, const wchar_t* value);
    // The integer with default 1.
    int ReadServiceFlag(const CString& serviceKey, const CString& name);
    int IsServiceEnabled(const CString& serviceKey);
    int SetServiceEnabled(const CString& serviceKey, int enabled);
    // The facade as services and plug-ins reach it.
    IPersistentKeyService* GetKeyService() { return &m_keyService; }

    // How many threads are waiting to enter the settings lock; lets tests see
    // a thread blocked on it without guessing at timings.
    int GetLockWaiterCount() const { return m_lockWaiters.load(std::memory_order_acquire); }

    // --- cached settings: read without the store or a lock ---
    int LoadCachedSettings();
    int GetAutoLocate() const { return GetCached(kAutoLocate); }
    void SetAutoLocate(int value) { SetCached(kAutoLocate, value); }
    int GetCacheThumbnail() const { return GetCached(kCacheThumbnail); }
    void SetCacheThumbnail(int value) { SetCached(kCacheThumbnail, value); }
    int GetIconFromFile() const { return GetCached(kIconFromFile); }
    void SetIconFromFile(int value) { SetCached(kIconFromFile, value); }
    int GetOpenInSameWindow() const { return GetCached(kOpenInSameWindow); }
    void SetOpenInSameWindow(int value) { SetCached(kOpenInSameWindow, value); }
    int GetFolderFullScreen() const { return GetCached(kFolderFullScreen); }
    void SetFolderFullScreen(int value) { SetCached(kFolderFullScreen, value); }
    int GetFolderRecursive() const { return GetCached(kFolderRecursive); }
    void SetFolderRecursive(int value) { SetCached(kFolderRecursive, value); }
    int GetShowFolder() const { return GetCached(kShowFolder); }
    void SetShowFolder(int value) { SetCached(kShowFolder, value); }
    int GetEncodingQuality() const { return GetCached(kEncodingQuality); }
    void SetEncodingQuality(int value) { SetCached(kEncodingQuality, value); }
    int GetEncodingTransColor() const { return GetCached(kEncodingTransColor); }
    void SetEncodingTransColor(int value) { SetCached(kEncodingTransColor, value); }
    int GetEncodingExif() const { return GetCached(kEncodingExif); }
    void SetEncodingExif(int value) { SetCached(kEncodingExif, value); }
    int GetEnableInputColorManagement() const { return GetCached(kEnableInputColorManagement); }
    void SetEnableInputColorManagement(int value) { SetCached(kEnableInputColorManagement, value); }
    int GetEnableOutputColorManagement() const { return GetCached(kEnableOutputColorManagement); }
    void SetEnableOutputColorManagement(int value) { SetCached(kEnableOutputColorManagement, value); }
    int GetEnableWallpaperSlider() const { return GetCached(kEnableWallpaperSlider); }
    void SetEnableWallpaperSlider(int value) { SetCached(kEnableWallpaperSlider, value); }
    int GetShowHidden() const { return GetCached(kShowHidden); }
    void SetShowHidden(int value) { SetCached(kShowHidden, value); }
    int GetFolderFirstSort() const { return GetCached(kFolderFirstSort); }
    void SetFolderFirstSort(int value) { SetCached(kFolderFirstSort, value); }
    int GetAutoHideCursor() const { return GetCached(kAutoHideCursor); }
    void SetAutoHideCursor(int value) { SetCached(kAutoHideCursor, value); }
    int GetConflictAction() const { return GetCached(kConflictAction); }
    void SetConflictAction(int value) { SetCached(kConflictAction, value); }
    int GetEnableEncrypted() const { return GetCached(kEnableEncrypted); }
    void SetEnableEncrypted(int value) { SetCached(kEnableEncrypted, value); }
    int GetSharePassword() const { return GetCached(kSharePassword); }
    void SetSharePassword(int value) { SetCached(kSharePassword, value); }
    int GetSaveAfterModification() const { return GetCached(kSaveAfterModification); }
    void SetSaveAfterModification(int value) { SetCached(kSaveAfterModification, value); }
    int GetSaveShowProgress() const { return GetCached(kSaveShowProgress); }
    void SetSaveShowProgress(int value) { SetCached(kSaveShowProgress, value); }
    int GetStartupFileAssociations() const { return GetCached(kStartupFileAssociations); }
    void SetStartupFileAssociations(int value) { SetCached(kStartupFileAssociations, value); }
    // A text cannot be read in one step, so this copy takes a small lock of
    // its own (never the settings lock).
    CString GetCurrentDirectory() const;
    void SetCurrentDirectory(const wchar_t* directory);

    // --- settings read from the store on every call ---
    int GetCancelIfSearchingConfirm() { return ReadRootInt(L"CancelIfSearchingConfirm", 1); }
    void SetCancelIfSearchingConfirm(int value) { WriteInt(nullptr, L"CancelIfSearchingConfirm", value); }
    int GetDeleteConfirmSingle() { return ReadRootInt(L"DeleteConfirmSingle", 1); }
    void SetDeleteConfirmSingle(int value) { WriteInt(nullptr, L"DeleteConfirmSingle", value); }
    int GetDeleteConfirmMultiple() { return ReadRootInt(L"DeleteConfirmMultiple", 1); }
    void SetDeleteConfirmMultiple(int value) { WriteInt(nullptr, L"DeleteConfirmMultiple", value); }
    int GetModifiedConfirm() { return ReadRootInt(L"ModifiedConfirm", 1); }
    void SetModifiedConfirm(int value) { WriteInt(nullptr, L"ModifiedConfirm", value); }
    int GetCheckUpdate() { return ReadRootInt(L"CheckUpdate", 1); }
    void SetCheckUpdate(int value) { WriteInt(nullptr, L"CheckUpdate", value); }
    int GetClearHistoryWhenExit() { return ReadRootInt(L"ClearHistoryWhenExit", 0); }
    void SetClearHistoryWhenExit(int value) { WriteInt(nullptr, L"ClearHistoryWhenExit", value); }
    // 1 reopens the last address at start.
    int GetOpenLast() { return ReadRootInt(L"OpenLast", 1); }
    void SetOpenLast(int value) { WriteInt(nullptr, L"OpenLast", value); }
    // zoom is in/out: the caller's default stays when nothing is stored.
    int GetCustomZoom(int* zoom);
    void SetCustomZoom(int zoom) { WriteInt(nullptr, L"CustomZoom", zoom); }
    int GetOnSiteExplorer(CString& name);
    void SetOnSiteExplorer(const wchar_t* name) { WriteString(nullptr, L"OnSiteExplorer", name); }
    // 6 unless the stored value lies in 2..32.
    int GetScreenBarHeightSpace();

    // --- the search filter (section "Filter"; defined with CFilter in the
    // browser library, which callers link) ---
    // Reads and validates (with repair) the stored filter; 0 without a store.
    int LoadSearchFilter(CFilter& filter);
    int SaveSearchFilter(const CFilter& filter);

    // --- histories (window thread) ---
    // Made and loaded on first use.
    COpenHistory* GetOpenHistory();
    CStorageFolderHistory* GetStorageFolderHistory();
    // Saves the histories that were made; the stored lists of the others stay.
    int SaveHistories();
    // Empties both histories, removes their stored lists (also when never
    // loaded) and empties "LastAddress".
    int ClearHistories();

    // --- setting groups: fixed sets of values loaded into the windows'
    // records. Loads keep a field's value when the store has none. ---
    // The prefix of the main frame's layout values for a frame style and
    // screen mode ("Modern", "ModernSimple", "Screen", "Simple" or empty).
    static const wchar_t* GetLayoutSection(int frameStyle, int screenMode);
    // 1 status bar, 2 tool bar, 4 information bar; empty for others.
    static const wchar_t* GetScreenBarSection(int bar);
    // The root value named section + key (no separator).
    int ReadLayoutInt(const wchar_t* section, const wchar_t* key, int* value);
    int WriteLayoutInt(const wchar_t* section, const wchar_t* key, int value);
    // An image package takes its pane defaults from its start-up style bits.
    void SetPackageStyleBits(uint32_t bits) { m_packageStyleBits = bits; }
    uint32_t GetPackageStyleBits() const { return m_packageStyleBits; }
    // sizeClass 0..2 picks the default tool sizes (mainwindow library).
    int LoadFrameSettings(int sizeClass, CMainFrameContext& context);
    int LoadLayoutSettings(int frameStyle, int screenMode, int sizeClass, CMainFrameContext& context);
    // browser library.
    int LoadThumbnailSettings(CImageListViewContext& context);
    int LoadViewSettings(CImageViewContext& context);
    // 0 when the section is missing (the placement stays as it was).
    int ReadWindowPlacement(const wchar_t* section, CWindowPlacement& placement);
    int WriteWindowPlacement(const wchar_t* section, const CWindowPlacement& placement);
    // The details list's columns under "DetailHeader" (browser library).
    int LoadColumns(std::vector<std::unique_ptr<CListHeaderColumnContext>>& columns);
    int SaveColumns(const std::vector<std::unique_ptr<CListHeaderColumnContext>>& columns);
    // "WallpaperSlider" and its hot keys (mainwindow library). stateOnly:
    // the position values, else the options; paused: also "Paused".
    int LoadWallpaperSliderSettings(CWallpaperSliderContext& context);
    int SaveWallpaperSliderSettings(const CWallpaperSliderContext& context, int stateOnly, int paused);
    int LoadWallpaperHotKey(CHotKeyBinding& binding);
    int SaveWallpaperHotKey(const CHotKeyBinding& binding);
    // --- desktop wallpaper to restore (app/wallpaper/DesktopWallpaper.cpp) ---
    // "RestoreWallpaperFile", "RestoreTileWallpaper", "RestoreWallpaperStyle"
    // at the root; loading answers 1, saving 0 at the first failed write.
    int LoadRestoreWallpaper(CWallpaperReg& wallpaper);
    int SaveRestoreWallpaper(const CWallpaperReg& wallpaper);
    // Remembers the desktop's wallpaper unless the program's own file is
    // already current, then applies the picture; 1 when it took effect.
    int SetWallpaperKeepingRestore(const CWallpaperReg& wallpaper, int style);

private:
    friend class CSettingsLock;

    enum CachedSetting
    {
        kAutoLocate,
        kCacheThumbnail,
        kIconFromFile,
        kOpenInSameWindow,
        kFolderFullScreen,
        kFolderRecursive,
        kShowFolder,
        kEncodingQuality,
        kEncodingTransColor,
        kEncodingExif,
        kEnableInputColorManagement,
        kEnableOutputColorManagement,
        kEnableWallpaperSlider,
        kShowHidden,
        kFolderFirstSort,
        kAutoHideCursor,
        kConflictAction,
        kEnableEncrypted,
        kSharePassword,
        kSaveAfterModification,
        kSaveShowProgress,
        kStartupFileAssociations,
        kCachedSettingCount
    };

    int GetCached(CachedSetting setting) const { return m_cached[setting].load(std::memory_order_relaxed); }
    void SetCached(CachedSetting setting, int value);
    int ReadRootInt(const wchar_t* name, int defaultValue);

    // Enters the lock, counted as waiting until it is held.
    void EnterLock();
    void LeaveLock() { m_lock.Unlock(); }

    std::unique_ptr<CKeyManager> CreateRegistryKeyManager() const;
    std::unique_ptr<CKeyManager> CreateFileKeyManager() const;

    int m_runMode = kRunModeNormal;
    int m_settingMode = kSettingModeRegistry;
    std::unique_ptr<CKeyManager> m_store;
    std::atomic<bool> m_startup{true};
    CCriticalSection m_lock;
    std::atomic<int> m_lockWaiters{0};
    std::unique_ptr<COpenHistory> m_openHistory;
    std::unique_ptr<CStorageFolderHistory> m_storageFolderHistory;
    std::atomic<int> m_cached[kCachedSettingCount];
    mutable CCriticalSection m_directoryLock;
    CString m_currentDirectory;
    CString m_settingsFile;
    CString m_registryRoot;
    CFileReplacer* m_replacer = nullptr;
    CPersistentKeyService m_keyService;
    uint32_t m_packageStyleBits = 0;
};

// The program's facade, made on the first call and deleted when the process
// ends.
CAppContext* GetAppContext();
// "Services\" + serviceKey.
CString GetServiceSection(const wchar_t* serviceKey);
// Whether the registry root (null: the product's key) has a non-empty
// "AppPath".
bool HasRegistryAppPath(const wchar_t* registryRoot = nullptr);
// Whether the installer set the program up: "Installer" in the registry root
// is 4 bytes long and not 0. Read from the registry in every setting mode.
bool IsInstalledByInstaller(const wchar_t* registryRoot = nullptr);
// 0 only when "DisableThumbnailCache" under the key reads as the 4-byte 1.
bool IsSystemThumbnailCacheEnabled(const wchar_t* keyPath = kExplorerAdvancedKey);
