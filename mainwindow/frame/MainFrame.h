#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "browser/listview/SearchOnTypingContext.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/frame/FrameFolderHost.h"
#include "mainwindow/frame/FrameImageWindowHost.h"
#include "mainwindow/frame/FrameThumbnailHost.h"
#include "mainwindow/frame/MainFrameColors.h"
#include "mainwindow/frame/FrameJobs.h"
#include "mainwindow/frame/FrameTimer.h"
#include "mainwindow/frame/HiddenCursor.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/MainFrameHosting.h"
#include "mainwindow/frame/MainFrameMenus.h"
#include "mainwindow/frame/MainFrameModes.h"
#include "mainwindow/frame/MainFrameOpen.h"
#include "mainwindow/frame/MainFrameOperations.h"
#include "mainwindow/frame/MainFramePlacement.h"
#include "mainwindow/frame/MainFrameScreens.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "mainwindow/openwith/OpenWithList.h"
#include "mainwindow/status/MainStatusBar.h"
#include "mainwindow/tray/SystemTray.h"
#include "services/model/ExplorerInterfaces.h"
#include "viewer/windows/ServiceViewHandlerList.h"
#include "appcore/viewoptions/ImageViewOption.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/colors/ColorPickerWindow.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"

#include <cstdint>

class CAddressProviderSource;
class CAppContext;
class CCommandLine;
class CFolderView;
class CImageController;
class CImageSourceSelection;
class CPrintInfo;
class CView;
class IEditor;
class IProcessor;
class IImage;
class CImageView;
class CImageWindow;
class CMainFrameHost;
class CMenuBarEventHandler;
class CMenuImageMgr;
class CModule;
class CServiceMgr;
class CSystemInfo;
class CStartupOption;
class IFrameCommandServices;
class CThumbnailView;
class IImageListOperations;
class IImageListTransfer;
class IFrameUpdates;
class ITrayHost;
struct CPluginCommands;
class IFrameOperations;

// The program's one top-level window. It holds the main splitter with the
// panes (folder view, thumbnails, image window, information), the band bar,
// the classic status bar and the notification-area icon; it keeps the
// persisted layout in its context, routes every command, is the window
// controller of the viewer and editor sessions services run, and the open
// handler services reach through the service manager.
//
// The application makes it after the controller, calls Create once, and
// deletes it after the window has gone (PrepareDelete first). The window's
// destruction ends the message loop. Everything above the main window (file
// operations, prompts, the wallpaper slider) is reached through the host.
//
// This class keeps the window, its children and what every concern reads
// (the environment, the controller, the context), the message table and the
// command table. Each concern is a part the frame is made of, one base with
// its own header: opening locations (CMainFrameOpen), the frame styles and
// screen modes (CMainFrameModes), the screen windows and status texts
// (CMainFrameScreens), the window placement (CMainFramePlacement), the
// updater's side and its picture (CMainFrameHosting), the background colours
// (CMainFrameColors), the commands' handlers (CMainFrameCommands), the
// generated menus (CMainFrameMenus), the commands' states
// (CMainFrameStates), the operations (CMainFrameOperations), the keyboard
// and mouse (CMainFrameInput) and the batch jobs (CMainFrameBatch). A part
// reaches the frame and its other parts through the frame it is given.
//
// Threading: main thread only; workers reach it through posted events.
class CMainFrame : public CFrame,
                   public CPopupMenuHandler,
                   public CToolBarCmdTarget,
                   public IOffSiteViewerServiceController,
                   public IEditorServiceController,
                   public CMainFrameOpen,
                   public CMainFrameModes,
                   public CMainFrameScreens,
                   public CMainFramePlacement,
                   public CMainFrameHosting,
                   public CMainFrameColors,
                   public CMainFrameOperations,
                   public CMainFrameMenus
{
public:
    // Control ids of the frame's children.
    static constexpr UINT kStatusBarId = 100;
    static constexpr UINT kMainBarId = 101;
    static constexpr UINT kAcceleratorTable = 109;
    static constexpr UINT kIconId = 50;
    // The notification-area icon's callback message and icon id.
    static constexpr UINT kTrayMessage = WM_USER + 100;
    static constexpr UINT kColorChosenMessage = WM_COLORPICKER_NOTIFY;
    // Timers on the frame window.
    static constexpr UINT_PTR kTypeToFindTimer = 1;
    static constexpr UINT_PTR kAutoOpenTimer = 2;
    static constexpr UINT_PTR kCursorTimer = 3;
    // stateFlags bits.
    static constexpr uint32_t kLayoutRunning = 1;
    static constexpr uint32_t kUpdateDialogRunning = 2;

    // Everything the frame works with; all lent, outliving the frame. Null
    // members mean: no settings store, the program's own module, the
    // ordinary program without switches, a host with nothing running, no
    // service manager, the shell's notification area.
    struct Environment
    {
        CAppContext* settings = nullptr;
        const CModule* resources = nullptr;
        HMODULE program = nullptr;
        CString programFolder;
        const CPluginCommands* plugins = nullptr;
        CAddressProviderSource* providers = nullptr;
        const CStartupOption* startup = nullptr;
        const CCommandLine* switches = nullptr;
        CMainFrameHost* host = nullptr;
        CServiceMgr* serviceManager = nullptr;
        ITrayHost* trayHost = nullptr;
        IFrameUpdates* updates = nullptr;
        // What the generated menus list beyond the service manager's lists;
        // null: no explorers, output folders, languages or themes.
        CFrameMenuSources* menuSources = nullptr;
        IFrameOperations* operations = nullptr;
        IFrameJobs* jobs = nullptr;
        // What the frame's own commands ask of the program; null: those
        // commands do nothing.
        IFrameCommandServices* commandServices = nullptr;
        // The wallpaper slider's state for the commands' states; null: no
        // slider in this process.
        ITraySliderState* slider = nullptr;
    };

    CMainFrame(CImageController* controller, const Environment& environment);
    ~CMainFrame() override;

    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // --- life cycle ---
    // 1 when the window exists, 0 when it (or its splitter) could not be made.
    int Create();
    int PrepareDelete() { return 1; }
    // Destroys the window without saving or ending the message loop: a
    // failed start, or a teardown that finds the window still there.
    void DestroyQuietly();

    // Other programs (automation, the start-up tests) may ask the browse's
    // state without reading pixels: the registered message answers, by
    // wParam, one of the values below.
    enum ProbeQuery : int
    {
        kProbeItemCount = 0,
        kProbeThumbnailCount = 1,
        kProbeLocationOpen = 2,
        // The image window's current index (-1: none), the frame's screen
        // mode (0 window, 1 simple screen, 2 full screen), the thumbnail
        // list's current index (-1: none or no list) and the image view's
        // window handle (0: none), whose pixels a test may read.
        kProbeImageIndex = 3,
        kProbeScreenMode = 4,
        kProbeListIndex = 5,
        kProbeImageViewWindow = 6,
        // Answered by WM_COPYDATA to the window in lParam, with the query as
        // dwData. kProbeItemNames: every item's file name in browse order,
        // each ended by a 0 (UTF-16); answers the count, -1 when the reply
        // could not be sent. kProbeThumbnail, for the item whose index is
        // the high word of wParam: ProbeThumbnailHeader, then height rows of
        // width 32-bit pixels (blue in the low byte, alpha 255 where the
        // thumbnail has none) in the thumbnail's own row order, bottom up;
        // answers 1 when sent, 0 while the item has no thumbnail yet (ask
        // again once kProbeThumbnailCount grows), -1 for an index past the
        // items or a reply that could not be sent.
        kProbeItemNames = 7,
        kProbeThumbnail = 8,
    };
    struct ProbeThumbnailHeader
    {
        int32_t width;
        int32_t height;
    };
    static UINT GetProbeMessage();
    // The query in the low word of query; replyWindow only for the queries
    // answered by WM_COPYDATA.
    LRESULT AnswerProbe(WPARAM query, LPARAM replyWindow = 0) const;

    // --- CFrame ---
    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitialUpdateFrame() override;

    // --- command targets ---
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }
    void OnPopupMenu(HMENU menu, UINT index) override;
    bool GetToolTipText(UINT id, CString& text) override;

    // --- window controller of viewer and editor sessions ---
    int QueryInterface(const GUID& iid, void** object) override;
    // The application owns the frame: a session's release does nothing.
    void Release() override {}
    int IsCancelled() override { return 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override { return 0; }
    int GetPlacement(WINDOWPLACEMENT* placement) override;
    int HideMainWindow() override;
    int ShowMainWindow(const WINDOWPLACEMENT* placement) override;
    int Reserved7() override { return 1; }

    // --- owner of the band bar (its roads are CMainFrameOpen's) ---
    void OnBarHeightChanged() override { UpdateLayout(); }
    CToolBarCmdTarget* GetToolBarCmdTarget() override { return this; }
    void SetMenuBarEventHandler(CMenuBarEventHandler* handler) override { m_menuBarHook = handler; }

    // --- commands ---
    // WM_COMMAND: 0 when the frame (or the image window it forwards to)
    // handled the command, else what the default handling answered.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

    // --- accessors ---
    CImageController* GetController() const { return m_controller; }
    CMainFrameContext* GetContext() { return &m_context; }
    const CMainFrameContext* GetContext() const { return &m_context; }
    CMainSplitter* GetMainSplitter() { return &m_mainSplitter; }
    CImageWindow* GetImageWindow();
    CImageView* GetImageView();
    CThumbnailView* GetThumbnailView() const;
    CFolderView* GetFolderView() const;
    bool IsFolderViewShown() const;
    CImageMenuHandler* GetMenuHandler();
    int GetToolSize() const { return m_context.GetToolSize(); }
    CMenuImageMgr* GetToolBarImages();
    // False when there is no current item; each out value is filled when
    // given.
    bool GetCurrentItemAddress(CString* extension, CString* address);
    bool GetSourceAddress(CString& address) const;
    bool IsLocationOpen() const;
    bool HasItems() const;
    bool IsSearching() const;
    bool IsMainWindowVisible() const { return m_shown != 0; }
    bool IsSessionEnding() const { return m_sessionEnding != 0; }
    CMainStatusBar& GetStatusBar() { return m_statusBar; }
    CMainBar& GetMainBar() { return m_mainBar; }
    CSystemTray& GetTrayIcon() { return m_trayIcon; }
    COpenWithList& GetOpenWithList() { return m_openWithList; }
    CSearchOnTypingContext& GetTypeToFind() { return m_typeToFind; }
    const CString& GetTitle() const { return m_title; }
    const Environment& GetEnvironment() const { return m_environment; }
    // What the thumbnail view is given as its main window.
    CFrameThumbnailHost* GetThumbnailHost() { return &m_thumbnailHost; }
    // What the folder view is given as its main window.
    CFrameFolderHost* GetFolderHost() { return &m_folderHost; }
    // 0 the program, 1 an image package, 2 the screen saver.
    int GetRunMode() const;
    bool IsCreated() const { return m_created != 0; }
    uint32_t GetStateFlags() const { return m_stateFlags; }
    // What the thumbnail view's commands and drag and drop run through
    // (operations and dialogs lie above this library); lent, kept for every
    // thumbnail view the frame makes.
    void SetListViewServices(IImageListOperations* operations, IImageListTransfer* transfer);

    // --- layout ---
    // RecalcLayout once the window is made, outside a layout switch and not
    // re-entered.
    void UpdateLayout();
    virtual void RecalcLayout();
    // Posts WM_SIZE with the client size (a pane that needs a later layout).
    void PostSizeMessage();

    // --- caption ---
    void UpdateTitle();

    // --- closing, hiding, showing ---
    // 1 when the window was destroyed.
    int CloseMainWindow();
    // 1 when nothing keeps the program from closing (it may ask the user).
    int CanClose();
    // Closes the browse; negative when an observer refused.
    int CloseLocation();
    void HideToTray();
    void ShowMainWindow();
    // Placement, pane sizes and the thumbnail view's settings.
    void SaveState();

    // --- the context and the pane sizes of the layout ---
    void LoadContext();
    void RestorePanes();
    void RestorePaneSizes();
    void SavePaneSizes();
    void WriteLayoutInt(const wchar_t* key, int value);

    // Commands
public:
    // The run-mode gate: true when the frame may run or enable the command.
    // In an image package the package's permissions decide printing, saving,
    // setting the wallpaper and, through the copy permission, taking the
    // image out by copy, cut, address copy or drag.
    bool IsCommandAllowed(UINT id) const;
    // A command the image package's permissions refuse (printing, saving,
    // the wallpaper, copying out): it reaches no view either.
    bool IsWithheldByPackage(UINT id) const;
    // The image package's copy permission (always true outside a package):
    // the thumbnail view asks it before a drag leaves the window.
    bool IsCopyOutAllowed() const;
    // The commands the image window takes whatever view is active.
    static bool IsImageCommand(UINT id);
    // Lent; null: the process's system information (the OS version decides
    // whether the tiles list style exists).
    void SetSystemInfo(const CSystemInfo* info) { m_systemInfo = info; }
    int GetOsVersion() const;

    // Groups of like commands take the value that tells them apart.
    void SetListStyle(int style);
    void SetToolSize(int size);
    void TogglePane(UINT id);
    void SetPaneStyle(UINT id);
    void PlaceImageView(int attach, int align);
    void SetFrameStyleCommand(int style);
    void ToggleMenuBar();
    void ToggleToolBar();
    void ToggleAddressBar();
    void ToggleStatusBar();
    void CustomizeToolBar();
    void SetInteractionMode(int mode);
    void SwitchInteractionMode();
    void SetOperationMode(int mode);
    void SetThumbnailScrollMode(int mode);
    void SetHistogramType(int type);
    void ToggleScreenBarLock(int bar);
    void ToggleScreenBarAutoHide(int bar);
    void ToggleToolShrinked();
    void ToggleCarouselShrinked();
    void ToggleAutoRebuild();
    void ToggleAutoSort();
    void ToggleStayOnTop();
    void ToggleOptimizedLoading();
    void ToggleCheckerboard();
    void SelectAllItems();
    void OnFullScreenCommand();
    void OnSimpleScreenCommand();
    void SwitchStyle();
    void SwitchScreen();
    void SwitchImageAndThumbnail();
    void ShowStartMenu();
    void GoToTypedAddress();
    void FitWindowToCurrentImage();
    void OnEscape();
    void BackToWindowMode();
    void StopSearch();
    void StartEmptyInstance();
    void ExitProgram();
    void EditCurrentImage(UINT id);
    void RestoreWallpaper();
    void OpenWallpaperList();
    void ToggleLaunchAtStartup();
    void StopWallpaperSliderCommand();
    void PauseWallpaperSlider(bool pause);
    void OpenHomePage();
    // The system's Open With dialog for the current item's file.
    void ChooseOpenWithProgram();
    // Asks the updater now; says so when there is nothing new or the
    // question failed (a cancelled one says nothing).
    void CheckUpdatesCommand();
    void OpenWithDialog();
    void ShowAbout();
    void UninstallCommand();
    // After the background-picture settings changed.
    void WakeUpdater();

private:
    bool IsWindowMode() const { return m_context.GetScreenMode() == 0; }
    bool IsFullScreenMode() const { return m_context.GetScreenMode() == 2; }
    void WriteGlobalInt(const wchar_t* key, int value);
    // Command states
public:
    // The image commands whose states the image window gives, whatever view
    // is active.
    static bool IsImageStateCommand(UINT id);

private:
    // The steps of OnUpdateCmdUI after the run-mode gate; each answers
    // whether the id was its own.
    bool UpdateFrameCommandState(CCmdUI* commandUI, UINT id);
    bool UpdateDynamicCommandState(CCmdUI* commandUI, UINT id);
    bool UpdateExplorerCommandState(CCmdUI* commandUI, UINT id);
    void UpdateActiveViewCommandState(CCmdUI* commandUI);
    // What the rules read.
    class CProviderObjectMgr* GetStateObjects() const;
    // The thumbnail view's list style and scroll mode, else the stored ones.
    void GetListStyleState(int& style, int& scrollMode, int& thumbnailSize) const;
    bool IsTilesStyleOffered() const;
    bool CanUndoCurrentImage(bool redo);
    bool IsSaveAllEnabled() const;
    bool CanOpenParentState() const;
    bool IsProcessorCommandEnabled(int index);
    bool IsEditorCommandEnabled(int index);
    bool IsViewerCommandEnabled(int index);
    // Asks the active view for the state of id: the image window's view
    // through the image window, the thumbnail view itself, any other view
    // refuses.
    bool IsEnabledByActiveView(UINT id);

private:
    IFrameOperations* GetOperations() const { return m_environment.operations; }
    int GetCurrentIndex();
    // Keyboard, mouse and focus
public:
    // How long the cursor rests in full screen before it hides.
    static constexpr UINT kCursorHideDelay = 4000;
    // The extra mouse buttons as WM_XBUTTONUP numbers them.
    static constexpr UINT kForwardButton = 1;
    static constexpr UINT kBackButton = 2;

    // The pane Tab moves to from the active view: image view, thumbnails,
    // folder view and round again, skipping panes that are hidden or absent;
    // any other active view stays.
    CView* GetNextPane();
    // The sources the frame's operations work on, as the active pane says;
    // false when there are none. The sources stay the controller's.
    bool GetSelection(CImageSourceSelection& selection);
    // True when the command was taken (the window procedure answers 0).
    bool OnSysCommand(WPARAM command, LPARAM lParam);
    // True when the button is one with a menu of its own (shown, or missing
    // and then nothing shows); other buttons go to the base.
    bool OnToolBarDropDown(const NMTOOLBARW* notify);
    // The thread mouse hook of full screen; false when it could not be set.
    bool InstallMouseHook();
    void RemoveMouseHook();
    bool IsMouseHookInstalled() const { return m_mouseHook.Get() != nullptr; }
    // A pointer move the hook saw, in screen coordinates.
    void OnMouseMoved(POINT point);
    void ShowMouseCursor();
    void HideMouseCursor();
    // True when the hide timer runs ("AutoHideCursor" on, full screen).
    bool StartCursorTimer();
    void StopCursorTimer();
    bool IsCursorHidden() const { return m_cursorHidden.IsHidden(); }
    bool IsCursorTimerRunning() const { return m_cursorTimer.IsRunning(); }
    // Type-to-find of the image view and the thumbnail view: the index of
    // the item the typed prefix finds, -1 for none.
    int SearchOnTyping(wchar_t character);

protected:
    // Drops the menu at the screen point with the frame as owner; the choice
    // arrives as WM_COMMAND.
    virtual void TrackDropDownMenu(HMENU menu, POINT screen);
    // The setting "AutoHideCursor"; on without a settings store.
    virtual bool IsAutoHideCursorOn() const;

private:
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
    bool OnExtraButton(UINT button);
    void ToggleInformationViewFromKeyMenu();
    // Batch jobs
public:
    // The batch commands (convert, rename, search by image size, print,
    // encrypt and decrypt, package and screen saver): the controller's lock,
    // the checks the frame owns, then the job's sheet or wizard and its run
    // through the environment's jobs. Nothing without jobs or for another
    // id; otherwise the jobs' answer (1 when nothing ran).
    int RunBatchCommand(UINT commandId);
    void OnBatchConvert() { RunBatchCommand(30217); }
    void OnBatchRename() { RunBatchCommand(30222); }
    void OnSearchByImageSize() { RunBatchCommand(30503); }
    void OnBatchPrint() { RunBatchCommand(30218); }
    void OnBatchEncrypt(bool encrypt) { RunBatchCommand(encrypt ? 30488 : 30489); }
    void OnCreatePackage(int kind) { RunBatchCommand(kind == 0 ? 30231 : 30233); }
    // True when no search runs, or the user agreed to stop it and it
    // stopped.
    bool ConfirmStopSearch();
    // The runners: 0 done, -3 cancelled; -1 without jobs.
    int RunBatchConvert(const CBatchConvertOption& options);
    int RunBatchRename(const CBatchRenameOption& options);
    int RunSearchByImageSize(const CSearchByImageSizeOption& options);
    int RunBatchPrint(CPrintInfo& job, const CBatchPrintOption& options);
    int RunBatchEncrypt(const CBatchEncryptOption& options);
    int RunCreatePackage(CPackageJobOption& options);
    // What a job is told of the frame now.
    CFrameJobContext MakeJobContext();
    // The image view's typed characters find the item it shows next.
    void ConnectImageView();
    void OnImageViewCharacter(wchar_t character);

    // More commands
public:
    // "Save All": asks (unless the answer is stored), then every modified
    // image goes back to its own file.
    void SaveAllCommand();
    // The wallpaper list: replaced by the browsed items, edited in the list
    // dialog, or emptied. Nothing while another process runs the slider.
    void UpdateWallpaperListCommand();
    void EditWallpaperListCommand();
    void ClearWallpaperListCommand();
    // A source provider handles the wallpaper list file's address.
    bool HasWallpaperListProvider() const;
    // Command sheets
public:
    // Print Setup: the printer manager's set-up dialog.
    void RunPrintSetupCommand();
    // Transitions: the theme dialog; unless cancelled, the chosen theme.
    void RunTransitionsCommand();
    // Add to Favorites: the browse's sources under a name the user gives.
    // False when nothing was added.
    bool AddToFavorites();
    void RunBasicSettingsCommand();
    void RunViewSettingsCommand();
    // F1: the screen windows in full screen, the help window otherwise.
    void ShowHelpCommand();
    // The image view's settings record as the view-settings sheet edits it,
    // the check board as the frame shows it.
    const CImageViewOption& GetViewSettings();
    void ApplyViewSettings(const CImageViewOption& settings);

private:
    bool RunSheetCommand(UINT id);
    IFrameCommandServices* GetCommandServices() const { return m_environment.commandServices; }
    void SaveSettingsStore();

protected:
    // The parts the frame makes on WM_CREATE; tests fail them.
    virtual bool CreateStatusBar();
    virtual bool CreateMainBar();
    virtual bool CreateMainSplitter();
    // The image window's command handling; tests record what reaches it.
    virtual int ForwardImageCommand(WPARAM wParam, LPARAM lParam);

private:
    friend class CMainFrameOpen;
    friend class CMainFrameModes;
    friend class CMainFrameScreens;
    friend class CMainFramePlacement;
    friend class CMainFrameHosting;
    friend class CMainFrameColors;
    friend class CMainFrameOperations;
    friend class CMainFrameMenus;
    friend class CFrameImageWindowHost;

    LRESULT OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    int m_quietDestroy = 0;
    int m_quitPending = 0;
    void UnregisterOpenHandler();
    void OnClose();
    LRESULT OnQueryEndSession();
    void OnEndSession();
    void OnSettingChange(WPARAM what);
    LRESULT OnTimer(UINT_PTR id);
    bool OnMenuItem(UINT message, UINT id, LPARAM lParam);
    LRESULT OnNotifyMessage(NMHDR* header, WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(HMENU menu, UINT index, bool windowMenu);
    void ComputeTitle();
    void AddProviderIcons(CImageMenuHandler& handler, int imageSize);
    HINSTANCE GetResourceInstance() const;
    HMODULE GetProgramModule() const;
    // Runs the frame's own handler; false when the id is not the frame's.
    bool RunFrameCommand(UINT id);
    // The last step: the active view, else the window's default handling.
    LRESULT RouteToView(UINT id, WPARAM wParam, LPARAM lParam);

    Environment m_environment;

    int m_created = 0;
    CImageController* m_controller;
    // The panes' hosts outlive the panes, which may call them while they go.
    CFrameThumbnailHost m_thumbnailHost{*this};
    CFrameImageWindowHost m_imageWindowHost{*this};
    // The animated-image viewers the image view plays through; it reads the
    // service manager the environment lends, so it is set once that is known.
    CServiceViewHandlerList m_viewHandlers{nullptr};
    CFrameFolderHost m_folderHost{*this};
    CMainSplitter m_mainSplitter;
    CMainStatusBar m_statusBar;
    CMainBar m_mainBar;
    CSystemTray m_trayIcon;
    CMainFrameContext m_context;
    int m_shown = 1;
    int m_sessionEnding = 0;
    CMenuBarEventHandler* m_menuBarHook = nullptr;
    CImageMenuHandler m_menuImages;
    COpenWithList m_openWithList;
    int m_menuImagesLoaded = 0;
    CString m_title;
    uint32_t m_stateFlags = 0;

    const CSystemInfo* m_systemInfo = nullptr;
    CFrameMenuSources m_ownMenuSources;
    IImageListOperations* m_itemOperations = nullptr;
    CSearchOnTypingContext m_typeToFind;
    CFrameTimer m_cursorTimer;
    CHiddenCursor m_cursorHidden;
    POINT m_lastMousePoint{};
    CHandleOwner<NullHandleTraits<HHOOK, &::UnhookWindowsHookEx>> m_mouseHook;
    CImageViewOption m_viewSettings;

    // Last: it leaves the controller before anything it reaches goes.
    CBrowseObserver m_browseObserver{*this};
};
