// Which images and thumbnails the controller holds: the current position and
// the windows around it, loads and reloads, and the prefetch order.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "base/core/Result.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"

#include <algorithm>

// --- workers ---

int CImageController::GetThumbnailThreadCount()
{
    if (m_thumbnailThreads > 0)
        return m_thumbnailThreads;
    // Decoding thumbnails is pure work for the processor: one worker per
    // logical processor keeps all of them busy. The workers run below normal
    // priority, so the window thread still gets a processor at once.
    const DWORD processors = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return static_cast<int>(std::clamp<DWORD>(processors, 1, kMaxThumbnailThreads));
}

// --- position and windows ---

bool CImageController::SetPosition(int position)
{
    if (position == m_position.GetPosition())
        return false;
    m_position.SetPosition(position);
    if (position >= 0 && m_searcher.IsRunning())
        m_searcher.NotifyFocus(GetCount(), position);
    return true;
}

void CImageController::SetCurrentIndex(int position, bool force)
{
    if (!SetPosition(position) && !force)
        return;
    CancelFullImagesOutsideWindow();
    // No current item: nothing is shown, so nothing is prefetched for it.
    if (position >= 0)
        PrefetchImages(position);
}

int CImageController::ShowImage(int position)
{
    SetPosition(position);
    CancelFullImagesOutsideWindow();
    return LoadImage(position);
}

void CImageController::SetThumbnailAnchor(int anchor, int first, int last, bool force)
{
    if (anchor == m_position.GetAnchor() && !force) {
        // The same anchor in a view that shows more or less (a resized
        // window): what it shows now is what the window keeps.
        if (SetThumbnailVisibleRange(first, last) && anchor >= 0)
            LoadVisibleThumbnails(anchor);
        return;
    }
    m_position.SetAnchor(anchor);
    SetThumbnailVisibleRange(first, last);
    // Waiting jobs are re-ordered, not cancelled: cancelling every job off
    // the page and asking again once the page came near cost each thumbnail
    // several jobs. Only those the window let go of end.
    m_loader.FocusThumbnails(anchor, first, last);
    m_loader.CancelThumbnailsOutsideWindow();
    PrefetchThumbnails(anchor);
}

int CImageController::LoadImage(int position)
{
    return m_loader.LoadImage(position, false, 0);
}

int CImageController::LoadThumbnail(int position)
{
    return m_loader.LoadThumbnail(position, false);
}

int CImageController::LoadImageIfNeeded(int position)
{
    if (!NeedsImage(position))
        return kResultFail;
    CancelFullImagesOutsideWindow();
    return m_loader.LoadImage(position, false, 0);
}

int CImageController::LoadThumbnailIfNeeded(int position)
{
    if (!NeedsThumbnail(position))
        return kResultFail;
    return m_loader.LoadThumbnail(position, false);
}

bool CImageController::NeedsImage(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr && IsInFullImageWindow(position) && !item->IsImageLoading() &&
           item->GetImageState() == kLoadStateNone && !IsMemoryLevelPassed(1);
}

bool CImageController::NeedsThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    return m_position.GetAnchor() >= 0 && item != nullptr && IsInThumbnailWindow(position) &&
           !item->IsThumbnailLoading() && item->GetThumbnailState() == kLoadStateNone;
}

CImageController::CFullImageWindow CImageController::ComputeFullImageWindow(int p, int count) const
{
    const int n = m_fullForward;
    CFullImageWindow window;
    window.backwardFirst = std::max(p - n, 0);
    window.backwardLast = p - 1;
    window.forwardFirst = p + 1;
    window.forwardLast = std::min(p + n, count - 1);
    // Browsing wraps around at the end of the list, but the wrapped range
    // never reaches into the backward one.
    if (p + n >= count) {
        window.wrappedFirst = 0;
        window.wrappedLast = std::min(p + n - count, window.backwardFirst - 1);
    }
    return window;
}

bool CImageController::GetFullImageWindow(CFullImageWindow& window) const
{
    const int position = m_position.GetPosition();
    const int count = m_items.GetCount();
    if (position < 0 || count == 0)
        return false;
    window = ComputeFullImageWindow(position, count);
    return true;
}

bool CImageController::IsInFullImageWindow(int position)
{
    return ComputeFullImageWindow(m_position.GetPosition(), GetCount()).Contains(position);
}

void CImageController::GetThumbnailWindow(int anchor, int count, int& first, int& last) const
{
    // The budget holds a window's worth on each side; what one side cannot
    // use at an end of the list goes to the other, so a folder opened at its
    // first item keeps as many thumbnails as it would in the middle.
    const int64_t backward = -static_cast<int64_t>(m_thumbBackward);
    const int64_t forward = m_thumbForward;
    const int64_t before = std::max<int64_t>(anchor, 0);
    const int64_t after = std::max<int64_t>(static_cast<int64_t>(count) - 1 - anchor, 0);
    const int64_t spareBefore = std::max<int64_t>(backward - before, 0);
    const int64_t spareAfter = std::max<int64_t>(forward - after, 0);
    first = static_cast<int>(anchor - std::min(before, backward + spareAfter));
    last = static_cast<int>(anchor + std::min(after, forward + spareBefore));
}

bool CImageController::IsInThumbnailWindow(int position)
{
    const int anchor = m_position.GetAnchor();
    if (anchor >= 0 && m_thumbVisibleFirst >= 0 && position >= m_thumbVisibleFirst &&
        position <= m_thumbVisibleLast)
        return true;
    int first = 0;
    int last = 0;
    GetThumbnailWindow(anchor, GetCount(), first, last);
    return position >= first && position <= last;
}

bool CImageController::SetThumbnailVisibleRange(int first, int last)
{
    if (first < 0 || last < first) {
        first = -1;
        last = -1;
    }
    if (first == m_thumbVisibleFirst && last == m_thumbVisibleLast)
        return false;
    m_thumbVisibleFirst = first;
    m_thumbVisibleLast = last;
    return true;
}

void CImageController::CancelThumbnailLoading()
{
    m_position.SetAnchor(-1);
    SetThumbnailVisibleRange(-1, -1);
    m_loader.CancelThumbnails();
}

int CImageController::CancelFullImagesOutsideWindow()
{
    if (m_position.GetPosition() < 0)
        return kResultFail;
    m_loader.CancelImagesOutsideWindow();
    return kResultOk;
}

int CImageController::CancelThumbnailsOutside(int first, int last)
{
    if (m_position.GetAnchor() < 0)
        return kResultFail;
    m_loader.CancelThumbnailsOutside(first, last);
    return kResultOk;
}

// --- reloads ---

int CImageController::ReloadImage(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || item->IsImageBusy())
        return kResultFail;
    if (item->HasImage()) {
        const int dropped = m_loader.DropImage(position);
        if (dropped < 0)
            return dropped;
        RemoveModifiedItem(item);
    }
    return m_loader.LoadImage(position, true, 1);
}

int CImageController::ReloadThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || item->IsThumbnailBusy())
        return kResultFail;
    if (item->HasThumbnail()) {
        const int dropped = m_loader.DropThumbnail(position);
        if (dropped < 0)
            return dropped;
    }
    return m_loader.LoadThumbnail(position, true);
}

int CImageController::RefreshImage(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr)
        return kResultFail;
    if (item->GetImageState() != kLoadStateLoaded)
        return kResultOk;
    if (item->IsImageBusy())
        return kResultFail;
    const int dropped = m_loader.DropImage(position);
    if (dropped < 0)
        return dropped;
    if (item->IsImageLoading())
        return kResultOk;
    return m_loader.LoadImage(position, true, 0);
}

int CImageController::RefreshThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr)
        return kResultFail;
    if (item->GetThumbnailState() != kLoadStateLoaded)
        return kResultOk;
    if (item->IsThumbnailBusy())
        return kResultFail;
    const int dropped = m_loader.DropThumbnail(position);
    if (dropped < 0)
        return dropped;
    if (item->IsThumbnailLoading())
        return kResultOk;
    return m_loader.LoadThumbnail(position, true);
}

void CImageController::RefreshThumbnails()
{
    for (int i = m_thumbnailCache.GetCount() - 1; i >= 0; --i) {
        // A drop may end another job whose completion changes the cache.
        if (i >= m_thumbnailCache.GetCount())
            continue;
        CImageData* data = m_thumbnailCache.GetAt(i);
        CImageItem* item = data != nullptr ? GetItem(data->GetIndex()) : nullptr;
        if (item != nullptr && item->HasThumbnail() && !item->IsThumbnailBusy())
            m_loader.DropThumbnailAt(i);
    }
    if (m_position.GetAnchor() >= 0)
        PrefetchThumbnails(m_position.GetAnchor());
}

int CImageController::RunItemTask(int position, uint32_t kind, CImageTaskCallback* callback,
                                  CImageTaskData* data)
{
    return m_loader.SubmitCallbackTask(position, kind, callback, data);
}

// --- prefetch ---

void CImageController::GetFullImagePrefetchOrder(int p, int count, std::vector<int>& order) const
{
    order.clear();
    const CFullImageWindow window = ComputeFullImageWindow(p, count);
    for (int i = window.forwardFirst; i <= window.forwardLast; ++i)
        order.push_back(i);
    for (int i = window.wrappedFirst; i <= window.wrappedLast; ++i)
        order.push_back(i);
    for (int i = window.backwardLast; i >= window.backwardFirst; --i)
        order.push_back(i);
}

void CImageController::GetThumbnailPrefetchOrder(int a, int count, std::vector<int>& order) const
{
    order.clear();
    int backwardLast = 0;
    int forwardLast = 0;
    GetThumbnailWindow(a, count, backwardLast, forwardLast);
    for (int i = a + 1; i <= forwardLast; ++i)
        order.push_back(i);
    for (int i = a - 1; i >= backwardLast; --i)
        order.push_back(i);
}

void CImageController::PrefetchImages(int position)
{
    m_loader.LoadImage(position, false, 0);
    CheckFullImageCache();
    std::vector<int> order;
    GetFullImagePrefetchOrder(position, GetCount(), order);
    for (int index : order) {
        // Failed and loaded items are skipped: a broken file is not retried.
        CImageItem* item = GetItem(index);
        if (item != nullptr && !item->IsImageLoading() && item->GetImageState() == kLoadStateNone)
            m_loader.LoadImage(index, false, 0);
    }
}

void CImageController::PrefetchThumbnails(int anchor)
{
    m_loader.LoadThumbnail(anchor, false);
    std::vector<int> order;
    GetThumbnailPrefetchOrder(anchor, GetCount(), order);
    for (int index : order) {
        CImageItem* item = GetItem(index);
        if (item != nullptr && !item->IsThumbnailLoading() && item->GetThumbnailState() == kLoadStateNone)
            m_loader.LoadThumbnail(index, false);
    }
    LoadVisibleThumbnails(anchor);
    CheckThumbnailCache();
}

void CImageController::LoadVisibleThumbnails(int anchor)
{
    // A small budget at a large edge may give a window narrower than the
    // view: what it shows is loaded all the same.
    const int visibleLast = std::min(m_thumbVisibleLast, GetCount() - 1);
    int first = 0;
    int last = 0;
    GetThumbnailWindow(anchor, GetCount(), first, last);
    for (int index = std::max(m_thumbVisibleFirst, 0); index <= visibleLast; ++index) {
        if (index >= first && index <= last)
            continue;
        CImageItem* item = GetItem(index);
        if (item != nullptr && !item->IsThumbnailLoading() && item->GetThumbnailState() == kLoadStateNone)
            m_loader.LoadThumbnail(index, false);
    }
}
