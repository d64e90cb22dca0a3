#include "base/threads/ThreadPool.h"

#include <new>

namespace {

// The packet that ends one worker. Tasks are pointers chosen by the
// executer, and no object lives at the all-bits-set address.
OVERLAPPED* const kEndPacket = reinterpret_cast<OVERLAPPED*>(~uintptr_t{0});

} // namespace

CThreadPool::~CThreadPool()
{
    // Workers left running would keep calling an executer that may be gone.
    // A derived class that overrides ThreadMain must stop the pool in its own
    // destructor, while its part of the object still exists.
    if (m_started)
        Stop();
    if (m_startEvent != nullptr)
        ::CloseHandle(m_startEvent);
    for (UINT i = 0; i < m_threadCount; ++i)
        ::CloseHandle(m_threads[i]);
    delete[] m_threads;
}

bool CThreadPool::Start(IThreadPoolExecuter* executer, UINT threadCount)
{
    if (executer == nullptr || threadCount == 0 || m_started)
        return false;
    m_port = ::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
    if (m_port == nullptr)
        return false;
    m_executer = executer;
    m_startEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_threads = new (std::nothrow) HANDLE[threadCount]();
    if (m_startEvent == nullptr || m_threads == nullptr) {
        Shutdown();
        return false;
    }
    for (UINT i = 0; i < threadCount; ++i) {
        HANDLE thread = CreateWorkerThread(&ThreadProcedure, this);
        if (thread == nullptr) {
            Shutdown();
            return false;
        }
        m_threads[m_threadCount++] = thread;
        // Each worker signals once and the next one is made only after that
        // signal, so the signal this wait takes is the new worker's own.
        if (::WaitForSingleObject(m_startEvent, m_startTimeout) != WAIT_OBJECT_0) {
            Shutdown();
            return false;
        }
    }
    ::CloseHandle(m_startEvent);
    m_startEvent = nullptr;
    m_started = true;
    return true;
}

bool CThreadPool::Post(void* task)
{
    if (task == kEndPacket)
        return false;
    // While stopped the port is null and the system refuses the packet.
    return ::PostQueuedCompletionStatus(m_port, 0, 0, static_cast<OVERLAPPED*>(task)) != FALSE;
}

bool CThreadPool::Stop()
{
    if (!m_started)
        return false;
    Shutdown();
    m_started = false;
    return true;
}

void CThreadPool::Shutdown()
{
    // A worker that did not come up in time is still on its way: it gets an
    // end packet like the others, and it is waited for before the start event
    // it will signal and the port it will read are closed. The end packets
    // queue behind every task already posted, so those run first.
    for (UINT i = 0; i < m_threadCount; ++i)
        ::PostQueuedCompletionStatus(m_port, 0, 0, kEndPacket);
    // One wait per handle rather than one wait for all of them, which the
    // system limits to 64 handles.
    for (UINT i = 0; i < m_threadCount; ++i) {
        ::WaitForSingleObject(m_threads[i], INFINITE);
        ::CloseHandle(m_threads[i]);
    }
    delete[] m_threads;
    m_threads = nullptr;
    m_threadCount = 0;
    if (m_startEvent != nullptr) {
        ::CloseHandle(m_startEvent);
        m_startEvent = nullptr;
    }
    if (m_port != nullptr) {
        ::CloseHandle(m_port);
        m_port = nullptr;
    }
    m_executer = nullptr;
}

HANDLE CThreadPool::CreateWorkerThread(LPTHREAD_START_ROUTINE procedure, void* parameter)
{
    return ::CreateThread(nullptr, 0, procedure, parameter, 0, nullptr);
}

DWORD WINAPI CThreadPool::ThreadProcedure(void* parameter)
{
    auto* pool = static_cast<CThreadPool*>(parameter);
    ::SetEvent(pool->m_startEvent);
    pool->ThreadMain();
    return 0;
}

void CThreadPool::ThreadMain()
{
    if (!m_executer->OnThreadStart())
        return;
    for (;;) {
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* packet = nullptr;
        if (!::GetQueuedCompletionStatus(m_port, &bytes, &key, &packet, INFINITE))
            break;
        if (packet == kEndPacket)
            break;
        m_executer->Execute(packet);
    }
    m_executer->OnThreadEnd();
}
