#include "base/core/Platform.h"

#include "mainwindow/folderview/FolderView.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/Module.h"
#include "base/text/StringImpl.h"
#include "mainwindow/folderview/FolderViewHost.h"
#include "controls/visual/VisualManager.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/CmdUI.h"
#include "window/core/Frame.h"
#include "window/drawing/Fills.h"

#include <algorithm>
#include <new>

namespace {

// Commands that belong to the image window even while the folder view is
// the active view.
constexpr UINT kImageCommands[] = {30168, 30177, 30184, 30203, 30245, 30246, 30387, 30389, 30505};

bool IsImageCommand(UINT id)
{
    return std::find(std::begin(kImageCommands), std::end(kImageCommands), id) != std::end(kImageCommands);
}

// Explorers that offer several kinds answer with several sub-objects: two
// pointers name the same explorer when their on-site parts agree.
bool SameExplorer(IExplorer* a, IExplorer* b)
{
    if (a == b)
        return true;
    IOnSiteExplorer* partA = AsOnSiteExplorer(a);
    return partA != nullptr && partA == AsOnSiteExplorer(b);
}

const wchar_t* ServiceKeyOf(IExplorer* explorer)
{
    IExplorerProvider* provider = explorer->GetProvider();
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    return service != nullptr ? service->GetKey() : nullptr;
}

// Restores the selecting flag on every way out, nested calls included.
class CSelectingScope
{
public:
    explicit CSelectingScope(int& flag) : m_flag(flag), m_saved(flag) { m_flag = 1; }
    ~CSelectingScope() { m_flag = m_saved; }
    CSelectingScope(const CSelectingScope&) = delete;
    CSelectingScope& operator=(const CSelectingScope&) = delete;

private:
    int& m_flag;
    int m_saved;
};

} // namespace

IOnSiteExplorer* AsOnSiteExplorer(IExplorer* explorer)
{
    void* part = nullptr;
    if (explorer == nullptr || explorer->QueryInterface(IID_IOnSiteExplorer, &part) == 0)
        return nullptr;
    return static_cast<IOnSiteExplorer*>(part);
}

CFolderView::CFolderView(CFolderViewHost* host, CVisualManager* manager)
    : m_host(host), m_manager(manager), m_bar(manager)
{}

CFolderView::~CFolderView()
{
    if (m_themeObserver && Manager() != nullptr)
        Manager()->RemoveThemeObserver(this);
    // Panels whose window outlived the view lose it with their session.
    m_currentPanel = nullptr;
    m_panels.clear();
}

void CFolderView::SetHost(CFolderViewHost* host)
{
    m_host = host;
    m_bar.SetOwner(this, host);
}

CVisualManager* CFolderView::Manager() const
{
    return m_manager != nullptr ? m_manager : GetVisualManager();
}

CAppContext* CFolderView::Settings() const
{
    CAppContext* settings = m_host != nullptr ? m_host->GetSettings() : nullptr;
    return settings != nullptr ? settings : GetAppContext();
}

const CProviderPtrArray* CFolderView::Explorers() const
{
    return m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
}

bool CFolderView::IsEnabled(IExplorer* explorer)
{
    // Only listed explorers are asked: a pointer the list no longer holds
    // may belong to a provider that has gone.
    const CProviderPtrArray* list = Explorers();
    return explorer != nullptr && list != nullptr && list->IndexOf(explorer) >= 0 &&
           m_host->IsExplorerEnabled(explorer);
}

IExplorer* CFolderView::GetExplorerAt(int position) const
{
    const CProviderPtrArray* list = Explorers();
    if (list == nullptr || position < 0 || position >= list->GetCount())
        return nullptr;
    return list->GetExplorerAt(position);
}

int CFolderView::SelectExplorerAt(int position)
{
    IExplorer* explorer = GetExplorerAt(position);
    if (explorer == nullptr || !IsEnabled(explorer))
        return 0;
    return SelectExplorer(explorer);
}

bool CFolderView::Create(HWND parent)
{
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, nullptr,
                  nullptr))
        return false;
    ::ShowWindow(m_window, SW_SHOW);
    ::UpdateWindow(m_window);
    m_visible = 1;
    return true;
}

int CFolderView::Show()
{
    if (m_window == nullptr)
        return 0;
    ::ShowWindow(m_window, SW_SHOW);
    m_visible = 1;
    return 1;
}

int CFolderView::Hide()
{
    if (m_window == nullptr)
        return 0;
    ::ShowWindow(m_window, SW_HIDE);
    m_visible = 0;
    return 1;
}

LRESULT CFolderView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr)
            OnDraw(dc);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_COMMAND:
        if (lParam == 0 && ExecuteCommand(LOWORD(wParam)))
            return 0;
        break;
    }
    return CView::HandleMessage(message, wParam, lParam);
}

LRESULT CFolderView::OnCreate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT created = CView::HandleMessage(WM_CREATE, wParam, lParam);
    if (created < 0)
        return created;
    if (CVisualManager* manager = Manager()) {
        m_themeObserver = manager->AddThemeObserver(this, nullptr, 0);
        manager->LoadChildTitleBar();
    }
    m_bar.SetOwner(this, m_host);
    m_bar.SetBackgroundPainter(this);
    if (!m_bar.Create(m_window))
        return -1;
    SelectExplorer(m_currentExplorer != nullptr ? m_currentExplorer : GetDefaultExplorer());
    return 0;
}

void CFolderView::OnDestroy()
{
    HidePanel();
    for (CKnownPtr<IOnSiteExplorerService>& panel : m_panels) {
        if (panel)
            panel->Destroy();
    }
    m_panels.clear();
    if (m_themeObserver && Manager() != nullptr)
        Manager()->RemoveThemeObserver(this);
    m_themeObserver = false;
}

IExplorer* CFolderView::GetDefaultExplorer()
{
    const CProviderPtrArray* list = Explorers();
    if (list == nullptr || list->GetCount() == 0)
        return nullptr;
    CString stored;
    CAppContext* settings = Settings();
    if (settings != nullptr && settings->ReadString(nullptr, kOnSiteExplorerSetting, stored) &&
        !stored.IsEmpty()) {
        const wchar_t* text = stored.GetText();
        const wchar_t* separator = wcschr(text, L'\\');
        int found = -1;
        if (separator != nullptr) {
            const CString service(text, 0, static_cast<size_t>(separator - text));
            found = list->FindByKey(separator + 1, service.GetText());
        } else {
            found = list->FindByKey(text);
        }
        if (found >= 0 && IsEnabled(list->GetExplorerAt(found)))
            return list->GetExplorerAt(found);
    }
    for (int position = 0; position < list->GetCount(); ++position) {
        if (IsEnabled(list->GetExplorerAt(position)))
            return list->GetExplorerAt(position);
    }
    return nullptr;
}

int CFolderView::HidePanel()
{
    if (m_currentPanel != nullptr) {
        if (HWND window = m_currentPanel->GetWindow())
            ::ShowWindow(window, SW_HIDE);
    }
    m_currentPanel = nullptr;
    m_currentExplorer = nullptr;
    m_bar.SetCurrentExplorer(nullptr);
    return 1;
}

int CFolderView::SelectExplorer(IExplorer* explorer)
{
    if (m_currentPanel != nullptr) {
        if (SameExplorer(explorer, m_currentExplorer))
            return 1;
        if (!HidePanel())
            return 0;
    }
    // Selecting the tab comes back here through the bar; that nested call
    // makes the panel, and this one then finds it in the cache.
    m_bar.SetCurrentExplorer(explorer);
    m_currentExplorer = explorer;
    if (explorer == nullptr)
        return 1;
    IOnSiteExplorer* onSite = AsOnSiteExplorer(explorer);
    if (onSite == nullptr)
        return 0;
    if (CAppContext* settings = Settings()) {
        const wchar_t* key = explorer->GetKey();
        const wchar_t* service = ServiceKeyOf(explorer);
        if (key != nullptr && *key != L'\0') {
            CString stored;
            if (service != nullptr && *service != L'\0') {
                stored = service;
                stored += L"\\";
            }
            stored += key;
            settings->WriteString(nullptr, kOnSiteExplorerSetting, stored.GetText());
        }
    }
    IOnSiteExplorerService* cached = nullptr;
    for (CKnownPtr<IOnSiteExplorerService>& panel : m_panels) {
        if (panel && SameExplorer(panel->GetExplorer(), explorer)) {
            cached = panel.Get();
            break;
        }
    }
    if (cached != nullptr) {
        m_currentPanel = cached;
        if (HWND window = cached->GetWindow())
            ::ShowWindow(window, SW_SHOW);
        cached->SetFocus();
    } else {
        CKnownPtr<IOnSiteExplorerService> panel;
        if (onSite->CreateService(panel.Out()) == 0 || !panel)
            return 0;
        const RECT rect = GetPanelRect();
        if (panel->Create(this, kFolderPanelId, &rect) == 0)
            return 0;
        try {
            m_panels.push_back(std::move(panel));
        } catch (const std::bad_alloc&) {
            panel->Destroy();
            return 0;
        }
        m_currentPanel = m_panels.back().Get();
    }
    ApplyThemeColor();
    m_currentPanel->SetOption(kOnSiteOptionClientEdge,
                              m_host != nullptr && m_host->WantsEdgelessPanel() ? 1 : 0);
    Layout();
    return 1;
}

int CFolderView::SelectLocation(const wchar_t* uri)
{
    CSelectingScope selecting(m_selecting);
    return SelectLocationInPanel(uri);
}

IExplorer* CFolderView::FindExplorerFor(const wchar_t* uri)
{
    const CProviderPtrArray* list = Explorers();
    if (list == nullptr || uri == nullptr)
        return nullptr;
    // From the last: plug-ins come after the built-in tree and know their
    // own addresses better than it does.
    for (int position = list->GetCount() - 1; position >= 0; --position) {
        IExplorer* explorer = list->GetExplorerAt(position);
        IOnSiteExplorer* onSite = AsOnSiteExplorer(explorer);
        if (onSite != nullptr && IsEnabled(explorer) && onSite->Accepts(uri) != 0)
            return explorer;
    }
    return nullptr;
}

int CFolderView::SelectLocationInPanel(const wchar_t* uri)
{
    IExplorer* explorer = FindExplorerFor(uri);
    if (explorer == nullptr || SelectExplorer(explorer) == 0 || m_currentPanel == nullptr)
        return 0;
    return m_currentPanel->SelectUri(uri);
}

int CFolderView::RefreshExplorers()
{
    if (m_currentExplorer == nullptr || !IsEnabled(m_currentExplorer))
        SelectExplorer(GetDefaultExplorer());
    m_bar.RefreshTabs();
    return 1;
}

int CFolderView::SetPanelOption(int on)
{
    return m_currentPanel != nullptr ? m_currentPanel->SetOption(kOnSiteOptionClientEdge, on != 0 ? 1 : 0)
                                     : 0;
}

int CFolderView::SetSingleExpand(int on)
{
    return m_currentPanel != nullptr ? m_currentPanel->SetOption(kOnSiteOptionSingleExpand, on != 0 ? 1 : 0)
                                     : 0;
}

void CFolderView::OnLanguageChanged()
{
    m_bar.UpdateTabTitles();
}

void CFolderView::OnSettingsChanged()
{
    if (m_currentPanel != nullptr)
        m_currentPanel->Refresh();
    ApplyThemeColor();
}

void CFolderView::ApplyThemeColor()
{
    if (m_currentPanel == nullptr)
        return;
    CVisualManager* manager = Manager();
    m_currentPanel->SetColors(manager != nullptr ? manager->GetWindowColor() : GetSysColor(COLOR_WINDOW));
}

void CFolderView::OnThemeChanged(int code)
{
    ApplyThemeColor();
    if (m_window != nullptr)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

RECT CFolderView::GetPanelRect() const
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    RECT panel = client;
    panel.top = std::min(client.bottom, client.top + const_cast<CExplorerBar&>(m_bar).GetBarHeight());
    return panel;
}

void CFolderView::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    const RECT panel = GetPanelRect();
    if (m_bar.GetHandle() != nullptr)
        ::MoveWindow(m_bar.GetHandle(), client.left, client.top, client.right - client.left,
                     panel.top - client.top, TRUE);
    if (m_currentPanel != nullptr) {
        if (HWND window = m_currentPanel->GetWindow())
            ::MoveWindow(window, panel.left, panel.top, panel.right - panel.left,
                         std::max(0, static_cast<int>(panel.bottom - panel.top)), TRUE);
    }
    InvalidateRect(m_window, nullptr, FALSE);
}

void CFolderView::OnDraw(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    RECT bar{};
    if (m_bar.GetHandle() != nullptr && ::IsWindowVisible(m_bar.GetHandle())) {
        GetWindowRect(m_bar.GetHandle(), &bar);
        ScreenToClient(&bar);
        ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
    }
    HWND panelWindow = m_currentPanel != nullptr ? m_currentPanel->GetWindow() : nullptr;
    if (panelWindow != nullptr && ::IsWindowVisible(panelWindow)) {
        RECT panel{};
        GetWindowRect(panelWindow, &panel);
        ScreenToClient(&panel);
        ExcludeClipRect(dc, panel.left, panel.top, panel.right, panel.bottom);
    }
    DrawBackground(dc, client);
    if (m_currentPanel == nullptr) {
        CVisualManager* manager = Manager();
        FillSolidRect(dc, GetPanelRect(),
                      manager != nullptr ? manager->GetWindowColor() : GetSysColor(COLOR_WINDOW));
    }
}

void CFolderView::DrawBackground(HDC dc, const RECT& client)
{
    CVisualManager* manager = Manager();
    if (manager != nullptr && manager->IsSkinned() &&
        manager->DrawChildTitleBar(dc, client, nullptr, m_bar.GetBarHeight()))
        return;
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

bool CFolderView::PreTranslateMessage(MSG* message)
{
    if (m_currentPanel == nullptr || message == nullptr)
        return false;
    HWND panel = m_currentPanel->GetWindow();
    if (panel == nullptr || (message->hwnd != panel && !IsChild(panel, message->hwnd)))
        return false;
    return m_currentPanel->PreTranslateMessage(message) != 0;
}

void CFolderView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    if (!activate)
        return;
    if (m_currentPanel == nullptr) {
        CView::OnActivateView(activate, activated, deactivated);
        return;
    }
    HWND root = GetAncestor(m_window, GA_ROOT);
    if (root != nullptr && GetLastActivePopup(root) == GetForegroundWindow())
        m_currentPanel->SetFocus();
}

bool CFolderView::ExecuteCommand(UINT id)
{
    if (IsImageCommand(id)) {
        if (m_host != nullptr)
            m_host->RouteImageCommand(id);
        return true;
    }
    switch (id) {
    case kFolderCommandRefresh:
        if (m_currentPanel != nullptr && m_currentPanel->HasSelection() != 0) {
            m_currentPanel->OpenSelection();
            OpenSelectedLocation();
        }
        return true;
    case kFolderCommandCopy:
        if (m_currentPanel != nullptr && m_currentPanel->CanCopy() != 0)
            m_currentPanel->Copy();
        return true;
    case kFolderCommandDelete:
        if (m_currentPanel != nullptr && m_currentPanel->CanDelete() != 0)
            m_currentPanel->Delete();
        return true;
    case kFolderCommandCut:
        if (m_currentPanel != nullptr && m_currentPanel->CanCut() != 0)
            m_currentPanel->Cut();
        return true;
    case kFolderCommandPaste:
        if (m_currentPanel != nullptr && m_currentPanel->CanPaste() != 0)
            m_currentPanel->Paste();
        return true;
    case kFolderCommandRename:
        if (m_currentPanel != nullptr && m_currentPanel->CanRename() != 0)
            m_currentPanel->Rename();
        return true;
    }
    return false;
}

void CFolderView::OpenSelectedLocation()
{
    if (m_currentPanel == nullptr || m_host == nullptr)
        return;
    CKnownPtr<CStringImpl> uri(new (std::nothrow) CStringImpl);
    if (!uri || m_currentPanel->GetSelectedUri(uri.Get()) == 0 || uri->GetValue().IsEmpty())
        return;
    m_host->OpenAddress(uri->GetValue().GetText());
}

void CFolderView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return;
    if (IsImageCommand(commandUI->m_id)) {
        if (m_host != nullptr)
            m_host->UpdateImageCommand(commandUI);
        else
            commandUI->Enable(false);
        return;
    }
    IOnSiteExplorerService* panel = m_currentPanel;
    switch (commandUI->m_id) {
    case kFolderCommandRefresh:
        commandUI->Enable(panel != nullptr && panel->HasSelection() != 0);
        return;
    case kFolderCommandCopy:
        commandUI->Enable(panel != nullptr && panel->CanCopy() != 0);
        return;
    case kFolderCommandDelete:
        commandUI->Enable(panel != nullptr && panel->CanDelete() != 0);
        return;
    case kFolderCommandCut:
        commandUI->Enable(panel != nullptr && panel->CanCut() != 0);
        return;
    case kFolderCommandPaste:
        commandUI->Enable(panel != nullptr && panel->CanPaste() != 0);
        return;
    case kFolderCommandRename:
        commandUI->Enable(panel != nullptr && panel->CanRename() != 0);
        return;
    }
    commandUI->Enable(false);
}

int CFolderView::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorerSite))
        return 0;
    if (object != nullptr)
        *object = static_cast<IExplorerSite*>(this);
    return 1;
}

const wchar_t* CFolderView::GetTitle()
{
    CString title;
    const CModule* language = GetAppTextModule();
    if ((language == nullptr || !language->LoadString(kFolderSiteTitle, title)) &&
        !LoadModuleString(GetModuleHandleW(nullptr), 0, kFolderSiteTitle, title))
        title = CString();
    m_title = title;
    return m_title.GetText();
}

HICON CFolderView::GetIcon(int, int size)
{
    // Shared: the panel must not destroy it, and it lives with the module.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFolderSiteIcon),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

int CFolderView::IsSiteReady()
{
    if (m_selecting != 0)
        return 0;
    if (m_host == nullptr)
        return 1;
    return m_host->CloseLocation() ? 1 : 0;
}

int CFolderView::OpenLocation(const wchar_t* uri)
{
    if (uri == nullptr || *uri == L'\0' || m_selecting != 0 || m_host == nullptr)
        return 0;
    return m_host->OpenAddress(uri) >= 0 ? 1 : 0;
}

int CFolderView::ActivateView()
{
    CFrame* frame = GetFrame();
    if (frame == nullptr)
        return 1;
    HWND focus = ::GetFocus();
    if (frame->GetActiveView() == this && focus != m_window && !IsChild(m_window, focus))
        OnActivateView(true, this, this);
    else
        frame->SetActiveView(this, true);
    return 1;
}

int CFolderView::TranslateAccelerator(MSG* message)
{
    if (message == nullptr || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return 0;
    CFrame* frame = GetFrame();
    return frame != nullptr && frame->TranslateAccelerator(message) ? 1 : 0;
}

int CFolderView::DropData(const wchar_t* targetPath, IDataObject* data, DWORD effect)
{
    if (targetPath == nullptr || m_host == nullptr)
        return 0;
    m_host->DropIntoFolder(targetPath, data, effect);
    return 1;
}

int CFolderView::PasteTo(const wchar_t* targetPath)
{
    if (targetPath == nullptr || m_host == nullptr)
        return 0;
    return m_host->PasteIntoFolder(targetPath);
}
