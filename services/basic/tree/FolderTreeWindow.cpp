#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeWindow.h"

#include "base/graphics/GdiOwners.h"
#include "base/shell/ShellNamespace.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/shellmenu/ShellContextMenu.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"
#include "window/tools/ContrastColor.h"

namespace {

bool IsTabDown(const MSG* message)
{
    return message->message == WM_KEYDOWN && message->wParam == VK_TAB;
}

} // namespace

CFolderTreeWindow::~CFolderTreeWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CFolderTreeWindow::Create(HWND parent, UINT id, const RECT& rect)
{
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr);
}

LRESULT CFolderTreeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        if (m_tree.GetHandle() != nullptr)
            ::SetWindowPos(m_tree, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_PAINT: {
        // The control covers the client area once it is made and sized; until
        // then (and wherever it leaves a gap) the host shows the window colour
        // instead of whatever the screen held.
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr)
            PaintBackground(dc, paint.rcPaint);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(m_window, &client);
        PaintBackground(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_DESTROY:
        StopAutoExpand();
        m_dropHoverItem = nullptr;
        m_editWindow = nullptr;
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header != nullptr && header->hwndFrom == m_tree.GetHandle() && OnTreeNotify(header, &result))
            return result;
        break;
    }
    case WM_TIMER:
        if (wParam == kAutoExpandTimer) {
            StopAutoExpand();
            if (m_dropHoverItem != nullptr)
                m_tree.Expand(m_dropHoverItem, TVE_EXPAND);
            return 0;
        }
        break;
    case kFolderTreeShellChangeMessage:
        m_tree.OnShellChange(wParam, lParam);
        return 0;
    case kDeferredSelectionMessage:
        OnDeferredSelection();
        return 0;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CFolderTreeWindow::OnCreate()
{
    Default();
    m_tree.SetPasswordHandler(this);
    m_tree.SetDropTargetHandler(this);
    RECT client = {};
    GetClientRect(m_window, &client);
    if (!m_tree.Create(client, this, CFolderTreeCtrl::kControlId))
        return -1;
    m_tree.Populate();
    return 0;
}

bool CFolderTreeWindow::IsSuppressed() const
{
    return m_suppress != 0 || m_tree.IsSelectingByProgram();
}

// The control's notifications that the host answers itself; the rest are
// reflected to the control by the base switch.
bool CFolderTreeWindow::OnTreeNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case TVN_SELCHANGINGW: {
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
        HTREEITEM item = info->itemNew.hItem;
        if (!IsSuppressed() && item != nullptr && item != m_tree.GetMyComputerItem() &&
            m_observer != nullptr && !m_observer->IsSiteReady()) {
            *result = TRUE;
            return true;
        }
        return false;
    }
    case TVN_SELCHANGEDW: {
        if (IsSuppressed())
            return false;
        if (m_tree.IsDeleting()) {
            // The item is going away under the control; report the new
            // selection once the deletion is over.
            if (m_pending == 0) {
                m_pending = 1;
                PostMessageW(m_window, kDeferredSelectionMessage, 0, 0);
            }
            return false;
        }
        m_tree.CancelEnumerations();
        ReportItem(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
        return false;
    }
    case NM_SETFOCUS:
        if (m_observer != nullptr)
            m_observer->OnActivateView();
        return false;
    case TVN_BEGINLABELEDITW:
        *result = OnBeginLabelEdit(*reinterpret_cast<const NMTVDISPINFOW*>(header)) ? FALSE : TRUE;
        return true;
    case TVN_ENDLABELEDITW:
        OnEndLabelEdit(*reinterpret_cast<const NMTVDISPINFOW*>(header));
        // The control never takes the edited text itself: the shell's
        // change notification or the rename above sets it.
        *result = 0;
        return true;
    case NM_RCLICK:
        OnRightClick();
        *result = 1;
        return true;
    }
    return false;
}

void CFolderTreeWindow::OnDeferredSelection()
{
    m_pending = 0;
    if (IsSuppressed())
        return;
    if (m_tree.IsDeleting()) {
        m_pending = 1;
        PostMessageW(m_window, kDeferredSelectionMessage, 0, 0);
        return;
    }
    ReportItem(m_tree.GetSelectedItem());
}

void CFolderTreeWindow::ReportItem(HTREEITEM item)
{
    if (item == nullptr || item == m_tree.GetMyComputerItem() || m_observer == nullptr)
        return;
    CString path;
    if (m_tree.GetItemPath(item, path))
        m_observer->OnOpenLocation(path);
}

bool CFolderTreeWindow::HasSelection() const
{
    return m_tree.GetHandle() != nullptr && m_tree.GetSelectedItem() != nullptr;
}

bool CFolderTreeWindow::GetSelectedPath(CString& path) const
{
    if (m_tree.GetHandle() == nullptr)
        return false;
    HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr || item == m_tree.GetMyComputerItem())
        return false;
    return m_tree.GetItemPath(item, path);
}

bool CFolderTreeWindow::ItemHas(HTREEITEM item, SFGAOF attribute) const
{
    if (m_tree.GetHandle() == nullptr || item == nullptr)
        return false;
    CFolderTreeItem* record = m_tree.GetItemRecord(item);
    if (record == nullptr)
        return false;
    IShellFolder* folder = record->m_parentFolder.Get();
    LPCITEMIDLIST child = record->m_relativeIdList.Get();
    if (item == m_tree.GetRootTreeItem() || folder == nullptr || child == nullptr) {
        // The Desktop answers for itself.
        folder = m_tree.GetDesktopFolder();
        child = record->m_absoluteIdList.Get();
    }
    if (folder == nullptr || child == nullptr)
        return false;
    SFGAOF attributes = attribute;
    if (FAILED(folder->GetAttributesOf(1, &child, &attributes)))
        return false;
    return (attributes & attribute) != 0;
}

bool CFolderTreeWindow::CanPaste() const
{
    if (m_tree.GetHandle() == nullptr)
        return false;
    HTREEITEM item = m_tree.GetSelectedItem();
    return item != nullptr && m_tree.GetItemRecord(item) != nullptr;
}

bool CFolderTreeWindow::InitItemMenu(HTREEITEM item, CShellContextMenu& menu) const
{
    CFolderTreeItem* record = item != nullptr ? m_tree.GetItemRecord(item) : nullptr;
    if (record == nullptr)
        return false;
    // Through the folder that already holds the item, which is the folder
    // the absolute list binds to from the Desktop; the root is the Desktop
    // itself.
    if (item != m_tree.GetRootTreeItem() && record->m_parentFolder && record->m_relativeIdList)
        return menu.Init(record->m_parentFolder.Get(), record->m_relativeIdList.Get());
    return record->m_absoluteIdList && menu.Init(record->m_absoluteIdList.Get());
}

bool CFolderTreeWindow::InvokeOnSelection(const wchar_t* verb)
{
    if (m_tree.GetHandle() == nullptr)
        return false;
    CShellContextMenu menu;
    if (!InitItemMenu(m_tree.GetSelectedItem(), menu))
        return false;
    menu.SetOwner(m_tree);
    return menu.InvokeVerb(verb);
}

bool CFolderTreeWindow::RenameSelection()
{
    if (!CanRename())
        return false;
    return m_tree.EditLabel(m_tree.GetSelectedItem()) != nullptr;
}

bool CFolderTreeWindow::OnBeginLabelEdit(const NMTVDISPINFOW& info)
{
    if (!ItemHas(info.item.hItem, SFGAO_CANRENAME))
        return false;
    m_editWindow = m_tree.GetEditControl();
    return true;
}

void CFolderTreeWindow::OnEndLabelEdit(const NMTVDISPINFOW& info)
{
    m_editWindow = nullptr;
    HTREEITEM item = info.item.hItem;
    CFolderTreeItem* record = m_tree.GetItemRecord(item);
    // No text: the edit was cancelled.
    if (record == nullptr || info.item.pszText == nullptr)
        return;
    const CString text(info.item.pszText);
    if (text == record->m_displayName)
        return;
    CShellContextMenu menu;
    if (!InitItemMenu(item, menu) || !menu.Rename(text))
        return;
    record->m_displayName = text;
    CString path;
    if (record->m_parentFolder && record->m_relativeIdList &&
        GetShellDisplayName(record->m_parentFolder.Get(), record->m_relativeIdList.Get(), SHGDN_FORPARSING,
                            path))
        record->m_path = path;
    record->m_decodedName = CString();
    CString decoded;
    if (CServiceBasic* service = m_tree.GetService();
        service != nullptr &&
        service->DecryptItemName(record->m_path, record->m_displayName, &m_tree, decoded, nullptr) == 1)
        record->m_decodedName = decoded;
    m_tree.SetItemText(item, record->GetShownText());
}

void CFolderTreeWindow::OnRightClick()
{
    const DWORD position = GetMessagePos();
    POINT screen = {static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    POINT client = screen;
    ::ScreenToClient(m_tree, &client);
    UINT flags = 0;
    HTREEITEM item = m_tree.HitTest(client, &flags);
    if (item == nullptr || (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) == 0)
        return;
    CShellContextMenu menu;
    if (!InitItemMenu(item, menu))
        return;
    menu.SetOwner(m_tree);
    UINT command = 0;
    CString verb;
    menu.TrackAndInvoke(screen, &command, &verb);
}

COLORREF CFolderTreeWindow::GetBackgroundColor() const
{
    return m_hasBackground ? m_background : GetSysColor(COLOR_WINDOW);
}

void CFolderTreeWindow::PaintBackground(HDC dc, const RECT& area) const
{
    if (dc == nullptr || IsRectEmpty(&area))
        return;
    // Children are clipped (WS_CLIPCHILDREN): only what the tree leaves is
    // filled, so the tree itself never flickers.
    CGdiObject<HBRUSH> brush(CreateSolidBrush(GetBackgroundColor()));
    if (brush)
        FillRect(dc, &area, brush.Get());
}

void CFolderTreeWindow::SetColors(COLORREF color)
{
    const COLORREF background = color & 0x00FFFFFF;
    if (!m_hasBackground || m_background != background) {
        m_hasBackground = true;
        m_background = background;
        if (m_window != nullptr)
            ::InvalidateRect(m_window, nullptr, TRUE);
    }
    if (m_tree.GetHandle() == nullptr)
        return;
    const CContrastColor contrast(background);
    const COLORREF text = contrast.GetContrastColor();
    if (m_tree.GetBkColor() != background)
        m_tree.SetBkColor(background);
    if (m_tree.GetTextColor() != text)
        m_tree.SetTextColor(text);
}

bool CFolderTreeWindow::PreTranslateKey(MSG* message)
{
    if (message == nullptr || message->hwnd == nullptr || message->hwnd == m_window)
        return false;
    if (message->hwnd == m_tree.GetHandle()) {
        // Tab is left to the owner's dialog-style focus movement.
        if (IsTabDown(message))
            return false;
        if (m_observer != nullptr && m_observer->OnTranslateAccelerator(message))
            return true;
        TranslateMessage(message);
        DispatchMessageW(message);
        return true;
    }
    if (m_editWindow != nullptr && message->hwnd == m_editWindow) {
        if (IsTabDown(message))
            return false;
        // The editor gets its keys before any accelerator of the owner
        // (Delete, Ctrl+C) can take them.
        TranslateMessage(message);
        DispatchMessageW(message);
        return true;
    }
    return false;
}

IServiceManager* CFolderTreeWindow::GetServiceManager() const
{
    CServiceBasic* service = m_tree.GetService();
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

bool CFolderTreeWindow::AcceptsDrop(HTREEITEM item, int* level) const
{
    if (item == nullptr || item == m_tree.GetMyComputerItem())
        return false;
    CString path;
    if (!m_tree.GetItemPath(item, path) || path.IsEmpty())
        return false;
    IServiceManager* manager = GetServiceManager();
    if (manager == nullptr)
        return false;
    IStorageProvider* provider = manager->FindStorageProvider(path, nullptr, &IID_ICreateStorageService);
    if (provider == nullptr)
        return false;
    if (level != nullptr)
        *level = provider->GetStorageLevel();
    return true;
}

void CFolderTreeWindow::StopAutoExpand()
{
    if (m_autoExpandTimer && m_window != nullptr)
        KillTimer(m_window, kAutoExpandTimer);
    m_autoExpandTimer = false;
}

void CFolderTreeWindow::OnDragOver(POINT point)
{
    ::ScreenToClient(m_tree, &point);
    HTREEITEM item = m_tree.HitTest(point, nullptr);
    if (item != nullptr && item == m_dropHoverItem)
        return;
    StopAutoExpand();
    if (AcceptsDrop(item, nullptr)) {
        m_tree.SelectDropTarget(item);
        m_dropHoverItem = item;
        m_autoExpandTimer = SetTimer(m_window, kAutoExpandTimer, kAutoExpandDelay, nullptr) != 0;
        return;
    }
    m_tree.SelectDropTarget(nullptr);
    m_dropHoverItem = nullptr;
}

void CFolderTreeWindow::OnDragLeave()
{
    StopAutoExpand();
    m_tree.SelectDropTarget(nullptr);
    m_dropHoverItem = nullptr;
}

void CFolderTreeWindow::OnBeforeDrop()
{
    // The drop itself still needs the noted item.
    StopAutoExpand();
    m_tree.SelectDropTarget(nullptr);
}

BOOL CFolderTreeWindow::QueryDropEffect(POINT point, DWORD* suggested, DWORD)
{
    ::ScreenToClient(m_tree, &point);
    int level = 0;
    if (!AcceptsDrop(m_tree.HitTest(point, nullptr), &level))
        return FALSE;
    if (suggested != nullptr)
        *suggested = static_cast<DWORD>(level);
    return TRUE;
}

void CFolderTreeWindow::OnDrop(IDataObject* data, DWORD effect)
{
    HTREEITEM item = m_dropHoverItem;
    m_dropHoverItem = nullptr;
    // The drop target reports a drop over a refused point too, with no
    // effect; nothing is to be done then.
    if (item == nullptr || effect == DROPEFFECT_NONE || data == nullptr || m_observer == nullptr)
        return;
    CString path;
    if (m_tree.GetItemPath(item, path))
        m_observer->OnDropData(path, data, effect);
}

bool CFolderTreeWindow::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    CServiceBasic* service = m_tree.GetService();
    return service != nullptr && service->LookupPassword(keyText, password) == 1;
}

bool CFolderTreeWindow::AskPassword(const wchar_t* keyText, CString& password)
{
    CServiceBasic* service = m_tree.GetService();
    return service != nullptr && service->AskPassword(m_tree, keyText, password) == 1;
}
