#include "base/core/Platform.h"

#include "services/imaging/ThumbnailCacheWriter.h"

#include "services/imaging/ThumbnailCache.h"

#include <memory>
#include <new>
#include <utility>

namespace {

thread_local CThumbnailCacheWriter* t_writer = nullptr;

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

} // namespace

struct CThumbnailCacheWriter::CJob
{
    CString folder;
    CString path;
    std::vector<uint8_t> file;
};

CThumbnailCacheWriter::~CThumbnailCacheWriter()
{
    Stop();
}

CThumbnailCacheWriter* CThumbnailCacheWriter::ForThisThread()
{
    return t_writer;
}

void CThumbnailCacheWriter::SetForThisThread(CThumbnailCacheWriter* writer)
{
    t_writer = writer;
}

bool CThumbnailCacheWriter::Start()
{
    CLock lock(m_lock);
    if (m_started.load(std::memory_order_relaxed) || !m_thread.Start(this, 1))
        return false;
    m_started.store(true, std::memory_order_release);
    return true;
}

void CThumbnailCacheWriter::Stop()
{
    {
        CLock lock(m_lock);
        if (!m_started.load(std::memory_order_relaxed))
            return;
        m_started.store(false, std::memory_order_release);
    }
    // Nothing is queued from here on; the pool runs what it holds first.
    m_thread.Stop();
}

bool CThumbnailCacheWriter::Queue(const CString& folder, const CString& path, std::vector<uint8_t>& file)
{
    if (file.empty() || !m_started.load(std::memory_order_acquire))
        return false;
    std::unique_ptr<CJob> job(new (std::nothrow) CJob);
    if (!job)
        return false;
    job->folder = folder;
    job->path = path;
    if (job->path.IsEmpty() || job->folder.IsEmpty())
        return false;
    const size_t bytes = file.size();
    CLock lock(m_lock);
    if (!m_started.load(std::memory_order_relaxed) || m_backlog.load() + bytes > m_backlogLimit)
        return false;
    job->file.swap(file);
    m_backlog += bytes;
    ++m_pending;
    if (!m_thread.Post(job.get())) {
        file.swap(job->file);
        m_backlog -= bytes;
        --m_pending;
        return false;
    }
    (void)job.release();
    return true;
}

void CThumbnailCacheWriter::Flush()
{
    CLock lock(m_lock);
    while (m_pending.load() > 0)
        SleepConditionVariableSRW(&m_drained, &m_lock, INFINITE, 0);
}

bool CThumbnailCacheWriter::OnThreadStart()
{
    // Behind the thumbnail workers: their decodes are what the view waits
    // for.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
    return true;
}

void CThumbnailCacheWriter::Execute(void* task)
{
    std::unique_ptr<CJob> job(static_cast<CJob*>(task));
    if (!job)
        return;
    const int result = StoreThumbnailCacheFile(job->folder, job->path, job->file.data(), job->file.size());
    ++m_written;
    if (result < 0)
        ++m_failed;
    Finished(job->file.size());
}

void CThumbnailCacheWriter::Finished(size_t bytes)
{
    CLock lock(m_lock);
    m_backlog -= bytes;
    if (--m_pending == 0)
        WakeAllConditionVariable(&m_drained);
}
