#include "base/core/Platform.h"

#include "services/manager/ServiceReg.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/system/ModuleImageCheck.h"

namespace {

const char kFactoryExport[] = "DllGetInterfaceFactory";

} // namespace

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
    // Loading runs the library's start-up code before its export can be
    // asked for, so the file is first read as data: only a DLL for this
    // machine that lists the factory export, named by its full path, is
    // loaded. The check keeps the file open against writers until the load
    // has mapped it.
    CKernelHandle checked;
    if (CheckModuleFile(m_path, kFactoryExport, checked) != EModuleImage::kLoadable)
        return kResultUnavailable;
    // What the library imports is looked for beside it and in the system
    // folder only, never in the current folder or along the path.
    CLibraryHandle module(
        LoadLibraryExW(m_path, nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
    checked.Close();
    if (!module)
        return kResultUnavailable;
    // Through void (*)() so that GCC accepts the cast between function types.
    auto getFactory = reinterpret_cast<DllGetInterfaceFactoryFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, kFactoryExport)));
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
