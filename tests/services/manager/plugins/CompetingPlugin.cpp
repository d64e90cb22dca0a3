// A plug-in whose providers compete with the Basic service's for the
// manager's conveniences. Registered after Basic, it wins the lookups it
// claims:
//   encode "png": writes the text "competing <extension> <colour> <options>
//     <metadata flags>" instead of an image, so a test reads back exactly
//     what the 48-byte request carried across the library boundary;
//   decode "tst": answers -25 and reports "jpg" as the data's real format,
//     which the manager's retry then decodes through Basic.
#include "base/core/Platform.h"

#include "image/data/ImageData.h"
#include "services/model/ServiceManager.h"

#include <cwchar>
#include <new>

namespace {

template <class TInterface, const GUID& Kind> class CProvider : public TInterface
{
public:
    explicit CProvider(IService* service) : m_service(service) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, Kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return L"Competing"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = Kind;
        return 1;
    }
    IService* GetService() override { return m_service; }

protected:
    virtual ~CProvider() = default;

private:
    IService* m_service;
};

class CEncodeWorker final : public IEncodeService
{
public:
    explicit CEncodeWorker(IEncodeProvider* provider) : m_provider(provider) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IEncodeProvider* GetProvider() override { return m_provider; }
    void SetController(IDataServiceController*) override {}
    int Encode(CEncodeServiceParam* param) override
    {
        if (param == nullptr || param->size < sizeof(CEncodeServiceParam) || param->destination == nullptr)
            return -1;
        char text[128];
        const int length = snprintf(text, sizeof text, "competing %ls %08X %u %d", param->extension,
                                    param->backgroundColor, param->options, param->metadataFlags);
        Stream* target = param->destination;
        return target->Write(text, static_cast<uint32_t>(length)) == static_cast<uint32_t>(length) ? 0 : -1;
    }

private:
    ~CEncodeWorker() = default;
    IEncodeProvider* m_provider;
};

class CEncodeProvider final : public CProvider<IEncodeProvider, IID_IEncodeProvider>
{
public:
    using CProvider::CProvider;
    int IsSupported(const wchar_t* extension) override
    {
        return extension != nullptr && _wcsicmp(extension, L"png") == 0 ? 1 : 0;
    }
    int CreateService(IEncodeService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = new (std::nothrow) CEncodeWorker(this);
        return *worker != nullptr ? 1 : 0;
    }
};

class CDecodeWorker final : public IDecodeService
{
public:
    explicit CDecodeWorker(IDecodeProvider* provider) : m_provider(provider) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    IDecodeProvider* GetProvider() override { return m_provider; }
    void SetController(IDecodeServiceController*) override {}
    int Decode(CDecodeServiceParam* param) override
    {
        if (param == nullptr || param->size < sizeof(CDecodeServiceParam))
            return -1;
        if (param->update != nullptr) {
            param->update->SetFormat(L"jpg");
            param->update->SetMask(param->update->GetMask() | kUpdateFormat);
        }
        return -25;
    }

private:
    ~CDecodeWorker() = default;
    IDecodeProvider* m_provider;
};

class CDecodeProvider final : public CProvider<IDecodeProvider, IID_IDecodeProvider>
{
public:
    using CProvider::CProvider;
    int IsSupported(const wchar_t* extension) override
    {
        return extension != nullptr && _wcsicmp(extension, L"tst") == 0 ? 1 : 0;
    }
    int HasCapability(int, const wchar_t*) override { return 0; }
    int CreateService(IDecodeService** worker) override
    {
        if (worker == nullptr)
            return 0;
        *worker = new (std::nothrow) CDecodeWorker(this);
        return *worker != nullptr ? 1 : 0;
    }
    int CreateThumbnailService(IDecodeService**) override { return 0; }
};

class CProviders final : public IEnumProviders
{
public:
    CProviders(IProvider* first, IProvider* second) : m_providers{first, second} {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Next(IProvider** provider) override
    {
        if (m_next >= 2)
            return 0;
        if (provider != nullptr)
            *provider = m_providers[m_next];
        ++m_next;
        return 1;
    }
    void Reset() override { m_next = 0; }

private:
    ~CProviders() = default;
    IProvider* m_providers[2];
    int m_next = 0;
};

class CCompetingService final : public IService
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
            return 0;
        if (object != nullptr)
            *object = static_cast<IService*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        m_encode = new (std::nothrow) CEncodeProvider(this);
        m_decode = new (std::nothrow) CDecodeProvider(this);
        if (m_encode == nullptr || m_decode == nullptr)
            return 0;
        m_providers = new (std::nothrow) CProviders(m_encode, m_decode);
        return m_providers != nullptr ? 1 : 0;
    }
    const wchar_t* GetKey() override { return L"Competing"; }
    const wchar_t* GetName() override { return L"Competing"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override
    {
        if (providers == nullptr || m_providers == nullptr)
            return 0;
        m_providers->Reset();
        *providers = m_providers;
        return 1;
    }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

private:
    ~CCompetingService()
    {
        if (m_providers != nullptr)
            m_providers->Release();
        if (m_encode != nullptr)
            m_encode->Release();
        if (m_decode != nullptr)
            m_decode->Release();
    }
    IServiceManager* m_manager = nullptr;
    CEncodeProvider* m_encode = nullptr;
    CDecodeProvider* m_decode = nullptr;
    CProviders* m_providers = nullptr;
};

class CFactory final : public IInterfaceFactory
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int CreateInterface(const GUID* iid, void** object) override
    {
        if (object == nullptr)
            return -17;
        if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
            return -7;
        CCompetingService* service = new (std::nothrow) CCompetingService();
        if (service == nullptr)
            return -20;
        *object = static_cast<IService*>(service);
        return 0;
    }

private:
    ~CFactory() = default;
};

} // namespace

extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    if (factory == nullptr)
        return -17;
    if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
        return -7;
    *factory = new (std::nothrow) CFactory();
    return *factory != nullptr ? 0 : -20;
}
