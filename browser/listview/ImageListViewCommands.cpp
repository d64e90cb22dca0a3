// The commands the list view carries out itself and their enabling rules,
// sorting and the header's notifications, delete and print.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "window/core/CmdUI.h"
#include "window/core/WaitCursor.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"

#include <algorithm>

namespace {

// The delete question.
constexpr UINT kDeleteQuestionId = 1355;
constexpr const wchar_t kDeleteQuestion[] =
    L"This operation will delete the target item(s). The operation may not be able to be recovered.\n"
    L"Are you sure you want to delete the selected item(s)?";

// Wallpaper styles of the item wallpaper commands.
constexpr int kWallpaperCenter = 0;
constexpr int kWallpaperTile = 1;
constexpr int kWallpaperStretch = 2;
constexpr int kWallpaperFitDesktop = 3;
constexpr int kWallpaperFitPicture = 4;

// Search results must not move the positions an operation works on while
// the searcher still places the item it looks for.
class CSearchMergeHold
{
public:
    explicit CSearchMergeHold(CImageController* controller)
        : m_controller(controller != nullptr && !controller->IsPositionStable() ? controller : nullptr)
    {
        if (m_controller != nullptr)
            m_controller->HoldSearchMerge();
    }
    ~CSearchMergeHold()
    {
        if (m_controller != nullptr)
            m_controller->ReleaseSearchMerge();
    }
    CSearchMergeHold(const CSearchMergeHold&) = delete;
    CSearchMergeHold& operator=(const CSearchMergeHold&) = delete;

private:
    CImageController* m_controller;
};

bool IsShiftDown()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The keys' navigation commands: they move the current item, and the Shift
// ones extend the selection to it.
bool IsNavigationCommand(UINT id)
{
    switch (id) {
    case CImageListView::kCmdLeft:
    case CImageListView::kCmdRight:
    case CImageListView::kCmdUp:
    case CImageListView::kCmdDown:
    case CImageListView::kCmdHome:
    case CImageListView::kCmdEnd:
    case CImageListView::kCmdShiftLeft:
    case CImageListView::kCmdShiftRight:
    case CImageListView::kCmdShiftUp:
    case CImageListView::kCmdShiftDown:
    case CImageListView::kCmdShiftHome:
    case CImageListView::kCmdShiftEnd:
        return true;
    }
    return false;
}

// The commands on the items that the view carries out itself, each only
// once its condition holds when it runs.
bool IsItemCommand(UINT id)
{
    switch (id) {
    case CImageListView::kCmdRefresh:
    case CImageListView::kCmdCopy:
    case CImageListView::kCmdCut:
    case CImageListView::kCmdPaste:
    case CImageListView::kCmdDelete:
    case CImageListView::kCmdProperties:
    case CImageListView::kCmdSelectAll:
    case CImageListView::kCmdCopyAddress:
    case CImageListView::kCmdRefreshAll:
    case CImageListView::kCmdRename:
    case CImageListView::kCmdPrint:
    case CImageListView::kCmdPrintPreview:
    case CImageListView::kCmdWallpaperFitDesktop:
    case CImageListView::kCmdWallpaperFitPicture:
    case CImageListView::kCmdWallpaperCenter:
    case CImageListView::kCmdWallpaperTile:
    case CImageListView::kCmdWallpaperStretch:
        return true;
    }
    return false;
}

} // namespace

// --- commands ---

CImageItem* CImageListView::GetSingleImageItem()
{
    if (m_controller == nullptr || m_context.GetSelectedCount() != 1)
        return nullptr;
    CImageItem* item = m_controller->GetItem(m_context.GetSelection().GetAt(0));
    return item != nullptr && item->HasImage() ? item : nullptr;
}

bool CImageListView::IsCommandEnabled(UINT id)
{
    if (!m_context.GetAttached())
        return false;
    const int selected = m_context.GetSelectedCount();
    const int current = m_context.GetCurrentIndex();
    switch (id) {
    case kCmdHome:
    case kCmdShiftHome:
        return current > 0 && GetNavigationTarget(id) >= 0;
    case kCmdEnd:
    case kCmdShiftEnd:
        return current >= 0 && current < GetCount() - 1 && GetNavigationTarget(id) >= 0;
    case kCmdLeft:
    case kCmdRight:
    case kCmdUp:
    case kCmdDown:
    case kCmdShiftLeft:
    case kCmdShiftRight:
    case kCmdShiftUp:
    case kCmdShiftDown:
        return GetNavigationTarget(id) >= 0;
    case kCmdRefresh:
    case kCmdCopy:
    case kCmdCut:
    case kCmdProperties:
    case kCmdCopyAddress:
    case kCmdRename:
        return selected > 0;
    case kCmdPaste:
        return m_operations != nullptr && m_operations->CanPaste() &&
               m_operations->CanAcceptNewItems(m_controller);
    case kCmdDelete: {
        if (selected > 1)
            return true;
        if (selected != 1 || m_controller == nullptr)
            return false;
        // A single item that a job is working on cannot go yet.
        CImageItem* item = m_controller->GetItem(m_context.GetSelection().GetAt(0));
        return item != nullptr && !item->IsBusy();
    }
    case kCmdSelectAll:
    case kCmdRefreshAll:
        return true;
    case kCmdPrint:
    case kCmdPrintPreview:
    case kCmdWallpaperFitDesktop:
    case kCmdWallpaperFitPicture:
    case kCmdWallpaperCenter:
    case kCmdWallpaperTile:
    case kCmdWallpaperStretch:
        return GetSingleImageItem() != nullptr;
    }
    return false;
}

bool CImageListView::ExecuteCommand(UINT id)
{
    if (id >= kCmdFirstColumn && id <= kCmdLastColumn) {
        // Column 0 (the name) is never hidden.
        if (m_context.GetAttached() && id != kCmdFirstColumn)
            ShowColumnCommand(static_cast<int>(id - kCmdFirstColumn));
        return true;
    }
    if (IsNavigationCommand(id)) {
        const int target = GetNavigationTarget(id);
        const bool extend = id >= kCmdShiftUp && id <= kCmdShiftEnd;
        if (target >= 0)
            MakeCurrentAndShow(target, extend);
        return true;
    }
    if (id == kCmdCloseImage) {
        if (m_context.GetAttached() && m_controller != nullptr && m_context.GetSelectedCount() > 0) {
            CWaitCursor wait;
            const CPositionSet& sorted = m_context.GetSortedSelection();
            std::vector<int> positions;
            for (int i = 0; i < sorted.GetSize(); ++i)
                positions.push_back(sorted.GetAt(i));
            std::vector<int> removed;
            std::vector<int> refused;
            m_controller->RemoveItems(positions, removed, refused);
        }
        return true;
    }
    if (!IsItemCommand(id))
        return HandleCommand(id);

    // Every command checks its condition again: the state may have changed
    // since the menu was drawn.
    if (!IsCommandEnabled(id))
        return true;
    switch (id) {
    case kCmdRefresh: {
        const CPositionSet selection = m_context.GetSelection();
        for (int i = 0; i < selection.GetSize(); ++i)
            m_controller->RefreshThumbnail(selection.GetAt(i));
        break;
    }
    case kCmdCopy:
    case kCmdCut:
        if (m_operations != nullptr) {
            CWaitCursor wait;
            m_operations->CopyToClipboard(m_controller, m_context.GetSortedSelection(),
                                          id == kCmdCut ? DROPEFFECT_MOVE : DROPEFFECT_COPY);
        }
        break;
    case kCmdPaste:
        m_operations->Paste(m_controller, GetOwnerWindow());
        break;
    case kCmdDelete:
        DeleteSelection(IsShiftDown());
        break;
    case kCmdProperties:
        if (m_operations != nullptr)
            m_operations->ShowProperties(m_controller, m_context.GetSortedSelection());
        break;
    case kCmdSelectAll:
        SelectAll();
        break;
    case kCmdCopyAddress:
        if (m_operations != nullptr)
            m_operations->CopyAddresses(m_controller, m_window, m_context.GetSortedSelection());
        break;
    case kCmdRefreshAll:
        if (m_controller != nullptr)
            m_controller->RefreshThumbnails();
        break;
    case kCmdRename:
        RenameSelection();
        break;
    case kCmdPrint:
        PrintSelection();
        break;
    case kCmdPrintPreview: {
        const int index = m_context.GetSelection().GetAt(0);
        CImageItem* item = GetSingleImageItem();
        IImage* image = m_controller->GetImage(index);
        if (item != nullptr && image != nullptr && item->GetSource() != nullptr)
            PrintPreview(image, item->GetSource()->GetUri());
        break;
    }
    case kCmdWallpaperFitDesktop:
    case kCmdWallpaperFitPicture:
    case kCmdWallpaperCenter:
    case kCmdWallpaperTile:
    case kCmdWallpaperStretch:
        if (m_operations != nullptr) {
            const int style = id == kCmdWallpaperFitDesktop   ? kWallpaperFitDesktop
                              : id == kCmdWallpaperFitPicture ? kWallpaperFitPicture
                              : id == kCmdWallpaperCenter     ? kWallpaperCenter
                              : id == kCmdWallpaperTile       ? kWallpaperTile
                                                              : kWallpaperStretch;
            m_operations->SetWallpaper(m_controller, m_context.GetSelection().GetAt(0), style);
        }
        break;
    }
    return true;
}

void CImageListView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return;
    const UINT id = commandUI->m_id;
    if (id >= kCmdFirstColumn && id <= kCmdLastColumn) {
        const int column = static_cast<int>(id - kCmdFirstColumn);
        commandUI->Enable(m_context.GetAttached() != 0 && column != 0);
        commandUI->SetCheck(m_header.GetHandle() != nullptr && m_header.IsColumnShown(column) ? 1 : 0);
        return;
    }
    if (IsNavigationCommand(id) || IsItemCommand(id)) {
        commandUI->Enable(IsCommandEnabled(id));
        return;
    }
    if (HandleUpdateCommand(commandUI, id))
        return;
    CScrollView::OnUpdateCmdUI(commandUI);
}

void CImageListView::DeleteSelection(bool permanent)
{
    CControllerLockScope lock(m_controller);
    if (m_operations == nullptr || m_context.GetSelectedCount() == 0)
        return;
    const bool single = m_context.GetSelectedCount() == 1;
    CString question;
    if (!LoadMessageText(kDeleteQuestionId, question))
        question = kDeleteQuestion;
    if (!m_operations->Confirm(GetOwnerWindow(), single ? L"DeleteConfirmSingle" : L"DeleteConfirmMultiple",
                               question.GetText(), MB_ICONQUESTION))
        return;
    CSearchMergeHold hold(m_controller);
    const CPositionSet positions = m_context.GetSortedSelection();
    m_operations->DeleteItems(m_controller, positions, permanent);
}

// --- printing ---

void CImageListView::PrintSelection()
{
    CControllerLockScope lock(m_controller);
    CImageItem* item = GetSingleImageItem();
    if (item == nullptr || m_operations == nullptr || item->GetSource() == nullptr)
        return;
    const int index = m_context.GetSelection().GetAt(0);
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr || !printers->CheckPrinter(GetOwnerWindow(), true))
        return;
    IImage* image = m_controller->GetImage(index);
    if (image == nullptr ||
        !m_operations->RunPrintOptions(GetOwnerWindow(), image, item->GetSource()->GetUri()))
        return;
    CPrintInfo info(m_window);
    m_printIndex = index;
    if (OnPreparePrinting(&info))
        DoPrint(&info);
    m_printIndex = -1;
}

int CImageListView::OnPreparePrinting(CPrintInfo* info)
{
    if (info == nullptr)
        return 0;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    const int index = m_context.GetPrimaryIndex();
    CImageItem* item = m_controller != nullptr && index >= 0 ? m_controller->GetItem(index) : nullptr;
    if (item != nullptr && item->GetSource() != nullptr)
        info->m_documentName = item->GetSource()->GetUri();
    return CScrollView::OnPreparePrinting(info);
}

void CImageListView::OnPrint(HDC dc, CPrintInfo* info)
{
    if (m_operations == nullptr || m_controller == nullptr)
        return;
    int index = m_printIndex;
    if (index < 0 && m_context.GetSelectedCount() == 1)
        index = m_context.GetSelection().GetAt(0);
    IImage* image = index >= 0 ? m_controller->GetImage(index) : nullptr;
    if (image != nullptr)
        m_operations->PrintPage(dc, image);
}

// --- sorting and the header ---

int CImageListView::Sort(int kind, int attribute)
{
    const int compared = m_context.GetAttached() ? m_sort.GetSortedKind() : m_sort.GetKind();
    const bool descending = compared == kind && m_sort.GetAttribute() == attribute && m_sort.IsAscending();
    m_sort.SetKind(kind);
    m_sort.SetAttribute(attribute);
    m_sort.SetAscending(!descending);
    if (!m_context.GetAttached() || m_controller == nullptr)
        return -1;
    m_sort.SetSortedKind(kind);
    if (kind == 0)
        return 0;
    if (m_controller->IsLoading()) {
        const int cancelled = m_controller->CancelLoading(true);
        if (cancelled < 0)
            return cancelled;
    }
    const int primary = m_context.GetPrimaryIndex();
    CImageItem* kept = primary >= 0 ? m_controller->GetItem(primary) : nullptr;
    bool sorted = false;
    {
        CWaitCursor wait;
        sorted = m_controller->Sort(kind, attribute, !descending);
    }
    if (kept != nullptr) {
        const int index = m_controller->GetItemContainer()->Find(kept);
        if (index >= 0)
            MakeCurrentAndShow(index, false);
    }
    return sorted ? 0 : -1;
}

bool CImageListView::OnHeaderNotify(const NMHDR* header)
{
    if (header == nullptr || header->hwndFrom != m_header.GetHandle() || m_header.GetHandle() == nullptr)
        return false;
    switch (header->code) {
    case HDN_BEGINTRACKW:
    case HDN_BEGINTRACKA:
    case HDN_BEGINDRAG:
        EndRename();
        return false;
    case HDN_TRACKW:
    case HDN_TRACKA:
    case HDN_ENDDRAG:
        ::InvalidateRect(m_window, nullptr, TRUE);
        return false;
    case HDN_ENDTRACKW:
    case HDN_ENDTRACKA:
        // The new width is only in the header once the notification is
        // answered; the layout follows when it arrives.
        ::PostMessageW(m_window, kColumnsChangedMessage, 0, 0);
        return false;
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGINGA:
        EndRename();
        ::InvalidateRect(m_window, nullptr, TRUE);
        return false;
    case HDN_ITEMCLICKW:
    case HDN_ITEMCLICKA: {
        EndRename();
        const auto* click = reinterpret_cast<const NMHEADERW*>(header);
        const int column = m_header.GetColumnIdAt(click->iItem);
        if (column < 0)
            return true;
        Sort(CImageListViewHeaderCtrl::GetSortKind(column), CImageListViewHeaderCtrl::GetAttributeId(column));
        return true;
    }
    }
    return false;
}

void CImageListView::OnColumnsChanged()
{
    UpdateHeaderMetrics();
    Relayout();
    PlaceHeader();
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void CImageListView::ShowColumnCommand(int column)
{
    if (m_header.GetHandle() == nullptr)
        return;
    m_header.ShowColumn(column, !m_header.IsColumnShown(column));
    OnColumnsChanged();
}

void CImageListView::SaveHeaderLayout()
{
    if (m_header.GetHandle() != nullptr)
        m_header.SaveLayout();
}

void CImageListView::ReloadHeaderTitles()
{
    if (m_header.GetHandle() != nullptr)
        m_header.ReloadTitles();
}

void CImageListView::RepaintIfIdle()
{
    if (!m_context.GetAttached() && m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
}
