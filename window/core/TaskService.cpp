#include "base/core/Platform.h"

#include "window/core/TaskService.h"

#include "base/core/Result.h"
#include "base/diagnostics/StageClock.h"
#include "window/core/StateService.h"

#include <new>

namespace {

// Each kind's id is the address of a static object of its own, so ids are
// unique within the process.
char g_startedKind, g_completedKind, g_progressKind;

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
    for (CTaskRecord* record : m_records)
        delete record;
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

int CTaskService::AddTask(CTaskExecuter* executer, void* data, int queue, int* id)
{
    if (!m_running || m_stopping || queue < 0 || queue >= static_cast<int>(m_pools.size()))
        return kResultFail;
    const int taskId = m_nextId++;
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr)
        return kResultFail;
    CTaskRecord* record = new (std::nothrow) CTaskRecord(taskId, event, executer, data);
    if (record == nullptr) {
        CloseHandle(event);
        return kResultFail;
    }
    try {
        m_records.push_back(record);
    } catch (...) {
        delete record;
        return kResultFail;
    }
    if (id != nullptr)
        *id = taskId;
    record->m_queuedTicks = CStageClock::Now();
    if (!m_pools[static_cast<size_t>(queue)]->Post(record)) {
        m_records.pop_back();
        delete record;
        return kResultFail;
    }
    return kResultOk;
}

int CTaskService::FindRecord(int id) const
{
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->m_id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void CTaskService::RemoveRecordAt(int index)
{
    CTaskRecord* record = m_records[static_cast<size_t>(index)];
    m_records.erase(m_records.begin() + index);
    delete record;
}

HANDLE CTaskService::GetTaskEvent(int id) const
{
    const int index = FindRecord(id);
    return index >= 0 ? m_records[static_cast<size_t>(index)]->m_event : nullptr;
}

int CTaskService::CancelTask(int id, bool wait)
{
    const int index = FindRecord(id);
    if (index < 0)
        return kResultNotFound;
    CTaskRecord* record = m_records[static_cast<size_t>(index)];
    if (record->m_executer == nullptr)
        return kResultFail;
    record->m_executer->Cancel(record->m_data);
    if (wait) {
        if (WaitForSingleObject(record->m_event, INFINITE) != WAIT_OBJECT_0)
            return kResultFail;
        // The executer may have cancelled other tasks meanwhile; find it again.
        const int now = FindRecord(id);
        if (now >= 0)
            RemoveRecordAt(now);
    }
    return kResultOk;
}

int CTaskService::CancelAllTasks(bool wait)
{
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->m_executer != nullptr)
            m_records[i]->m_executer->Cancel(m_records[i]->m_data);
    }
    if (!wait)
        return kResultOk;
    std::vector<HANDLE> events;
    try {
        events.reserve(m_records.size());
    } catch (...) {
        return kResultFail;
    }
    for (CTaskRecord* record : m_records)
        events.push_back(record->m_event);
    // WaitForMultipleObjects takes at most 64 handles at a time.
    for (size_t start = 0; start < events.size(); start += MAXIMUM_WAIT_OBJECTS) {
        const DWORD count = static_cast<DWORD>(std::min<size_t>(MAXIMUM_WAIT_OBJECTS, events.size() - start));
        const DWORD result = WaitForMultipleObjects(count, events.data() + start, TRUE, INFINITE);
        if (result >= WAIT_OBJECT_0 + count)
            return kResultFail;
    }
    for (CTaskRecord* record : m_records)
        delete record;
    m_records.clear();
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
    ExecuteTask(static_cast<CTaskRecord*>(task));
}

int CTaskService::ExecuteTask(CTaskRecord* record)
{
    if (record == nullptr)
        return kResultFail;
    int result = kResultCancelled;
    if (!m_stopping) {
        CStageClock::AddSince(EStage::kQueue, record->m_queuedTicks);
        Post(TaskStartedEvent(), record->m_id);
        result = record->m_executer->Execute(record->m_data, record->m_id);
        record->m_finishedTicks = CStageClock::Now();
        record->m_result = result;
        // A refused completion would leave the record and its data forever,
        // and the owner waiting: retry for a while, then leave it to the sweep.
        bool posted = false;
        DWORD backOff = 1;
        for (int attempt = 0; attempt < kCompletionPostAttempts && !m_stopping; ++attempt) {
            if (Post(TaskCompletedEvent(), record->m_id)) {
                posted = true;
                break;
            }
            Sleep(backOff);
            backOff = std::min<DWORD>(backOff * 2, 64);
        }
        if (!posted)
            record->m_completionUndelivered = true;
    }
    SetEvent(record->m_event);
    return result;
}

void CTaskService::CompleteAt(int index)
{
    CTaskRecord* record = m_records[static_cast<size_t>(index)];
    // The worker sets the event right after its post: a short wait.
    WaitForSingleObject(record->m_event, INFINITE);
    CStageClock::AddSince(EStage::kHandOver, record->m_finishedTicks);
    if (record->m_executer != nullptr)
        record->m_executer->OnTaskCompleted(record->m_data, index, record->m_result);
    // The executer may have cancelled tasks meanwhile: remove by identity.
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i] == record) {
            RemoveRecordAt(static_cast<int>(i));
            break;
        }
    }
}

int CTaskService::SweepUndeliveredCompletions()
{
    int swept = 0;
    for (size_t i = 0; i < m_records.size();) {
        CTaskRecord* record = m_records[i];
        if (record->m_completionUndelivered && WaitForSingleObject(record->m_event, 0) == WAIT_OBJECT_0) {
            CompleteAt(static_cast<int>(i));
            ++swept;
            i = 0;
            continue;
        }
        ++i;
    }
    return swept;
}

int CTaskService::OnMessage(int id, LPARAM data)
{
    if (id == TaskStartedEvent()) {
        const int index = FindRecord(static_cast<int>(data));
        if (index < 0)
            return kResultCancelled;
        CTaskRecord* record = m_records[static_cast<size_t>(index)];
        if (record->m_executer == nullptr)
            return kResultFail;
        record->m_executer->OnTaskStarted(record->m_data);
        return kResultOk;
    }
    if (id == TaskCompletedEvent()) {
        const int index = FindRecord(static_cast<int>(data));
        if (index < 0)
            return kResultCancelled;
        if (m_records[static_cast<size_t>(index)]->m_executer == nullptr)
            return kResultFail;
        CompleteAt(index);
        return kResultOk;
    }
    if (id == TaskProgressEvent()) {
        CTaskProgress* progress = reinterpret_cast<CTaskProgress*>(data);
        if (progress == nullptr)
            return kResultFail;
        const int index = FindRecord(progress->m_taskId);
        CTaskRecord* record = index >= 0 ? m_records[static_cast<size_t>(index)] : nullptr;
        if (record == nullptr || record->m_executer == nullptr) {
            if (progress->m_deleteWhenUndelivered)
                delete progress;
            return record == nullptr ? kResultCancelled : kResultFail;
        }
        return record->m_executer->OnTaskProgress(record->m_data, progress, record), 0;
    }
    return kResultSkipped;
}
