#include "base/core/Platform.h"

#include "mainwindow/folderview/ExplorerBar.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/folderview/FolderView.h"
#include "mainwindow/folderview/FolderViewHost.h"
#include "controls/visual/VisualManager.h"
#include "services/manager/ProviderPtrArray.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"
#include "window/theme/BackgroundPainter.h"

#include <algorithm>

namespace {

UINT_PTR KeyOf(IExplorer* explorer)
{
    return reinterpret_cast<UINT_PTR>(explorer);
}

CString TitleOf(IExplorer* explorer)
{
    IOnSiteExplorer* onSite = nullptr;
    if (explorer == nullptr ||
        explorer->QueryInterface(IID_IOnSiteExplorer, reinterpret_cast<void**>(&onSite)) == 0 ||
        onSite == nullptr)
        return CString();
    const wchar_t* title = onSite->GetTitle();
    return CString(title != nullptr ? title : L"");
}

} // namespace

CExplorerBar::CExplorerBar(CVisualManager* manager) : CToolWindowEx(manager) {}

CExplorerBar::~CExplorerBar()
{
    // The image map goes before the strip that shows its lists.
    m_tab.ReleaseImageLists();
}

void CExplorerBar::SetOwner(CFolderView* owner, CFolderViewHost* host)
{
    m_owner = owner;
    m_host = host;
    m_tab.SetHost(host);
}

void CExplorerBar::SetBackgroundPainter(CBackgroundPainter* painter)
{
    m_painter = painter;
    m_tab.SetBackgroundPainter(painter);
}

bool CExplorerBar::Create(HWND parent)
{
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0,
                    0, parent, nullptr, nullptr);
}

LRESULT CExplorerBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    }
    return CToolWindowEx::HandleMessage(message, wParam, lParam);
}

LRESULT CExplorerBar::OnCreate(WPARAM wParam, LPARAM lParam)
{
    if (CToolWindowEx::HandleMessage(WM_CREATE, wParam, lParam) == -1)
        return -1;
    m_tab.SetVisualManager(GetManager());
    const SIZE small = GetManager() != nullptr ? GetManager()->GetSmallIconSize() : GetIconMetrics(true);
    m_images.Create(CSize(small.cx, small.cy), ILC_COLOR32 | ILC_MASK);
    CreateTabs();
    return 0;
}

IExplorer* CExplorerBar::ExplorerAt(int position) const
{
    const CProviderPtrArray* list = m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
    if (list == nullptr || position < 0 || position >= list->GetCount())
        return nullptr;
    return list->GetExplorerAt(position);
}

void CExplorerBar::AddExplorerImages(IExplorer* explorer)
{
    if (explorer == nullptr || !m_images.IsCreated() ||
        m_images.GetImageIndex(CToolBarImageMgr::Normal, KeyOf(explorer)) >= 0)
        return;
    // Explorers hand out shared icons: never destroyed here.
    HICON icon = explorer->GetIcon(0, m_images.GetImageSize().cx);
    if (icon == nullptr)
        return;
    HICON ready = ConvertIconForImageList(icon);
    // A masked copy is ours; the icon itself comes back where alpha draws.
    CIcon readyCopy(ready != icon ? ready : nullptr);
    CIcon grey = CreateDisabledIcon(icon);
    m_images.AddIcon(CToolBarImageMgr::Normal, KeyOf(explorer), ready != nullptr ? ready : icon);
    m_images.AddIcon(CToolBarImageMgr::Disabled, KeyOf(explorer), grey ? grey.Get() : icon);
}

int CExplorerBar::InsertExplorerTab(int tabIndex, int position, IExplorer* explorer)
{
    AddExplorerImages(explorer);
    const int image = m_images.GetImageIndex(CToolBarImageMgr::Normal, KeyOf(explorer));
    const int index = m_tab.InsertTab(tabIndex, image, TitleOf(explorer), true, position);
    if (index >= 0)
        m_tabExplorers.insert(m_tabExplorers.begin() + index, explorer);
    return index;
}

void CExplorerBar::CreateTabs()
{
    m_tab.SetObserver(this);
    const CProviderPtrArray* list = m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
    const int count = list != nullptr ? list->GetCount() : 0;
    // Every explorer, enabled or not, so that enabling one later finds its
    // picture ready.
    for (int position = 0; position < count; ++position)
        AddExplorerImages(list->GetExplorerAt(position));
    m_tab.SetImageLists(m_images.GetImageList(CToolBarImageMgr::Normal),
                        m_images.GetImageList(CToolBarImageMgr::Disabled), m_images.GetImageSize());
    RECT strip = GetTabStripRect();
    m_tab.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, strip.left, strip.top,
                   strip.right - strip.left, strip.bottom - strip.top, m_window, nullptr, nullptr);
    for (int position = 0; position < count; ++position) {
        IExplorer* explorer = list->GetExplorerAt(position);
        if (m_host->IsExplorerEnabled(explorer))
            InsertExplorerTab(m_tab.GetTabCount(), position, explorer);
    }
}

int CExplorerBar::Resync(int tab)
{
    const CProviderPtrArray* list = m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
    if (list == nullptr || tab < 0 || tab >= static_cast<int>(m_tabExplorers.size()))
        return -1;
    const int position = list->IndexOf(m_tabExplorers[static_cast<size_t>(tab)]);
    if (position >= 0)
        m_tab.SetTabData(tab, position);
    return position;
}

void CExplorerBar::RefreshTabs()
{
    const CProviderPtrArray* list = m_host != nullptr ? m_host->GetOnSiteExplorers() : nullptr;
    // Tabs of explorers that are gone or disabled go first.
    for (int tab = static_cast<int>(m_tabExplorers.size()) - 1; tab >= 0; --tab) {
        const int position = Resync(tab);
        if (position < 0 || !m_host->IsExplorerEnabled(list->GetExplorerAt(position))) {
            m_tab.RemoveTab(tab);
            m_tabExplorers.erase(m_tabExplorers.begin() + tab);
        }
    }
    const int count = list != nullptr ? list->GetCount() : 0;
    // Each enabled explorer without a tab goes directly after the tab of the
    // nearest explorer before it that has one; the tabs stay in list order.
    int after = -1;
    for (int position = 0; position < count; ++position) {
        IExplorer* explorer = list->GetExplorerAt(position);
        const int existing = FindTab(explorer);
        if (existing >= 0) {
            after = existing;
            continue;
        }
        if (!m_host->IsExplorerEnabled(explorer))
            continue;
        const int inserted = InsertExplorerTab(after + 1, position, explorer);
        if (inserted >= 0)
            after = inserted;
    }
    // Removals and insertions shift the strip's current index: point it at
    // the current explorer again.
    const int current = FindTab(m_current);
    if (current >= 0)
        m_tab.SelectTab(current);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CExplorerBar::UpdateTabTitles()
{
    for (int tab = 0; tab < static_cast<int>(m_tabExplorers.size()); ++tab) {
        const int position = Resync(tab);
        if (position >= 0)
            m_tab.SetTabText(tab, TitleOf(ExplorerAt(position)));
    }
}

int CExplorerBar::FindTab(IExplorer* explorer) const
{
    if (explorer == nullptr)
        return -1;
    for (size_t tab = 0; tab < m_tabExplorers.size(); ++tab) {
        if (m_tabExplorers[tab] == explorer)
            return static_cast<int>(tab);
    }
    return -1;
}

int CExplorerBar::SetCurrentExplorer(IExplorer* explorer)
{
    if (explorer == m_current)
        return 1;
    // Stored before the tab changes, so the notice the change brings finds
    // the explorer already the bar's.
    m_current = explorer;
    const int tab = FindTab(explorer);
    if (tab >= 0)
        m_tab.SelectTab(tab);
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
    return 1;
}

int CExplorerBar::OnTabChanged(int oldIndex, int newIndex)
{
    if (m_owner == nullptr || newIndex < 0 || newIndex >= static_cast<int>(m_tabExplorers.size()))
        return 1;
    // A tab the list no longer backs (the services' lists were gathered
    // again, or the explorer was disabled since the last refresh) leads
    // nowhere.
    const int position = Resync(newIndex);
    IExplorer* explorer = ExplorerAt(position);
    if (explorer == nullptr || !m_host->IsExplorerEnabled(explorer))
        return 1;
    m_owner->SelectExplorer(explorer);
    return 1;
}

int CExplorerBar::GetBarHeight()
{
    const int icon = GetManager() != nullptr ? GetManager()->GetIconTitleHeight()
                                             : GetCaptionHeightFor(GetIconMetrics(true).cy);
    return std::max(icon, m_tab.GetPreferredHeight());
}

RECT CExplorerBar::GetTabStripRect()
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    RECT button{};
    GetCloseButtonClientRect(button);
    RECT strip = client;
    if (!IsRectEmpty(&button))
        strip.right = std::max(static_cast<int>(client.left), static_cast<int>(button.left));
    return strip;
}

void CExplorerBar::OnSize(WPARAM type, LPARAM size)
{
    if (m_tab.GetHandle() == nullptr)
        return;
    const RECT strip = GetTabStripRect();
    ::MoveWindow(m_tab.GetHandle(), strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
                 TRUE);
}

void CExplorerBar::DrawFrame(HDC dc, const RECT& client)
{
    RECT strip = GetTabStripRect();
    CGdiObject<HRGN> outside(CreateRectRgnIndirect(&client));
    CGdiObject<HRGN> tabs(CreateRectRgnIndirect(&strip));
    if (outside && tabs)
        CombineRgn(outside.Get(), outside.Get(), tabs.Get(), RGN_DIFF);
    if (m_painter != nullptr && m_window != nullptr) {
        if (outside)
            SelectClipRgn(dc, outside.Get());
        m_painter->PaintBackgroundFor(dc, m_painter->MapRectFromWindow(m_window, client));
        SelectClipRgn(dc, nullptr);
        return;
    }
    if (outside)
        FillRgn(dc, outside.Get(), GetSysColorBrush(COLOR_BTNFACE));
    else
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

void CExplorerBar::OnClose()
{
    if (m_host == nullptr || !m_host->IsWindowScreenMode())
        return;
    if (HWND main = m_host->GetMainWindow())
        SendMessageW(main, WM_COMMAND, MAKEWPARAM(kExplorerPaneCommand, 0), 0);
}
