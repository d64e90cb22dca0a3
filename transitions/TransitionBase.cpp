#include "base/core/Platform.h"

#include "transitions/TransitionBase.h"

#include "base/threads/ScopedLock.h"
#include "transitions/TickSource.h"
#include "transitions/TransitionRunner.h"
#include "transitions/TransitionView.h"
#include "transitions/TransitionWaiter.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Layout.h"

#include <algorithm>

namespace {

// The view's drawing context for one run, given back to the view.
class CViewDC
{
public:
    explicit CViewDC(CTransitionView* view) : m_view(view), m_dc(view->GetDC()) {}
    ~CViewDC()
    {
        if (m_dc != nullptr)
            m_view->ReleaseDC(m_dc);
    }
    CViewDC(const CViewDC&) = delete;
    CViewDC& operator=(const CViewDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    CTransitionView* m_view;
    HDC m_dc;
};

// Where the view shows a picture of that size: fitted by the view's mode and
// zoom, centred in the client area (a side larger than the client keeps the
// client's left or top edge and reaches beyond it).
RECT PlacePicture(CTransitionView& view, const RECT& client, SIZE size)
{
    RECT placed = client;
    FitSizeToRect(size, placed, view.GetZoomMode(), view.GetScale());
    CenterRectInRect(client, placed);
    return placed;
}

void MoveBy(RECT& rect, int dx, int dy)
{
    ::OffsetRect(&rect, dx, dy);
}

} // namespace

CTransitionBase::~CTransitionBase()
{
    ReleaseBuffers();
}

CTransitionView* CTransitionBase::GetView() const
{
    return m_runner != nullptr ? m_runner->GetView() : nullptr;
}

CCriticalSection& CTransitionBase::GetLock() const
{
    return m_runner->GetLock();
}

bool CTransitionBase::Prepare(int from, int to)
{
    CTransitionView* view = GetView();
    // A renderer runs once; one still running or never initialised cannot.
    if (view == nullptr || !m_stopEvent || !m_finishedEvent || IsRunning() || m_awaitingFinish)
        return false;
    if (!view->IsReady(from, to, m_runner->GetMode()))
        return false;
    RECT client{};
    view->GetClientRect(&client);
    SIZE fromSize{};
    SIZE toSize{};
    view->GetFromImageSize(&fromSize);
    view->GetToImageSize(&toSize);
    RECT fromRect = PlacePicture(*view, client, fromSize);
    RECT toRect = PlacePicture(*view, client, toSize);

    RECT target{std::min(fromRect.left, toRect.left), std::min(fromRect.top, toRect.top),
                std::max(fromRect.right, toRect.right), std::max(fromRect.bottom, toRect.bottom)};
    MoveBy(fromRect, -target.left, -target.top);
    MoveBy(toRect, -target.left, -target.top);
    const RECT area{0, 0, target.right - target.left, target.bottom - target.top};
    if (::IsRectEmpty(&target) || ::IsRectEmpty(&area) || ::IsRectEmpty(&fromRect) || ::IsRectEmpty(&toRect))
        return false;
    m_targetRect = target;
    m_areaRect = area;
    m_fromRect = fromRect;
    m_toRect = toRect;

    if (!PrepareBuffers()) {
        ReleaseBuffers();
        return false;
    }
    ::ResetEvent(m_stopEvent.Get());
    ::ResetEvent(m_finishedEvent.Get());
    m_interrupted.store(0);
    m_awaitingFinish = true;
    m_running.store(1);
    return true;
}

bool CTransitionBase::PrepareBuffers()
{
    ReleaseBuffers();
    CTransitionView* view = GetView();
    if (view == nullptr)
        return false;
    const int width = m_areaRect.right - m_areaRect.left;
    const int height = m_areaRect.bottom - m_areaRect.top;
    m_frameBuffer = AcquireDC(width, height);
    m_targetBuffer = AcquireDC(width, height);
    if (!m_frameBuffer || !m_targetBuffer) {
        ReleaseBuffers();
        return false;
    }
    FillExcept(m_frameBuffer->GetDC(), m_areaRect, m_fromRect);
    FillExcept(m_targetBuffer->GetDC(), m_areaRect, m_toRect);
    view->DrawFromImage(m_frameBuffer->GetDC(), m_fromRect);
    view->DrawToImage(m_targetBuffer->GetDC(), m_toRect);
    return true;
}

void CTransitionBase::Run()
{
    m_interrupted.store(0);
    CTransitionView* view = GetView();
    if (view != nullptr) {
        const CViewDC dc(view);
        // Without a DC there is nothing to draw on; finishing normally lets
        // the view paint the new picture itself.
        if (dc.Get() != nullptr)
            Render(dc.Get());
    }
    Finish();
}

void CTransitionBase::Render(HDC) {}

void CTransitionBase::Finish()
{
    if (m_runner != nullptr) {
        // The mark cleared and the buffers returned in one step under the
        // lock: a paint either copies a frame buffer still held or finds the
        // transition over, never a buffer back in the pool.
        CScopedLock lock(GetLock());
        m_running.store(0);
        ReleaseBuffers();
    }
    CTransition::Finish();
}

bool CTransitionBase::Stop()
{
    if (!m_awaitingFinish)
        return true;
    if (IsRunning())
        ::SetEvent(m_stopEvent.Get());
    // Waited for even when the mark is already clear: the worker may still be
    // inside Finish, and the caller deletes this renderer next.
    ::WaitForSingleObject(m_finishedEvent.Get(), INFINITE);
    m_awaitingFinish = false;
    return true;
}

bool CTransitionBase::PaintFrame(HDC dc)
{
    if (m_runner == nullptr)
        return false;
    CScopedLock lock(GetLock());
    if (!IsRunning() || !m_frameBuffer)
        return false;
    RECT clip{};
    if (::GetClipBox(dc, &clip) == ERROR)
        return true;
    RECT part{std::clamp(m_targetRect.left, clip.left, clip.right),
              std::clamp(m_targetRect.top, clip.top, clip.bottom),
              std::clamp(m_targetRect.right, clip.left, clip.right),
              std::clamp(m_targetRect.bottom, clip.top, clip.bottom)};
    if (::IsRectEmpty(&part))
        return true;
    ::BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, m_frameBuffer->GetDC(),
             part.left - m_targetRect.left, part.top - m_targetRect.top, SRCCOPY);
    return true;
}

bool CTransitionBase::PaintBackground(HDC dc)
{
    CTransitionView* view = GetView();
    if (view == nullptr)
        return false;
    CScopedLock lock(GetLock());
    if (!IsRunning())
        return false;
    RECT client{};
    view->GetClientRect(&client);
    FillExcept(dc, client, m_targetRect);
    return true;
}

bool CTransitionBase::WaitStop(DWORD milliseconds)
{
    if (m_runner == nullptr)
        return ::WaitForSingleObject(m_stopEvent.Get(), milliseconds) == WAIT_TIMEOUT;
    return m_runner->GetWaiter().Wait(m_stopEvent.Get(), milliseconds) == WAIT_TIMEOUT;
}

void CTransitionBase::FillExcept(HDC dc, const RECT& rect, const RECT& inner)
{
    CTransitionView* view = GetView();
    if (view == nullptr)
        return;
    FillRectExcluding(dc, rect, view->GetBackgroundBrush(), &inner, 1);
}

CCachedDCPool::CDCPtr CTransitionBase::AcquireDC(int width, int height)
{
    if (m_runner == nullptr)
        return nullptr;
    return m_runner->AcquireDC(width, height);
}

void CTransitionBase::ReleaseBuffers()
{
    // A renderer that holds nothing never reaches for its runner, which may
    // be gone by the time its view deletes it.
    if (m_runner == nullptr || (!m_frameBuffer && !m_targetBuffer && !m_sourceBuffer))
        return;
    CCachedDCPool& pool = m_runner->GetPool();
    if (m_frameBuffer)
        pool.Release(std::move(m_frameBuffer));
    if (m_targetBuffer)
        pool.Release(std::move(m_targetBuffer));
    if (m_sourceBuffer)
        pool.Release(std::move(m_sourceBuffer));
}

void CTransitionBase::BlitFrame(HDC dc)
{
    if (m_runner == nullptr)
        return;
    CScopedLock lock(GetLock());
    if (!m_frameBuffer)
        return;
    ::BitBlt(dc, m_targetRect.left, m_targetRect.top, m_areaRect.right, m_areaRect.bottom,
             m_frameBuffer->GetDC(), 0, 0, SRCCOPY);
}

void CTransitionBase::BeginFrames(unsigned frameCount)
{
    m_paceStart = m_runner != nullptr ? m_runner->GetTickSource().GetTickCount() : ::GetTickCount();
    m_paceFrames = std::max(frameCount, 1u);
    m_paceElapsed = m_duration;
}

bool CTransitionBase::PaceFrame()
{
    if (m_interrupted.load() != 0)
        return false;
    const DWORD now = m_runner != nullptr ? m_runner->GetTickSource().GetTickCount() : ::GetTickCount();
    const DWORD deadline = m_paceStart + static_cast<DWORD>(m_paceElapsed / m_paceFrames);
    // Wrapping arithmetic, so that a tick count rolling over keeps the pace.
    const LONG remaining = static_cast<LONG>(deadline - now);
    m_paceElapsed += m_duration;
    if (!WaitStop(remaining > 0 ? static_cast<DWORD>(remaining) : 0)) {
        m_interrupted.store(1);
        return false;
    }
    return true;
}
