#include "base/core/Platform.h"

#include "transitions/TransitionRunner.h"

#include "appcore/settings/AppContext.h"
#include "base/threads/ScopedLock.h"
#include "transitions/TickSource.h"
#include "transitions/Transition.h"
#include "transitions/TransitionView.h"
#include "transitions/TransitionWaiter.h"

namespace {

CTickSource& SystemTicks()
{
    static CTickSource ticks;
    return ticks;
}

CTransitionWaiter& SystemWaiter()
{
    static CTransitionWaiter waiter;
    return waiter;
}

} // namespace

CTransitionRunner::CTransitionRunner(CAppContext* settings)
    : m_settings(settings), m_ticks(&SystemTicks()), m_waiter(&SystemWaiter())
{}

CTransitionRunner::~CTransitionRunner()
{
    StopThread();
    CancelTransition();
}

bool CTransitionRunner::Initialize(CTransitionView* view)
{
    if (view == nullptr)
        return false;
    m_view = view;
    if (!m_startedEvent)
        m_startedEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_workEvent)
        m_workEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_startedEvent || !m_workEvent)
        return false;
    return StartThread();
}

bool CTransitionRunner::StartThread()
{
    if (m_started || !m_startedEvent || !m_workEvent)
        return false;
    m_quit.store(0);
    m_thread.Attach(::CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr));
    if (!m_thread)
        return false;
    ::WaitForSingleObject(m_startedEvent.Get(), INFINITE);
    m_started = true;
    return true;
}

DWORD WINAPI CTransitionRunner::ThreadProc(void* parameter)
{
    return static_cast<CTransitionRunner*>(parameter)->WorkLoop();
}

CTransition* CTransitionRunner::TakePrepared()
{
    CScopedLock lock(m_lock);
    CTransition* transition = m_current.get();
    return transition != nullptr && transition->IsRunning() ? transition : nullptr;
}

DWORD CTransitionRunner::WorkLoop()
{
    ::SetEvent(m_startedEvent.Get());
    for (;;) {
        const DWORD waited = ::WaitForSingleObject(m_workEvent.Get(), INFINITE);
        // A prepared renderer stays current until the window thread's Stop
        // has seen it finish, so the pointer stays valid while it is used.
        CTransition* prepared = TakePrepared();
        if (waited != WAIT_OBJECT_0 || m_quit.load() != 0) {
            // Leaving a prepared renderer unfinished would keep the window
            // thread's Stop waiting for ever.
            if (prepared != nullptr)
                prepared->Abandon();
            return 0;
        }
        if (prepared != nullptr)
            prepared->Run();
    }
}

bool CTransitionRunner::IsWorkerAlive() const
{
    return m_started && m_thread && ::WaitForSingleObject(m_thread.Get(), 0) == WAIT_TIMEOUT;
}

bool CTransitionRunner::Start(int from, int to, int mode)
{
    m_from = from;
    m_to = to;
    m_mode = mode;
    if (m_view == nullptr || !IsWorkerAlive())
        return false;
    if (!m_view->IsReady(from, to, mode))
        return false;
    CancelTransition();
    const int direction = static_cast<unsigned>(from) > static_cast<unsigned>(to) ? 2 : 1;
    std::unique_ptr<CTransition> created = m_view->CreateTransition(direction, mode);
    if (!created)
        return false;
    CTransition* transition = created.get();
    {
        CScopedLock lock(m_lock);
        m_current = std::move(created);
    }
    transition->SetRunner(this);
    // A renderer that cannot prepare stays current and goes back with the
    // next cancel.
    if (!transition->Prepare(from, to))
        return false;
    ::SetEvent(m_workEvent.Get());
    return true;
}

bool CTransitionRunner::CancelTransition()
{
    if (!m_current)
        return false;
    // With no worker to run it, a prepared renderer is finished here.
    if (!IsWorkerAlive() && m_current->IsRunning())
        m_current->Abandon();
    m_current->Stop();
    std::unique_ptr<CTransition> transition;
    {
        CScopedLock lock(m_lock);
        transition = std::move(m_current);
    }
    if (m_view != nullptr)
        m_view->ReleaseTransition(std::move(transition));
    return true;
}

bool CTransitionRunner::StopThread()
{
    if (!m_started)
        return false;
    m_quit.store(1);
    // Woken before the cancel: a renderer prepared but not yet taken up is
    // then finished by the worker on its way out instead of waited for.
    ::SetEvent(m_workEvent.Get());
    CancelTransition();
    ::WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Close();
    m_started = false;
    return true;
}

bool CTransitionRunner::PaintFrame(HDC dc)
{
    return m_current ? m_current->PaintFrame(dc) : false;
}

bool CTransitionRunner::PaintBackground(HDC dc)
{
    return m_current ? m_current->PaintBackground(dc) : false;
}

bool CTransitionRunner::IsRunning() const
{
    return m_current ? m_current->IsRunning() : false;
}

CCachedDCPool::CDCPtr CTransitionRunner::AcquireDC(int width, int height)
{
    CAppContext* settings = m_settings != nullptr ? m_settings : GetAppContext();
    const bool colorManaged = settings != nullptr && settings->GetEnableOutputColorManagement() != 0;
    return m_pool.Acquire(width, height, colorManaged);
}

void CTransitionRunner::SetTickSource(CTickSource* ticks)
{
    m_ticks = ticks != nullptr ? ticks : &SystemTicks();
}

void CTransitionRunner::SetWaiter(CTransitionWaiter* waiter)
{
    m_waiter = waiter != nullptr ? waiter : &SystemWaiter();
}
