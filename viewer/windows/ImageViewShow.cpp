#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "viewer/windows/ImageViewLocks.h"
#include "window/drawing/Layout.h"

#include <algorithm>
#include <climits>

namespace {

// The start-up style bit that starts the slide show with the first image.
constexpr UINT kStyleAutoPlay = 16;

} // namespace

// --- jumps ---

bool CImageView::IsWindowFitted() const
{
    return GetLayoutKind() == kLayoutSingleFitted;
}

bool CImageView::IsContinuousLayout() const
{
    const ImageViewLayoutKind kind = GetLayoutKind();
    return kind == kLayoutCells || kind == kLayoutStrip;
}

void CImageView::TellCurrentIndex(int index, bool quiet)
{
    m_toldIndex = index;
    if (m_site != nullptr)
        m_site->SetCurrentIndex(index, quiet ? 1 : 0, 0);
}

void CImageView::LoadAtPosition(int index)
{
    if (index < 0 || m_controller == nullptr)
        return;
    m_controller->SetCurrentIndex(index, false);
    m_controller->LoadImageIfNeeded(index);
}

void CImageView::GoTo(int index, bool quiet, int transitionMode)
{
    if (m_site == nullptr)
        return;
    if (index < -1 || index >= GetCount())
        index = -1;
    if (m_context.GetViewMode() == 1)
        ShowImageContinuous(index, quiet);
    else
        ShowImage(index, quiet, transitionMode);
}

void CImageView::ShowImage(int index, bool quiet, int transitionMode)
{
    const int previous = GetIndex();
    const bool fitted = IsWindowFitted();
    // A transition still drawing the last change would paint over the new
    // picture.
    if (fitted)
        m_runner.CancelTransition();
    bool animated = false;
    if (index < 0)
        m_handler.Stop();
    else if (index != previous || !m_handler.IsPlaying())
        animated = m_handler.Start(index) != 0;
    else
        animated = true;
    if (!animated && fitted && previous >= 0 && index >= 0 && index != previous && m_window != nullptr &&
        IsWindowFittedZoom(m_context.GetZoomModeAll(), m_context.GetFitModeAll()) &&
        m_runner.Start(previous, index, transitionMode) && m_site != nullptr) {
        // The status bar shows the scale the new picture ends at, not the
        // old one's while the transition runs.
        SIZE image{};
        if (GetItemSize(index, image)) {
            const SIZE shown =
                FitImageSize(image, GetClientSize(), 0, m_context.GetScaleAll(), m_context.GetFitModeAll());
            m_site->OnZoomChanged(static_cast<float>(shown.cx) / static_cast<float>(image.cx));
        }
    }
    TellCurrentIndex(index, quiet);
    if (index != previous) {
        ApplyZoomAllToCurrent();
        if (!IsWindowFitted() && m_context.GetResetViewPos() != 0)
            m_scroll = CPoint(0, 0);
    }
    // The strip's extents are only kept while the strip shows.
    m_extentsValid = false;
    LoadAtPosition(index);
    Relayout();
}

void CImageView::ShowImageContinuous(int index, bool quiet)
{
    const int previous = GetIndex();
    const bool wasUsable =
        IsContinuousUsable(m_context.GetZoomMode(), m_context.GetFitMode(), m_context.GetScrollMode());
    if (index != previous)
        ApplyZoomAllToCurrent();
    TellCurrentIndex(index, quiet);
    const bool usable =
        IsContinuousUsable(m_context.GetZoomMode(), m_context.GetFitMode(), m_context.GetScrollMode());
    // -1 lets the layout put the window's start at the item's.
    if (index != previous || !wasUsable)
        m_position = -1;
    LoadAtPosition(index);
    if (!usable && m_context.GetResetViewPos() != 0 && index != previous)
        m_scroll = CPoint(0, 0);
    if (usable != wasUsable || !IsContinuousLayout()) {
        Relayout();
    } else {
        SyncPosition(false);
        Redraw();
    }
    LoadVisible();
}

// --- the slide show ---

UINT CImageView::GetSlidePeriod() const
{
    if (m_context.GetViewMode() == 1 &&
        IsContinuousUsable(m_context.GetZoomMode(), m_context.GetFitMode(), m_context.GetScrollMode()))
        return static_cast<UINT>(std::max(m_context.AutoPlayTimerPeriod(), 1));
    return static_cast<UINT>(std::max(m_context.GetAutoSlideInterval(), 1));
}

void CImageView::Play(bool on)
{
    if (m_window == nullptr)
        return;
    if (!on) {
        ::KillTimer(m_window, kSlideTimer);
        m_context.SetPlaying(0);
        m_slidePaused = 0;
        return;
    }
    // Setting the timer again starts the interval over.
    if (::SetTimer(m_window, kSlideTimer, GetSlidePeriod(), nullptr) != 0) {
        m_context.SetPlaying(1);
        RequestNextSlidePicture();
    }
}

void CImageView::StartPlayIfWanted()
{
    if (IsPlaying() || m_site == nullptr)
        return;
    if (IsScreenSaver() || (m_site->GetStartupStyleBits() & kStyleAutoPlay) != 0)
        Play(true);
}

bool CImageView::WrapsAtEnd() const
{
    return m_context.GetLoopPlay() != 0 || IsScreenSaver();
}

void CImageView::OnSlideTick()
{
    if (!IsPlaying() || !IsActive()) {
        Play(false);
        return;
    }
    if (m_context.GetViewMode() == 1 && IsContinuousLayout())
        AutoPlayTick();
    else
        SlideTick();
}

void CImageView::AutoPlayTick()
{
    const int end = std::max(GetAxisTotal() - GetAxisPage(), 0);
    const int direction = m_context.GetAutoDirection() < 0 ? -1 : 1;
    const int position = std::max(m_position, 0);
    int64_t next =
        static_cast<int64_t>(position) + static_cast<int64_t>(direction) * m_context.AutoPlayStep();
    if (next > end || next < 0) {
        const int bound = direction > 0 ? end : 0;
        if (position != bound) {
            // The last step shows the very end before the show wraps.
            next = bound;
        } else if (WrapsAtEnd()) {
            next = direction > 0 ? 0 : end;
        } else if (m_controller != nullptr && m_controller->IsSearching()) {
            // Items still to come may lengthen the list.
            return;
        } else {
            Play(false);
            return;
        }
    }
    ScrollAxisTo(static_cast<int>(next), true);
}

int CImageView::GetNextSlideIndex()
{
    const int count = GetCount();
    const int direction = m_context.GetAutoDirection() < 0 ? -1 : 1;
    const int current = GetIndex();
    const int next = current < 0 ? (direction > 0 ? 0 : count - 1) : current + direction;
    if (count <= 0)
        return -1;
    if (next >= 0 && next < count)
        return next;
    if (!WrapsAtEnd())
        return -1;
    return direction > 0 ? 0 : count - 1;
}

void CImageView::SlideTick()
{
    const int next = GetNextSlideIndex();
    if (next < 0) {
        if (m_controller == nullptr || !m_controller->IsSearching())
            Play(false);
        return;
    }
    GoTo(next, false, 0);
    RequestNextSlidePicture();
}

void CImageView::RequestNextSlidePicture()
{
    if (m_preparePending || m_window == nullptr || !IsPlaying())
        return;
    if (::PostMessageW(m_window, kPrepareSlideMessage, 0, 0))
        m_preparePending = 1;
}

void CImageView::PrepareNextSlide()
{
    if (!IsPlaying() || !IsActive() || m_window == nullptr || m_controller == nullptr ||
        m_context.GetViewMode() != 0 || !IsWindowFitted() ||
        !IsWindowFittedZoom(m_context.GetZoomModeAll(), m_context.GetFitModeAll()))
        return;
    const int next = GetNextSlideIndex();
    if (next < 0 || next == GetIndex())
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    CDataLockScope lock(m_controller);
    IImage* image = m_controller->GetImage(next);
    int extent[2] = {0, 0};
    if (image == nullptr || !image->GetSize(extent))
        return;
    // The size the transition to it asks for, which the view's own paint
    // of it shows as well.
    RECT placed = client;
    FitSizeToRect(SIZE{extent[0], extent[1]}, placed, m_context.GetFitMode(), m_context.GetScale());
    CImageViewPictureKey key;
    if (MakePictureKey(next, image, SIZE{placed.right - placed.left, placed.bottom - placed.top}, key))
        m_pictures.Prepare(image, key, &m_drawCache);
}
