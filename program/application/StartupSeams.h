#pragma once

#include "base/core/Platform.h"

#include "program/application/StartupFlags.h"
#include "program/setup/SetupRequest.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"

class CAppContext;
class CAppUpdater;
class CServiceMgr;
class IPersistentKeyService;

// Every part of start-up and exit that lives outside the application object:
// the service manager, the DDE server, the updater, the wallpaper slider,
// the setup wizard, the association check, the shortcut repairs, the
// uninstall operation and the questions and messages. The application calls
// each at its place and nowhere else, so tests script failures here and see
// the order in which the steps ran (Trace reports the application's own
// steps in the same sequence).
//
// This class is the program's own: the parts that exist call into them, the
// parts not built yet are stand-ins that change nothing and succeed, except
// where failing is the honest answer (noted below).
//
// Threading: every operation is called on the main thread.
class CStartupSeams
{
public:
    static constexpr int kTakeDefaults = 2;

    CStartupSeams() = default;
    virtual ~CStartupSeams() = default;

    CStartupSeams(const CStartupSeams&) = delete;
    CStartupSeams& operator=(const CStartupSeams&) = delete;

    // The application's own steps, named as they run.
    virtual void Trace(const wchar_t* step) {}

    // --- service manager ---
    // Sets the run mode, the program's path (plug-ins are looked for in its
    // folder) and the settings, then makes the
    // manager (registering its services): 1, or 0 when it cannot be made.
    virtual int CreateServices(int runMode, const CString& programPath, IPersistentKeyService* settings);
    // Only sets the manager up for a later first use (image packages and
    // screen savers make it when something needs it).
    virtual void PrepareServices(int runMode, const CString& programPath, IPersistentKeyService* settings);
    virtual void BroadcastLanguage(LANGID language);
    // Releases every service and frees the plug-in libraries; nothing when
    // the manager was never made.
    virtual void UnloadServices();
    // The keys of the registered services, built-in ones then plug-ins.
    virtual void GetServiceKeys(CStringArray& builtIn, CStringArray& plugins);
    // The manager the main window registers its open handler with; an image
    // package or screen saver makes it here on first use.
    virtual CServiceMgr* GetServiceManager();

    // --- DDE server ---
    // 1 when the server runs; 0 leaves the program running without DDE.
    virtual int StartDdeServer();
    virtual void StopDdeServer();

    // --- updater ---
    virtual void CreateUpdater();
    // 1 when it was started.
    virtual int StartUpdater();
    // Stops and joins its thread.
    virtual void StopUpdater();

    // --- wallpaper slider ---
    // 0 when started, negative on failure (-1 also when the slider cannot
    // be made, or another instance runs one).
    virtual int StartWallpaperSlider();
    virtual bool IsWallpaperSliderRunning();
    // Signals the slider's thread to stop and waits for it within the
    // slider's own bound (timeoutMs is the caller's ceiling): true when it
    // has ended (or never ran).
    virtual bool StopWallpaperSlider(DWORD timeoutMs);
    // At exit, after the stop: the slider's handles closed (a thread still
    // running is stopped first, bounded). Nothing when no slider was made.
    virtual void ShutdownWallpaperSlider();
    // The slider's named mutex is held by another instance of the program.
    virtual bool IsWallpaperSliderRunningElsewhere();
    // Hands addresses to the slider of this process (replace: its list is
    // cleared first); nothing when there is none.
    virtual void SetWallpaperSliderList(bool replace, const CStringArray& addresses);

    // --- shell parts ---
    // Hands the uninstall's shell clean-up and the wizards' banner painter
    // their real parts; once, before anything can use them.
    virtual void ConnectShellParts();

    // --- first run and repairs ---
    // 1 when the setup finished (the store then exists), 0 when the user
    // cancelled, kTakeDefaults to have the application take the defaults
    // silently (the registry store, "AppPath" and the version stamp). The
    // program's own runs the setup wizard.
    virtual int RunSetupWizard(const CSetupRequest& request, CAppContext& settings);
    // The start-up shortcut that runs the wallpaper slider.
    virtual void SetRunAtStartup(bool enable);
    // The running application's repairs (CApplication).
    virtual void RepairShortcuts();
    virtual void RefreshUninstallEntry();
    // 1 when the associations are in order, 0 when registering failed.
    virtual int CheckFileAssociations(const StartupFlags& flags);
    virtual void ApplyDesktopVerbs();
    virtual void LoadCommonControls();

    // --- uninstall ---
    // Runs the uninstall operation, under the progress dialog ("Uninstall")
    // or silently: 0 done, another negative code when a step failed.
    virtual int Uninstall(bool silent);

    // --- screen saver ---
    // The list configuration dialog (withListFile) or the About dialog.
    virtual void ShowScreenSaverConfiguration(bool withListFile, const CString& listFile) {}

    // --- questions and messages (string ids of the program) ---
    // 1 for Yes.
    virtual int AskYesNo(UINT stringId, const CString& text);
    virtual void ShowMessage(UINT stringId, const CString& text, UINT iconFlags);
};

// The updater the program's own seams made, or null (the main frame
// registers itself as its observer).
CAppUpdater* GetAppUpdater();
