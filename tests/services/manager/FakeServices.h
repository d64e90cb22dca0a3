#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeProcessors.h"

#include <string>
#include <vector>

namespace test {

// What the fakes record, in order: "<service> language 1031", "<service>
// released", ...
using EventLog = std::vector<std::wstring>;

inline bool TextMatches(const CString& accepted, const wchar_t* text)
{
    if (accepted == L"*")
        return true;
    return text != nullptr && CompareStringOrdinal(accepted, -1, text, -1, TRUE) == CSTR_EQUAL;
}

// The slots every provider kind shares.
template <class TKind> class CFakeProviderBase : public TKind
{
public:
    CFakeProviderBase(IService* service, const GUID& kind, const wchar_t* accepted)
        : m_service(service), m_kind(kind), accepted(accepted)
    {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, m_kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TKind*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return accepted; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return enabled; }
    int SetEnabled(int value) override
    {
        enabled = value;
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr || failKind)
            return 0;
        *kind = m_kind;
        return 1;
    }
    IService* GetService() override { return m_service; }

    IService* m_service;
    GUID m_kind;
    CString accepted;
    int enabled = 1;
    bool failKind = false;

protected:
    virtual ~CFakeProviderBase() = default;
};

class CFakeSourceProvider final : public CFakeProviderBase<ISourceProvider>
{
public:
    CFakeSourceProvider(IService* service, const wchar_t* accepted, int containerKind = 1)
        : CFakeProviderBase(service, IID_ISourceProvider, accepted), m_containerKind(containerKind)
    {}
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override { return TextMatches(accepted, uri) ? 1 : 0; }
    int IsContainer(const wchar_t* uri, int* kind) override
    {
        if (!TextMatches(accepted, uri))
            return 0;
        if (kind != nullptr)
            *kind = m_containerKind;
        return 1;
    }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService**) override { return -18; }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }

private:
    int m_containerKind;
};

class CFakeDataProvider final : public CFakeProviderBase<IDataProvider>
{
public:
    CFakeDataProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IDataProvider, accepted)
    {}
    int CanRead(const wchar_t* uri) override { return TextMatches(accepted, uri) ? 1 : 0; }
    int CanReadFile(const wchar_t* path) override { return TextMatches(accepted, path) ? 1 : 0; }
    int CreateService(IDataService**) override { return -18; }
};

class CFakeDecodeProvider final : public CFakeProviderBase<IDecodeProvider>
{
public:
    CFakeDecodeProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IDecodeProvider, accepted)
    {}
    int IsSupported(const wchar_t* extension) override { return TextMatches(accepted, extension) ? 1 : 0; }
    int HasCapability(int, const wchar_t*) override { return 0; }
    int CreateService(IDecodeService**) override { return -18; }
    int CreateThumbnailService(IDecodeService**) override { return -18; }
};

class CFakeEncodeProvider final : public CFakeProviderBase<IEncodeProvider>
{
public:
    CFakeEncodeProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IEncodeProvider, accepted)
    {}
    int IsSupported(const wchar_t* extension) override { return TextMatches(accepted, extension) ? 1 : 0; }
    int CreateService(IEncodeService**) override { return -18; }
};

class CFakeStorageProvider final : public CFakeProviderBase<IStorageProvider>
{
public:
    CFakeStorageProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IStorageProvider, accepted)
    {}
    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override
    {
        lastName = name != nullptr ? name : L"(null)";
        lastOperation = operation;
        return TextMatches(accepted, uri) ? 1 : 0;
    }
    int SupportsOperation(const GUID*) override { return 1; }
    int GetStorageLevel() override { return 0; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID*, void**) override { return 0; }

    std::wstring lastName;
    const GUID* lastOperation = nullptr;
};

class CFakeMonitorProvider final : public CFakeProviderBase<IMonitorProvider>
{
public:
    CFakeMonitorProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IMonitorProvider, accepted)
    {}
    int CanMonitor(const wchar_t* uri) override { return TextMatches(accepted, uri) ? 1 : 0; }
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService**) override { return -18; }
};

class CFakeAttributeProvider final : public CFakeProviderBase<IAttributeProvider>
{
public:
    CFakeAttributeProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, IID_IAttributeProvider, accepted)
    {}
    // Accepts by extension; the path only has to arrive unchanged.
    int IsSupported(const wchar_t* path, const wchar_t* extension) override
    {
        lastPath = path != nullptr ? path : L"(null)";
        return TextMatches(accepted, extension) ? 1 : 0;
    }
    int CreateService(IAttributeService**) override { return -18; }

    std::wstring lastPath;
};

class CFakeReservedProvider final : public CFakeProviderBase<IReservedKindProvider>
{
public:
    CFakeReservedProvider(IService* service, const wchar_t* accepted)
        : CFakeProviderBase(service, kReservedProviderKind, accepted)
    {}
    int Accepts(const wchar_t* argument) override { return TextMatches(accepted, argument) ? 1 : 0; }
};

// Object providers: each lends an enumerator over the objects it owns.
template <class TKind, class TEnum, class TObject> class CFakeObjectProvider : public CFakeProviderBase<TKind>
{
public:
    CFakeObjectProvider(IService* service, const GUID& kind) : CFakeProviderBase<TKind>(service, kind, L"") {}

    // Takes ownership.
    template <class T> T* Add(T* object)
    {
        TObject* part = object->AsObject();
        m_owned.emplace_back(static_cast<IKnown*>(part));
        m_objects.push_back(part);
        return object;
    }

protected:
    int Enumerate(TEnum** enumerator)
    {
        if (enumerator == nullptr)
            return 0;
        if (!m_enumerator)
            m_enumerator.Attach(new CBorrowedEnum<TEnum, TObject>(&m_objects));
        *enumerator = m_enumerator.Get();
        return 1;
    }

private:
    std::vector<CKnownPtr<IKnown>> m_owned;
    std::vector<TObject*> m_objects;
    CKnownPtr<TEnum> m_enumerator;
};

class CFakeExplorerProvider final : public CFakeObjectProvider<IExplorerProvider, IEnumExplorers, IExplorer>
{
public:
    explicit CFakeExplorerProvider(IService* service) : CFakeObjectProvider(service, IID_IExplorerProvider) {}
    int EnumExplorers(IEnumExplorers** explorers) override { return Enumerate(explorers); }
};

class CFakeViewerProvider final : public CFakeObjectProvider<IViewerProvider, IEnumViewers, IViewer>
{
public:
    explicit CFakeViewerProvider(IService* service) : CFakeObjectProvider(service, IID_IViewerProvider) {}
    int EnumViewers(IEnumViewers** viewers) override { return Enumerate(viewers); }
};

class CFakeEditorProvider final : public CFakeObjectProvider<IEditorProvider, IEnumEditors, IEditor>
{
public:
    explicit CFakeEditorProvider(IService* service) : CFakeObjectProvider(service, IID_IEditorProvider) {}
    int EnumEditors(IEnumEditors** editors) override { return Enumerate(editors); }
};

// Explorer kinds a fake explorer answers.
enum : unsigned
{
    kFakeOpen = 0x1,
    kFakeStorageFolder = 0x2,
    kFakeStorageFile = 0x4,
    kFakeOnSite = 0x8,
    kFakeContextMenu = 0x10,
};

// An explorer of any mix of kinds; handed out as its open-explorer part.
class CFakeExplorer final : public IOpenExplorer,
                            public IStorageFolderExplorer,
                            public IStorageFileExplorer,
                            public IContextMenuExplorer,
                            public IOnSiteExplorer
{
public:
    CFakeExplorer(IExplorerProvider* provider, const wchar_t* key, unsigned kinds, int order,
                  int createsNew = 0)
        : m_provider(provider), m_key(key), m_kinds(kinds), m_order(order), m_createsNew(createsNew)
    {}
    IExplorer* AsExplorer() { return static_cast<IOpenExplorer*>(this); }
    IExplorer* AsObject() { return AsExplorer(); }

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IExplorer))
            part = AsExplorer();
        else if (SameGuid(iid, IID_IOpenExplorer) && (m_kinds & kFakeOpen) != 0)
            part = static_cast<IOpenExplorer*>(this);
        else if (SameGuid(iid, IID_IStorageFolderExplorer) && (m_kinds & kFakeStorageFolder) != 0)
            part = static_cast<IStorageFolderExplorer*>(this);
        else if (SameGuid(iid, IID_IStorageFileExplorer) && (m_kinds & kFakeStorageFile) != 0)
            part = static_cast<IStorageFileExplorer*>(this);
        else if (SameGuid(iid, IID_IContextMenuExplorer) && (m_kinds & kFakeContextMenu) != 0)
            part = static_cast<IContextMenuExplorer*>(this);
        else if (SameGuid(iid, IID_IOnSiteExplorer) && (m_kinds & kFakeOnSite) != 0)
            part = static_cast<IOnSiteExplorer*>(this);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override { return m_key; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetOrder() override { return m_order; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IOpenExplorer;
        return 1;
    }
    IExplorerProvider* GetProvider() override { return m_provider; }
    int OpensDialog() override { return 0; }
    int CreatesNew() override { return m_createsNew; }
    int CreateService(IOpenExplorerService**) override { return 0; }
    int CreateService(IStorageFolderExplorerService**) override { return 0; }
    int CreateService(IStorageFileExplorerService**) override { return 0; }
    int UsesSelection() override { return 0; }
    int Reserved11() override { return 0; }
    int IsApplicable(const wchar_t*, int, CImageSourceSelection*) override { return 0; }
    int CreateService(IContextMenuExplorerService**) override { return 0; }
    const wchar_t* GetTitle() override { return m_key; }
    int Accepts(const wchar_t*) override { return 0; }
    int CreateService(IOnSiteExplorerService**) override { return 0; }

protected:
    ~CFakeExplorer() override = default;

private:
    IExplorerProvider* m_provider;
    CString m_key;
    unsigned m_kinds;
    int m_order;
    int m_createsNew;
};

// Viewer kinds a fake viewer answers.
enum : unsigned
{
    kFakeOffSiteViewer = 0x1,
    kFakeViewHandler = 0x2,
    kFakeOnSiteViewer = 0x4,
};

// A viewer of any mix of kinds, handed out as its view-handler part so that
// the off-site part lies at another address.
class CFakeViewer final : public IViewHandler, public IOffSiteViewer, public IOnSiteViewer
{
public:
    CFakeViewer(IViewerProvider* provider, const wchar_t* name, unsigned kinds, const wchar_t* format = L"",
                int score = 0, int answer = 1)
        : m_provider(provider), m_name(name), m_kinds(kinds), m_format(format), m_score(score),
          m_answer(answer)
    {}
    IViewer* AsViewer() { return static_cast<IViewHandler*>(this); }
    IViewer* AsObject() { return AsViewer(); }

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IViewer))
            part = AsViewer();
        else if (SameGuid(iid, IID_IOffSiteViewer) && (m_kinds & kFakeOffSiteViewer) != 0)
            part = static_cast<IOffSiteViewer*>(this);
        else if (SameGuid(iid, IID_IViewHandler) && (m_kinds & kFakeViewHandler) != 0)
            part = static_cast<IViewHandler*>(this);
        else if (SameGuid(iid, IID_IOnSiteViewer) && (m_kinds & kFakeOnSiteViewer) != 0)
            part = static_cast<IOnSiteViewer*>(this);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return m_name; }
    const wchar_t* GetDescription() override { return L""; }
    IViewerProvider* GetProvider() override { return m_provider; }
    int Accepts(const wchar_t*, const wchar_t*) override { return 0; }
    int GetInputMode() override { return 0; }
    int CreateService(IViewHandlerService**) override { return 0; }
    const wchar_t* GetKey() override { return m_name; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetScore(const wchar_t* extension, int* score) override
    {
        if (!TextMatches(m_format, extension))
            return 0;
        *score = m_score;
        return m_answer;
    }
    int CanReuseSession() override { return 0; }
    int Reserved9() override { return 0; }
    int CanViewLocation(const wchar_t*, ILocation*) override { return 0; }
    int CreateService(IOffSiteViewerService**) override { return 0; }
    int CreateService(IOnSiteViewerService**) override { return 0; }

protected:
    ~CFakeViewer() override = default;

private:
    IViewerProvider* m_provider;
    CString m_name;
    unsigned m_kinds;
    CString m_format;
    int m_score;
    int m_answer;
};

class CFakeEditor final : public IEditor
{
public:
    CFakeEditor(IEditorProvider* provider, int commandStyle, int commandIndex)
        : m_provider(provider), m_style(commandStyle), m_index(commandIndex)
    {}
    IEditor* AsObject() { return this; }
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return L"editor"; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return m_style; }
    int GetCommandIndex() override { return m_index; }
    int CanEditFormat(const wchar_t*) override { return 0; }
    int GetInputMode() override { return 0; }
    int CanEditUri(const wchar_t*, ILocation*) override { return 0; }
    IEditorProvider* GetProvider() override { return m_provider; }
    int CreateService(IEditorService**) override { return 0; }

protected:
    ~CFakeEditor() override = default;

private:
    IEditorProvider* m_provider;
    int m_style;
    int m_index;
};

// A service with the providers a test gives it and, optionally, filters.
class CFakeService final : public IService, public IFilterStringService
{
public:
    CFakeService(const wchar_t* key, EventLog* log = nullptr) : m_key(key), m_log(log) {}

    // Takes ownership; the provider's service must be this one.
    template <class T> T* Add(T* provider)
    {
        m_owned.emplace_back(static_cast<IKnown*>(provider));
        m_providers.push_back(provider);
        return provider;
    }
    void SetFilters(const wchar_t* open, const wchar_t* save)
    {
        m_hasFilters = true;
        m_openFilter = open;
        m_saveFilter = save;
    }

    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (SameGuid(iid, IID_IFilterStringService) && m_hasFilters)
            part = static_cast<IFilterStringService*>(this);
        if (part == nullptr)
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override
    {
        Record(L"released");
        delete this;
    }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        return refuse ? 0 : 1;
    }
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override { return m_key; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return enabled; }
    int SetEnabled(int value) override
    {
        enabled = value;
        return 1;
    }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override
    {
        if (providers == nullptr || m_providers.empty())
            return 0;
        if (!m_enumerator)
            m_enumerator.Attach(new CBorrowedEnum<IEnumProviders, IProvider>(&m_providers));
        m_enumerator->Reset();
        *providers = m_enumerator.Get();
        return 1;
    }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID language) override { Record(L"language " + std::to_wstring(language)); }
    void OnSettingChanged() override { Record(L"setting changed"); }
    const wchar_t* GetOpenFilter() override { return m_openFilter; }
    const wchar_t* GetSaveFilter() override { return m_saveFilter; }

    int enabled = 1;
    bool refuse = false;

protected:
    ~CFakeService() override = default;

private:
    void Record(const std::wstring& event)
    {
        if (m_log != nullptr)
            m_log->push_back(std::wstring(m_key.GetText()) + L" " + event);
    }

    CString m_key;
    EventLog* m_log;
    IServiceManager* m_manager = nullptr;
    // Released after the enumerator and before the service is gone.
    std::vector<CKnownPtr<IKnown>> m_owned;
    std::vector<IProvider*> m_providers;
    CKnownPtr<IEnumProviders> m_enumerator;
    bool m_hasFilters = false;
    CString m_openFilter;
    CString m_saveFilter;
};

} // namespace test
