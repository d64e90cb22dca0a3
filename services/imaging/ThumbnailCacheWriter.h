#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/threads/ThreadPool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Writes finished thumbnail cache files on a thread of its own, after the
// thumbnail has gone to the window: making a new file in a large folder is
// the dearest part of a write (under Wine a new name costs a search of the
// whole folder), and a thumbnail on screen need not wait for it. The file
// is encoded and keyed by the thread that made the thumbnail; only the
// bytes come here.
//
// Nothing is lost by the deferral: the thumbnail is already the caller's,
// a write that fails leaves no file (as a synchronous one would) and the
// next browse decodes the item again. A reader that comes before the write
// finds no file and decodes the item too.
//
// Threading: the owner makes, starts, stops and destroys it on one thread;
// Queue runs on any thread. A thread that is to defer its writes names the
// writer with SetForThisThread (the loader's workers do, at their start).
class CThumbnailCacheWriter : public IThreadPoolExecuter
{
public:
    // Bytes waiting before Queue refuses and the caller writes itself, so a
    // writer that falls behind costs bounded memory, not lost files.
    static constexpr size_t kDefaultBacklog = 16u << 20;

    CThumbnailCacheWriter() = default;
    // Writes what is queued first.
    ~CThumbnailCacheWriter();

    CThumbnailCacheWriter(const CThumbnailCacheWriter&) = delete;
    CThumbnailCacheWriter& operator=(const CThumbnailCacheWriter&) = delete;

    // False when the thread cannot be made or it is started.
    bool Start();
    // Writes everything queued, then ends the thread; Queue refuses from
    // the moment it begins. Start may follow.
    void Stop();
    bool IsStarted() const { return m_started.load(std::memory_order_acquire); }
    void SetBacklogLimit(size_t bytes) { m_backlogLimit = bytes; }

    // Takes the file's bytes (file is emptied) to write at path in folder,
    // which is made when missing; false, with file untouched, when stopped,
    // over the backlog or out of memory: the caller then writes it itself.
    bool Queue(const CString& folder, const CString& path, std::vector<uint8_t>& file);
    // Waits until every file queued so far is written (or failed).
    void Flush();

    // Writes queued, and of those the ones that failed; for tests and the
    // benchmarks.
    long GetWritten() const { return m_written.load(); }
    long GetFailed() const { return m_failed.load(); }

    // The writer the calling thread defers its cache writes to; null writes
    // at once.
    static CThumbnailCacheWriter* ForThisThread();
    static void SetForThisThread(CThumbnailCacheWriter* writer);

    // IThreadPoolExecuter (the writer's own thread).
    bool OnThreadStart() override;
    void OnThreadEnd() override {}
    void Execute(void* task) override;

private:
    struct CJob;

    void Finished(size_t bytes);

    CThreadPool m_thread;
    std::atomic<bool> m_started{false};
    size_t m_backlogLimit = kDefaultBacklog;
    std::atomic<size_t> m_backlog{0};
    std::atomic<long> m_pending{0};
    std::atomic<long> m_written{0};
    std::atomic<long> m_failed{0};
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_drained = CONDITION_VARIABLE_INIT;
};
