#include "base/core/Platform.h"

#include "program/application/WallpaperList.h"

#include "program/application/Application.h"
#include "program/application/StartupSeams.h"
#include "appcore/lists/ListFile.h"
#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/DesktopWallpaper.h"
#include "base/shell/ShellNamespace.h"

namespace {

CWallpaperSliderHost g_defaultHost;
CWallpaperSliderHost* g_host = nullptr;

CWallpaperSliderHost& Host()
{
    return g_host != nullptr ? *g_host : g_defaultHost;
}

constexpr const wchar_t* kSliderSection = L"WallpaperSlider";

} // namespace

CWallpaperSliderHost* SetWallpaperSliderHost(CWallpaperSliderHost* host)
{
    CWallpaperSliderHost* previous = g_host;
    g_host = host;
    return previous;
}

CString CWallpaperSliderHost::GetListFilePath()
{
    CString path;
    if (!GetWallpaperListFilePath(path))
        return CString();
    return path;
}

bool CWallpaperSliderHost::IsRunningElsewhere()
{
    return theApp != nullptr && theApp->GetSeams() != nullptr &&
           theApp->GetSeams()->IsWallpaperSliderRunningElsewhere();
}

bool CWallpaperSliderHost::IsRunningHere()
{
    return theApp != nullptr && theApp->GetSeams() != nullptr &&
           theApp->GetSeams()->IsWallpaperSliderRunning();
}

void CWallpaperSliderHost::SetList(bool replace, const CStringArray& addresses)
{
    if (theApp != nullptr && theApp->GetSeams() != nullptr)
        theApp->GetSeams()->SetWallpaperSliderList(replace, addresses);
}

int CWallpaperSliderHost::Stop()
{
    return theApp != nullptr ? theApp->StopWallpaperSlider() : -1;
}

int CWallpaperSliderHost::Start()
{
    return theApp != nullptr ? theApp->StartWallpaperSlider() : -1;
}

CAppContext* CWallpaperSliderHost::GetSettings()
{
    if (theApp != nullptr && theApp->GetSettings() != nullptr)
        return theApp->GetSettings();
    return GetAppContext();
}

int SaveWallpaperList(int mode, const CStringArray& addresses, bool notify)
{
    CWallpaperSliderHost& host = Host();
    const CString path = host.GetListFilePath();
    if (path.IsEmpty())
        return -1;
    if (mode != kWallpaperListAppend && mode != kWallpaperListReplace)
        return 0;
    std::vector<CString> lines;
    bool utf16 = true;
    // Appending rewrites the whole list through the shared writer, so a
    // failed write leaves the list as it was rather than cut short.
    if (mode == kWallpaperListAppend && !ReadListFile(path.GetText(), lines, utf16))
        return -1;
    for (int i = 0; i < addresses.GetSize(); ++i)
        lines.push_back(addresses[i]);
    if (!WriteListFile(path.GetText(), lines, utf16))
        return -1;
    if (notify && host.IsRunningHere()) {
        CStringArray kept;
        for (int i = 0; i < addresses.GetSize(); ++i) {
            if (!addresses[i].IsEmpty())
                kept.Add(addresses[i]);
        }
        host.SetList(mode == kWallpaperListReplace, kept);
    }
    return 0;
}

int RestartWallpaperSlider(int mode)
{
    CWallpaperSliderHost& host = Host();
    if (host.IsRunningElsewhere())
        return 0;
    const bool wasRunning = host.IsRunningHere();
    if (wasRunning) {
        const int stopped = host.Stop();
        if (stopped < 0)
            return stopped;
    }
    if (mode == kWallpaperListReplace) {
        if (CAppContext* settings = host.GetSettings()) {
            settings->WriteInt(kSliderSection, L"Position", 0);
            settings->WriteInt(kSliderSection, L"CurrentPosition", -1);
            settings->WriteString(kSliderSection, L"CurrentAddress", L"");
            settings->WriteString(kSliderSection, L"CurrentStatus", L"");
            settings->WriteInt(kSliderSection, L"Direction", 1);
        }
    }
    if (wasRunning) {
        const int started = host.Start();
        if (started < 0)
            return started;
    }
    return 0;
}

int SaveWallpaperListAndRestart(int mode, const CStringArray& addresses)
{
    const int saved = SaveWallpaperList(mode, addresses, false);
    if (saved != 0)
        return saved;
    return RestartWallpaperSlider(mode);
}
