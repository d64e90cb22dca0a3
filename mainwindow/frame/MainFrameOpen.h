#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "browser/controller/ImageControllerObserver.h"
#include "browser/filters/Filter.h"
#include "browser/open/OpenTracker.h"
#include "mainwindow/bars/MainBarOwner.h"
#include "mainwindow/frame/OpenImageWindow.h"
#include "services/manager/ServiceOpenHandler.h"
#include "services/model/ExplorerInterfaces.h"

class CFavorite;
class CImageController;
class CImageItem;
class CMainFrame;
class COpenExplorerRunner;
class COpenHistory;
class COpenRequest;
class CStringArray;
class IServiceManager;

// The roads that open locations in the main frame: the one road every open
// ends on, start-up and DDE, the services' open handler and the band bar's
// typed and dropped addresses, the browse's items and the off-site viewers,
// favorites, history and explorers, Back, Forward and Up, new instances, and
// the browse's events that keep the address and the back and forward stacks.
// A part of CMainFrame (one of its bases); it reaches the rest of the frame
// through it, and the frame answers the band bar's other questions.
//
// Threading: main thread only, as the frame.
class CMainFrameOpen : public CServiceOpenHandler, public CMainBarOwner
{
public:
    // How the current location was opened (navigationKind).
    static constexpr int kOpenedOrdinarily = 0;
    static constexpr int kOpenedByBack = 1;
    static constexpr int kOpenedByForward = 2;
    // "AutoOpenDelay" when the setting is missing or outside 1 to 5000 ms.
    static constexpr int kDefaultAutoOpenDelay = 200;

    // --- open handler of the services ---
    int OpenLocation(const wchar_t* uri) override;
    HWND GetMainWindow() override;
    int GetDpi() override;

    // --- owner of the band bar: what the user typed or dropped ---
    int OpenAddress(const wchar_t* address) override;
    bool OpenDroppedFiles(HDROP drop) override;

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
    // While the wallpaper slider runs: asked before the session ends.
    int ConfirmDiscardModified();
    // Asked by the controller before the browse closes: 0, or -3 when the
    // user keeps the modified images.
    int RecordNavigation();
    void OnBrowseOpened();
    void OnSearchFinished();
    void OnBrowseClosed();
    void UpdateAddress();
    bool LocateInFolderView(const wchar_t* address);
    int GetNavigationKind() const { return m_navigationKind; }
    COpenTracker& GetTracker() { return m_tracker; }
    CFilter& GetCurrentFilter() { return m_currentFilter; }
    // Lent; null gives back the frame's own image window.
    void SetOpenImageWindow(COpenImageWindow* window);
    COpenImageWindow* GetOpenImageWindow() const;
    // Lent; without one no open explorer runs.
    void SetOpenExplorerRunner(COpenExplorerRunner* runner) { m_explorerRunner = runner; }

protected:
    explicit CMainFrameOpen(CMainFrame& frame) : m_frame(frame) {}
    ~CMainFrameOpen() = default;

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

    // What the frame itself keeps for the image window: the pending name,
    // the image window's current name, and the hand-over of the current
    // image through the program's operations.
    class COwnImageWindow final : public COpenImageWindow
    {
    public:
        explicit COwnImageWindow(CMainFrame& frame) : m_frame(frame) {}
        void SetPendingName(const wchar_t* name) override { m_pending = name != nullptr ? name : L""; }
        bool GetPendingName(CString& name) override;
        bool GetCurrentName(CString& name) override;
        bool HandOverToViewer(IOffSiteViewerService* session) override;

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

    CMainFrame& m_frame;
    COpenTracker m_tracker;
    CFilter m_currentFilter;
    UINT m_autoOpenTimer = 0;
    int m_navigationKind = 0;
    CKnownPtr<IOffSiteViewerService> m_viewerSession;
    int m_viewerModal = 0;
    COwnImageWindow m_ownImageWindow{m_frame};
    COpenImageWindow* m_openImageWindow = nullptr;
    COpenExplorerRunner* m_explorerRunner = nullptr;
};
