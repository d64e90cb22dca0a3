#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"
#include "services/model/ExplorerInterfaces.h"

class CImageUpdate;
class CServiceIcon;

// The Icon service's workers, one per request, released by the caller.

// Lists the images of an icon file in directory order, or the one image an
// image address names.
class CSourceServiceIcon final : public CSourceServiceBase
{
public:
    CSourceServiceIcon(ISourceProvider* provider, CServiceIcon* service)
        : CSourceServiceBase(provider), m_service(service)
    {}

protected:
    // -1 without a controller or for an image number below 1, -7 for an
    // address that names no icon file, -5 for an image beyond the
    // directory, -3 when cancelled; 0 (also for a file that is no icon
    // file, which lists nothing).
    int OnSearch(const wchar_t* uri) override;

private:
    CServiceIcon* m_service;
    CString m_uri;
    CString m_path;
};

// The bytes of an icon file, or of one image as an icon file of its own.
class CDataServiceIcon final : public CDataServiceImageBase
{
public:
    CDataServiceIcon(IDataProvider* provider, CServiceIcon* service)
        : CDataServiceImageBase(provider), m_service(service)
    {}

protected:
    int OnExecute(CDataServiceParam& param) override;

private:
    CServiceIcon* m_service;
};

class CMonitorProviderIcon;

// One watch of an icon file: registered with its provider between Start
// and Stop, and told there of the images the service changes.
class CMonitorServiceIcon final : public CMonitorServiceBase
{
public:
    CMonitorServiceIcon(CMonitorProviderIcon* provider, CServiceIcon* service);

    // -1 when already stopped (or never started).
    int Stop() override;

    // Deliveries, under the provider's lock.
    void DeliverAdded(const wchar_t* fileUri, const wchar_t* path, int count, int first);
    void DeliverRemoved(const wchar_t* imageUri, const wchar_t* path, int countBefore, int index);

protected:
    // -1 for an empty address, without a controller or when started.
    int OnStart(const wchar_t* uri) override;

private:
    // A watch released while started leaves the list all the same, so no
    // notice reaches a deleted worker.
    ~CMonitorServiceIcon() override;

    CMonitorProviderIcon* m_monitors;
    CServiceIcon* m_service;
    CString m_uri;
    bool m_started = false;
};

// Adds, deletes and replaces single images, each by rewriting the file.
class CStorageServiceIcon final
    : public CStorageServiceBase<ICreateStorageService, IDeleteStorageService, IUpdateStorageService>
{
public:
    CStorageServiceIcon(IStorageProvider* provider, CServiceIcon* service)
        : CStorageServiceBase(provider), m_service(service)
    {}

    // Appends the images the data holds to the icon file targetFolder names.
    int CreateItem(CCreateStorageParam* param) override;
    // Removes the image path names; the update record, when given, carries
    // the removal and the renumbering of the later images.
    int DeleteItem(CDeleteStorageParam* param) override;
    // Replaces the image path names, or for a file the entry
    // ChooseIconToReplace picks, with the one image the data holds.
    int UpdateItem(CUpdateStorageParam* param) override;

private:
    CServiceIcon* m_service;
};

// Runs "New Icon" on the icon file the context menu was opened on.
class CIconNewExplorerServiceIcon final : public IContextMenuExplorerService
{
public:
    explicit CIconNewExplorerServiceIcon(IExplorer* explorer) : m_explorer(explorer) {}
    CIconNewExplorerServiceIcon(const CIconNewExplorerServiceIcon&) = delete;
    CIconNewExplorerServiceIcon& operator=(const CIconNewExplorerServiceIcon&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IExplorer* GetExplorer() override { return m_explorer; }
    // 1 when an image was appended; 0 for an address that names no icon
    // file, a cancelled dialog, or a failure (shown in an error box).
    int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) override;

private:
    ~CIconNewExplorerServiceIcon() override = default;

    IExplorer* m_explorer;
};

// The record that renumbers the image at old index oldIndex of path to
// oldIndex - 1 after an earlier one was removed: source address that of
// the old number, address and name those of the new one. Null when memory
// runs out.
CImageUpdate* MakeRenumberUpdate(const wchar_t* path, int oldIndex);
