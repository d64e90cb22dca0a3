#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "viewer/windows/ImageViewLocks.h"

#include <algorithm>
#include <climits>

// The view hears the controller itself, beside its host. The host may hear
// an event before or after the view (added and inserted go from the last
// observer to the first, the others the other way), so the view never
// assumes the host's index has or has not followed yet.

bool CImageView::IsCurrentImageLoading()
{
    if (m_context.GetViewMode() != 0 || m_controller == nullptr)
        return false;
    const int index = GetIndex();
    CImageItem* item = index >= 0 ? m_controller->GetItem(index) : nullptr;
    return item != nullptr && item->IsImageLoading();
}

bool CImageView::IsIndexVisible(int index)
{
    if (index < 0 || !IsActive())
        return false;
    if (!IsContinuousLayout())
        return index == GetIndex();
    std::vector<VisibleItem> items;
    GetVisibleItems(items);
    return std::any_of(items.begin(), items.end(),
                       [index](const VisibleItem& item) { return item.index == index; });
}

void CImageView::RebuildStripKeepingView(int insertedAt)
{
    if (GetLayoutKind() != kLayoutStrip) {
        m_extentsValid = false;
        Relayout();
        return;
    }
    const int count = GetCount();
    if (insertedAt < 0 && m_extentsValid && m_extents.GetCount() == count - 1 && m_available.cx > 0 &&
        m_available.cy > 0) {
        // An appended item lies after everything shown: only its band is new.
        const int64_t room = INT_MAX - m_extents.GetTotal();
        const int extent = ComputeExtent(count - 1, SIZE{m_available.cx, m_available.cy});
        m_extents.SetAt(count - 1, static_cast<int>(std::min<int64_t>(extent, room)));
        Relayout();
        return;
    }
    int item = -1;
    int64_t offset = 0;
    if (m_extentsValid && m_position >= 0 && m_extents.GetCount() > 0)
        item = m_extents.HitTest(m_position, false, offset);
    m_extentsValid = false;
    Relayout();
    if (item < 0)
        return;
    if (insertedAt >= 0 && item >= insertedAt)
        ++item;
    if (item >= m_extents.GetCount())
        return;
    const int64_t start = m_extents.GetPrefixSum(item, false);
    if (start < 0)
        return;
    m_position =
        static_cast<int>(std::clamp<int64_t>(start + offset, 0, std::max(GetAxisTotal() - GetAxisPage(), 0)));
    SyncPosition(false);
}

int CImageView::OnOpened()
{
    m_pictures.Clear();
    Play(false);
    m_handler.Stop();
    m_runner.CancelTransition();
    m_extents.Clear();
    m_extentsValid = true;
    m_position = -1;
    m_toldIndex = -1;
    ApplyZoomAllToCurrent();
    Relayout();
    return 0;
}

int CImageView::OnSearchFinished()
{
    // The "Searching..." text of an empty list goes.
    if (GetCount() == 0)
        Redraw();
    return 0;
}

int CImageView::OnItemAdded(int position)
{
    const int count = GetCount();
    if (m_window == nullptr || position < 0 || position >= count)
        return 0;
    if (position == 0) {
        if (m_controller != nullptr)
            m_controller->LoadImageIfNeeded(0);
        RebuildStripKeepingView(-1);
        m_position = 0;
        SyncPosition(false);
        Redraw();
        StartPlayIfWanted();
        if (m_context.GetViewMode() == 0 && GetIndex() == 0 && !m_handler.IsPlaying())
            m_handler.Start(0);
        return 0;
    }
    // While the shown picture decodes, the loader's threads are left to it.
    if (!IsCurrentImageLoading() && m_controller != nullptr)
        m_controller->LoadImageIfNeeded(position);
    // An item appended after the one picture a single layout shows changes
    // nothing on screen: laying out and repainting for each of a folder's
    // thousands held the window thread while their thumbnails waited.
    if (!IsContinuousLayout()) {
        m_extentsValid = false;
        return 0;
    }
    RebuildStripKeepingView(-1);
    return 0;
}

int CImageView::OnItemInserted(int position)
{
    // The pictures kept are known by their items' places.
    m_pictures.Clear();
    const int count = GetCount();
    if (m_window == nullptr || position < 0 || position >= count)
        return 0;
    if (count == 1)
        return OnItemAdded(position);
    // The same picture stays current one place on. Whichever of the host
    // and the view hears of it first moves the index; the other finds it
    // moved.
    bool moved = false;
    if (m_toldIndex >= position && m_site != nullptr) {
        const int host = m_site->GetCurrentIndex();
        if (host == m_toldIndex) {
            m_toldIndex = host + 1;
            m_site->SetCurrentIndex(host + 1, 1, 1);
            moved = true;
        } else if (host == m_toldIndex + 1) {
            m_toldIndex = host;
            moved = true;
        }
    }
    RebuildStripKeepingView(position);
    if (moved && m_context.GetViewMode() == 1 && IsContinuousLayout()) {
        m_position = -1;
        Relayout();
    }
    if (!IsCurrentImageLoading() && m_controller != nullptr)
        m_controller->LoadImageIfNeeded(position);
    LoadVisible();
    return 0;
}

void CImageView::OnEmptied()
{
    m_pictures.Clear();
    Play(false);
    m_handler.Stop();
    m_runner.CancelTransition();
    m_extents.Clear();
    m_extentsValid = true;
    m_position = -1;
    m_toldIndex = -1;
    m_scroll = CPoint(0, 0);
    ApplyZoomAllToCurrent();
    Relayout();
}

int CImageView::OnItemsRemoved(const std::vector<int>& positions)
{
    m_pictures.Clear();
    if (positions.empty() || m_window == nullptr)
        return 0;
    if (GetCount() == 0) {
        OnEmptied();
        return 0;
    }
    if (m_extentsValid)
        m_extents.RemoveItems(positions);
    if (m_extents.GetCount() != GetCount())
        m_extentsValid = false;
    if (std::binary_search(positions.begin(), positions.end(), m_toldIndex)) {
        // Its picture went: nothing of it may stay on screen.
        m_runner.CancelTransition();
        m_handler.Stop();
    }
    Relayout();
    // A host that hears of the removal after the view moves its index then;
    // the view shows whatever it holds once every observer has heard.
    if (!m_settlePending && ::PostMessageW(m_window, kSettleMessage, 0, 0))
        m_settlePending = 1;
    else if (!m_settlePending)
        SettleAfterRemoval();
    return 0;
}

void CImageView::SettleAfterRemoval()
{
    m_settlePending = 0;
    const int count = GetCount();
    if (m_site == nullptr || m_window == nullptr || count == 0)
        return;
    const int host = m_site->GetCurrentIndex();
    const int index = std::clamp(host, 0, count - 1);
    if (index != host)
        TellCurrentIndex(index, false);
    else
        m_toldIndex = index;
    if (m_context.GetViewMode() == 0 && !m_handler.IsPlaying())
        m_handler.Start(index);
    m_position = -1;
    LoadAtPosition(index);
    Relayout();
    LoadVisible();
}

int CImageView::OnSorted()
{
    m_pictures.Clear();
    m_runner.CancelTransition();
    m_position = -1;
    m_extentsValid = false;
    Relayout();
    LoadVisible();
    return 0;
}

int CImageView::OnClosed()
{
    m_pictures.Clear();
    m_handler.Stop();
    Play(false);
    m_runner.CancelTransition();
    m_position = -1;
    m_toldIndex = -1;
    m_scroll = CPoint(0, 0);
    ApplyZoomAllToCurrent();
    Relayout();
    m_extents.Clear();
    m_extentsValid = false;
    return 0;
}

int CImageView::OnImageLoaded(int position)
{
    // A picture kept of the item shows its image as it was.
    m_pictures.Forget(position);
    if (IsPlaying() && position >= 0 && position == GetNextSlideIndex())
        RequestNextSlidePicture();
    if (m_window == nullptr || !IsActive() || position < 0 || position >= GetCount())
        return 0;
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutStrip) {
        if (m_extentsValid && position < m_extents.GetCount()) {
            // Only this band changes; content above the window must not move
            // what the user is looking at.
            int64_t start = 0;
            int64_t oldEnd = 0;
            m_extents.GetItemRange(position, false, start, oldEnd);
            const int oldExtent = m_extents.GetAt(position);
            const int newExtent = ComputeExtent(position, SIZE{m_available.cx, m_available.cy});
            if (newExtent != oldExtent) {
                m_extents.SetAt(position, newExtent);
                const int change = newExtent - oldExtent;
                const int total = static_cast<int>(std::min<int64_t>(m_extents.GetTotal(), INT_MAX));
                m_content = IsVerticalAxis() ? CSize(m_content.cx, total) : CSize(total, m_content.cy);
                m_totalDevice = m_content;
                if (m_position >= 0 && m_position >= oldEnd)
                    m_position = std::max(m_position + change, 0);
                SyncPosition(false);
                ApplyBars(m_barH != 0, m_barV != 0);
            }
        }
        if (IsIndexVisible(position)) {
            Redraw();
            if (m_site != nullptr)
                m_site->UpdateImageInfo();
        }
        return 0;
    }
    if (kind == kLayoutCells) {
        if (IsIndexVisible(position)) {
            Redraw();
            if (m_site != nullptr)
                m_site->UpdateImageInfo();
        }
        return 0;
    }
    if (position != GetIndex())
        return 0;
    if (m_context.GetViewMode() == 0 && m_controller != nullptr) {
        // An edited picture is played from its edit, not from the file the
        // jump started.
        CImageItem* item = m_controller->GetItem(position);
        if (item != nullptr && item->IsModified())
            m_handler.Start(position);
    }
    if (kind == kLayoutSingleFitted) {
        UpdateFrameRect();
        Redraw();
    } else {
        Relayout();
    }
    if (m_site != nullptr)
        m_site->UpdateImageInfo();
    return 0;
}

int CImageView::OnImageModified(int position)
{
    return OnImageLoaded(position);
}

int CImageView::OnImageUnloaded(int position)
{
    m_pictures.Forget(position);
    if (m_controller == nullptr || position < 0 || position >= GetCount())
        return 0;
    if (position == GetIndex() && m_context.GetViewMode() == 1)
        LoadAtPosition(position);
    else
        m_controller->LoadImageIfNeeded(position);
    return OnImageLoaded(position);
}

int CImageView::OnTaskCompleted(int position, int kind, int result)
{
    if (m_controller == nullptr || position < 0 || position >= GetCount())
        return 0;
    if (kind == kTaskKindImage) {
        if (position == GetIndex())
            LoadAtPosition(position);
        if (!IsIndexVisible(position))
            return 0;
        CImageItem* item = m_controller->GetItem(position);
        if (result == kTaskCancelled) {
            m_controller->LoadImageIfNeeded(position);
            Redraw();
        } else if (item != nullptr && item->GetImageState() == kLoadStateFailed && IsActive()) {
            // The placeholder "None" takes the picture's place.
            Redraw();
        }
        return 0;
    }
    if (kind == kTaskKindThumbnail && !IsCurrentImageLoading()) {
        if (IsIndexVisible(position))
            m_controller->LoadImage(position);
        else
            m_controller->LoadImageIfNeeded(position);
    }
    return 0;
}

int CImageView::OnItemUpdated(int position, uint32_t mask)
{
    if ((mask & kUpdatedAnimation) != 0 && m_context.GetViewMode() == 0 && IsActive() && position >= 0 &&
        position == GetIndex())
        m_handler.Start(position);
    return 0;
}
