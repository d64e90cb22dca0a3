#include "base/core/Platform.h"

#include "transitions/Transition.h"

#include "base/threads/ScopedLock.h"
#include "transitions/TransitionRunner.h"
#include "transitions/TransitionView.h"

bool CTransition::Initialize()
{
    m_stopEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    m_finishedEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    return m_stopEvent && m_finishedEvent;
}

void CTransition::Finish()
{
    CTransitionView* view = m_runner != nullptr ? m_runner->GetView() : nullptr;
    if (m_runner != nullptr) {
        // Under the lock, so that a paint that finds the mark set copies a
        // frame buffer that is still this renderer's.
        CScopedLock lock(m_runner->GetLock());
        m_running.store(0);
    } else {
        m_running.store(0);
    }
    if (m_interrupted.load() == 0 && view != nullptr)
        view->OnTransitionFinished();
    // Last: once the event is set the window thread may delete this object.
    ::SetEvent(m_finishedEvent.Get());
}

void CTransition::Abandon()
{
    m_interrupted.store(1);
    Finish();
}
