// A plug-in library as the program loads one: its export hands out a factory,
// the factory a service with secondary parts, the service its providers, and
// the providers workers, enumerators and file types, all built on this
// library's own copy of the service model and the worker bases. Every object
// it makes is counted while it lives, so the program can see that each one
// was deleted here, by this library's code.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "services/bases/FileType.h"
#include "services/bases/WorkerBases.h"
#include "services/model/ImageSourceVirtualFile.h"
#include "services/model/ServiceManager.h"

#include <atomic>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

std::atomic<int> g_liveObjects{0};

// An object of this library, counted from construction to destruction.
template <class T> class CCounted final : public T
{
public:
    template <class... Args> explicit CCounted(Args&&... args) : T(std::forward<Args>(args)...)
    {
        ++g_liveObjects;
    }

protected:
    ~CCounted() override { --g_liveObjects; }
};

template <class T, class... Args> T* NewCounted(Args&&... args)
{
    return new (std::nothrow) CCounted<T>(std::forward<Args>(args)...);
}

bool HasPrefix(const wchar_t* text, const wchar_t* prefix)
{
    return text != nullptr && std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

bool IsTestExtension(const wchar_t* extension)
{
    return extension != nullptr && _wcsicmp(extension, L"tst") == 0;
}

// IProvider's common slots for a provider of kind TKind.
template <class TKind, const GUID& KindIid> class CTestProvider : public TKind
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, KindIid))
            return 0;
        if (object != nullptr)
            *object = static_cast<TKind*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override
    {
        m_text = m_name;
        return m_text;
    }
    const wchar_t* GetDescription() override { return L"A provider of the test library"; }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled != 0 ? 1 : 0;
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = KindIid;
        return 1;
    }
    IService* GetService() override { return m_service; }

protected:
    CTestProvider(IService* service, const wchar_t* name) : m_service(service), m_name(name) {}
    ~CTestProvider() override = default;

private:
    IService* m_service;
    CString m_name;
    CString m_text;
    int m_enabled = 1;
};

// Hands each of three items of the location to the controller.
class CTestSourceWorker : public CSourceServiceBase
{
protected:
    using CSourceServiceBase::CSourceServiceBase;

    int OnSearch(const wchar_t* uri) override
    {
        ISourceServiceController* controller = GetController();
        if (controller == nullptr)
            return kResultFail;
        for (int i = 1; i <= 3; ++i) {
            CKnownPtr<CImageSourceVirtualFile> source(NewCounted<CImageSourceVirtualFile>(GetProvider()));
            if (!source)
                return kResultOutOfMemory;
            CString itemUri;
            itemUri.Format(L"%s/item%d", uri, i);
            source->SetUri(itemUri);
            source->SetName(itemUri);
            source->SetFormat(L"tst");
            source->SetWidth(i);
            if (controller->AddItem(source.Get()) >= 0)
                source.Detach();
        }
        return kResultOk;
    }
};

// Reads "data for <uri>" and tells the caller what it learnt.
class CTestDataWorker : public CDataServiceBase
{
protected:
    using CDataServiceBase::CDataServiceBase;

    int OnExecute(CDataServiceParam& param) override
    {
        if (GetController() != nullptr && GetController()->IsCancelled())
            return kResultCancelled;
        CKnownPtr<CImageDataMemory> data(NewCounted<CImageDataMemory>());
        if (!data)
            return kResultOutOfMemory;
        CString text;
        text.Format(L"data for %s", param.uri);
        data->Write(text.GetText(), static_cast<uint32_t>(text.GetLength() * sizeof(wchar_t)));
        data->Seek(0, 0, nullptr);
        if (param.update != nullptr) {
            param.update->SetFormat(L"tst");
            param.update->SetModifiedTime(&param.lastWriteTime);
            const uint64_t size = (static_cast<uint64_t>(static_cast<uint32_t>(param.wantedHeight)) << 32) |
                                  static_cast<uint32_t>(param.wantedWidth);
            param.update->SetImageSize(&size);
            param.update->SetMask(param.update->GetMask() | kUpdateFormat | kUpdateModifiedTime |
                                  kUpdateImageSize);
        }
        param.outFlags = 0;
        if (param.flags & kDataFlagThumbnail)
            param.outFlags |= kDataOutThumbnail;
        if (param.flags & kDataFlagWholeContainer)
            param.outFlags |= kDataOutWholeContainer;
        *param.data = data.Detach();
        return kResultOk;
    }
};

// A codec that reads one byte of input per row of a 4 x 3 picture and stops
// with -3 as soon as the image's cancel flag is set.
class CTestDecodeWorker : public CDecodeServiceBase
{
protected:
    using CDecodeServiceBase::CDecodeServiceBase;

    int OnDecode(CDecodeServiceParam& param) override
    {
        std::unique_ptr<CImage> image(new (std::nothrow) CImage(4, 3, 24));
        if (!image || !image->IsValid())
            return kResultOutOfMemory;
        TieCancelToImage(image.get());
        int result = kResultOk;
        for (int row = 0; row < 3 && result == kResultOk; ++row) {
            if (image->IsCancelled())
                result = kResultCancelled;
            else if (param.data == nullptr || param.data->Read(&m_byte, 1) != 1)
                result = kResultUnreadable;
        }
        UntieCancel();
        if (result == kResultUnreadable && param.update != nullptr) {
            param.update->SetFormat(L"bmp");
            param.update->SetMask(param.update->GetMask() | kUpdateFormat);
        }
        if (result < 0)
            return result;
        CKnownPtr<CImageImpl> decoded(NewCounted<CImageImpl>());
        if (!decoded)
            return kResultOutOfMemory;
        decoded->SetImage(image.release());
        *param.image = decoded.Detach();
        return kResultOk;
    }

private:
    uint8_t m_byte = 0;
};

// Copies the source and appends the quality byte and, unless the request
// leaves it out, "EXIF".
class CTestEncodeWorker : public CEncodeServiceBase
{
protected:
    using CEncodeServiceBase::CEncodeServiceBase;

    int OnEncode(CEncodeServiceParam& param) override
    {
        uint8_t buffer[256];
        for (;;) {
            const uint32_t count = param.source->Read(buffer, sizeof(buffer));
            if (count == 0)
                break;
            if (param.destination->Write(buffer, count) != count)
                return kResultTransferFailed;
        }
        const uint8_t quality = static_cast<uint8_t>(param.options & kEncodeQualityMask);
        param.destination->Write(&quality, 1);
        if ((param.metadataFlags & kEncodeOmitExif) == 0)
            param.destination->Write("EXIF", 4);
        return kResultOk;
    }
};

// One object that creates, deletes and renames.
class CTestStorageWorker
    : public CStorageServiceBase<ICreateStorageService, IDeleteStorageService, IRenameStorageService>
{
public:
    int CreateItem(CCreateStorageParam* param) override
    {
        const int result = CheckRequest(param);
        if (result < 0)
            return result;
        if (param->update != nullptr) {
            CString uri;
            uri.Format(L"%s\\%s", param->targetFolder, param->fileName);
            param->update->SetUri(uri);
            param->update->SetIndex(-1);
            param->update->SetMask(param->update->GetMask() | kUpdateUri);
        }
        return kResultOk;
    }
    int DeleteItem(CDeleteStorageParam* param) override
    {
        const int result = CheckRequest(param);
        if (result < 0)
            return result;
        if (param->update != nullptr) {
            param->update->SetSourceUri(param->path);
            param->update->SetMask(param->update->GetMask() | kUpdateRemoved);
        }
        return kResultOk;
    }
    int RenameItem(CRenameStorageParam* param) override
    {
        const int result = CheckRequest(param);
        if (result < 0)
            return result;
        if (param->update != nullptr) {
            param->update->SetName(param->newFileName);
            param->update->SetMask(param->update->GetMask() | kUpdateName);
        }
        return kResultOk;
    }

protected:
    using CStorageServiceBase::CStorageServiceBase;
};

class CTestSourceProvider : public CTestProvider<ISourceProvider, IID_ISourceProvider>
{
public:
    HICON GetIcon(int reserved, int size) override { return nullptr; }
    int CanSearch(const wchar_t* uri) override { return HasPrefix(uri, L"test:") ? 1 : 0; }
    int IsContainer(const wchar_t* uri, int* kind) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t* uri, IString* parent) override { return 0; }
    int CreateService(ISourceService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = NewCounted<CTestSourceWorker>(this);
        return *worker != nullptr ? 1 : 0;
    }
    int ResolveUri(const wchar_t* uri, IString* resolved) override { return 0; }

protected:
    using CTestProvider::CTestProvider;
};

class CTestDataProvider : public CTestProvider<IDataProvider, IID_IDataProvider>
{
public:
    int CanRead(const wchar_t* uri) override { return HasPrefix(uri, L"test:") ? 1 : 0; }
    int CanReadFile(const wchar_t* path) override { return 0; }
    int CreateService(IDataService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = NewCounted<CTestDataWorker>(this);
        return *worker != nullptr ? 1 : 0;
    }

protected:
    using CTestProvider::CTestProvider;
};

class CTestDecodeProvider : public CTestProvider<IDecodeProvider, IID_IDecodeProvider>
{
public:
    int IsSupported(const wchar_t* extension) override { return IsTestExtension(extension) ? 1 : 0; }
    int HasCapability(int capability, const wchar_t* extension) override { return 0; }
    int CreateService(IDecodeService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = NewCounted<CTestDecodeWorker>(this);
        return *worker != nullptr ? 1 : 0;
    }
    int CreateThumbnailService(IDecodeService** worker) override { return 0; }

protected:
    using CTestProvider::CTestProvider;
};

class CTestEncodeProvider : public CTestProvider<IEncodeProvider, IID_IEncodeProvider>
{
public:
    int IsSupported(const wchar_t* extension) override { return IsTestExtension(extension) ? 1 : 0; }
    int CreateService(IEncodeService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = NewCounted<CTestEncodeWorker>(this);
        return *worker != nullptr ? 1 : 0;
    }

protected:
    using CTestProvider::CTestProvider;
};

class CTestStorageProvider : public CTestProvider<IStorageProvider, IID_IStorageProvider>
{
public:
    int CanStore(const wchar_t* uri, const wchar_t* name, const GUID* operation) override
    {
        return SupportsOperation(operation);
    }
    int SupportsOperation(const GUID* operation) override
    {
        return operation != nullptr && (SameGuid(*operation, IID_ICreateStorageService) ||
                                        SameGuid(*operation, IID_IDeleteStorageService) ||
                                        SameGuid(*operation, IID_IRenameStorageService))
                   ? 1
                   : 0;
    }
    int GetStorageLevel() override { return 2; }
    int IsContainerStorage() override { return 0; }
    int CreateService(const GUID* operation, void** worker) override
    {
        if (worker == nullptr || !SupportsOperation(operation))
            return 0;
        CKnownPtr<CTestStorageWorker> made(NewCounted<CTestStorageWorker>(this));
        if (!made || !made->QueryInterface(*operation, worker))
            return 0;
        made.Detach();
        return 1;
    }

protected:
    using CTestProvider::CTestProvider;
};

// Lends the service's providers in order.
class CTestEnumProviders : public IEnumProviders
{
public:
    explicit CTestEnumProviders(std::vector<IProvider*> providers) : m_providers(std::move(providers)) {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEnumProviders))
            return 0;
        if (object != nullptr)
            *object = static_cast<IEnumProviders*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int Next(IProvider** provider) override
    {
        if (m_position >= m_providers.size())
            return 0;
        if (provider != nullptr)
            *provider = m_providers[m_position];
        ++m_position;
        return 1;
    }
    void Reset() override { m_position = 0; }

protected:
    ~CTestEnumProviders() override = default;

private:
    std::vector<IProvider*> m_providers;
    size_t m_position = 0;
};

// Owns its file types and lends them.
class CTestEnumFileTypes : public IEnumFileTypes
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        // The file type's identity is the same value; an enumerator is never
        // asked for it and does not answer it.
        if (!SameGuid(iid, IID_IKnown))
            return 0;
        if (object != nullptr)
            *object = static_cast<IEnumFileTypes*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int Next(IFileType** fileType) override
    {
        if (m_position >= m_types.size())
            return 0;
        if (fileType != nullptr)
            *fileType = m_types[m_position].Get();
        ++m_position;
        return 1;
    }
    void Reset() override { m_position = 0; }

    bool Add(const CFileType& type)
    {
        CKnownPtr<CFileType> copy(NewCounted<CFileType>(type));
        if (!copy)
            return false;
        m_types.push_back(std::move(copy));
        return true;
    }

protected:
    ~CTestEnumFileTypes() override = default;

private:
    std::vector<CKnownPtr<CFileType>> m_types;
    size_t m_position = 0;
};

class CTestService : public IService,
                     public IFilterStringService,
                     public IFileTypeService,
                     public ITempFileService
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        void* part = nullptr;
        if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
            part = static_cast<IService*>(this);
        else if (SameGuid(iid, IID_IFilterStringService))
            part = static_cast<IFilterStringService*>(this);
        else if (SameGuid(iid, IID_IFileTypeService))
            part = static_cast<IFileTypeService*>(this);
        else if (SameGuid(iid, IID_ITempFileService))
            part = static_cast<ITempFileService*>(this);
        else
            return 0;
        if (object != nullptr)
            *object = part;
        return 1;
    }
    void Release() override { delete this; }

    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        if (m_enumerator)
            return 1;
        m_providers.emplace_back(NewCounted<CTestSourceProvider>(this, L"Test sources"));
        m_providers.emplace_back(NewCounted<CTestDataProvider>(this, L"Test data"));
        m_providers.emplace_back(NewCounted<CTestDecodeProvider>(this, L"Test decoder"));
        m_providers.emplace_back(NewCounted<CTestEncodeProvider>(this, L"Test encoder"));
        m_providers.emplace_back(NewCounted<CTestStorageProvider>(this, L"Test storage"));
        std::vector<IProvider*> lent;
        for (const CKnownPtr<IProvider>& provider : m_providers) {
            if (!provider)
                return 0;
            lent.push_back(provider.Get());
        }
        m_enumerator.Attach(NewCounted<CTestEnumProviders>(std::move(lent)));
        return m_enumerator ? 1 : 0;
    }
    const wchar_t* GetKey() override { return L"ModuleTest"; }
    const wchar_t* GetName() override
    {
        // Loaded again on every call, into the same buffer.
        m_name = L"Module test service";
        return m_name;
    }
    const wchar_t* GetDescription() override { return L"Services of a separately built library"; }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled != 0 ? 1 : 0;
        return 1;
    }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override
    {
        if (providers == nullptr || !m_enumerator)
            return 0;
        m_enumerator->Reset();
        *providers = m_enumerator.Get();
        return 1;
    }
    int FindProvider(const GUID* kind, IProvider** provider) override
    {
        if (kind == nullptr || provider == nullptr || !m_enumerator)
            return 0;
        IProvider* candidate = nullptr;
        while (m_enumerator->Next(&candidate)) {
            GUID candidateKind = {};
            if (candidate->GetKind(&candidateKind) && SameGuid(candidateKind, *kind)) {
                *provider = candidate;
                return 1;
            }
        }
        return 0;
    }
    void SetLanguage(LANGID language) override {}
    void OnSettingChanged() override {}

    const wchar_t* GetOpenFilter() override { return L"Test File(*.tst)|*.tst|"; }
    const wchar_t* GetSaveFilter() override { return L"Test File(*.tst)|*.tst|"; }

    int EnumFileTypes(IEnumFileTypes** fileTypes) override
    {
        if (fileTypes == nullptr)
            return 0;
        CKnownPtr<CTestEnumFileTypes> enumerator(NewCounted<CTestEnumFileTypes>());
        if (!enumerator || !enumerator->Add(CFileType(L".tst", L"Test File", 0x3, 7)) ||
            !enumerator->Add(CFileType(L"Directory", L"Folder", kFileTypeFolder, -1)))
            return 0;
        *fileTypes = enumerator.Detach();
        return 1;
    }

    int HasTempFiles() override { return 1; }
    int ClearTempFiles() override { return 1; }

protected:
    ~CTestService() override = default;

private:
    IServiceManager* m_manager = nullptr;
    // Released before the providers it lends.
    std::vector<CKnownPtr<IProvider>> m_providers;
    CKnownPtr<CTestEnumProviders> m_enumerator;
    CString m_name;
    int m_enabled = 1;
};

class CTestFactory : public IInterfaceFactory
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IInterfaceFactory))
            return 0;
        if (object != nullptr)
            *object = static_cast<IInterfaceFactory*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int CreateInterface(const GUID* iid, void** object) override
    {
        if (object == nullptr)
            return kResultMissingArgument;
        if (iid == nullptr || (!SameGuid(*iid, IID_IKnown) && !SameGuid(*iid, IID_IService)))
            return kResultNotSupported;
        CTestService* service = NewCounted<CTestService>();
        if (service == nullptr)
            return kResultOutOfMemory;
        *object = static_cast<IService*>(service);
        return kResultOk;
    }

protected:
    ~CTestFactory() override = default;
};

} // namespace

extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    if (factory == nullptr)
        return kResultMissingArgument;
    if (iid == nullptr || (!SameGuid(*iid, IID_IKnown) && !SameGuid(*iid, IID_IService)))
        return kResultNotSupported;
    IInterfaceFactory* made = NewCounted<CTestFactory>();
    if (made == nullptr)
        return kResultOutOfMemory;
    *factory = made;
    return kResultOk;
}

// Objects of this library not yet deleted.
extern "C" __declspec(dllexport) int GetTestServiceLiveObjects()
{
    return g_liveObjects.load();
}
