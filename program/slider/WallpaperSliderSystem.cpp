#include "base/core/Platform.h"

#include "program/slider/WallpaperSliderSystem.h"

#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "services/manager/ServiceMgr.h"

namespace {

CWallpaperSliderSystem g_programSystem;
CWallpaperSliderSystem* g_system = nullptr;
CMessageService* g_messageService = nullptr;

} // namespace

CWallpaperSliderSystem* SetWallpaperSliderSystem(CWallpaperSliderSystem* system)
{
    CWallpaperSliderSystem* previous = g_system;
    g_system = system;
    return previous;
}

CWallpaperSliderSystem& GetWallpaperSliderSystem()
{
    return g_system != nullptr ? *g_system : g_programSystem;
}

void SetWallpaperSliderMessageService(CMessageService* service)
{
    g_messageService = service;
}

CAppContext* CWallpaperSliderSystem::GetSettings()
{
    return GetAppContext();
}

IServiceManager* CWallpaperSliderSystem::GetServiceManager()
{
    return CServiceMgr::GetInstance();
}

CMessageService* CWallpaperSliderSystem::GetMessageService()
{
    return g_messageService;
}

CString CWallpaperSliderSystem::GetListPath()
{
    CString path;
    if (!GetWallpaperListFilePath(path))
        return CString();
    return path;
}

bool CWallpaperSliderSystem::GetPreparedWallpaperPath(CString& path)
{
    return GetOwnWallpaperPath(path) != 0;
}

int CWallpaperSliderSystem::SetWallpaper(const CString& path, int style)
{
    CAppContext* settings = GetSettings();
    if (settings == nullptr)
        return -1;
    return settings->SetWallpaperKeepingRestore(CWallpaperReg(path.GetText(), 0, style), style) ? 0 : -1;
}

HANDLE CWallpaperSliderSystem::MakeEvent()
{
    return ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

bool CWallpaperSliderSystem::RegisterHotKey(HWND window, int id, UINT modifiers, UINT key)
{
    return ::RegisterHotKey(window, id, modifiers, key) != FALSE;
}

bool CWallpaperSliderSystem::UnregisterHotKey(HWND window, int id)
{
    return ::UnregisterHotKey(window, id) != FALSE;
}
