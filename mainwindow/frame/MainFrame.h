#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "browser/filters/Filter.h"
#include "browser/listview/SearchOnTypingContext.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/open/OpenTracker.h"
#include "image/interface/ImageInterfaces.h"
#include "mainwindow/bars/MainBar.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/frame/FrameFolderHost.h"
#include "mainwindow/frame/FrameJobs.h"
#include "mainwindow/frame/FrameMenuSources.h"
#include "mainwindow/frame/FrameThumbnailHost.h"
#include "mainwindow/frame/FrameTimer.h"
#include "mainwindow/frame/HiddenCursor.h"
#include "mainwindow/frame/OpenImageWindow.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "mainwindow/splitter/MainSplitter.h"
#include "mainwindow/openwith/OpenWithList.h"
#include "mainwindow/status/MainStatusBar.h"
#include "viewer/options/ImageViewOption.h"
#include "viewer/windows/ImageView.h"
#include "mainwindow/tray/SystemTray.h"
#include "services/manager/ServiceOpenHandler.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/colors/ColorPickerWindow.h"
#include "window/core/Frame.h"
#include "window/core/PopupMenuHandler.h"
#include "window/drawing/MemDC.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>

class CAddressProviderSource;
class CAppContext;
class CCommandLine;
class CFloatingWindow;
class CFolderView;
class CImage;
class CImageController;
class CImageSourceSelection;
class CImageView;
class CImageWindow;
class CMainFrameHost;
class CMenuBarEventHandler;
class CMenuImageMgr;
class CModule;
class CScreenStatusWindow;
class CScreenToolWindow;
class CServiceMgr;
class CStartupOption;
class CSystemInfo;
class IFrameCommandServices;
class CThumbnailView;
class CView;
class IImageListOperations;
class IImageListTransfer;
class IFrameUpdateOffer;
class IFrameUpdates;
class ITrayHost;
struct CPluginCommands;
class IFrameOperations;
class CPrintInfo;
class IEditor;
class IProcessor;

// Opening locations.
class CFavorite;
class CImageItem;
class COpenExplorerRunner;
class COpenHistory;
class COpenRequest;
class IServiceManager;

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
// Threading: main thread only; workers reach it through posted events.
class CMainFrame : public CFrame,
                   public CPopupMenuHandler,
                   public CToolBarCmdTarget,
                   public IOffSiteViewerServiceController,
                   public IEditorServiceController,
                   public CServiceOpenHandler,
                   public CMainBarOwner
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
    // Dynamic command ranges whose provider icons the menu handler holds.
    static constexpr UINT kFirstProcessorCommand = 40001;
    static constexpr UINT kFirstEditorCommand = 41001;
    static constexpr UINT kFirstOpenExplorerCommand = 44001;
    static constexpr UINT kFirstStorageExplorerCommand2 = 44201;
    static constexpr UINT kFirstStorageExplorerCommand3 = 44401;
    static constexpr UINT kFirstSaveAsExplorerCommand = 44601;
    static constexpr UINT kFirstNewImageExplorerCommand = 44801;
    static constexpr UINT kFirstOnSiteExplorerCommand = 45001;
    static constexpr UINT kFirstStorageExplorerCommand = 45101;
    static constexpr UINT kFirstContextMenuExplorerCommand = 45201;
    static constexpr UINT kFirstOffSiteViewerCommand = 46001;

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
    // wParam, the item count, the number of items whose thumbnail is
    // loaded, or 1 while a location is open.
    enum ProbeQuery : int
    {
        kProbeItemCount = 0,
        kProbeThumbnailCount = 1,
        kProbeLocationOpen = 2,
    };
    static UINT GetProbeMessage();
    LRESULT AnswerProbe(WPARAM query) const;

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

    // --- open handler of the services ---
    int OpenLocation(const wchar_t* uri) override;
    HWND GetMainWindow() override { return m_window; }
    int GetDpi() override;

    // --- owner of the band bar ---
    int OpenAddress(const wchar_t* address) override;
    bool OpenDroppedFiles(HDROP drop) override;
    void OnBarHeightChanged() override { UpdateLayout(); }
    CToolBarCmdTarget* GetToolBarCmdTarget() override { return this; }
    void SetMenuBarEventHandler(CMenuBarEventHandler* handler) override { m_menuBarHook = handler; }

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
    COpenTracker& GetTracker() { return m_tracker; }
    CSearchOnTypingContext& GetTypeToFind() { return m_typeToFind; }
    CFilter& GetCurrentFilter() { return m_currentFilter; }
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
    // While the wallpaper slider runs: asked before the session ends.
    int ConfirmDiscardModified();
    // Placement, pane sizes and the thumbnail view's settings.
    void SaveState();

    // --- start-up layout: the window layout of the frame style ---
    void LoadContext();
    void RestorePanes();
    void RestorePaneSizes();
    void SavePaneSizes();
    void ApplyStartupLayout();
    // screenWindowsFirst: the screen windows are applied before the panes
    // (entering a mode that shows them), else after.
    void ApplyBars(int screenWindowsFirst = 1);
    // Each shows or hides its pane as the context and the run and screen
    // modes say. keep: hiding one of the image window and the thumbnail view
    // shows the other, so that the image area never stays empty.
    void ApplyFolderView();
    void ApplyThumbnailView(int keep = 0);
    void ApplyImageView(int keep = 0);
    void ApplyInformationView();
    // The end of a drag of the image window, and the placement commands.
    void SetImageViewPlacement(int host, int side);
    void BeginImageWindowDrag(POINT screen);
    void SavePlacement();
    void RestorePlacement();
    void WriteLayoutInt(const wchar_t* key, int value);

    // --- the updater's picture for empty panes ---
    // Takes the picture over (null drops it).
    void SetBackgroundPicture(IImage* picture, const wchar_t* link, const RECT& linkRect);
    IImage* GetBackgroundPicture() const { return m_backgroundPicture.Get(); }

protected:
    // The parts the frame makes on WM_CREATE; tests fail them.
    virtual bool CreateStatusBar();
    virtual bool CreateMainBar();
    virtual bool CreateMainSplitter();

private:
    // Holds the screen windows; the code that makes one gives the deleter.
    template <typename T> using ScreenWindowOwner = std::unique_ptr<T, void (*)(T*)>;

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
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);

    Environment m_environment;

    int m_created = 0;
    int m_switchingLayout = 0;
    CImageController* m_controller;
    // The panes' hosts outlive the panes, which may call them while they go.
    CFrameThumbnailHost m_thumbnailHost{*this};
    CFrameFolderHost m_folderHost{*this};
    CMainSplitter m_mainSplitter;
    CMainStatusBar m_statusBar;
    CMainBar m_mainBar;
    CSystemTray m_trayIcon;
    int m_wallpaperSheetOpen = 0;
    CMainFrameContext m_context;
    WINDOWPLACEMENT m_savedPlacement{};
    int m_shown = 1;
    int m_sessionEnding = 0;
    CMenuBarEventHandler* m_menuBarHook = nullptr;
    CImageMenuHandler m_menuImages;
    COpenWithList m_openWithList;
    CView* m_savedActiveView = nullptr;
    int m_menuImagesLoaded = 0;
    CString m_title;
    COpenTracker m_tracker;
    CKnownPtr<IImage> m_backgroundPicture;
    CMemDC m_pictureCache;
    CString m_pictureLink;
    RECT m_pictureLinkRect{};
    CSearchOnTypingContext m_typeToFind;
    int m_placementKept = 0;
    UINT m_autoOpenTimer = 0;
    int m_navigationKind = 0;
    uint32_t m_stateFlags = 0;
    ScreenWindowOwner<CScreenStatusWindow> m_screenStatusWindow{nullptr, nullptr};
    ScreenWindowOwner<CScreenToolWindow> m_screenToolWindow{nullptr, nullptr};
    CFilter m_currentFilter;
    CFrameTimer m_cursorTimer;
    CHiddenCursor m_cursorHidden;
    POINT m_lastMousePoint{};
    CHandleOwner<NullHandleTraits<HHOOK, &::UnhookWindowsHookEx>> m_mouseHook;
    CKnownPtr<IOffSiteViewerService> m_viewerSession;
    int m_viewerModal = 0;

    // Opening locations
public:
    // How the current location was opened (navigationKind).
    static constexpr int kOpenedOrdinarily = 0;
    static constexpr int kOpenedByBack = 1;
    static constexpr int kOpenedByForward = 2;
    // "AutoOpenDelay" when the setting is missing or outside 1 to 5000 ms.
    static constexpr int kDefaultAutoOpenDelay = 200;

    // Every road ends here: the current filter stands in for a missing one
    // when it is enabled and has criteria. 0, or the controller's negative
    // answer (nothing is then remembered or located).
    int Open(const COpenRequest& request, const CFilter* filter, int autoLocate, int navigationKind);
    int OpenWithFilter(const COpenRequest& request, const CFilter* filter, int autoLocate,
                       int navigationKind);
    int OpenAddress(const wchar_t* address, const CFilter* filter, int autoLocate, int navigationKind);
    // The Open dialog's filter becomes the current one (none: cleared).
    int OpenRequestWithFilter(const COpenRequest& request, const CFilter* filter);
    // The last address when timer 2 fires: classified, the screen mode kept.
    int OpenLocations(const COpenRequest& request);
    // Start-up and DDE: classified, then shown in the screen mode or the
    // window the classification chooses. -1 for no addresses or a failed
    // open.
    int OpenInitialLocations(const COpenRequest& request);
    // Starts timer 2 ("AutoOpenDelay"); false when it could not be set.
    bool ScheduleReopenLast();
    // Timer 2: reopens "LastAddress" when it is not empty.
    void ReopenLastAddress();
    bool IsReopenLastScheduled() const { return m_autoOpenTimer != 0; }
    int OpenLocationFromService(const wchar_t* address);
    // Browses into a container, else shows the item with an off-site viewer;
    // false when neither happened (the caller then shows it itself).
    bool OpenItem(int index, int forceBrowse);
    bool BrowseIntoItem(CImageItem* item);
    bool ViewItemExternally(CImageItem* item);
    bool RunViewer(IOffSiteViewer* viewer);
    bool IsViewerBusy(IOffSiteViewer* viewer) const;
    bool RunOffSiteViewer(IOffSiteViewer* viewer);
    IOffSiteViewerService* GetViewerSession() const { return m_viewerSession.Get(); }
    bool IsViewerModal() const { return m_viewerModal != 0; }
    // -1 for a null favorite or one without addresses.
    int OpenFavorite(const CFavorite* favorite);
    bool OpenHistoryItem(int index);
    bool OpenWithOpenExplorer(int index);
    bool OpenWithNewExplorer(int index);
    int RunContextMenuExplorer(int index);
    int ShowOnSiteExplorer(int index);
    // Back, Forward and Up; with Shift held the place opens in a new
    // instance instead.
    bool OpenBack();
    bool OpenForward();
    bool OpenParent();
    // 0 when the new instance was started, -1 otherwise (also for addresses
    // it could misread as switches).
    int StartNewInstance(const wchar_t* path);
    int OpenInNewWindow(const CStringArray& addresses);
    bool CanOpenInPlace() const;
    // Asked by the controller before the browse closes: 0, or -3 when the
    // user keeps the modified images.
    int RecordNavigation();
    void OnBrowseOpened();
    void OnSearchFinished();
    void OnBrowseClosed();
    void UpdateAddress();
    bool LocateInFolderView(const wchar_t* address);
    int GetNavigationKind() const { return m_navigationKind; }
    // Lent; null gives back the frame's own image window.
    void SetOpenImageWindow(COpenImageWindow* window);
    COpenImageWindow* GetOpenImageWindow() const;
    // Lent; without one no open explorer runs.
    void SetOpenExplorerRunner(COpenExplorerRunner* runner) { m_explorerRunner = runner; }
    // What the thumbnail view's commands and drag and drop run through
    // (operations and dialogs lie above this library); lent, kept for every
    // thumbnail view the frame makes.
    void SetListViewServices(IImageListOperations* operations, IImageListTransfer* transfer);
    // Opens the background picture's link when it is a web address.
    void OpenBackgroundLink();

protected:
    // The screen mode an initial open asks for: 0 the window, 1 simple
    // screen, 2 full screen (exitOnLeave: Escape ends the program).
    virtual void EnterOpenScreenMode(int screenMode, bool exitOnLeave);
    virtual bool IsShiftDown() const;
    // The explorer at index of the provider object manager's list kind; null
    // outside the list.
    virtual IExplorer* GetOpenExplorer(int kind, int index) const;
    virtual IServiceManager* GetOpenServiceManager() const;
    // The open history ("Open"), null without settings.
    virtual COpenHistory* GetOpenHistoryList() const;

private:
    // What the frame itself keeps for the image window until the viewer's
    // window takes the part.
    class COwnImageWindow final : public COpenImageWindow
    {
    public:
        explicit COwnImageWindow(CMainFrame& frame) : m_frame(frame) {}
        void SetPendingName(const wchar_t* name) override { m_pending = name != nullptr ? name : L""; }
        bool GetPendingName(CString& name) override;
        bool GetCurrentName(CString& name) override;
        bool HandOverToViewer(IOffSiteViewerService* session) override { return false; }

    private:
        CMainFrame& m_frame;
        CString m_pending;
    };

    // Hands the controller's browse events to the frame; leaves the
    // controller when the frame goes.
    class CBrowseObserver final : public CImageControllerObserver
    {
    public:
        explicit CBrowseObserver(CMainFrame& frame) : m_frame(frame) {}
        ~CBrowseObserver() override;
        // Registers with the controller once.
        void Attach(CImageController* controller);
        int OnOpened() override;
        int OnSearchFinished() override;
        int QueryClose() override;
        int OnClosed() override;

    private:
        CMainFrame& m_frame;
        CImageController* m_controller = nullptr;
    };

    bool RunExplorerForOpen(int kind, int index, bool createNew);
    bool StepBackOrForward(bool back);
    void SetBusyIndicators(bool on);
    void ShowAddress(const wchar_t* address);
    void ActivateFrame();

    COwnImageWindow m_ownImageWindow{*this};
    COpenImageWindow* m_openImageWindow = nullptr;
    COpenExplorerRunner* m_explorerRunner = nullptr;
    // Last: it leaves the controller before anything it reaches goes.
    CBrowseObserver m_browseObserver{*this};

    // Commands
public:
    // WM_COMMAND: 0 when the frame (or the image window it forwards to)
    // handled the command, else what the default handling answered.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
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

protected:
    // The image window's command handling; tests record what reaches it.
    virtual int ForwardImageCommand(WPARAM wParam, LPARAM lParam);

private:
    // Runs the frame's own handler; false when the id is not the frame's.
    bool RunFrameCommand(UINT id);
    // The last step: the active view, else the window's default handling.
    LRESULT RouteToView(UINT id, WPARAM wParam, LPARAM lParam);
    bool IsWindowMode() const { return m_context.GetScreenMode() == 0; }
    bool IsFullScreenMode() const { return m_context.GetScreenMode() == 2; }
    void WriteGlobalInt(const wchar_t* key, int value);
    const CSystemInfo* m_systemInfo = nullptr;
    // Screen modes and screen windows
public:
    // Screen modes (the context's current mode).
    static constexpr int kWindowMode = 0;
    static constexpr int kSimpleScreen = 1;
    static constexpr int kFullScreenMode = 2;
    // ApplyScreenCommand's kinds.
    static constexpr int kScreenCommandFullScreen = 1;
    static constexpr int kScreenCommandSimpleScreen = 2;
    static constexpr int kScreenCommandWindow = 3;
    static constexpr int kScreenCommandModern = 4;
    static constexpr int kScreenCommandClassic = 5;
    // SetStatusText's kinds: 0 to 5 the status bar's panes, 6 and 7 the
    // search and load indicator texts, 8 the image title, 9 the image note.
    static constexpr int kStatusImageTitle = 8;
    static constexpr int kStatusImageNote = 9;

    // Switches to the (style, mode) pair with its own layout section.
    // initial: the start-up switch (the window is not shown yet).
    void SwitchLayout(int frameStyle, int screenMode, int initial = 0);
    void SetClassicStyle(int screenMode, int exitOnLeave, int initial = 0);
    void SetModernStyle(int screenMode, int exitOnLeave, int initial = 0);
    void EnterFullScreen(int exitOnLeave, int initial = 0);
    void EnterSimpleScreen(int initial = 0);
    void LeaveScreenMode(int initial = 0);
    void ToggleScreenMode();
    void ToggleFullScreen();
    // Escape ends the program instead of leaving the screen mode.
    bool IsExitOnLeave() const;
    // kScreenCommandFullScreen ... kScreenCommandClassic.
    void ApplyScreenCommand(int kind);
    void ShowInScreenMode(int kind);
    void SetTopMost(bool topMost);
    void SetVisualStyle();
    int GetScreenMode() const { return m_context.GetScreenMode(); }
    bool IsFullScreen() const { return m_context.GetFullScreenApplied() != 0; }
    bool IsSwitchingLayout() const { return m_switchingLayout != 0; }
    // The start-up style bits (the switches' or the package's); 0 without.
    uint32_t GetStartupStyleBits() const;

    // The appliers of the bars and screen windows (the panes' are above).
    void ApplyMenuBar();
    void ApplyToolBar();
    void ApplyAddressBar();
    void ApplyStatusBar();
    void ApplyScreenStatusWindow();
    void ApplyScreenToolWindow();
    void ApplyFrameStyle();
    // collapsed: 1 collapse, 0 expand the information pane, -1 leave it.
    void ShowInformationView(bool show, int collapsed = -1);
    void ShowAllPanes(bool showInformation);
    // The thumbnail view's setting afterwards (true: shown).
    bool EnsureThumbnailShown();
    void SaveShownPanes();

    // Screen windows: created on their first show, docked in the window
    // modes and floating in full screen. False when the window is absent.
    bool ShowScreenStatusWindow();
    bool ShowScreenToolWindow();
    void HideScreenStatusWindow();
    void HideScreenToolWindow();
    CScreenStatusWindow* GetScreenStatusWindow() const { return m_screenStatusWindow.get(); }
    CScreenToolWindow* GetScreenToolWindow() const { return m_screenToolWindow.get(); }
    void UpdateScreenStatusWindow();
    // The status bar's answer for kinds 0 to 5, else 0.
    int SetStatusText(int kind, const wchar_t* text, HICON icon = nullptr);
    void SetImageTitle(const wchar_t* text, HICON icon);
    void SetImageNote(const wchar_t* text);
    // zoom in percent; 0 clears the text.
    void SetZoomText(double zoom);
    void SetTitleFormat(int format);
    void OnSkinChanged();
    void ShowLoadIndicator();
    void HideLoadIndicator();
    void SetSearchIndicator(bool on);
    void UpdateInformationView(int index, int suppress = 0);
    // The screen bars by kind: CMainFrameContext::kStatusBar, kToolBar,
    // kInformationBar.
    int GetScreenBarAtEdge(int edge);
    bool IsScreenBarShown(int kind) const;
    bool IsScreenBarAtEdge(int kind);
    bool SlideOutScreenBar(int kind);
    bool SlideInScreenBar(int kind);
    void ToggleScreenBars();
    void SetScreenBarAutoHide(int kind, bool on);
    void SetScreenBarLock(int kind, bool on);
    bool ExpandCarousel(bool expand);
    void HideStatusFromBar();
    void HideToolBarFromBar();
    void HideInformationFromBar();

protected:
    // The objects of the screen windows (tests give recording ones).
    virtual ScreenWindowOwner<CScreenStatusWindow> MakeScreenStatusWindow();
    virtual ScreenWindowOwner<CScreenToolWindow> MakeScreenToolWindow();
    // The screen windows' floating wrapper for a kind; null when absent.
    CFloatingWindow* GetScreenBar(int kind) const;
    // Takes the docked screen windows' strips off the client rectangle.
    void LayoutScreenWindows(RECT& client);

private:
    void LoadLayout(int frameStyle, int screenMode);
    void SetFullScreen(bool on, int initial);
    void SetFullScreenWindow(bool on, int initial);
    void SetStartupVisualStyle();
    void SetStartupScreenMode();
    // 0 classic, 1 modern, 2 full screen.
    void SetPaneBorders(int look);
    void RestoreActiveView();
    void RestoreFullScreenPlacement();
    bool IsWallpaperOnlyStart() const;
    bool ShowScreenWindow(CFloatingWindow& window);
    // The floating windows of full screen go and come with the frame.
    void HideFloatingScreenWindows();
    void ReapplyFloatingScreenWindows();

    int m_fullScreenInitial = 0;
    // Host, placement and colours
public:
    // Colour requests and answers besides an RGB value.
    static constexpr COLORREF kAutomaticColor = 0x20000000;
    static constexpr COLORREF kAskForColor = 0x40000000;
    // The tool-bar button that drops the colour picker.
    static constexpr UINT kColorDropDownCommand = 30405;

    // The updater's side, reached through the application's adapter.
    // -4 while an update dialog runs; else RunSoftwareUpdate's answer.
    int OnUpdateAvailable(IFrameUpdateOffer* offer);
    int RunSoftwareUpdate(IFrameUpdateOffer* offer);
    // The frame is shown and no other window of the program is active.
    bool CanShowDialogNow() const;
    // 0 shown, -1 no message, -4 no frame window.
    int ShowUpdateMessage(const wchar_t* message);
    // The command: -1 without an updater, else the check's or the offer's
    // answer.
    int CheckForUpdates();
    // The picture behind empty panes, for the pane that fills the image
    // area; window: the pane asking.
    bool GetBackgroundPictureRect(HWND window, RECT& rect);
    void DrawBackgroundPicture(HWND window, HDC dc, COLORREF color);
    bool IsPointInVisibleRect(HWND window, POINT point);

    // Placement at start-up, after full screen and after print preview.
    void InitPlacement();
    void ShowInitialWindow(bool maximized);
    void RestoreSavedPlacement();
    void SetPlacement(const WINDOWPLACEMENT& placement);
    // The window rectangle whose image area shows an image of that size
    // whole, centred in the work area; false for an empty size.
    bool FitWindowToImage(SIZE image, RECT& window);
    const WINDOWPLACEMENT& GetSavedPlacement() const { return m_savedPlacement; }
    bool IsPlacementKept() const { return m_placementKept != 0; }

    // The image window's current image copied into image; false without
    // one.
    bool GetCurrentImage(CImage& image);

    // kAutomaticColor, or the RGB of the colour the user chose.
    COLORREF GetColor(bool fullScreen) const;
    // request: kAutomaticColor, kAskForColor or an RGB; 1 when stored, 0
    // when the dialog was cancelled.
    int ChooseColor(bool fullScreen, COLORREF request);
    void SetBackground(COLORREF color);
    void SetFullScreenColor(COLORREF color);
    void SetShowCheckBoard(int show);
    // Drops the colour picker from the button (full-screen colour while
    // Shift is held).
    void ShowColorDropDown();
    void OnColorChosen(WPARAM kind, LPARAM color);

protected:
    // Seams of the host's tests.
    virtual bool IsHostShiftDown() const { return ::GetKeyState(VK_SHIFT) < 0; }
    virtual HWND GetActiveProgramWindow() const { return ::GetActiveWindow(); }

private:
    // The settings of the window placement the run switches ask to keep
    // hidden ("-w", "/f", screen saver, "/n" into full screen).
    bool IsPlacementDeferred() const;
    void KeepHiddenForSlider();
    // Paints the cloaked window with the image view's background.
    static void PaintCloaked(void* frame, HDC dc, const RECT& client);
    int ShowCloaked(int command);
    int ApplyPlacementCloaked(const WINDOWPLACEMENT& placement);
    // The pane that fills the image area: the image view or the thumbnails.
    HWND GetImageAreaWindow() const;
    void RedrawImageArea();
    // The picture as the image view sees it.
    class CViewPicture final : public CImageView::IBackgroundPicture
    {
    public:
        explicit CViewPicture(CMainFrame& frame) : m_frame(frame) {}
        void Draw(HWND view, HDC dc, COLORREF background) override
        {
            m_frame.DrawBackgroundPicture(view, dc, background);
        }
        bool IsLinkAt(HWND view, POINT point) override { return m_frame.IsPointInVisibleRect(view, point); }
        void OpenLink() override { m_frame.OpenBackgroundLink(); }

    private:
        CMainFrame& m_frame;
    };
    CViewPicture m_viewPicture{*this};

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

    // Dynamic menus
public:
    // The generated ranges not named above; an id minus its range's first
    // id is the entry's index in its source list.
    static constexpr UINT kLastProcessorCommand = 41000;
    static constexpr UINT kLastEditorCommand = 42000;
    static constexpr UINT kFirstServiceFavoriteCommand = 42001;
    static constexpr UINT kFirstFavoriteCommand = 43001;
    static constexpr UINT kLastFavoriteCommand = 44000;
    static constexpr UINT kFirstMoveToRecentCommand = 45301;
    static constexpr UINT kFirstCopyToRecentCommand = 45401;
    static constexpr UINT kFirstSaveAllToRecentCommand = 45501;
    static constexpr UINT kFirstOpenHistoryCommand = 45601;
    static constexpr UINT kLastExplorerCommand = 46000;
    static constexpr UINT kFirstOpenWithCommand = 46201;
    static constexpr UINT kFirstLanguageCommand = 46401;
    static constexpr UINT kAutoLanguageCommand = 30289;
    static constexpr UINT kFirstTransitionThemeCommand = 46601;
    static constexpr UINT kFirstSortCommand = 47001;
    static constexpr UINT kLastSortCommand = 47100;
    static constexpr UINT kFirstThumbnailSizeCommand = 47101;
    static constexpr UINT kLastThumbnailSizeCommand = 47200;
    static constexpr UINT kFirstIndexedProcessorCommand = 47201;
    static constexpr UINT kFirstIndexedEditorCommand = 47251;
    static constexpr UINT kLastIndexedCommand = 47300;
    static constexpr int kMenuProcessorLimit = 100;
    static constexpr int kThumbnailSizeCount = 14;
    // Seven sort keys, then the attributes, 28 entries in all.
    static constexpr int kSortKeyCount = 7;
    static constexpr int kSortEntryCount = 28;

    // The width (= height) of thumbnail size entry index; 0 outside the table.
    static int GetMenuThumbnailSize(int index);
    // Sort kind and attribute of sort entry index; false for an unused slot.
    static bool GetSortMenuEntry(int index, int& kind, int& attribute);

    // Step 5 of the command table: true when one of the generated ranges (or
    // 30289) holds the id; its handler then ran, or did nothing for an index
    // without an entry.
    bool RunDynamicCommand(UINT id);
    // The ranges' handlers; each takes the command id.
    void RunProcessorCommand(UINT id);
    void RunEditorCommand(UINT id);
    void OpenFavoriteCommand(UINT id);
    void RunExplorerCommand(UINT id);
    void RunViewerCommand(UINT id);
    void OpenWithProgram(UINT id);
    void SelectLanguage(UINT id);
    void SetTransitionThemeCommand(UINT id);
    void SortByMenuEntry(UINT id);
    void SetThumbnailSize(UINT id);
    void RunCommandIndexed(UINT id);
    // What the generated menus list; never null.
    CFrameMenuSources& GetMenuSources();

private:
    // The run of each popup kind; menu is the popup being opened.
    void RebuildProcessorMenu(HMENU menu, bool advancedPopup);
    void RebuildFileMenu(HMENU menu);
    void RebuildFavoritesMenu(HMENU menu);
    void RebuildThumbnailSizeMenu(HMENU menu);
    void RebuildOpenWithMenu(HMENU menu);
    void RebuildLanguageMenu(HMENU menu);
    void RebuildViewerMenu(HMENU menu);
    void RebuildTransitionMenu(HMENU menu);
    void RebuildSortMenu(HMENU menu);
    void RemoveUninstallItem(HMENU menu);

    CFrameMenuSources m_ownMenuSources;

    // Operations
public:
    // Transfer kinds.
    static constexpr int kTransferMove = 0;
    static constexpr int kTransferCopy = 1;

    // The transformation sheet over a copy of the current image; on OK an
    // active setting is applied to it. False when nothing was applied.
    bool RunTransformation(int startPage);
    // The processor's options, then the processor on the current image.
    bool RunProcessor(IProcessor* processor);
    // The editor's session on the current image: the image window's result,
    // 0 when the editor gives no session.
    int RunEditor(IEditor* editor);
    // 1 in every case.
    int SetTransitionTheme(int index);
    // Program index of the open-with list on the current item's address.
    bool RunOpenWithProgram(int index);
    // Pages 1 to the item count, the thumbnail selection offered; then
    // ConfirmPrint with the dialog. False with nothing to print.
    bool PreparePrint(CPrintInfo* job);
    // ask: the print dialog always shows; otherwise a job without a printer
    // DC takes the default printer. True when a printer DC exists after.
    bool ConfirmPrint(CPrintInfo* job, bool ask);
    // The program's print preview of one image (owner null: the frame).
    bool ShowPrintPreview(HWND owner, IImage* image, const wchar_t* documentName);
    // Moves (kTransferMove) or copies the image view's current image or the
    // thumbnail view's selection into the folder.
    bool TransferToFolder(const wchar_t* folder, int kind);
    bool TransferToExplorerFolder(int index, int kind);
    bool TransferToRecentFolder(int index, int kind);
    bool SaveWithExplorer(int index);
    bool SaveAllToExplorerFolder(int index);
    bool SaveAllToRecentFolder(int index);
    bool SaveAllToFolder(const wchar_t* folder);
    bool HasModifiedImages() const;
    // 0 sorted (or kind 0), -1 without a browse or when the sort failed,
    // or the negative answer of cancelling the loader.
    int Sort(int kind, int attribute, bool ascending);
    // The same kind and attribute again flip ascending to descending.
    int SortBy(int kind, int attribute);
    // Sorts again with the stored order when "AutoSort" is on; 0 when
    // nothing was to be done.
    int ApplyAutoSort();
    // 0 or -1.
    int ExportList(const wchar_t* path, bool withPaths);
    int ExportSettings(const wchar_t* path);
    // The commands' roads: the file dialog, the export under the wait
    // cursor, then the message saying how it went. False when cancelled or
    // failed.
    bool RunExportList(bool withPaths = true);
    bool RunExportSettings();
    // Removes the folders from the browse (not container files, not busy).
    bool HideAllFolders();
    bool ShowOptions(int startPage);
    // One sheet at a time: false while one is open.
    bool ShowWallpaperSliderSettings(int startPage);
    bool IsWallpaperSheetOpen() const { return m_wallpaperSheetOpen != 0; }
    void OnLanguageChanged();
    void BroadcastSettingChange();

protected:
    // The file dialog of the exports: false when cancelled.
    virtual bool AskExportPath(UINT filterId, const wchar_t* extension, CString& path);
    // The print dialog of a job; true for OK.
    virtual bool RunPrintDialog(CPrintInfo* job);
    // The storage-folder explorer at index asks for a folder.
    virtual bool ChooseExplorerFolder(int index, CString& folder);

private:
    IFrameOperations* GetOperations() const { return m_environment.operations; }
    int GetCurrentIndex();
    // The output-folder history of the settings.
    void AddOutputFolder(const wchar_t* folder);
    bool GetOutputFolder(int index, CString& folder);
    bool IsImageViewActive();
    bool IsThumbnailViewActive();
    int m_optionsSheetOpen = 0;
    IImageListOperations* m_itemOperations = nullptr;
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
    void ConnectImageViewTyping();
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

    CImageViewOption m_viewSettings;
};
