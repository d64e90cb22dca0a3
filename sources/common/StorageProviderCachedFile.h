#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "sources/common/MonitorProviderCachedFile.h"
#include "sources/common/SourceProviderBase.h"

// Deletes, renames and updates a capture service's cached items, the
// captures it keeps in temporary files (CImageSourceCachedFile). Every
// capture service lists one after its CMonitorProviderCachedFile, made with
// the service, that monitor provider, its scheme and its URI test. Renaming
// changes only the item's URI and name, never the temporary file; a
// deletion is announced through the monitor provider.
//
// Made and released by the service's provider list on the main thread; its
// workers run on the storage operations' threads.
class CStorageProviderCachedFile final : public CSourceProviderBase<IStorageProvider, IID_IStorageProvider>
{
public:
    CStorageProviderCachedFile(IService* service, CMonitorProviderCachedFile* monitor, const wchar_t* scheme,
                               CachedUriTest uriTest);

    // The URI test and SupportsOperation; the name is not looked at.
    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override;
    // Delete, rename and update only.
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return 1; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID* operation, void** worker) override;

    CMonitorProviderCachedFile* GetMonitorProvider() const { return m_monitor; }
    const CString& GetScheme() const { return m_scheme; }

protected:
    ~CStorageProviderCachedFile() override = default;

private:
    CMonitorProviderCachedFile* m_monitor;
    CString m_scheme;
    CachedUriTest m_uriTest;
};

// The worker of a cached-file storage: one object with the delete, rename
// and update parts; Release on any part deletes it.
class CStorageServiceCachedFile final
    : public CStorageServiceBase<IDeleteStorageService, IRenameStorageService, IUpdateStorageService>
{
public:
    explicit CStorageServiceCachedFile(CStorageProviderCachedFile* provider);

    // Deletes the cached file, marks the record removed and announces the
    // URI: -17 for a missing request or URI, -1 without a cached location
    // or an existing file, -16 when the file stays.
    int DeleteItem(CDeleteStorageParam* param) override;
    // The item takes the new name in its URI; the file keeps its own. -17
    // for a missing request, -1 for a URI that does not split or a new name
    // that is empty or not a plain file name.
    int RenameItem(CRenameStorageParam* param) override;
    // Replaces the cached file's bytes with the data, through a temporary
    // file beside it, and optionally renames the item: -17 for a missing
    // request, -1 for missing data, URI, location or file, -9 when the new
    // file cannot be opened, -16 when it cannot replace the old one.
    int UpdateItem(CUpdateStorageParam* param) override;

    // scheme "://" path of uri split into folder, title and extension;
    // false when uri has no "://" or no path with a file name.
    static bool SplitCachedUri(const wchar_t* uri, CString& folder, CString& title, CString& extension);

protected:
    ~CStorageServiceCachedFile() override = default;

private:
    CStorageProviderCachedFile* m_owner;
};
