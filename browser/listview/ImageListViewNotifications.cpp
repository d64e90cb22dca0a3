// What the list view does when the controller reports opens, items added,
// inserted, removed, sorted, loaded and updated, and when it closes.
#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"

#include <algorithm>

namespace {

// Loader job kinds as the controller reports them.
constexpr int kTaskKindImage = 1;
constexpr int kTaskKindThumbnail = 2;
// A job the loader cancelled.
constexpr int kTaskCancelled = -3;
// Update-mask bits that change what a caption shows, and the image size.
constexpr uint32_t kCaptionBits = 0x401;
constexpr uint32_t kImageSizeBit = 0x8;

} // namespace

// --- controller notifications ---

void CImageListView::MakeCurrentQuietly(int index)
{
    const int old = m_context.GetCurrentIndex();
    const CPositionSet previous = m_context.GetSelection();
    m_context.SetCurrentIndex(index);
    for (int i = 0; i < previous.GetSize(); ++i)
        if (previous.GetAt(i) != index)
            RepaintItem(previous.GetAt(i));
    if (old != index && old >= 0)
        RepaintItem(old);
    if (index >= 0)
        RepaintItem(index);
}

int CImageListView::OnOpened()
{
    m_context.SetAttached(1);
    ClearState();
    Relayout();
    return 0;
}

int CImageListView::OnSearchFinished()
{
    const int active = m_context.GetActiveIndex();
    if (active >= 0)
        RequestVisibleThumbnails(active, false);
    return 0;
}

int CImageListView::OnItemAdded(int position)
{
    m_context.SetItemCount(m_controller != nullptr ? std::max(0, m_controller->GetCount()) : position + 1);
    if (position == 0) {
        m_context.SetAnchorIndex(0);
        m_context.SetHorizontalPosition(0);
        m_context.SetVerticalPosition(0);
        m_context.SetCurrentIndex(-1);
        m_context.SetRangeAnchor(-1);
        Relayout();
        RequestVisibleThumbnails(0, false);
        MakeCurrentQuietly(0);
        return 0;
    }
    m_loading->LoadThumbnailIfNeeded(position);
    // The relayout this asks for repaints the whole window: painting each
    // added cell at once as well cost a folder's first page its paints twice
    // over, on the window thread while the thumbnails waited.
    RelayoutSoon();
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
    if (item != nullptr && item->IsImage())
        MakeCurrentQuietly(position);
    return 0;
}

int CImageListView::OnItemInserted(int position)
{
    const int positionBefore = m_context.GetScrollPosition();
    m_context.ShiftForInsert(position);
    if (m_context.GetRangeAnchor() >= position)
        m_context.SetRangeAnchor(m_context.GetRangeAnchor() + 1);
    FireSelectionCountChanged();
    m_context.SetItemCount(m_controller != nullptr ? std::max(0, m_controller->GetCount()) : GetCount() + 1);
    if (m_requestedAnchor >= position)
        ++m_requestedAnchor;
    m_loading->ShiftThumbnailAnchor(position);
    const int active = m_context.GetActiveIndex();
    if (active >= 0)
        RequestVisibleThumbnails(active, true);
    Relayout();
    InvalidateFrom(m_context.GetScrollPosition() != positionBefore ? GetFirstVisibleIndex() : position);
    return 0;
}

int CImageListView::OnItemsRemoved(const std::vector<int>& positions)
{
    const int positionBefore = m_context.GetScrollPosition();
    const int count = m_controller != nullptr ? std::max(0, m_controller->GetCount())
                                              : std::max(0, GetCount() - static_cast<int>(positions.size()));
    m_context.SetItemCount(count);
    CPositionSet removed;
    for (int position : positions)
        removed.Add(position);
    m_context.ApplyRemovals(removed);
    // A removed last item would leave the current index naming no item.
    const int current = m_context.GetCurrentIndex();
    if (current >= count) {
        if (count == 0) {
            m_context.SetCurrentIndex(-1);
        } else {
            m_context.RemoveFromSelection(current);
            m_context.AddToSelection(count - 1, true);
        }
    }
    if (m_context.GetRangeAnchor() >= count)
        m_context.SetRangeAnchor(count > 0 ? count - 1 : -1);
    FireSelectionCountChanged();
    Relayout();
    m_loading->ClearThumbnailAnchor();
    const int firstRemoved = positions.empty() ? 0 : positions.front();
    InvalidateFrom(m_context.GetScrollPosition() != positionBefore ? GetFirstVisibleIndex() : firstRemoved);
    EnsureCurrentVisible();
    return 0;
}

int CImageListView::OnSorted()
{
    if (GetCount() <= 0)
        return 0;
    m_loading->ClearThumbnailAnchor();
    m_context.SetAnchorIndex(-1);
    if (m_context.GetThumbnailStyle() == kListStyleDetails) {
        m_context.SetVerticalPosition(-1);
        PlaceHeader();
    } else {
        m_context.SetHorizontalPosition(-1);
        m_context.SetVerticalPosition(-1);
    }
    m_context.SetCurrentIndex(-1);
    m_context.SetRangeAnchor(-1);
    Relayout();
    MakeCurrentQuietly(0);
    FireSelectionCountChanged();
    return 0;
}

int CImageListView::OnImageLoaded(int position)
{
    if (!IsItemVisible(position))
        return 0;
    CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
    if (item == nullptr)
        return 0;
    const int style = m_context.GetThumbnailStyle();
    if (style == kListStyleThumbnails) {
        const bool encryptionMark = m_context.GetShowEncrypt() && item->IsEncrypted();
        if (!item->HasThumbnail() || encryptionMark || item->IsMultiFrameFile())
            RepaintPicture(position);
    } else if ((style == kListStyleDetails || style == kListStyleTiles) && item->GetAttributes() != nullptr) {
        RepaintItem(position);
    }
    return 0;
}

int CImageListView::OnImageModified(int position)
{
    if (IsItemVisible(position))
        RepaintPicture(position);
    return 0;
}

int CImageListView::OnThumbnailLoaded(int position)
{
    if (!IsItemVisible(position))
        return 0;
    const int style = m_context.GetThumbnailStyle();
    if (style == kListStyleThumbnails) {
        RepaintPicture(position);
    } else if (style == kListStyleDetails || style == kListStyleTiles) {
        CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
        if (item != nullptr && item->GetAttributes() != nullptr)
            RepaintItem(position);
    }
    return 0;
}

int CImageListView::OnThumbnailUnloaded(int position)
{
    if (m_context.GetThumbnailStyle() != kListStyleThumbnails || !m_context.GetAttached())
        return 0;
    if (IsItemVisible(position)) {
        RequestVisibleThumbnails(position, false);
        RepaintItem(position);
    } else {
        m_loading->LoadThumbnailIfNeeded(position);
    }
    return 0;
}

int CImageListView::OnTaskCompleted(int position, int kind, int result)
{
    if (m_context.GetThumbnailStyle() != kListStyleThumbnails || !m_context.GetAttached())
        return 0;
    const bool visible = IsItemVisible(position);
    if (kind == kTaskKindImage) {
        if (visible)
            m_loading->LoadThumbnail(position);
        else
            m_loading->LoadThumbnailIfNeeded(position);
    } else if (kind == kTaskKindThumbnail) {
        if (result == kTaskCancelled) {
            if (visible || m_loading->NeedsThumbnail(position))
                m_loading->LoadThumbnail(position);
        } else if (visible) {
            // A failed thumbnail shows the item's icon instead.
            CImageItem* item = m_controller != nullptr ? m_controller->GetItem(position) : nullptr;
            if (item != nullptr && item->GetThumbnailState() == 1)
                RepaintItem(position);
        }
    }
    return 0;
}

int CImageListView::OnClosed()
{
    m_context.SetAttached(0);
    ClearState();
    FireSelectionCountChanged();
    Relayout();
    return 0;
}

int CImageListView::OnItemUpdated(int position, uint32_t mask)
{
    if (!IsItemVisible(position))
        return 0;
    const int style = m_context.GetThumbnailStyle();
    const bool captions = style != kListStyleThumbnails || m_context.GetShowUri();
    const bool sizeShown = style == kListStyleDetails || style == kListStyleTiles;
    if (((mask & kCaptionBits) && captions) || ((mask & kImageSizeBit) && sizeShown))
        RepaintItem(position);
    return 0;
}

void CImageListView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CScrollView::OnActivateView(activate, activated, deactivated);
    if (activated == deactivated)
        return;
    const CPositionSet& selection = m_context.GetSelection();
    for (int i = 0; i < selection.GetSize(); ++i) {
        const int index = selection.GetAt(i);
        if (IsItemVisible(index))
            RepaintItem(index);
    }
}
