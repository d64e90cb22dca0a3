#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/threads/SingleObserverTarget.h"
#include "browser/loader/ImageTaskArray.h"
#include "browser/routines/ItemRoutines.h"
#include "services/imaging/ThumbnailCacheWriter.h"
#include "window/core/TaskService.h"

#include <cstdint>

class CImageData;
class CImageDataArray;
class CImageItem;
class CImageLoaderHost;
class CImageLoaderObserver;
class CImageTask;
class CImageTaskCallback;
class CImageTaskData;
class CImageTaskDecoder;

// Loads the full images and thumbnails of the browsed items on thread pools,
// hands images back to their sources and runs other windows' callback jobs
// on an item's image. Queue 0 takes full images, queue 1 thumbnails, queue 2
// write-backs and callback jobs, each on its own pool, so jobs may complete
// in any order. Full images and callback jobs are served first in, first
// out; thumbnails nearest the view first (FocusThumbnails), so a view that
// scrolls moves the order with one call and its waiting jobs stay queued.
// The controller (the host) decides what to load and when.
//
// Threading: made, initialised, started, stopped and destroyed on the window
// thread, which also submits, cancels, completes and drops. Pool threads only
// run Execute, and read there nothing but the job: what the job needs from
// the host is copied into it when it is queued.
//
// A full image is freed only after the item's thumbnail job has ended, as
// that job may be making the thumbnail from it.
//
// The workers leave the thumbnail cache files they encode to the loader's
// cache writer, which writes them on its own thread after the thumbnails
// went to the window; Uninitialize and the destructor wait for what it
// holds.
//
// A source that refuses its image back keeps it cached: the item is marked
// (kItemStateWriteBackHeld) and the purge's drop (DropImageAt) leaves it
// alone until a later write-back takes it or the item itself is dropped.
class CImageLoader : public CSingleObserverTarget, public CTaskExecuter, public CTaskThreadInitializer
{
public:
    CImageLoader();
    ~CImageLoader() override;

    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    // A new registration replaces the previous one.
    bool Subscribe(CImageLoaderObserver* observer);
    bool Unsubscribe(CImageLoaderObserver* observer);
    // Null: the item routines over the host's service manager. Set before
    // Start; not owned.
    void SetDecoder(CImageTaskDecoder* decoder) { m_decoder = decoder; }

    // Creates the three pools (not yet taking jobs); -1 for a null host or
    // when the pools cannot be made.
    int Initialize(CImageLoaderHost* host);
    // The pools take jobs from now on; -1 when already started.
    int Start();
    // Cancels every job, waits for all, deletes them without completing them
    // (the browse is closing and its items go next); -1 when not started.
    int Stop();
    int Uninitialize();
    bool HasTasks() const { return m_tasks.GetCount() > 0; }

    // -1 for a bad index, a missing item, a pending load of the same kind or
    // a pending removal; without force, -2 after a failed load and -4 when
    // loaded. flags non-zero: decode at full size (a reload).
    int LoadImage(int index, bool force, uint32_t flags);
    int LoadThumbnail(int index, bool force);
    // Queues the job without the checks; -1 when memory runs out, else the
    // task service's answer.
    int SubmitLoad(int index, bool thumbnail, uint32_t flags);
    // Hands the full image at that cache position back to its source, which
    // drops it from the cache once taken. -1 without entry or item, or while
    // the item's image is already being handed back.
    int SubmitWriteBack(int cachePosition);
    // A job of kind (a task flag other than the load and write-back kinds)
    // that runs callback on the item; it owns data once queued (on failure
    // data stays the caller's). -1 for a missing kind, callback or item, or a
    // job of that kind already pending for the item.
    int SubmitCallbackTask(int index, uint32_t kind, CImageTaskCallback* callback, CImageTaskData* data);

    // Cancel requests; each job then ends on its own and completes as usual.
    void CancelThumbnails();
    void CancelImagesOutsideWindow();
    // Thumbnail jobs outside the host's window or outside first ... last.
    void CancelThumbnailsOutside(int first, int last);
    // Thumbnail jobs for items the host's thumbnail window no longer holds.
    void CancelThumbnailsOutsideWindow();
    // Waiting thumbnail jobs run nearest anchor within first ... last first,
    // then nearest that range (CNearestFirstQueue); jobs already running go
    // on.
    void FocusThumbnails(int anchor, int first, int last);
    // With wait, every job has ended when this returns and each was completed
    // as cancelled (-3) without telling the observer.
    int CancelAll(bool wait);
    // Cancels the item's jobs, waits for each and completes it as cancelled
    // without telling the observer; other items' jobs go on. -1 when the item
    // has none.
    int CancelItemTasks(CImageItem* item);

    // Drops clear the item's image pointer and set its state to 0. The
    // notifying ones remove the cache entry with its notification, the quiet
    // ones delete it silently (the item itself is going).
    int DropImageData(CImageData* data);
    int DropImage(int index);
    // The purge's road: refused (-1) for an image its source would not take
    // back.
    int DropImageAt(int cachePosition);
    int DropImageQuietly(int index);
    int DropThumbnailData(CImageData* data);
    int DropThumbnail(int index);
    int DropThumbnailAt(int cachePosition);
    int DropThumbnailQuietly(int index);
    // Adds delta to the item index of every job above position.
    void ShiftTaskIndexes(int position, int delta);
    // A job's item moved (a sort): its index, and its place in the order.
    void SetTaskIndex(CImageTask* task, int index);

    // CTaskExecuter. OnTaskCompleted finds the job itself: the reported
    // record position is only a hint, since completions nested in an
    // observer's message loop see the records shifted against the jobs.
    void OnTaskStarted(void* data) override;
    int Execute(void* data, int id) override;
    void Cancel(void* data) override;
    void OnTaskCompleted(void* data, int index, int result) override;
    // CTaskThreadInitializer: each pool thread lives in its own COM
    // single-threaded apartment.
    void OnThreadStart() override;
    void OnThreadEnd() override;

    const CImageTaskArray& GetTasks() const { return m_tasks; }
    // For the owner thread's idle sweep and for tests that wait on a job.
    CTaskService& GetTaskService() { return m_service; }
    // The thread the workers' cache files are written on; tests flush it.
    CThumbnailCacheWriter& GetCacheWriter() { return m_cacheWriter; }
    // The queue thumbnail jobs go to, for tests that order it.
    static int ThumbnailQueue();

protected:
    // Stores the job's outcome in its item and the caches, then deletes it;
    // -1 when no job is at position. outcome receives the job's final
    // result (a decoded image the cache refused ends as -1).
    int CompleteTask(int position, int* outcome = nullptr);
    int LoadTask(CImageTask* task);
    int WriteBackTask(CImageTask* task);
    int CallbackTask(CImageTask* task);

private:
    CImageLoaderObserver* Observer() const;
    CImageItem* ItemAt(int index) const;
    // The host's thumbnail or full-image cache; null without a host.
    CImageDataArray* Cache(bool thumbnail) const;
    // The item of an entry in that cache; null for a null or absent entry,
    // or one whose item is gone.
    CImageItem* CachedItemOf(bool thumbnail, CImageData* data) const;
    // The item of the entry at a position in that cache, and the entry in
    // data; null for a position out of range, an empty slot or a gone item.
    CImageItem* CachedItemAt(bool thumbnail, int position, CImageData*& data) const;
    int CheckLoad(int index, bool force, bool thumbnail) const;
    int Queue(CKnownPtr<CImageTask> task, int queue, CImageItem* item);
    void CompleteFullImage(CImageTask* task, CImageItem* item);
    void CompleteThumbnail(CImageTask* task, CImageItem* item);
    void ApplyTaskUpdate(CImageTask* task, CImageItem* item, bool checkSize);
    void ClearImage(CImageItem* item);
    // Before a full-image cache entry goes: clears the item's image when it
    // is that entry, else ends the thumbnail job that may be scaling it.
    void ReleaseImageData(CImageItem* item, CImageData* data);
    // Ends the item's thumbnail job (cancelled, waited for, completed as
    // cancelled) before its full image is freed: the job may be scaling that
    // very image on its pool thread.
    void EndThumbnailJob(CImageItem* item);
    // Asks the job to end early (it completes as usual).
    void RequestCancel(CImageTask* task);
    // Cancels the job, waits for it and completes it as cancelled; the task
    // service's failure when it could not be cancelled.
    int EndTask(CImageTask* task);
    void ClearThumbnail(CImageItem* item);

    CTaskService m_service;
    CImageTaskArray m_tasks;
    CImageLoaderHost* m_host = nullptr;
    CImageTaskDecoder* m_decoder = nullptr;
    CThumbnailCacheWriter m_cacheWriter;
    // The manager and data lock for the item routines; each job adds its own
    // cancel targets.
    ItemRoutineContext m_routines;
    bool m_created = false;
    bool m_started = false;
};
