#include "base/core/Platform.h"

#include "services/manager/ServiceMgr.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/core/HandleOwner.h"
#include "base/system/ModuleImageCheck.h"
#include "base/system/ResourceManager.h"
#include "services/imaging/EncodeRoutines.h"
#include "services/imaging/ImageRoutines.h"
#include "services/bases/PlaceholderService.h"
#include "services/model/StorageRequest.h"
#include "services/basic/ServiceBasic.h"

#include <atomic>
#include <cwchar>
#include <new>
#include <span>

namespace {

bool IsEqualKey(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && b != nullptr && CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

bool HasPrefixNoCase(const wchar_t* text, const wchar_t* prefix)
{
    const size_t length = std::wcslen(prefix);
    return std::wcslen(text) >= length && CompareStringOrdinal(text, static_cast<int>(length), prefix,
                                                               static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

// The program's one manager and the options it is made with. The holder is
// the manager's owner and deletes it when the process ends, should the
// application not have done so.
std::atomic<CServiceMgr*> g_instance{nullptr};

struct CInstanceHolder
{
    CServiceMgrOptions options;
    std::unique_ptr<CServiceMgr> manager;
};

CInstanceHolder& Holder()
{
    static CInstanceHolder holder;
    return holder;
}

template <class TPart> TPart* AskPart(IKnown* object, const GUID& iid)
{
    TPart* part = nullptr;
    if (object->QueryInterface(iid, reinterpret_cast<void**>(&part)) == 0)
        return nullptr;
    return part;
}

// Every object of every provider of one kind of every service, in order.
template <class TProvider, class TObject, class TEnum, int (TProvider::*Enumerate)(TEnum**)>
void CollectObjects(const std::vector<std::unique_ptr<CServiceReg>>& registrations, const GUID& providerIid,
                    bool includeDisabled, std::vector<TObject*>& objects)
{
    for (const std::unique_ptr<CServiceReg>& registration : registrations) {
        IService* service = registration->GetService();
        if (service == nullptr || (!includeDisabled && service->IsEnabled() == 0))
            continue;
        IEnumProviders* providers = nullptr;
        if (service->EnumProviders(&providers) == 0 || providers == nullptr)
            continue;
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0) {
            if (provider == nullptr)
                continue;
            TProvider* kindProvider = AskPart<TProvider>(provider, providerIid);
            if (kindProvider == nullptr)
                continue;
            TEnum* enumerator = nullptr;
            if ((kindProvider->*Enumerate)(&enumerator) == 0 || enumerator == nullptr)
                continue;
            // Some providers do not rewind their enumerator themselves.
            enumerator->Reset();
            TObject* object = nullptr;
            while (enumerator->Next(&object) != 0) {
                if (object == nullptr)
                    continue;
                try {
                    objects.push_back(object);
                } catch (const std::bad_alloc&) {
                    return;
                }
            }
        }
    }
}

} // namespace

void CServiceMgr::Configure(const CServiceMgrOptions& options)
{
    if (g_instance.load() == nullptr)
        Holder().options = options;
}

CServiceMgr* CServiceMgr::GetInstance()
{
    CServiceMgr* instance = g_instance.load();
    if (instance != nullptr)
        return instance;
    CInstanceHolder& holder = Holder();
    std::unique_ptr<CServiceMgr> manager(new (std::nothrow) CServiceMgr(holder.options));
    if (!manager)
        return nullptr;
    instance = manager.get();
    holder.manager = std::move(manager);
    // Published before starting: a service that asks for the manager while it
    // starts gets this one rather than starting a second.
    g_instance.store(instance);
    if (instance->Start() != kResultOk) {
        g_instance.store(nullptr);
        holder.manager.reset();
        return nullptr;
    }
    return instance;
}

CServiceMgr::CServiceMgr(const CServiceMgrOptions& options) : m_options(options), m_objectMgr(this) {}

CServiceMgr::~CServiceMgr()
{
    UnloadServices();
    CServiceMgr* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

int CServiceMgr::Start()
{
    m_passwords.Load();
    RegisterBuiltInServices();
    if (m_options.runMode == kServiceRunModeNormal)
        LoadPlugins();
    FileProviders();
    return kResultOk;
}

void CServiceMgr::RegisterBuiltInServices()
{
    RegisterLocalService(m_options.basicFactory ? m_options.basicFactory()
                                                : new (std::nothrow) CServiceBasic());
    static const wchar_t* const kNormal[] = {L"List", L"Clipboard", L"Resource",       L"Window",
                                             L"Icon", L"Acquire",   L"ShellExtension", L"ShellLink"};
    static const wchar_t* const kPackage[] = {L"List", L"Self"};
    const bool normal = m_options.runMode == kServiceRunModeNormal;
    for (const wchar_t* key :
         normal ? std::span<const wchar_t* const>(kNormal) : std::span<const wchar_t* const>(kPackage)) {
        IService* service =
            m_options.sourceFactory ? m_options.sourceFactory(key, m_options.scannerProbe) : nullptr;
        RegisterLocalService(service != nullptr ? service : new (std::nothrow) CPlaceholderService(key));
    }
}

int CServiceMgr::RegisterLocalService(IService* service)
{
    std::unique_ptr<CServiceRegLocal> registration(new (std::nothrow) CServiceRegLocal());
    if (!registration) {
        CKnownPtr<IService> dropped(service);
        return kResultFail;
    }
    registration->SetService(service);
    if (registration->Load(this) != kResultOk)
        return kResultFail;
    try {
        m_registrations.push_back(std::move(registration));
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
    return kResultOk;
}

int CServiceMgr::LoadPlugins()
{
    CString programPath(m_options.programPath);
    if (programPath.IsEmpty() && !GetAppFilePath(programPath))
        return kResultFail;
    CString folder;
    CString title;
    GetPathFolder(programPath, folder);
    GetPathTitle(programPath, title);
    // Plug-ins come from the program's installation folder alone; a path
    // without its drive or server would be taken from the current folder.
    if (folder.IsEmpty() || !IsFullyQualifiedPath(programPath))
        return kResultFail;
    AddTrailingSlash(folder);
    CStringArray paths;
    FindPluginFiles(folder, title, paths);
    for (int i = 0; i < paths.GetSize(); ++i) {
        if (!paths[i].IsEmpty())
            RegisterPlugin(paths[i]);
    }
    return kResultOk;
}

int CServiceMgr::FindPluginFiles(const wchar_t* folder, const wchar_t* programTitle, CStringArray& paths)
{
    if (folder == nullptr || folder[0] == L'\0')
        return 0;
    CString base(folder);
    AddTrailingSlash(base);
    CString pattern(base);
    pattern += L"*.*";
    WIN32_FIND_DATAW data;
    CFindHandle find(FindFirstFileW(pattern, &data));
    if (!find)
        return 0;
    paths.RemoveAll();
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const wchar_t* extension = std::wcsrchr(data.cFileName, L'.');
        if (extension == nullptr || !IsEqualKey(extension + 1, L"dll"))
            continue;
        // The runtime libraries of another compiler that an installation may
        // carry beside the program.
        if (HasPrefixNoCase(data.cFileName, L"MSVC"))
            continue;
        // No plug-in's title holds a dot: "Pixavon.English.dll" and
        // "Paint.Deutsch.dll" are language packs, loaded by the module they
        // translate; running a pack's code as a plug-in would be wrong, even
        // when it exports a factory.
        if (std::wmemchr(data.cFileName, L'.', static_cast<size_t>(extension - data.cFileName)) != nullptr)
            continue;
        CString path(base);
        path += data.cFileName;
        paths.Add(path);
    } while (FindNextFileW(find, &data));
    return GetLastError() == ERROR_NO_MORE_FILES ? 1 : 0;
}

int CServiceMgr::RegisterPlugin(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0')
        return kResultFail;
    std::unique_ptr<CServiceRegExternal> registration(new (std::nothrow) CServiceRegExternal());
    if (!registration)
        return kResultFail;
    registration->SetPath(path);
    if (registration->Load(this) != kResultOk || registration->GetService() == nullptr)
        return kResultFail;
    // The first service with a key keeps it, built-in services included;
    // deleting the registration unloads the later library again.
    if (HasServiceKey(registration->GetService()->GetKey()))
        return kResultFail;
    try {
        m_registrations.push_back(std::move(registration));
    } catch (const std::bad_alloc&) {
        return kResultFail;
    }
    return kResultOk;
}

bool CServiceMgr::HasServiceKey(const wchar_t* key) const
{
    return FindServiceRegByKey(key) != nullptr;
}

void CServiceMgr::FileProviders()
{
    for (ProviderRegs& list : m_providers)
        list.clear();
    struct KindList
    {
        const GUID* kind;
        ProviderList list;
    };
    static const KindList kKinds[] = {
        {&IID_ISourceProvider, kSourceList},         {&IID_IDataProvider, kDataList},
        {&IID_IDecodeProvider, kDecodeList},         {&IID_IEncodeProvider, kEncodeList},
        {&IID_IStorageProvider, kStorageList},       {&IID_IMonitorProvider, kMonitorList},
        {&kReservedProviderKind, kReservedKindList}, {&IID_IAttributeProvider, kAttributeList},
    };
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        IService* service = registration->GetService();
        IEnumProviders* providers = nullptr;
        if (service == nullptr || service->EnumProviders(&providers) == 0 || providers == nullptr)
            continue;
        providers->Reset();
        IProvider* provider = nullptr;
        while (providers->Next(&provider) != 0) {
            GUID kind = {};
            if (provider == nullptr || provider->GetKind(&kind) == 0)
                continue;
            for (const KindList& entry : kKinds) {
                if (!SameGuid(kind, *entry.kind))
                    continue;
                // Filed as the part that answers the kind, so a lookup may
                // take the entry as that interface even when one object
                // serves several kinds.
                IProvider* part = provider;
                void* asked = nullptr;
                if (provider->QueryInterface(*entry.kind, &asked) != 0 && asked != nullptr)
                    part = static_cast<IProvider*>(asked);
                std::unique_ptr<CProviderReg> providerReg(new (std::nothrow) CProviderReg(part));
                if (!providerReg)
                    break;
                try {
                    m_providers[entry.list].push_back(std::move(providerReg));
                } catch (const std::bad_alloc&) {
                }
                break;
            }
        }
    }
}

CServiceReg* CServiceMgr::GetServiceReg(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_registrations.size())
        return nullptr;
    return m_registrations[static_cast<size_t>(index)].get();
}

CServiceReg* CServiceMgr::FindServiceRegByKey(const wchar_t* key) const
{
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        IService* service = registration->GetService();
        if (service != nullptr && IsEqualKey(service->GetKey(), key))
            return registration.get();
    }
    return nullptr;
}

void CServiceMgr::BroadcastLanguage(LANGID language)
{
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        if (IService* service = registration->GetService())
            service->SetLanguage(language);
    }
}

void CServiceMgr::BroadcastSettingChanged()
{
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        if (IService* service = registration->GetService())
            service->OnSettingChanged();
    }
}

int CServiceMgr::CollectOpenFilters(CString& filter)
{
    filter = L"";
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        IService* service = registration->GetService();
        IFilterStringService* filters =
            service != nullptr ? AskPart<IFilterStringService>(service, IID_IFilterStringService) : nullptr;
        if (filters != nullptr)
            filter += filters->GetOpenFilter();
    }
    return 1;
}

int CServiceMgr::CollectSaveFilters(CString& filter)
{
    filter = L"";
    for (const std::unique_ptr<CServiceReg>& registration : m_registrations) {
        IService* service = registration->GetService();
        IFilterStringService* filters =
            service != nullptr ? AskPart<IFilterStringService>(service, IID_IFilterStringService) : nullptr;
        if (filters != nullptr)
            filter += filters->GetSaveFilter();
    }
    return 1;
}

int CServiceMgr::CollectEditors(std::vector<IEditor*>& editors, bool includeDisabled)
{
    CollectObjects<IEditorProvider, IEditor, IEnumEditors, &IEditorProvider::EnumEditors>(
        m_registrations, IID_IEditorProvider, includeDisabled, editors);
    return 1;
}

int CServiceMgr::CollectExplorers(std::vector<IExplorer*>& explorers, bool includeDisabled)
{
    CollectObjects<IExplorerProvider, IExplorer, IEnumExplorers, &IExplorerProvider::EnumExplorers>(
        m_registrations, IID_IExplorerProvider, includeDisabled, explorers);
    return 1;
}

int CServiceMgr::CollectProcessors(std::vector<IProcessor*>& processors, bool includeDisabled)
{
    CollectObjects<IProcessorProvider, IProcessor, IEnumProcessors, &IProcessorProvider::EnumProcessors>(
        m_registrations, IID_IProcessorProvider, includeDisabled, processors);
    return 1;
}

int CServiceMgr::CollectViewers(std::vector<IViewer*>& viewers, bool includeDisabled)
{
    CollectObjects<IViewerProvider, IViewer, IEnumViewers, &IViewerProvider::EnumViewers>(
        m_registrations, IID_IViewerProvider, includeDisabled, viewers);
    return 1;
}

int CServiceMgr::UnloadServices()
{
    // The lists point into the services about to go.
    m_objectMgr.Clear();
    for (ProviderRegs& list : m_providers)
        list.clear();
    // In registration order: the built-in services first, then the plug-ins
    // in the order they were found.
    std::vector<std::unique_ptr<CServiceReg>> registrations(std::move(m_registrations));
    m_registrations.clear();
    for (std::unique_ptr<CServiceReg>& registration : registrations) {
        registration->Unload();
        registration.reset();
    }
    return kResultOk;
}

int CServiceMgr::IsProviderEnabled(IProvider* provider)
{
    if (provider == nullptr || provider->IsEnabled() == 0)
        return 0;
    IService* service = provider->GetService();
    return service != nullptr && service->IsEnabled() != 0 ? 1 : 0;
}

int CServiceMgr::IsDecodableFile(IServiceManager* manager, const wchar_t* path)
{
    if (manager == nullptr || path == nullptr || manager->HasDataProvider(path) == 0)
        return 0;
    // The extension of the file name, not of a dotted folder above it.
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    }
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (dot == nullptr || dot[1] == L'\0')
        return 0;
    return manager->HasDecodeProvider(dot + 1) != 0 ? 1 : 0;
}

int CServiceMgr::IsDecodableFileAs(IServiceManager* manager, const wchar_t* path, const wchar_t* extension)
{
    if (manager == nullptr)
        return 0;
    return manager->HasDataProvider(path) != 0 && manager->HasDecodeProvider(extension) != 0 ? 1 : 0;
}

template <class TProvider, class TTest>
TProvider* CServiceMgr::FindLastAccepting(ProviderList list, TTest test) const
{
    // Later registrations win: plug-ins over the built-in services, a later
    // plug-in over an earlier one. The lists do not change between start and
    // unloading, so no lock is taken.
    const ProviderRegs& providers = m_providers[list];
    for (size_t i = providers.size(); i-- > 0;) {
        const CProviderReg& entry = *providers[i];
        if (entry.IsEnabled() == 0)
            continue;
        TProvider* provider = static_cast<TProvider*>(entry.GetProvider());
        if (test(provider) != 0)
            return provider;
    }
    return nullptr;
}

int CServiceMgr::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IServiceManager))
        return 0;
    if (object != nullptr)
        *object = static_cast<IServiceManager*>(this);
    return 1;
}

int CServiceMgr::GetServiceCount()
{
    return static_cast<int>(m_registrations.size());
}

IService* CServiceMgr::GetService(int index)
{
    CServiceReg* registration = GetServiceReg(index);
    return registration != nullptr ? registration->GetService() : nullptr;
}

int CServiceMgr::HasSourceProvider(const wchar_t* uri)
{
    return FindSourceProvider(uri) != nullptr ? 1 : 0;
}

int CServiceMgr::HasSourceProviderEx(const wchar_t* uri, int* containerKind)
{
    return FindSourceProviderEx(uri, containerKind) != nullptr ? 1 : 0;
}

int CServiceMgr::HasDataProvider(const wchar_t* uri)
{
    return FindDataProvider(uri) != nullptr ? 1 : 0;
}

int CServiceMgr::HasDecodeProvider(const wchar_t* extension)
{
    return FindDecodeProvider(extension) != nullptr ? 1 : 0;
}

int CServiceMgr::HasEncodeProvider(const wchar_t* extension)
{
    return FindEncodeProvider(extension) != nullptr ? 1 : 0;
}

int CServiceMgr::HasReservedKindProvider(const wchar_t* argument)
{
    return FindReservedKindProvider(argument) != nullptr ? 1 : 0;
}

int CServiceMgr::HasAttributeProvider(const wchar_t* path, const wchar_t* extension)
{
    return FindAttributeProvider(path, extension) != nullptr ? 1 : 0;
}

ISourceProvider* CServiceMgr::FindSourceProvider(const wchar_t* uri)
{
    return FindLastAccepting<ISourceProvider>(kSourceList,
                                              [uri](ISourceProvider* p) { return p->CanSearch(uri); });
}

ISourceProvider* CServiceMgr::FindSourceProviderEx(const wchar_t* uri, int* containerKind)
{
    return FindLastAccepting<ISourceProvider>(
        kSourceList, [uri, containerKind](ISourceProvider* p) { return p->IsContainer(uri, containerKind); });
}

IDataProvider* CServiceMgr::FindDataProvider(const wchar_t* uri)
{
    return FindLastAccepting<IDataProvider>(kDataList, [uri](IDataProvider* p) { return p->CanRead(uri); });
}

IDecodeProvider* CServiceMgr::FindDecodeProvider(const wchar_t* extension)
{
    return FindLastAccepting<IDecodeProvider>(
        kDecodeList, [extension](IDecodeProvider* p) { return p->IsSupported(extension); });
}

IEncodeProvider* CServiceMgr::FindEncodeProvider(const wchar_t* extension)
{
    return FindLastAccepting<IEncodeProvider>(
        kEncodeList, [extension](IEncodeProvider* p) { return p->IsSupported(extension); });
}

IProvider* CServiceMgr::FindReservedKindProvider(const wchar_t* argument)
{
    return FindLastAccepting<IReservedKindProvider>(
        kReservedKindList, [argument](IReservedKindProvider* p) { return p->Accepts(argument); });
}

IAttributeProvider* CServiceMgr::FindAttributeProvider(const wchar_t* path, const wchar_t* extension)
{
    return FindLastAccepting<IAttributeProvider>(
        kAttributeList, [path, extension](IAttributeProvider* p) { return p->IsSupported(path, extension); });
}

IStorageProvider* CServiceMgr::FindStorageProvider(const wchar_t* uri, const wchar_t* name,
                                                   const GUID* operation)
{
    return FindLastAccepting<IStorageProvider>(kStorageList, [uri, name, operation](IStorageProvider* p) {
        return p->CanStore(uri, name, operation);
    });
}

IMonitorProvider* CServiceMgr::FindMonitorProvider(const wchar_t* uri)
{
    return FindLastAccepting<IMonitorProvider>(kMonitorList,
                                               [uri](IMonitorProvider* p) { return p->CanMonitor(uri); });
}

IOffSiteViewer* CServiceMgr::FindViewer(const wchar_t* extension)
{
    // The first viewer in list order that claims the format, not the one with
    // the highest score.
    const CProviderPtrArray* viewers = m_objectMgr.GetViewerList(kViewerListOffSite);
    for (int i = 0; i < viewers->GetCount(); ++i) {
        IOffSiteViewer* viewer = static_cast<IOffSiteViewer*>(viewers->GetAt(i));
        int score = 0;
        if (viewer->GetScore(extension, &score) != 0 && score != 0 &&
            IsProviderEnabled(viewer->GetProvider()) != 0)
            return viewer;
    }
    return nullptr;
}

// The conveniences run the routines the image browser's loader runs, with
// this manager's providers and settings.

namespace {

// The last-write time of a local file, 0 for anything else: it keys the
// thumbnail cache, so a file changed since its thumbnail was cached gets a
// new one instead of the stale picture.
uint64_t LocalFileTime(const wchar_t* uri)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(uri, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

} // namespace

int CServiceMgr::LoadImage(IDataServiceController* dataController, IDecodeServiceController* decodeController,
                           const wchar_t* uri, ILocation* location, const wchar_t* extension,
                           IImageUpdate* update, IImage** image)
{
    if (uri == nullptr || extension == nullptr || image == nullptr)
        return kResultFail;
    return LoadImageFile(this, dataController, decodeController, uri, location, extension, nullptr, 0, update,
                         image);
}

int CServiceMgr::LoadThumbnail(IDataServiceController* dataController,
                               IDecodeServiceController* decodeController, const wchar_t* uri,
                               ILocation* location, const wchar_t* extension, const SIZE* wantedSize,
                               IImageUpdate* update, IImage** image)
{
    if (uri == nullptr || extension == nullptr || image == nullptr)
        return kResultFail;
    return LoadThumbnailFile(this, dataController, decodeController, uri, location, LocalFileTime(uri),
                             extension, wantedSize, update, image);
}

int CServiceMgr::ReadData(IDataServiceController* controller, const wchar_t* uri, ILocation* location,
                          IImageUpdate* update, IImageData** data)
{
    if (uri == nullptr || data == nullptr)
        return kResultFail;
    return ReadImageData(this, controller, uri, location, update, data, 0, nullptr, nullptr, nullptr);
}

int CServiceMgr::EncodeImage(IDataServiceController* controller, IImageData* source, const wchar_t* extension,
                             uint32_t backgroundColor, uint32_t options, int metadataFlags,
                             IImageData* destination)
{
    if (source == nullptr || extension == nullptr || destination == nullptr)
        return kResultFail;
    return EncodeImageDataForName(this, controller, source, extension, backgroundColor, options,
                                  metadataFlags, destination);
}

int CServiceMgr::EncodeImageDefault(IDataServiceController* controller, IImageData* source,
                                    const wchar_t* extension, IImageData* destination)
{
    if (source == nullptr || extension == nullptr || destination == nullptr)
        return kResultFail;
    return EncodeImageDataDefault(this, controller, source, extension, destination);
}

int CServiceMgr::DecodeImageData(IDecodeServiceController* controller, IImageData* data,
                                 const wchar_t* extension, const SIZE* wantedSize, uint32_t flags,
                                 IImageUpdate* update, IImage** image)
{
    if (data == nullptr || extension == nullptr || image == nullptr)
        return kResultFail;
    return ::DecodeImageData(this, controller, nullptr, nullptr, nullptr, extension, wantedSize, flags, data,
                             update, image);
}

int CServiceMgr::ConvertImageData(IDecodeServiceController* decodeController,
                                  IDataServiceController* encodeController, IImageData* source,
                                  const wchar_t* sourceExtension, const wchar_t* targetExtension,
                                  IImageData* destination)
{
    if (source == nullptr || sourceExtension == nullptr || targetExtension == nullptr ||
        destination == nullptr)
        return kResultFail;
    return ::ConvertImageData(this, decodeController, encodeController, source, sourceExtension,
                              targetExtension, destination);
}

// Creating a file through the folder's storage provider comes with the
// storage helpers.
int CServiceMgr::StoreImageData(HWND owner, const wchar_t* targetFolder, IImageData* data,
                                const wchar_t* name, const wchar_t* extension, const wchar_t* extraText,
                                const uint64_t* creationTime, int conflictMode, IImageUpdate* update,
                                ProgressObserver* progress)
{
    return CreateStorageItem(this, owner, targetFolder, data, name, extension, extraText, creationTime,
                             conflictMode, update, progress);
}

IPersistentKeyService* CServiceMgr::GetSettings()
{
    return m_options.settings;
}

IProgressTaskService* CServiceMgr::CreateProgressTaskService()
{
    return m_options.progressTaskFactory != nullptr ? m_options.progressTaskFactory() : nullptr;
}

int CServiceMgr::GetOpenFilter(IString* filter)
{
    if (filter == nullptr)
        return 0;
    CString joined;
    CollectOpenFilters(joined);
    filter->SetString(joined);
    return 1;
}

int CServiceMgr::GetSaveFilter(IString* filter)
{
    if (filter == nullptr)
        return 0;
    CString joined;
    CollectSaveFilters(joined);
    filter->SetString(joined);
    return 1;
}

IPasswordProvider* CServiceMgr::GetPasswordProvider()
{
    return &m_passwords;
}

int CServiceMgr::OpenLocation(const wchar_t* uri)
{
    return m_openHandler != nullptr ? m_openHandler->OpenLocation(uri) : kResultFail;
}

HWND CServiceMgr::GetMainWindow()
{
    return m_openHandler != nullptr ? m_openHandler->GetMainWindow() : nullptr;
}

int CServiceMgr::GetDpi()
{
    return m_openHandler != nullptr ? m_openHandler->GetDpi() : 0;
}
