#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "plugins/Kit/ServiceBase.h"
#include "services/model/ServiceInterfaces.h"

#include <atomic>
#include <cstdint>

class IPasswordProvider;

namespace archive {

// The archive library's one service: the images inside ZIP and RAR archives
// as folders. Besides the kit's service it tells the host its open filter and
// file types, answers that it keeps no temporary files, offers its settings
// dialog, and is the archive context its parts reach the host through.
//
// Initialize reads the settings below once and builds the source, data and
// explorer providers. The settings dialog changes them on the main thread;
// the host's search and loader threads read them through the getters, so
// each is an atomic integer. The password helpers take the host's password
// provider afresh on every call and may run on any thread.
//
// Threads: made, initialised, asked for its dialog and released on the main
// thread. Ownership: the host owns the service and releases it once; the
// service owns its providers (and through them the explorer) and its object
// manager, and releases the providers first, since the explorer borrows the
// object manager. Workers made by the providers must be gone before it.
class CServiceArchive final : public kit::CServiceBase,
                              public IFilterStringService,
                              public IFileTypeService,
                              public ITempFileService,
                              public ISettingService,
                              public CArchiveServiceContext
{
public:
    static constexpr const wchar_t* kRecursiveKey = L"Resursive";
    static constexpr const wchar_t* kArchiveAsFolderKey = L"ArchiveAsFolder";
    static constexpr const wchar_t* kInformationLevelKey = L"InformationLevel";
    static constexpr const wchar_t* kSearchMyDocumentsKey = L"SearchMyDocuments";
    static constexpr const wchar_t* kSearchFoldersKey = L"SearchFolders";
    static constexpr const wchar_t* kMaxEntrySizeKey = L"MaxEntrySize";

    // An entry is read whole into memory: above this size it is refused as
    // damaged rather than exhausting memory.
    static constexpr uint64_t kDefaultMaxEntrySize = uint64_t(1) << 30;
    // The extractors keep sizes below 4 GiB; anything at or above is no limit.
    static constexpr uint64_t kMaxEntrySizeCeiling = uint64_t(1) << 32;

    CServiceArchive() = default;

    CServiceArchive(const CServiceArchive&) = delete;
    CServiceArchive& operator=(const CServiceArchive&) = delete;

    // IKnown for every part: IKnown and IService answer the service itself,
    // each other interface its own part.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    // IService beyond the kit's: the description ends with the location
    // format and the notices of the libraries the plug-in carries.
    const wchar_t* GetDescription() override;
    IServiceManager* GetServiceManager() override { return CServiceBase::GetServiceManager(); }

    // IFilterStringService. The plug-in saves nothing: its save filter is
    // an empty text.
    const wchar_t* GetOpenFilter() override;
    const wchar_t* GetSaveFilter() override { return L""; }

    // IFileTypeService: a new enumerator of ".zip", ".rar", ".cbz" and
    // ".cbr", owned by the caller.
    int EnumFileTypes(IEnumFileTypes** fileTypes) override;

    // ITempFileService: entries are read into memory, so there is nothing
    // to clear.
    int HasTempFiles() override { return 1; }
    int ClearTempFiles() override { return 1; }

    // ISettingService and the context: the settings dialog over owner; 1
    // when the user confirmed it, the new values then in force and stored.
    int HasSettings() override { return 1; }
    int ShowSettings(HWND owner) override;

    // CArchiveServiceContext.
    bool IsEncryptedEnabled() override;
    bool GetKnownPassword(const wchar_t* key, CString& password) override;
    bool AskPassword(HWND owner, const wchar_t* key, CString& password) override;
    void ResetPasswordDeclined() override;
    int GetRecursive() override { return m_recursive.load(std::memory_order_relaxed); }
    int GetArchiveAsFolder() override { return m_archiveAsFolder.load(std::memory_order_relaxed); }
    int GetInformationLevel() override { return m_informationLevel.load(std::memory_order_relaxed); }
    int GetSearchMyDocuments() override { return m_searchMyDocuments.load(std::memory_order_relaxed); }
    CString GetSearchFoldersSetting() override;
    uint64_t GetMaxEntrySize() override { return m_maxEntrySize.load(std::memory_order_relaxed); }

    // What a stored "MaxEntrySize" means: the default for 0, a negative
    // value (a stored DWORD above 2 GiB read as an integer) or anything at or
    // above 4 GiB, the value itself otherwise.
    static uint64_t ClampMaxEntrySize(int64_t stored);

    // The explorer provider lends it to the pane.
    CArchiveObjectMgr* GetObjectManager() { return &m_objects; }

protected:
    bool OnInitialize() override;

private:
    ~CServiceArchive() override;

    IPasswordProvider* GetPasswordProvider();
    void ReadSettings();
    void AddProviders();

    CString m_description;
    CString m_openFilter;
    std::atomic<int> m_recursive{1};
    std::atomic<int> m_archiveAsFolder{1};
    std::atomic<int> m_informationLevel{1};
    std::atomic<int> m_searchMyDocuments{1};
    std::atomic<uint64_t> m_maxEntrySize{kDefaultMaxEntrySize};
    CArchiveObjectMgr m_objects;
};

} // namespace archive
