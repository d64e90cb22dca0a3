#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/shell/ShellIcons.h"
#include "base/system/FileVersionInfo.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/SystemInfo.h"

#include <atomic>

#include <shlobj.h>

namespace {

std::atomic<const CModule*> g_textModule{nullptr};
std::atomic<bool> g_ddeRunning{false};

// The service manager's registrations, when start-up made the manager.
class CManagerServices final : public IAssociationServices
{
public:
    int GetServiceCount() override
    {
        CServiceMgr* manager = CServiceMgr::GetInstance();
        return manager != nullptr ? manager->GetServiceRegCount() : 0;
    }
    IService* GetService(int index) override
    {
        CServiceMgr* manager = CServiceMgr::GetInstance();
        CServiceReg* registration = manager != nullptr ? manager->GetServiceReg(index) : nullptr;
        return registration != nullptr ? registration->GetService() : nullptr;
    }
    CString GetServicePath(int index) override
    {
        CServiceMgr* manager = CServiceMgr::GetInstance();
        CServiceReg* registration = manager != nullptr ? manager->GetServiceReg(index) : nullptr;
        return registration != nullptr ? registration->GetPath() : CString();
    }
};

class CSystemShell final : public IAssociationShell
{
public:
    void NotifyAssociationsChanged() override
    {
        ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_FLUSH | SHCNF_FLUSHNOWAIT, nullptr, nullptr);
    }
    bool RefreshIconCache() override { return RefreshShellIconCache(); }
};

uint64_t ReadProgramVersion(const wchar_t* path)
{
    CFileVersionInfo info;
    if (!info.Load(path))
        return 0;
    const VS_FIXEDFILEINFO& fixed = info.GetFixedFileInfo();
    return (static_cast<uint64_t>(fixed.dwProductVersionMS) << 32) | fixed.dwProductVersionLS;
}

} // namespace

CAssociationEnvironment GetProgramAssociationEnvironment()
{
    static CManagerServices services;
    static CSystemShell shell;
    CAssociationEnvironment environment;
    environment.settings = GetAppContext();
    environment.services = &services;
    environment.shell = &shell;
    environment.texts = g_textModule.load();
    GetAppFilePath(environment.appPath);
    environment.version = ReadProgramVersion(environment.appPath);
    environment.osVersion = GetProcessSystemInfo().GetOsVersion();
    environment.ddeRunning = g_ddeRunning.load();
    return environment;
}

void SetAssociationTextModule(const CModule* module)
{
    g_textModule.store(module);
}

void ForgetAssociationTextModule(const CModule* module)
{
    g_textModule.compare_exchange_strong(module, nullptr);
}

void SetAssociationDdeRunning(bool running)
{
    g_ddeRunning.store(running);
}

bool IsAssociationDdeRunning()
{
    return g_ddeRunning.load();
}
