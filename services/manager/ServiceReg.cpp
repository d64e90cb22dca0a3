#include "base/core/Platform.h"

#include "services/manager/ServiceReg.h"

#include "base/core/Result.h"
#include "base/files/Path.h"

int CServiceReg::IsServiceEnabled() const
{
    return m_service ? m_service->IsEnabled() : 0;
}

int CServiceReg::SetServiceEnabled(int enabled)
{
    return m_service ? m_service->SetEnabled(enabled) : 0;
}

int CServiceReg::GetServiceState() const
{
    if (!m_service)
        return 0;
    return m_service->IsEnabled() != 0 ? 1 : 2;
}

CServiceRegLocal::~CServiceRegLocal()
{
    Unload();
}

int CServiceRegLocal::Load(IServiceManager* manager)
{
    if (!m_service)
        return kResultFail;
    return m_service->Initialize(manager) != 0 ? kResultOk : kResultUnavailable;
}

int CServiceRegLocal::Unload()
{
    m_service.Reset();
    return kResultOk;
}

CServiceRegExternal::~CServiceRegExternal()
{
    Unload();
}

int CServiceRegExternal::Load(IServiceManager* manager)
{
    if (m_path.IsEmpty())
        return kResultFail;
    if (!PathExists(m_path))
        return kResultNotFound;
    // By full path, and with the library's own folder searched for what it
    // imports instead of the program's: a bare name would let the system's
    // search order pick up another file of that name.
    CLibraryHandle module(LoadLibraryExW(m_path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module)
        return kResultUnavailable;
    // Through void (*)() so that GCC accepts the cast between function types.
    auto getFactory = reinterpret_cast<DllGetInterfaceFactoryFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "DllGetInterfaceFactory")));
    if (getFactory == nullptr)
        return kResultUnavailable;
    IInterfaceFactory* rawFactory = nullptr;
    if (getFactory(&IID_IService, &rawFactory) < 0)
        return kResultUnavailable;
    CKnownPtr<IInterfaceFactory> factory(rawFactory);
    if (!factory)
        return kResultUnavailable;
    void* rawService = nullptr;
    const int created = factory->CreateInterface(&IID_IService, &rawService);
    // The factory's code lives in the library, so it goes before any path
    // below can free the library.
    factory.Reset();
    if (created < 0 || rawService == nullptr)
        return kResultUnavailable;
    CKnownPtr<IService> service(static_cast<IService*>(rawService));
    if (service->Initialize(manager) == 0) {
        service.Reset();
        return kResultUnavailable;
    }
    m_service = std::move(service);
    m_module = std::move(module);
    return kResultOk;
}

int CServiceRegExternal::Unload()
{
    // The service's code lives in the library: release it before freeing.
    m_service.Reset();
    m_module.Close();
    m_path = L"";
    return kResultOk;
}
