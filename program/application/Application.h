#pragma once

#include "base/core/Platform.h"

#include "program/application/StartupFlags.h"
#include "appcore/startup/StartupOption.h"
#include "base/system/AppModule.h"
#include "base/system/CommandLine.h"
#include "base/system/ResourceManager.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "window/core/WindowThread.h"

#include <cstdint>
#include <memory>

class CAppContext;
class CAppController;
class CMessageService;
class CMainFrame;
class CProgramDataObjectServices;
class CProgramFrameHost;
class CProgramFrameUpdates;
class CProgramFrameMenus;
class CProgramFrameCommandServices;
class CProgramFrameOperations;
class CImageListTransfer;
class CProgramListViewOperations;
class CStartupSeams;

// The program: one object made by the entry point, which runs InitInstance,
// then the message loop, and deletes it. Between start and exit it owns every
// long-lived part: the language modules, the message service, the controller
// and the main window; it opens and commits the settings store and calls the
// parts outside it (service manager, DDE server, updater, wallpaper slider,
// setup wizard, repairs, uninstall) through its seams.
//
// Three run modes: 0 the program, 1 an image package (a copy of the program
// with a start-up block appended), 2 a screen saver. Start-up runs three
// phases and stops at the first that fails; every failure ends in Teardown
// and exit code 0 with nothing committed, a normal run ends with 1 and the
// settings committed.
//
// Threading: everything here runs on the main thread.
class CApplication : public CAppModule, public CWindowThread
{
public:
    // The language record of the program's own resources.
    static constexpr LANGID kOwnLanguages[] = {2052, 1028, 1033};
    // How long the exit waits for the wallpaper slider's thread.
    static constexpr DWORD kSliderJoinTimeoutMs = 5000;

    // seams: null for the program's own; a test's stays the caller's.
    // settings: null for the program's facade.
    explicit CApplication(CStartupSeams* seams = nullptr, CAppContext* settings = nullptr);
    ~CApplication() override;

    // CModule: the selected language module and its language.
    HINSTANCE GetResourceInstance() const override;
    LANGID GetLanguage() const override;

    // 1 when the message loop is to run, 0 when the program ends at once.
    int InitInstance(HINSTANCE instance);
    // Called by the loop when it ends: teardown, histories, commit; 1.
    int ExitInstance() override;
    // Frees everything start-up made; also after a failed phase.
    void Teardown();
    // Unsets the data-object services and deletes them.
    void ForgetDataObjectServices();

    // Set before InitInstance, in place of the process's own (tests): the
    // command line as the system passes it, the executable and its version
    // text ("ProductVersion").
    void SetCommandLine(const wchar_t* commandLine) { m_commandLineText = commandLine; }
    void SetProgramIdentity(const wchar_t* appPath, const wchar_t* versionText);
    void SetSliderJoinTimeout(DWORD timeoutMs) { m_sliderJoinTimeout = timeoutMs; }

    // Four dot-separated numbers packed most significant first, 16 bits
    // each; a part that is missing, negative, out of range or not a number
    // counts 0.
    static uint64_t ParseVersion(const wchar_t* text);
    static CString FormatVersion(uint64_t version);

    const CStartupOption& GetStartupOption() const { return m_startupOption; }
    bool IsNormalMode() const { return m_startupOption.GetRunMode() == CStartupOption::kNormalProgram; }
    bool IsPackageMode() const { return m_startupOption.GetRunMode() == CStartupOption::kImagePackage; }
    bool IsScreenSaverMode() const { return m_startupOption.GetRunMode() == CStartupOption::kScreenSaver; }
    CMessageService* GetMessageService() const { return m_messageService.get(); }
    CResourceManager& GetResourceManager() { return m_resourceManager; }
    CAppController* GetController() const { return m_controller.get(); }
    // The settings facade this run uses.
    CAppContext* GetSettings() const { return m_settings; }
    // After a move or a language change: the chosen shortcuts and the
    // uninstall entry made again under this language's names, those under
    // the names of the language they were made in removed first.
    void RepairShortcuts();
    // After an upgrade: the uninstall entry written again.
    void RefreshUninstallEntry();
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    // The list view's operations, which keep the application-wide print
    // option; null until the main window is made.
    CProgramListViewOperations* GetListViewOperations() const { return m_listViewOperations.get(); }
    // The locations start-up (and DDE) handed to the main window, in order;
    // the last address counts when it was reopened.
    const CStringArray& GetStartupLocations() const { return m_startupLocations; }
    // The main window's way to open what start-up or DDE brings.
    void OpenStartupLocations(const CStringArray& items, bool keepOutOfHistory);
    CStartupSeams* GetSeams() const { return m_seams; }
    const CString& GetAppPath() const { return m_appPath; }
    const CString& GetVersionText() const { return m_versionText; }
    uint64_t GetVersion() const { return m_version; }
    COLORREF* GetCustomColors() { return m_customColors; }
    bool IsMainWindowCreated() const { return m_mainWindowCreated != 0; }
    bool IsUninstalled() const { return m_uninstalled != 0; }
    bool IsWallpaperSliderRunning() const { return m_sliderRunning; }
    // The services were left loaded at exit because the slider's thread did
    // not stop in time.
    bool ServicesKeptLoaded() const { return m_servicesKept; }

    // -1 when the slider already runs; else its start's result.
    int StartWallpaperSlider();
    // -1 when it does not run; else stops it (bounded) and answers 0, or
    // -1 when its thread did not end in time.
    int StopWallpaperSlider();
    // The main window's Uninstall command.
    int UninstallFromMenu(bool silent);
    // Locations DDE delivered before the main window existed.
    void SetPendingOpenItems(const CStringArray& items) { m_pendingOpenItems = items; }
    // 1 when the message service exists afterwards.
    int CreateMessageService();

private:
    void ReadVersion();
    int ParseCommandLine();
    int RunStartup();
    int PrepareEnvironment();
    int PrepareNormalProgram();
    int CreateMainWindow();
    int OpenInitialItems();
    void StartUpdater();

    int RunUninstallCommand();
    int RunStandaloneUninstall(bool silent, bool noQuestion);
    int Uninstall(bool silent, bool noQuestion);

    bool IsMovedInstallation();
    bool IsUpgradedVersion();
    bool IsLanguageChanged();
    void WriteAppPath();
    void WriteVersionStamp();
    void CheckStartupAssociations();
    // The first-run setup; 0 when the user cancelled it.
    int RunSetupWizard();
    // The start-up shortcut follows "EnableWallpaperSlider" and the slider's
    // "LauchStartup".
    void SyncRunAtStartup();
    int TakeFirstRunDefaults();

    CString LoadText(UINT id) const;
    CString GetListFilePath() const;

    std::unique_ptr<CStartupSeams> m_ownSeams;
    CStartupSeams* m_seams;
    CAppContext* m_settings;

    // Set for the data objects from before the main frame until after the
    // controller is gone.
    std::unique_ptr<CProgramDataObjectServices> m_dataObjectServices;
    std::unique_ptr<CAppController> m_controller;
    std::unique_ptr<CMessageService> m_messageService;
    std::unique_ptr<CProgramFrameHost> m_frameHost;
    // The frame's updater side; outlives the frame, which it is lent.
    std::unique_ptr<CProgramFrameUpdates> m_frameUpdates;
    std::unique_ptr<CProgramFrameMenus> m_frameMenus;
    // The frame's own commands' dialogs and slider; outlives the frame.
    std::unique_ptr<CProgramFrameCommandServices> m_frameCommands;
    std::unique_ptr<CProgramFrameOperations> m_frameOperations;
    // Both outlive the frame, whose thumbnail views borrow them.
    std::unique_ptr<CProgramListViewOperations> m_listViewOperations;
    std::unique_ptr<CImageListTransfer> m_listViewTransfer;
    std::unique_ptr<CMainFrame> m_mainFrame;
    CStringArray m_startupLocations;
    CStartupOption m_startupOption;
    CResourceManager m_resourceManager;
    CCommandLine m_switches;
    StartupFlags m_flags;
    CString m_commandLineText;
    CString m_appPath;
    CString m_versionText;
    bool m_identityGiven = false;
    uint64_t m_version = 0;
    int m_mainWindowCreated = 0;
    COLORREF m_customColors[16];
    CStringArray m_pendingOpenItems;
    int m_uninstalled = 0;

    bool m_updaterCreated = false;
    bool m_ddeRunning = false;
    bool m_sliderRunning = false;
    bool m_servicesCreated = false;
    bool m_servicesKept = false;
    DWORD m_sliderJoinTimeout = kSliderJoinTimeoutMs;
};

// The one application object, set by the entry point while it lives.
extern CApplication* theApp;
