#include "base/core/Platform.h"

#include "window/core/TaskService.h"

#include "base/core/Result.h"
#include "base/diagnostics/StageClock.h"
#include "window/core/StateService.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Holds an SRW lock exclusively for a scope.
class CLock
{
public:
    explicit CLock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    ~CLock() { ReleaseSRWLockExclusive(&m_lock); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    SRWLOCK& m_lock;
};

size_t LowBit(size_t node)
{
    return node & (~node + 1);
}

// Live slots before slot in a Fenwick tree of live counts (node i at i - 1).
int LiveBefore(const std::vector<int>& tree, size_t slot)
{
    int live = 0;
    for (size_t node = slot; node > 0; node -= LowBit(node))
        live += tree[node - 1];
    return live;
}

// Each kind's id is the address of a static object of its own, so ids are
// unique within the process.
char g_startedKind, g_completedKind, g_progressKind;

// A pool of an ordered queue carries tokens, not records: odd values, which
// no record's address is, holding the queue's number.
void* TokenOf(int queue)
{
    return reinterpret_cast<void*>((static_cast<UINT_PTR>(queue) << 1) | 1);
}

bool IsToken(const void* task)
{
    return (reinterpret_cast<UINT_PTR>(task) & 1) != 0;
}

int QueueOfToken(const void* task)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(task) >> 1);
}

int KindOf(const char* object)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(object) & 0xFFFFFFFF);
}

} // namespace

int CTaskService::TaskStartedEvent()
{
    return KindOf(&g_startedKind);
}

int CTaskService::TaskCompletedEvent()
{
    return KindOf(&g_completedKind);
}

int CTaskService::TaskProgressEvent()
{
    return KindOf(&g_progressKind);
}

CTaskService::CTaskService()
{
    m_messageService = &m_service;
}

CTaskService::~CTaskService()
{
    if (m_sweptAtIdle)
        RemoveIdleTaskService(this);
    for (CThreadPool* pool : m_pools) {
        pool->Stop();
        delete pool;
    }
    m_service.Destroy();
}

int CTaskService::Create(int queueCount, const UINT* threadCounts, CTaskThreadInitializer* initializer)
{
    if (queueCount <= 0 || threadCounts == nullptr)
        return kResultFail;
    m_initializer = initializer;
    if (!m_service.Create())
        return kResultFail;
    m_subscribed = Subscribe(this, TaskStartedEvent()) && Subscribe(this, TaskProgressEvent()) &&
                   Subscribe(this, TaskCompletedEvent());
    if (!m_subscribed)
        return kResultFail;
    // The owner's idle passes sweep completions that could not be posted.
    m_sweptAtIdle = AddIdleTaskService(this);
    for (int i = 0; i < queueCount; ++i) {
        CThreadPool* pool = new (std::nothrow) CThreadPool;
        if (pool == nullptr)
            return kResultFail;
        if (!pool->Start(this, threadCounts[i])) {
            delete pool;
            return kResultFail;
        }
        try {
            m_pools.push_back(pool);
        } catch (...) {
            pool->Stop();
            delete pool;
            return kResultFail;
        }
    }
    return kResultOk;
}

int CTaskService::Start()
{
    if (m_running)
        return kResultFail;
    m_running = 1;
    m_stopping = 0;
    return kResultOk;
}

int CTaskService::SetOrdered(int queue)
{
    if (queue < 0 || queue >= static_cast<int>(m_pools.size()))
        return kResultFail;
    if (IsOrdered(queue))
        return kResultOk;
    std::unique_ptr<COrderedQueue> ordered(new (std::nothrow) COrderedQueue);
    if (ordered == nullptr)
        return kResultFail;
    CLock lock(m_lock);
    try {
        if (m_ordered.size() < m_pools.size())
            m_ordered.resize(m_pools.size());
    } catch (...) {
        return kResultFail;
    }
    m_ordered[static_cast<size_t>(queue)] = std::move(ordered);
    return kResultOk;
}

bool CTaskService::IsOrdered(int queue) const
{
    return queue >= 0 && static_cast<size_t>(queue) < m_ordered.size() &&
           m_ordered[static_cast<size_t>(queue)] != nullptr;
}

void CTaskService::SetFocus(int queue, int anchor, int first, int last)
{
    if (!IsOrdered(queue))
        return;
    CLock lock(m_lock);
    m_ordered[static_cast<size_t>(queue)]->waiting.SetFocus(anchor, first, last);
}

void CTaskService::SetTaskPlace(int id, int place)
{
    CTaskRecord* record = FindRecord(id);
    if (record == nullptr)
        return;
    CLock lock(m_lock);
    if (IsOrdered(record->m_queue))
        m_ordered[static_cast<size_t>(record->m_queue)]->waiting.Move(record, place);
    else
        record->place = place;
}

void CTaskService::ExpediteLocked(CTaskRecord* record)
{
    if (record == nullptr || !IsOrdered(record->m_queue))
        return;
    COrderedQueue& ordered = *m_ordered[static_cast<size_t>(record->m_queue)];
    // Taken by a worker already, or in the line.
    if (!ordered.waiting.Remove(record))
        return;
    record->m_nextExpedited = nullptr;
    if (ordered.expeditedTail != nullptr)
        ordered.expeditedTail->m_nextExpedited = record;
    else
        ordered.expeditedHead = record;
    ordered.expeditedTail = record;
}

CTaskService::CTaskRecord* CTaskService::TakeOrderedLocked(int queue)
{
    if (!IsOrdered(queue))
        return nullptr;
    COrderedQueue& ordered = *m_ordered[static_cast<size_t>(queue)];
    if (CTaskRecord* record = ordered.expeditedHead) {
        ordered.expeditedHead = record->m_nextExpedited;
        if (ordered.expeditedHead == nullptr)
            ordered.expeditedTail = nullptr;
        record->m_nextExpedited = nullptr;
        return record;
    }
    return static_cast<CTaskRecord*>(ordered.waiting.TakeNearest());
}

bool CTaskService::PostOrdered(CTaskRecord* record)
{
    // Under the lock from the task's wait to its token's post: no worker
    // can take it before the post is known to have worked, so a refused
    // token takes its own task back out, never another's.
    CLock lock(m_lock);
    COrderedQueue& ordered = *m_ordered[static_cast<size_t>(record->m_queue)];
    if (!ordered.waiting.Insert(record))
        return false;
    if (m_pools[static_cast<size_t>(record->m_queue)]->Post(TokenOf(record->m_queue)))
        return true;
    ordered.waiting.Remove(record);
    return false;
}

int CTaskService::AddTask(CTaskExecuter* executer, void* data, int queue, int* id, int place)
{
    if (!m_running || m_stopping || queue < 0 || queue >= static_cast<int>(m_pools.size()))
        return kResultFail;
    const int taskId = static_cast<int>(m_nextId);
    std::unique_ptr<CTaskRecord> owned(new (std::nothrow) CTaskRecord(taskId, executer, data));
    if (owned == nullptr)
        return kResultOutOfMemory;
    CTaskRecord* record = owned.get();
    const bool ordered = IsOrdered(queue);
    record->place = place;
    record->order = static_cast<uint32_t>(taskId);
    record->m_queue = queue;
    record->m_queuedTicks = CStageClock::Now();
    try {
        // Grown here, by doubling, so that the pushes below cannot fail.
        if (m_slots.size() == m_slots.capacity())
            m_slots.reserve(std::max<size_t>(16, 2 * m_slots.size()));
        if (m_liveTree.size() == m_liveTree.capacity())
            m_liveTree.reserve(std::max<size_t>(16, 2 * m_liveTree.size()));
        CLock lock(m_lock);
        // Room for the two entries each unreleased task may still write,
        // the new one included.
        const size_t unread = m_written.size() - m_writtenHead;
        const size_t needed = unread + 2 * (static_cast<size_t>(m_unreleased) + 1);
        if (m_written.capacity() < needed) {
            m_written.erase(m_written.begin(), m_written.begin() + static_cast<ptrdiff_t>(m_writtenHead));
            m_writtenHead = 0;
            m_written.reserve(std::max(needed, 2 * m_written.capacity()));
        }
        ++m_unreleased;
    } catch (...) {
        return kResultOutOfMemory;
    }
    m_slots.push_back(std::move(owned));
    m_liveTree.push_back(1 + LiveBefore(m_liveTree, m_liveTree.size()) -
                         LiveBefore(m_liveTree, m_liveTree.size() + 1 - LowBit(m_liveTree.size() + 1)));
    ++m_liveCount;
    if (!(ordered ? PostOrdered(record) : m_pools[static_cast<size_t>(queue)]->Post(record))) {
        // No worker has it: the id is free again.
        {
            CLock lock(m_lock);
            --m_unreleased;
        }
        m_slots.pop_back();
        m_liveTree.pop_back();
        --m_liveCount;
        if (m_slots.empty())
            m_goneFront = 0;
        return kResultFail;
    }
    ++m_nextId;
    if (id != nullptr)
        *id = taskId;
    return kResultOk;
}

CTaskService::CTaskRecord* CTaskService::FindRecord(int id) const
{
    const uint32_t slot = static_cast<uint32_t>(id) - m_firstId;
    return slot < m_slots.size() ? m_slots[slot].get() : nullptr;
}

int CTaskService::PositionOf(const CTaskRecord* record) const
{
    const size_t slot = static_cast<uint32_t>(record->m_id) - m_firstId;
    return LiveBefore(m_liveTree, slot);
}

void CTaskService::RemoveRecord(int id)
{
    const uint32_t slot = static_cast<uint32_t>(id) - m_firstId;
    if (slot >= m_slots.size() || m_slots[slot] == nullptr)
        return;
    m_slots[slot].reset();
    for (size_t node = slot + 1; node <= m_liveTree.size(); node += LowBit(node))
        --m_liveTree[node - 1];
    if (--m_liveCount == 0) {
        m_slots.clear();
        m_liveTree.clear();
        m_goneFront = 0;
        m_firstId = m_nextId;
        return;
    }
    while (m_goneFront < m_slots.size() && m_slots[m_goneFront] == nullptr)
        ++m_goneFront;
    // Dropping the gone front costs the live rest once it is at least as
    // long: amortised, each removal pays a constant share.
    if (m_goneFront < 64 || m_goneFront * 2 < m_slots.size())
        return;
    m_slots.erase(m_slots.begin(), m_slots.begin() + static_cast<ptrdiff_t>(m_goneFront));
    m_firstId += static_cast<uint32_t>(m_goneFront);
    m_goneFront = 0;
    m_liveTree.assign(m_slots.size(), 0);
    for (size_t node = 1; node <= m_slots.size(); ++node) {
        m_liveTree[node - 1] += m_slots[node - 1] != nullptr ? 1 : 0;
        const size_t parent = node + LowBit(node);
        if (parent <= m_slots.size())
            m_liveTree[parent - 1] += m_liveTree[node - 1];
    }
}

void CTaskService::DeleteAllRecords()
{
    m_slots.clear();
    m_liveTree.clear();
    m_goneFront = 0;
    m_liveCount = 0;
    m_firstId = m_nextId;
}

HANDLE CTaskService::GetTaskEvent(int id)
{
    CTaskRecord* record = FindRecord(id);
    if (record == nullptr)
        return nullptr;
    CLock lock(m_lock);
    if (!record->m_event) {
        record->m_event.Attach(CreateEventW(nullptr, TRUE, record->m_released ? TRUE : FALSE, nullptr));
        if (!record->m_event)
            return nullptr;
    }
    return record->m_event;
}

void CTaskService::WaitReleasedLocked(const CTaskRecord* record)
{
    ++m_releaseWaiters;
    while (record != nullptr ? !record->m_released : m_unreleased > 0)
        SleepConditionVariableSRW(&m_releasedChanged, &m_lock, INFINITE, 0);
    --m_releaseWaiters;
}

int CTaskService::CancelTask(int id, bool wait)
{
    CTaskRecord* record = FindRecord(id);
    if (record == nullptr)
        return kResultNotFound;
    if (record->m_executer == nullptr)
        return kResultFail;
    record->m_executer->Cancel(record->m_data);
    // The executer may have cancelled other tasks meanwhile; find it again.
    record = FindRecord(id);
    if (record == nullptr)
        return kResultOk;
    {
        CLock lock(m_lock);
        ExpediteLocked(record);
    }
    if (wait) {
        {
            CLock lock(m_lock);
            WaitReleasedLocked(record);
        }
        // Its entries stay in the stream and find no record there.
        RemoveRecord(id);
    }
    return kResultOk;
}

int CTaskService::CancelAllTasks(bool wait)
{
    // By slot: a Cancel may not remove records, but one that did would only
    // leave its slot empty.
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        CTaskRecord* record = m_slots[slot].get();
        if (record != nullptr && record->m_executer != nullptr)
            record->m_executer->Cancel(record->m_data);
    }
    {
        CLock lock(m_lock);
        for (const std::unique_ptr<COrderedQueue>& ordered : m_ordered) {
            while (ordered != nullptr && !ordered->waiting.IsEmpty())
                ExpediteLocked(static_cast<CTaskRecord*>(ordered->waiting.PeekNearest()));
        }
    }
    if (!wait)
        return kResultOk;
    {
        CLock lock(m_lock);
        WaitReleasedLocked(nullptr);
        // Every worker is done: nothing writes any more, and what was
        // written belongs to records that go now.
        m_written.clear();
        m_writtenHead = 0;
    }
    DeleteAllRecords();
    return kResultOk;
}

int CTaskService::PostProgress(CTaskProgress* progress)
{
    if (progress == nullptr)
        return kResultFail;
    return Post(TaskProgressEvent(), reinterpret_cast<LPARAM>(progress)) ? kResultOk : kResultFail;
}

int CTaskService::Stop()
{
    if (!m_running || m_stopping)
        return kResultFail;
    m_stopping = 1;
    const int result = CancelAllTasks(true);
    if (result < 0)
        return result;
    m_running = 0;
    return kResultOk;
}

int CTaskService::Destroy()
{
    for (CThreadPool* pool : m_pools) {
        pool->Stop();
        delete pool;
    }
    m_pools.clear();
    // Every worker has ended: what they posted is in the queue now, and is
    // delivered (or, for gone records, dropped by us) before unsubscribing.
    m_service.PumpPendingEvents();
    if (m_subscribed) {
        Unsubscribe(this, TaskStartedEvent());
        Unsubscribe(this, TaskProgressEvent());
        Unsubscribe(this, TaskCompletedEvent());
        m_subscribed = false;
    }
    if (m_sweptAtIdle) {
        RemoveIdleTaskService(this);
        m_sweptAtIdle = false;
    }
    m_service.Destroy();
    return kResultOk;
}

bool CTaskService::OnThreadStart()
{
    if (m_initializer != nullptr)
        m_initializer->OnThreadStart();
    return true;
}

void CTaskService::OnThreadEnd()
{
    if (m_initializer != nullptr)
        m_initializer->OnThreadEnd();
}

void CTaskService::Execute(void* task)
{
    if (IsToken(task))
        ExecuteOrdered(QueueOfToken(task));
    else
        ExecuteTask(static_cast<CTaskRecord*>(task));
}

void CTaskService::ExecuteOrdered(int queue)
{
    CTaskRecord* record = nullptr;
    {
        CLock lock(m_lock);
        record = TakeOrderedLocked(queue);
    }
    // Every waiting task has a token of its own in the pool; null would
    // mean one was taken twice.
    if (record != nullptr)
        ExecuteTask(record);
}

int CTaskService::ExecuteTask(CTaskRecord* record)
{
    if (record == nullptr)
        return kResultFail;
    int result = kResultCancelled;
    if (!m_stopping) {
        CStageClock::AddSince(EStage::kQueue, record->m_queuedTicks);
        Write(record->m_id, false);
        result = record->m_executer->Execute(record->m_data, record->m_id);
        record->m_finishedTicks = CStageClock::Now();
        record->m_result = result;
        Write(record->m_id, true);
    }
    Release(record);
    return result;
}

void CTaskService::Write(int id, bool completion)
{
    int wake = 0;
    {
        CLock lock(m_lock);
        // AddTask left room for this entry; a full buffer only has read
        // entries at its front to give back.
        if (m_written.size() == m_written.capacity() && m_writtenHead > 0) {
            m_written.erase(m_written.begin(), m_written.begin() + static_cast<ptrdiff_t>(m_writtenHead));
            m_writtenHead = 0;
        }
        m_written.push_back(CWritten{id, completion});
        if (completion && !m_completionWakePending) {
            m_completionWakePending = true;
            wake = TaskCompletedEvent();
        } else if (!completion && !m_completionWakePending && !m_startWakePending) {
            // A completion wake-up on its way reports this start too.
            m_startWakePending = true;
            wake = TaskStartedEvent();
        }
    }
    if (wake == 0)
        return;
    if (!completion) {
        // A refused start is reported with the next completion or the sweep.
        if (!Post(wake, 0)) {
            CLock lock(m_lock);
            m_startWakePending = false;
        }
        return;
    }
    // A refused completion would leave its record and data forever, and the
    // owner waiting: retry for a while, then leave it to the sweep.
    DWORD backOff = 1;
    for (int attempt = 0; attempt < kCompletionPostAttempts && !m_stopping; ++attempt) {
        if (Post(wake, 0))
            return;
        Sleep(backOff);
        backOff = std::min<DWORD>(backOff * 2, 64);
    }
    CLock lock(m_lock);
    m_completionWakePending = false;
}

void CTaskService::Release(CTaskRecord* record)
{
    bool wake = false;
    {
        CLock lock(m_lock);
        record->m_released = true;
        --m_unreleased;
        if (record->m_event)
            SetEvent(record->m_event);
        wake = m_releaseWaiters > 0;
    }
    // The record may be gone from here on; the service outlives its pools.
    if (wake)
        WakeAllConditionVariable(&m_releasedChanged);
}

int CTaskService::ReportWritten(bool startsOnly, int* completed)
{
    int reported = 0;
    size_t budget = 0;
    {
        CLock lock(m_lock);
        budget = m_written.size() - m_writtenHead;
    }
    for (; budget > 0; --budget) {
        CWritten entry{};
        bool rearm = false;
        {
            CLock lock(m_lock);
            if (m_writtenHead == m_written.size())
                break;
            entry = m_written[m_writtenHead];
            if (startsOnly && entry.completion)
                break;
            if (++m_writtenHead == m_written.size()) {
                m_written.clear();
                m_writtenHead = 0;
            } else if (!m_completionWakePending) {
                // The executer may run a message loop: it gets the rest.
                m_completionWakePending = true;
                rearm = true;
            }
            // Its worker wrote the completion but may still be posting the
            // wake-up: a moment's wait at most, before the record can go.
            CTaskRecord* record = entry.completion ? FindRecord(entry.id) : nullptr;
            if (record != nullptr && !record->m_released)
                WaitReleasedLocked(record);
        }
        if (rearm && !Post(TaskCompletedEvent(), 0)) {
            CLock lock(m_lock);
            m_completionWakePending = false;
        }
        // Cancelled with waiting, or all of them, since it was written.
        CTaskRecord* record = FindRecord(entry.id);
        if (record == nullptr || record->m_executer == nullptr)
            continue;
        ++reported;
        if (!entry.completion) {
            record->m_executer->OnTaskStarted(record->m_data);
            continue;
        }
        Complete(record);
        if (completed != nullptr)
            ++*completed;
    }
    return reported;
}

void CTaskService::Complete(CTaskRecord* record)
{
    const int id = record->m_id;
    CStageClock::AddSince(EStage::kHandOver, record->m_finishedTicks);
    record->m_executer->OnTaskCompleted(record->m_data, PositionOf(record), record->m_result);
    // The executer may have cancelled it meanwhile; an id is never reused.
    RemoveRecord(id);
}

int CTaskService::SweepUndeliveredCompletions()
{
    {
        CLock lock(m_lock);
        if (m_completionWakePending || m_writtenHead == m_written.size())
            return 0;
    }
    int completed = 0;
    ReportWritten(false, &completed);
    return completed;
}

int CTaskService::OnMessage(int id, LPARAM data)
{
    if (id == TaskStartedEvent() || id == TaskCompletedEvent()) {
        const bool completions = id == TaskCompletedEvent();
        {
            CLock lock(m_lock);
            if (completions)
                m_completionWakePending = false;
            else
                m_startWakePending = false;
        }
        return ReportWritten(!completions, nullptr) > 0 ? kResultOk : kResultCancelled;
    }
    if (id == TaskProgressEvent()) {
        CTaskProgress* progress = reinterpret_cast<CTaskProgress*>(data);
        if (progress == nullptr)
            return kResultFail;
        CTaskRecord* record = FindRecord(progress->m_taskId);
        if (record == nullptr || record->m_executer == nullptr) {
            if (progress->m_deleteWhenUndelivered)
                delete progress;
            return record == nullptr ? kResultCancelled : kResultFail;
        }
        return record->m_executer->OnTaskProgress(record->m_data, progress, record), 0;
    }
    return kResultSkipped;
}
