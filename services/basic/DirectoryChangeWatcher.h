#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/threads/CriticalSection.h"

#include <vector>

class CDirectoryChangeHandler;

// Watches folders for added, removed, renamed and modified names over one
// completion port served by one thread, which calls each folder's handler.
// Every folder has two read buffers: the next read is posted into one before
// the other is dispatched.
//
// AddWatch, RemoveWatch, RemoveAll and the destructor run on the owner's
// thread. Start and stop requests reach the watcher's thread as completion
// packets, and it acknowledges each through the watch's event. A stop cancels
// the pending read (Wine completes it on CancelIoEx, not on closing the
// handle) and closes the folder once that read has come back. A watch whose
// stop is not acknowledged in time is left to the thread to delete, never
// freed under it; one whose read fails is deleted by the thread after
// OnReadError. A handler must outlive its watch: the thread calls it until
// the RemoveWatch or RemoveAll that ends the watch has returned, and the
// destructor calls RemoveAll.
class CDirectoryChangeWatcher
{
public:
    struct CWatch;

    CDirectoryChangeWatcher();
    virtual ~CDirectoryChangeWatcher();

    CDirectoryChangeWatcher(const CDirectoryChangeWatcher&) = delete;
    CDirectoryChangeWatcher& operator=(const CDirectoryChangeWatcher&) = delete;

    // A platform error code, 0 once the first read of the folder is pending
    // (also left as the thread's last error). A folder already watched is
    // watched again with the new arguments.
    DWORD AddWatch(const wchar_t* folder, DWORD filter, CDirectoryChangeHandler* handler, int subtree);
    // 1 when a watch of the folder (compared without regard to case) was
    // stopped and removed.
    int RemoveWatch(const wchar_t* folder);
    // Stops every watch and ends the thread; 0 when no thread ran.
    int RemoveAll();
    int IsWatching(const wchar_t* folder);
    int GetWatchCount();
    // Watches whose stop was given up on and that the thread has not
    // finished yet.
    int GetOrphanCount();
    // The previous handler; the new one is used from the next read on.
    CDirectoryChangeHandler* SetWatchHandler(const wchar_t* folder, CDirectoryChangeHandler* handler);

    // How long a stop waits for the thread's acknowledgement.
    static constexpr DWORD kStopWaitMs = 5000;

protected:
    // Called on the watcher's thread first and last.
    virtual void OnThreadStart() {}
    virtual void OnThreadEnd() {}
    // Tests shorten the stop wait instead of blocking a handler for seconds.
    void SetStopWait(DWORD milliseconds) { m_stopWaitMs = milliseconds; }

private:
    static DWORD WINAPI ThreadProc(void* context);
    void Run();
    void OnPacket(CWatch* watch, bool isRead, bool readOk, DWORD bytes);
    bool PostRead(CWatch* watch);
    void FinishStop(CWatch* watch);
    void ReportReadError(CWatch* watch, DWORD error);
    int FindIndex(const wchar_t* folder) const;
    void StopAndDelete(CWatch* watch);

    DWORD m_stopWaitMs = kStopWaitMs;
    CKernelHandle m_port;
    CKernelHandle m_thread;
    DWORD m_threadId = 0;
    std::vector<CWatch*> m_watches;
    CCriticalSection m_lock;
    // Watches whose stop timed out, deleted by the thread when it finishes
    // them or after it has ended.
    std::vector<CWatch*> m_orphans;
    CCriticalSection m_orphanLock;
};
