#include "base/core/Platform.h"

#include "services/basic/DirectoryChangeWatcher.h"

#include "base/text/String.h"
#include "base/threads/ScopedLock.h"
#include "services/basic/DirectoryChangeDispatcher.h"
#include "services/basic/DirectoryChangeHandler.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace {

constexpr DWORD kBufferSize = 8192;

enum : int
{
    kStateNew = 0,
    kStateStartRequested = 1,
    kStateStopRequested = 2,
    kStateStopping = 3,
    kStateClosed = 4,
    kStateReading = 5,
    // A read failed: whoever takes the watch out of the list deletes it.
    kStateFailed = 6,
};

// Listing a folder needs no more than change notification; asking for
// backup or restore rights would widen what the process may do for nothing.
void EnableChangeNotifyPrivilege()
{
    static std::once_flag once;
    std::call_once(once, [] {
        HANDLE raw = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw))
            return;
        CKernelHandle token;
        token.Attach(raw);
        TOKEN_PRIVILEGES privileges = {};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueW(nullptr, L"SeChangeNotifyPrivilege", &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
    });
}

} // namespace

struct CDirectoryChangeWatcher::CWatch
{
    explicit CWatch(const wchar_t* path) : folder(path), dispatcher(path) {}

    CDirectoryChangeHandler* handler = nullptr;
    CKernelHandle directory;
    DWORD filter = 0;
    int subtree = 0;
    CString folder;
    alignas(DWORD) BYTE buffers[2][kBufferSize] = {};
    int current = 0;
    DWORD bytes = 0;
    OVERLAPPED overlapped = {};
    DWORD lastError = 0;
    CCriticalSection lock;
    CKernelHandle event;
    int state = kStateNew;
    // Touched by the watcher's thread only.
    bool readPending = false;
    // Under lock: the owner gave up waiting for the stop.
    bool orphaned = false;
    // Under the list lock: a failed watch the thread did not find in the
    // list and has let go of; whoever finds it deletes it.
    bool released = false;
    CDirectoryChangeDispatcher dispatcher;
};

CDirectoryChangeWatcher::CDirectoryChangeWatcher() = default;

CDirectoryChangeWatcher::~CDirectoryChangeWatcher()
{
    RemoveAll();
}

int CDirectoryChangeWatcher::FindIndex(const wchar_t* folder) const
{
    for (size_t i = 0; i < m_watches.size(); ++i) {
        if (m_watches[i] != nullptr && lstrcmpiW(m_watches[i]->folder, folder) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

DWORD CDirectoryChangeWatcher::AddWatch(const wchar_t* folder, DWORD filter, CDirectoryChangeHandler* handler,
                                        int subtree)
{
    const auto fail = [](DWORD error) {
        SetLastError(error);
        return error;
    };
    if (folder == nullptr || *folder == L'\0' || filter == 0 || handler == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    const DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return fail(ERROR_BAD_PATHNAME);
    if (IsWatching(folder))
        RemoveWatch(folder);
    EnableChangeNotifyPrivilege();

    CWatch* watch = new (std::nothrow) CWatch(folder);
    if (watch == nullptr)
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    watch->directory.Attach(
        CreateFileW(folder, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    if (!watch->directory) {
        const DWORD error = GetLastError();
        delete watch;
        return fail(error != 0 ? error : ERROR_BAD_PATHNAME);
    }
    watch->event.Attach(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!watch->event) {
        delete watch;
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    watch->handler = handler;
    watch->filter = filter;
    watch->subtree = subtree;

    HANDLE port =
        CreateIoCompletionPort(watch->directory.Get(), m_port.Get(), reinterpret_cast<ULONG_PTR>(watch), 0);
    if (port == nullptr) {
        const DWORD error = GetLastError();
        delete watch;
        return fail(error);
    }
    if (!m_port)
        m_port.Attach(port);
    if (!m_thread) {
        m_thread.Attach(CreateThread(nullptr, 0, ThreadProc, this, 0, &m_threadId));
        if (!m_thread) {
            const DWORD error = GetLastError();
            delete watch;
            m_threadId = 0;
            return fail(error != 0 ? error : ERROR_MAX_THRDS_REACHED);
        }
    }

    {
        CScopedLock lock(watch->lock);
        watch->state = kStateStartRequested;
    }
    PostQueuedCompletionStatus(m_port.Get(), 0, reinterpret_cast<ULONG_PTR>(watch), nullptr);
    while (WaitForSingleObject(watch->event.Get(), 10000) == WAIT_TIMEOUT) {
    }
    ResetEvent(watch->event.Get());
    DWORD error;
    {
        CScopedLock lock(watch->lock);
        error = watch->lastError;
    }
    if (error != 0) {
        // No read is pending and no packet is on its way: nobody else holds it.
        delete watch;
        return fail(error);
    }
    {
        CScopedLock list(m_lock);
        // The first read may already have failed (an overflow at once). A
        // thread still reporting it looks for the watch in the list after
        // this, so it goes in; one that has let go of it leaves it to us.
        if (watch->released) {
            list.Unlock();
            delete watch;
            SetLastError(0);
            return 0;
        }
        auto slot = std::find(m_watches.begin(), m_watches.end(), nullptr);
        if (slot != m_watches.end())
            *slot = watch;
        else
            m_watches.push_back(watch);
    }
    SetLastError(0);
    return 0;
}

void CDirectoryChangeWatcher::StopAndDelete(CWatch* watch)
{
    WaitForSingleObject(watch->event.Get(), m_stopWaitMs);
    // Taking the lock also waits for the thread to have let go of it.
    CScopedLock lock(watch->lock);
    if (watch->state == kStateClosed) {
        lock.Unlock();
        delete watch;
        return;
    }
    // The thread may still use it: it deletes the watch when it finishes the
    // stop, or RemoveAll does once the thread has ended.
    watch->orphaned = true;
    CScopedLock orphans(m_orphanLock);
    m_orphans.push_back(watch);
}

int CDirectoryChangeWatcher::RemoveWatch(const wchar_t* folder)
{
    if (folder == nullptr || !m_port)
        return 0;
    CWatch* watch = nullptr;
    {
        CScopedLock list(m_lock);
        const int index = FindIndex(folder);
        if (index < 0)
            return 0;
        watch = m_watches[static_cast<size_t>(index)];
        CScopedLock lock(watch->lock);
        // A failed watch is the thread's to take out and delete.
        if (watch->state == kStateFailed)
            return 1;
        watch->state = kStateStopRequested;
        m_watches[static_cast<size_t>(index)] = nullptr;
        PostQueuedCompletionStatus(m_port.Get(), 0, reinterpret_cast<ULONG_PTR>(watch), nullptr);
    }
    // Waited for outside the list lock, so a thread reporting a read error
    // of another folder is not held up.
    StopAndDelete(watch);
    return 1;
}

int CDirectoryChangeWatcher::RemoveAll()
{
    if (!m_thread) {
        m_port.Close();
        return 0;
    }
    std::vector<CWatch*> stopping;
    std::vector<CWatch*> failed;
    {
        CScopedLock list(m_lock);
        for (CWatch* watch : m_watches) {
            if (watch == nullptr)
                continue;
            CScopedLock lock(watch->lock);
            if (watch->state == kStateFailed) {
                failed.push_back(watch);
                continue;
            }
            watch->state = kStateStopRequested;
            PostQueuedCompletionStatus(m_port.Get(), 0, reinterpret_cast<ULONG_PTR>(watch), nullptr);
            stopping.push_back(watch);
        }
        m_watches.clear();
    }
    for (CWatch* watch : stopping)
        StopAndDelete(watch);
    // The thread finishes what stops it still can before it ends.
    PostQueuedCompletionStatus(m_port.Get(), 0, 0, nullptr);
    WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Close();
    m_threadId = 0;
    // The thread has ended: nothing but the system uses these any more.
    for (CWatch* watch : failed)
        delete watch;
    {
        CScopedLock orphans(m_orphanLock);
        for (CWatch* watch : m_orphans) {
            // A read that never came back may still be written into by the
            // system: its buffers are left allocated rather than freed under
            // it.
            if (!watch->readPending)
                delete watch;
        }
        m_orphans.clear();
    }
    m_port.Close();
    return 1;
}

int CDirectoryChangeWatcher::IsWatching(const wchar_t* folder)
{
    if (folder == nullptr)
        return 0;
    CScopedLock list(m_lock);
    return FindIndex(folder) >= 0 ? 1 : 0;
}

int CDirectoryChangeWatcher::GetOrphanCount()
{
    CScopedLock orphans(m_orphanLock);
    return static_cast<int>(m_orphans.size());
}

int CDirectoryChangeWatcher::GetWatchCount()
{
    CScopedLock list(m_lock);
    return static_cast<int>(std::count_if(m_watches.begin(), m_watches.end(),
                                          [](const CWatch* watch) { return watch != nullptr; }));
}

CDirectoryChangeHandler* CDirectoryChangeWatcher::SetWatchHandler(const wchar_t* folder,
                                                                  CDirectoryChangeHandler* handler)
{
    CScopedLock list(m_lock);
    const int index = folder != nullptr ? FindIndex(folder) : -1;
    if (index < 0)
        return nullptr;
    CWatch* watch = m_watches[static_cast<size_t>(index)];
    CScopedLock lock(watch->lock);
    CDirectoryChangeHandler* previous = watch->handler;
    watch->handler = handler;
    return previous;
}

DWORD WINAPI CDirectoryChangeWatcher::ThreadProc(void* context)
{
    static_cast<CDirectoryChangeWatcher*>(context)->Run();
    return 0;
}

void CDirectoryChangeWatcher::Run()
{
    OnThreadStart();
    const HANDLE port = m_port.Get();
    // Set once the owner asked the thread to end while stops it gave up
    // waiting for were still unfinished: their packets are awaited a while
    // longer, so that their records are not left to RemoveAll with a read
    // still pending.
    ULONGLONG drainUntil = 0;
    for (;;) {
        DWORD wait = INFINITE;
        if (drainUntil != 0) {
            const ULONGLONG now = GetTickCount64();
            if (now >= drainUntil || GetOrphanCount() == 0)
                break;
            wait = static_cast<DWORD>(drainUntil - now);
        }
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* overlapped = nullptr;
        const BOOL ok = GetQueuedCompletionStatus(port, &bytes, &key, &overlapped, wait);
        if (!ok && overlapped == nullptr) {
            // The drain's time is up, or the port is gone.
            if (drainUntil != 0 || GetLastError() != WAIT_TIMEOUT)
                break;
            continue;
        }
        if (key == 0) {
            if (overlapped != nullptr)
                continue;
            if (GetOrphanCount() == 0)
                break;
            drainUntil = GetTickCount64() + m_stopWaitMs;
            continue;
        }
        // Requests come without an overlapped record, reads with the watch's.
        OnPacket(reinterpret_cast<CWatch*>(key), overlapped != nullptr, ok != FALSE, bytes);
    }
    OnThreadEnd();
}

bool CDirectoryChangeWatcher::PostRead(CWatch* watch)
{
    BYTE* buffer = watch->buffers[watch->current];
    ZeroMemory(buffer, 16);
    ZeroMemory(&watch->overlapped, sizeof(watch->overlapped));
    if (!ReadDirectoryChangesW(watch->directory.Get(), buffer, kBufferSize,
                               watch->subtree != 0 ? TRUE : FALSE, watch->filter, nullptr, &watch->overlapped,
                               nullptr))
        return false;
    watch->readPending = true;
    return true;
}

void CDirectoryChangeWatcher::FinishStop(CWatch* watch)
{
    watch->directory.Close();
    CDirectoryChangeHandler* handler;
    {
        CScopedLock lock(watch->lock);
        handler = watch->handler;
    }
    if (handler != nullptr)
        handler->OnWatchStopped(watch->folder);
    bool orphaned;
    {
        CScopedLock lock(watch->lock);
        watch->state = kStateClosed;
        orphaned = watch->orphaned;
        // The owner deletes the watch once it holds the lock after this.
        if (!orphaned)
            SetEvent(watch->event.Get());
    }
    if (!orphaned)
        return;
    {
        CScopedLock orphans(m_orphanLock);
        m_orphans.erase(std::remove(m_orphans.begin(), m_orphans.end(), watch), m_orphans.end());
    }
    delete watch;
}

void CDirectoryChangeWatcher::ReportReadError(CWatch* watch, DWORD error)
{
    const HANDLE thread = GetCurrentThread();
    const int priority = GetThreadPriority(thread);
    SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST);
    CDirectoryChangeHandler* handler;
    {
        CScopedLock lock(watch->lock);
        // A stop was requested meanwhile: no read is pending now, and the
        // request's packet finishes the watch.
        if (watch->state != kStateReading) {
            lock.Unlock();
            SetThreadPriority(thread, priority);
            return;
        }
        watch->lastError = error;
        watch->state = kStateFailed;
        handler = watch->handler;
    }
    watch->directory.Close();
    if (handler != nullptr)
        handler->OnReadError(error, watch->folder);
    bool found = false;
    {
        CScopedLock list(m_lock);
        auto slot = std::find(m_watches.begin(), m_watches.end(), watch);
        if (slot != m_watches.end()) {
            *slot = nullptr;
            found = true;
        } else {
            // Not in the list: RemoveAll took it and deletes it once this
            // thread has ended, or AddWatch has not put it there yet and
            // deletes it when it comes to.
            watch->released = true;
        }
    }
    if (found)
        delete watch;
    SetThreadPriority(thread, priority);
}

void CDirectoryChangeWatcher::OnPacket(CWatch* watch, bool isRead, bool readOk, DWORD bytes)
{
    int state;
    {
        CScopedLock lock(watch->lock);
        state = watch->state;
    }
    if (isRead)
        watch->readPending = false;

    switch (state) {
    case kStateStartRequested: {
        const bool posted = PostRead(watch);
        const DWORD error = posted ? 0 : (GetLastError() != 0 ? GetLastError() : ERROR_INVALID_FUNCTION);
        CDirectoryChangeHandler* handler;
        {
            CScopedLock lock(watch->lock);
            watch->state = posted ? kStateReading : kStateNew;
            watch->lastError = error;
            handler = watch->handler;
        }
        if (handler != nullptr)
            handler->OnWatchStarted(error, watch->folder);
        SetEvent(watch->event.Get());
        break;
    }
    case kStateStopRequested:
        // A read that completed before the request is dropped; the request's
        // own packet follows.
        if (isRead)
            break;
        // Every posted read brings exactly one packet, cancelled or not (one
        // that completed just now is already queued): the watch is finished
        // when it arrives, never before.
        if (watch->readPending) {
            CancelIoEx(watch->directory.Get(), &watch->overlapped);
            CScopedLock lock(watch->lock);
            watch->state = kStateStopping;
            break;
        }
        FinishStop(watch);
        break;
    case kStateStopping:
        // The cancelled read has come back: nothing refers to the buffers now.
        if (isRead)
            FinishStop(watch);
        break;
    case kStateReading: {
        if (!isRead)
            break;
        if (!readOk) {
            ReportReadError(watch, GetLastError());
            break;
        }
        watch->bytes = bytes;
        const BYTE* finished = watch->buffers[watch->current];
        if (CDirectoryChangeDispatcher::IsEmptyBuffer(finished, bytes)) {
            ReportReadError(watch, bytes == 0 ? ERROR_NOTIFY_ENUM_DIR : ERROR_INVALID_DATA);
            break;
        }
        watch->current ^= 1;
        if (!PostRead(watch)) {
            ReportReadError(watch, GetLastError());
            break;
        }
        CDirectoryChangeHandler* handler;
        {
            CScopedLock lock(watch->lock);
            watch->lastError = 0;
            handler = watch->handler;
        }
        watch->dispatcher.Dispatch(handler, finished, bytes);
        break;
    }
    default:
        break;
    }
}
