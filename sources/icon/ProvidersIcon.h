#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "services/bases/EnumBasic.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "sources/common/SourceProviderBase.h"
#include "sources/icon/IconText.h"
#include "sources/icon/ServiceIcon.h"

#include <vector>

class CMonitorServiceIcon;

// Every provider of the Icon service is a CSourceProviderBase over the
// service's texts, its flag kept in the section "Icon".
template <class TInterface, const GUID& Kind>
class CProviderIcon : public CSourceProviderBase<TInterface, Kind>
{
public:
    CServiceIcon* GetIconService() { return static_cast<CServiceIcon*>(this->GetService()); }

protected:
    CProviderIcon(CServiceIcon* service, const wchar_t* valueName, UINT nameId, UINT descriptionId)
        : CSourceProviderBase<TInterface, Kind>(service, valueName, kIconTexts, kIconTextCount, nameId,
                                                descriptionId)
    {}
};

class CSourceProviderIcon final : public CProviderIcon<ISourceProvider, IID_ISourceProvider>
{
public:
    explicit CSourceProviderIcon(CServiceIcon* service);

    HICON GetIcon(int, int) override { return nullptr; }
    // Any "icon" address, or an existing ".ico" file by its plain path.
    int CanSearch(const wchar_t* uri) override;
    // As CanSearch; kind receives 1, a file that holds images.
    int IsContainer(const wchar_t* uri, int* kind) override;
    int IsInteractive() override { return 0; }
    // An image's parent is its file's plain path; a file's is its folder
    // (none for a drive root).
    int GetParentUri(const wchar_t* uri, IString* parent) override;
    int CreateService(ISourceService** worker) override;
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

class CDataProviderIcon final : public CProviderIcon<IDataProvider, IID_IDataProvider>
{
public:
    explicit CDataProviderIcon(CServiceIcon* service);

    // "icon" addresses only: plain files are the file system's to read.
    int CanRead(const wchar_t* uri) override;
    int CanReadFile(const wchar_t*) override { return 0; }
    int CreateService(IDataService** worker) override;
};

class CEnumExplorersIcon;

class CExplorerProviderIcon final : public CProviderIcon<IExplorerProvider, IID_IExplorerProvider>
{
public:
    explicit CExplorerProviderIcon(CServiceIcon* service);

    // The one enumerator, made on the first request; not rewound.
    int EnumExplorers(IEnumExplorers** explorers) override;

private:
    ~CExplorerProviderIcon() override;

    CKnownPtr<IEnumExplorers> m_explorers;
};

// Tells the running watches of the images the service itself adds, removes
// and renumbers. Its lock guards the list of running watches and is held
// while a notice is delivered, so Start and Stop wait for a delivery.
class CMonitorProviderIcon final : public CProviderIcon<IMonitorProvider, IID_IMonitorProvider>
{
public:
    explicit CMonitorProviderIcon(CServiceIcon* service);

    // An icon file, not one of its images.
    int CanMonitor(const wchar_t* uri) override;
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService** worker) override;

    // The watches' own registration; Remove answers whether it was listed.
    bool Add(CMonitorServiceIcon* worker);
    bool Remove(CMonitorServiceIcon* worker);

    // Images first to count - 1 of path were added; told to the watches of
    // exactly fileUri.
    void NotifyAdded(const wchar_t* fileUri, const wchar_t* path, int count, int first);
    // The image at index of path was removed from countBefore images: every
    // watch hears of the removal and of the renumbering of the later ones.
    void NotifyRemoved(const wchar_t* imageUri, const wchar_t* path, int countBefore, int index);

private:
    CCriticalSection m_lock;
    std::vector<CMonitorServiceIcon*> m_workers;
};

class CStorageProviderIcon final : public CProviderIcon<IStorageProvider, IID_IStorageProvider>
{
public:
    explicit CStorageProviderIcon(CServiceIcon* service);

    // A file takes create and update, an image delete and update.
    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override;
    int SupportsOperation(const GUID* operation) override;
    int GetStorageLevel() override { return 1; }
    int IsContainerStorage() override { return 1; }
    int CreateService(const GUID* operation, void** worker) override;
};

// "New Icon": appends a blank image chosen in the new-image dialog to the
// icon file the context menu was opened on.
class CIconNewExplorerIcon final : public IContextMenuExplorer
{
public:
    explicit CIconNewExplorerIcon(IExplorerProvider* provider) : m_provider(provider) {}
    CIconNewExplorerIcon(const CIconNewExplorerIcon&) = delete;
    CIconNewExplorerIcon& operator=(const CIconNewExplorerIcon&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return L"IconNewExplorer"; }
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    HICON GetIcon(int reserved, int size) override;
    int GetOrder() override { return 0; }
    int GetKind(GUID* kind) override;
    IExplorerProvider* GetProvider() override { return m_provider; }
    int OpensDialog() override { return 1; }
    int UsesSelection() override { return 0; }
    int Reserved11() override { return 1; }
    // An existing icon file, not one of its images.
    int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) override;
    int CreateService(IContextMenuExplorerService** session) override;

private:
    ~CIconNewExplorerIcon() override = default;

    IExplorerProvider* m_provider;
    CString m_name;
    CString m_description;
};

class CEnumExplorersIcon final : public CEnumBasic<IEnumExplorers, IExplorer, IID_IEnumExplorers>
{
public:
    explicit CEnumExplorersIcon(IExplorerProvider* provider);

protected:
    ~CEnumExplorersIcon() override = default;
};
