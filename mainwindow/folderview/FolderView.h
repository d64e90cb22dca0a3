#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "mainwindow/folderview/ExplorerBar.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/View.h"
#include "window/theme/BackgroundPainterSupport.h"
#include "window/theme/VisualThemeObserver.h"

#include <vector>

class CAppContext;
class CFolderViewHost;
class CVisualManager;

// Commands the folder view answers for its panel.
inline constexpr UINT kFolderCommandRefresh = 30143;
inline constexpr UINT kFolderCommandCopy = 30165;
inline constexpr UINT kFolderCommandDelete = 30172;
inline constexpr UINT kFolderCommandCut = 30214;
inline constexpr UINT kFolderCommandPaste = 30215;
inline constexpr UINT kFolderCommandRename = 30346;
// The child id of a panel's window.
inline constexpr int kFolderPanelId = 100;
// Resources: the site's icon, the site's title (the program's name) and the
// skin's child title bar.
inline constexpr UINT kFolderSiteIcon = 50;
inline constexpr UINT kFolderSiteTitle = 1103;
// The setting that keeps the chosen explorer across runs.
inline constexpr const wchar_t kOnSiteExplorerSetting[] = L"OnSiteExplorer";

// The explorer pane of the main window: the explorer bar at the top and the
// panel of the current on-site explorer below it. Each explorer's panel is
// made on its first selection and kept, hidden, until the window goes. The
// view is the panels' site: their requests to open, drop and paste reach the
// main window through it, except while the view itself moves a panel's
// selection. Clipboard, rename, delete and refresh commands go to the panel,
// the image commands to the image window.
//
// The chosen explorer is stored as its service key and explorer key joined
// by a backslash (service keys are registry key names, so they hold none); a
// stored text without one is an explorer key alone.
//
// Window thread only. The host is lent and outlives the view; the panels
// are owned.
class CFolderView : public CView,
                    public IExplorerSite,
                    public CBackgroundPainterSupport,
                    public CVisualThemeObserver
{
public:
    // manager null: the program's visual manager at creation.
    explicit CFolderView(CFolderViewHost* host = nullptr, CVisualManager* manager = nullptr);
    ~CFolderView() override;

    CFolderView(const CFolderView&) = delete;
    CFolderView& operator=(const CFolderView&) = delete;

    void SetHost(CFolderViewHost* host);
    CFolderViewHost* GetHost() const { return m_host; }

    // A visible child of parent that clips its children; false on failure.
    bool Create(HWND parent);
    int Show();
    int Hide();
    int IsVisible() const { return m_window != nullptr ? m_visible : 0; }

    // Makes an on-site explorer (null: none) current; 0 when its panel could
    // not be made or the current one could not be hidden.
    int SelectExplorer(IExplorer* explorer);
    IExplorer* GetCurrentExplorer() const { return m_currentExplorer; }
    IOnSiteExplorerService* GetCurrentPanel() const { return m_currentPanel; }
    // The explorer at a list position; null outside the list (a stale menu
    // or tab cannot reach past it).
    IExplorer* GetExplorerAt(int position) const;
    // Selects the explorer at a list position when it is enabled; 0 outside
    // the list or for a disabled one.
    int SelectExplorerAt(int position);
    // Shows the location in the panel that accepts it, switching explorers
    // when needed, without the panel's reaction reopening it.
    int SelectLocation(const wchar_t* uri);
    // After the services' enabled states may have changed. 1.
    int RefreshExplorers();
    int SetPanelOption(int on);
    int SetSingleExpand(int on);
    void OnLanguageChanged();
    void OnSettingsChanged();
    // The stored explorer when it is listed and enabled, else the first
    // enabled one; null when none.
    IExplorer* GetDefaultExplorer();
    int GetPanelCount() const { return static_cast<int>(m_panels.size()); }
    CExplorerBar& GetExplorerBar() { return m_bar; }

    // CWindow / CView.
    bool PreTranslateMessage(MSG* message) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;
    HWND GetTargetWindow() override { return m_window; }

    // IExplorerSite.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    const wchar_t* GetTitle() override;
    HICON GetIcon(int reserved, int size) override;
    HWND GetWindow() override { return m_window; }
    int IsSiteReady() override;
    int OpenLocation(const wchar_t* uri) override;
    int ActivateView() override;
    int TranslateAccelerator(MSG* message) override;
    int DropData(const wchar_t* targetPath, IDataObject* data, DWORD effect) override;
    int PasteTo(const wchar_t* targetPath) override;

    // CBackgroundPainterSupport.
    HWND GetPainterWindow() const override { return m_window; }
    void PaintBackground(HDC dc, const RECT& client) override { DrawBackground(dc, client); }
    void DrawBackground(HDC dc, const RECT& client);

    // CVisualThemeObserver.
    void OnThemeChanged(int code) override;

private:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void OnDraw(HDC dc);
    // True when the command is the view's (done or refused).
    bool ExecuteCommand(UINT id);
    void Layout();
    int HidePanel();
    void ApplyThemeColor();
    int SelectLocationInPanel(const wchar_t* uri);
    IExplorer* FindExplorerFor(const wchar_t* uri);
    void OpenSelectedLocation();
    bool IsEnabled(IExplorer* explorer);
    const CProviderPtrArray* Explorers() const;
    CVisualManager* Manager() const;
    RECT GetPanelRect() const;
    CAppContext* Settings() const;

    CFolderViewHost* m_host = nullptr;
    CVisualManager* m_manager = nullptr;
    CExplorerBar m_bar;
    IExplorer* m_currentExplorer = nullptr;
    IOnSiteExplorerService* m_currentPanel = nullptr;
    std::vector<CKnownPtr<IOnSiteExplorerService>> m_panels;
    int m_visible = 1;
    int m_selecting = 0;
    bool m_themeObserver = false;
    CString m_title;
};

// The explorer's on-site part; null when it has none.
IOnSiteExplorer* AsOnSiteExplorer(IExplorer* explorer);
