#include "base/core/Platform.h"

#include "plugins/Archive/tree/ArchiveTreeWindow.h"

#include "plugins/Archive/model/ArchiveFolder.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/tree/ArchiveTreeObserver.h"

namespace archive {

CArchiveTreeWindow::~CArchiveTreeWindow()
{
    if (m_window != nullptr)
        DestroyWindow();
}

bool CArchiveTreeWindow::Create(HWND parent, const RECT& rect, UINT id)
{
    return CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

int CArchiveTreeWindow::Destroy()
{
    if (m_window != nullptr)
        DestroyWindow();
    return 1;
}

int CArchiveTreeWindow::OpenLocation(const wchar_t* uri)
{
    if (m_observer == nullptr)
        return 0;
    return m_observer->OnOpenLocation(uri) ? 1 : 0;
}

LRESULT CArchiveTreeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate();
    case WM_SIZE:
        if (m_tree.GetHandle() != nullptr)
            ::SetWindowPos(m_tree, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_ERASEBKGND:
        // The tree covers the whole client area.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(m_window, &paint);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header != nullptr && header->hwndFrom == m_tree.GetHandle() && OnTreeNotify(header, &result))
            return result;
        break;
    }
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

LRESULT CArchiveTreeWindow::OnCreate()
{
    Default();
    RECT client{};
    GetClientRect(m_window, &client);
    // Without the tree the window still stands: the host's pane keeps its
    // place and shows an empty area.
    if (m_tree.Create(client, this, CArchiveTreeCtrl::kControlId))
        m_tree.Populate();
    return 0;
}

// The selection and focus notifications the window answers itself; the rest
// are reflected to the tree by the base switch.
bool CArchiveTreeWindow::OnTreeNotify(NMHDR* header, LRESULT* result)
{
    switch (header->code) {
    case TVN_SELCHANGINGW: {
        const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
        if (!OnSelectionChanging(info->itemNew.hItem)) {
            *result = TRUE;
            return true;
        }
        return false;
    }
    case TVN_SELCHANGEDW:
        OnSelectionChanged(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
        return false;
    case NM_SETFOCUS:
        if (m_observer != nullptr)
            m_observer->OnActivateView();
        return false;
    }
    return false;
}

bool CArchiveTreeWindow::OnSelectionChanging(HTREEITEM item)
{
    if (IsBusy())
        return true;
    CArchiveFolder* node = m_tree.GetItemNode(item);
    if (node == nullptr || node->GetKind() == kArchiveFolderVirtual)
        return true;
    return m_observer == nullptr || m_observer->IsSiteReady();
}

void CArchiveTreeWindow::OnSelectionChanged(HTREEITEM item)
{
    if (IsBusy())
        return;
    CArchiveFolder* node = m_tree.GetItemNode(item);
    if (node == nullptr || node->GetKind() == kArchiveFolderVirtual)
        return;
    const CString location = node->GetFullPath();
    CArchiveFolder* archive = node->FindArchiveAncestor();
    CArchiveExplorerSpace* space = m_objects != nullptr ? m_objects->GetSpace() : nullptr;
    if (archive != nullptr && space != nullptr)
        space->AddRecent(archive->GetIdentity());
    OpenLocation(location);
}

} // namespace archive
