#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "base/threads/Observer.h"
#include "browser/items/ImageData.h"
#include "browser/search/ImageSearchContainer.h"
#include "services/model/WorkerInterfaces.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <atomic>
#include <memory>
#include <vector>

class CCompiledFilter;
class CImageItemContainer;
class COpenSession;
class IImageSource;

// The controller's side of a search, told on the window thread. Results are
// not used.
class CImageSearcherObserver : public CObserver
{
public:
    // The search thread of that run has begun.
    virtual int OnSearchStarted(int runId) = 0;
    // A merge into the item container is about to run.
    virtual int OnResultsMerging(int runId) = 0;
    // The search is over: ended, stopped with wait, or released after a
    // hold.
    virtual int OnSearchFinished() = 0;

protected:
    ~CImageSearcherObserver() = default;
};

// What the searcher needs of the controller it serves. All calls come on the
// window thread, except GetOpenSession and GetOwnerWindow, which the search
// thread also makes: the controller fills the session before Start and
// clears it only after the search has stopped.
class CImageSearcherHost
{
public:
    // The browse being searched; its sources, selection and compiled filter.
    virtual const COpenSession* GetOpenSession() = 0;
    // Where merged items go; the container takes them over.
    virtual CImageItemContainer* GetItemContainer() = 0;
    // Merging is held (a drag, a modal operation on the items); the
    // controller calls OnMergeReleased when the hold ends.
    virtual bool IsSearchMergeHeld() = 0;
    virtual HWND GetOwnerWindow() = 0;

protected:
    ~CImageSearcherHost() = default;
};

// Runs the search of one browse on a thread of its own: asks the session's
// service manager for each location's source provider, runs its worker, and
// takes what the worker finds (filtered on the search thread) into the
// result container. On the window thread the collected items are merged
// into the host's item container in batches; a browse opened on one item of
// a folder keeps that item at its folder position whatever the batches are.
//
// Each run has an id; SearchStarted and SearchEnded carry it, and those of an
// earlier run that arrive late are dropped.
//
// Threading: made, initialised, started, stopped and destroyed on the window
// thread, which also receives every notification. The ISourceServiceController
// part is called by the source worker on the search thread; the cancel and
// focus callbacks it sets are called on the window thread, always under the
// callback lock. The owner stops the search before destroying the searcher.
class CImageSearcher : public CThreadSingleObserverTarget,
                       public CImageSearchContainerObserver,
                       public ISourceServiceController
{
public:
    CImageSearcher();
    // The result container's lock semaphores come from create (tests).
    explicit CImageSearcher(CReadWriteMutex::SemaphoreCreator create);
    // Closes a thread handle still held without waiting; deletes any result
    // not merged.
    ~CImageSearcher() override;

    CImageSearcher(const CImageSearcher&) = delete;
    CImageSearcher& operator=(const CImageSearcher&) = delete;

    // The notification kinds, each the address of an object of its own.
    static int SearchStarted();
    static int SearchEnded();

    // Binds the host and the message service through which SearchStarted and
    // SearchEnded reach the window thread (the application's), and sets up
    // the result container. -1 for a null host or service, or when the
    // container cannot be set up (an unusable lock among others): nothing can
    // be searched then.
    int Initialize(CImageSearcherHost* host, CMessageService* service);
    // 0.
    int Uninitialize();

    // The one observer; null removes it. True.
    bool SetObserver(CImageSearcherObserver* observer);
    // False, changing nothing, unless observer is the registered one.
    bool RemoveObserver(CImageSearcherObserver* observer);

    // Deletes the results not merged yet; 0.
    int ClearResults();
    // 0 when the search thread has confirmed its start; -1 when running,
    // not initialised, or the thread could not be made or did not confirm.
    // A thread that did not confirm in time is cancelled, waited for (a
    // bounded wait) and its handle closed, so nothing of it outlives the
    // refusal; whatever it still posts belongs to a run that is over.
    int Start();
    // Cancels (calling the cancel callback). With wait, joins and finishes;
    // a failed join is answered. 0 when not running.
    int Stop(bool wait);
    // Cancels, joins, deletes the results not merged and takes a new run id
    // without telling the observer. -1 when not running or the join fails.
    int StopAndReset();
    // -1 without a thread or when the wait fails; else closes the handle, 0.
    int Join();
    bool IsRunning() const { return m_running.load() != 0; }
    // False exactly while a search on one selected item runs and its
    // placement is not complete: merges may still shift the indexes in front
    // of it.
    bool IsPositionStable() const;
    // The controller's current index moved to index of count items; passed
    // to the worker's focus callback, if one is set.
    void NotifyFocus(int count, int index);
    // The controller's merge hold ended: one merge of what is pending, then
    // the finish that was held back. 1.
    int OnMergeReleased();

    int GetRunId() const { return m_runId.load(); }
    CImageSearchContainer& GetResults() { return m_results; }

    // Whether the session's compiled filter lets the source through: every
    // part that is set must match.
    static bool MatchesFilter(const CCompiledFilter& filter, IImageSource* source);

    // CSubscriberable, window thread: SearchStarted and SearchEnded; -3 for
    // an earlier run's, -4 for another kind.
    int OnMessage(int kind, LPARAM payload) override;

    // CImageSearchContainerObserver, window thread.
    int OnCleared() override { return 0; }
    int OnItemsAdded() override;

    // ISourceServiceController, search thread.
    int QueryInterface(const GUID& iid, void** object) override;
    // The worker never owns the searcher.
    void Release() override {}
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override;
    // Before the items found so far (in selection mode, in found order).
    int InsertItem(IImageSource* source) override;
    // After them, in the order found.
    int AddItem(IImageSource* source) override;
    int SetPositionCallback(PositionCallback callback, void* context) override;

protected:
    // Tests: how long Start waits for the thread's confirmation and, after
    // that, for a thread that did not confirm.
    void SetStartWaits(DWORD confirm, DWORD join)
    {
        m_confirmWait = confirm;
        m_abandonWait = join;
    }
    // Runs first on the search thread, before it confirms its start.
    virtual void OnThreadEntered() {}

private:
    struct CSearchRun;
    // The items one merge took out of the result lists, with the selected
    // item's positions within them; what it has not placed goes with it.
    struct CBatch
    {
        std::vector<std::unique_ptr<CImageItem>> front;
        std::vector<std::unique_ptr<CImageItem>> back;
        int firstPosition = -1;
        int duplicatePosition = -1;
    };

    static DWORD WINAPI ThreadProc(void* parameter);
    int Run(int runId);
    int SearchAll();
    int SearchSource(const wchar_t* uri);
    int AddFound(IImageSource* source, bool front);
    int AddResult(IImageSource* source);
    int AddFrontResult(IImageSource* source);
    void PostAdded();
    void PrepareSelection();
    void MergeResults();
    // Whether found items wait in the results for a merge.
    bool HasWaitingResults();
    void MergeBatch();
    void PlaceMainList(CImageItemContainer& items, CBatch& batch, unsigned clears);
    void Finish();
    void CallCancelCallback();
    void AbandonStart(DWORD threadId);
    // The calling thread belongs to a run that was given up.
    bool IsAbandonedCaller() const;
    CImageSearcherObserver* Observer() const;
    const COpenSession* Session() const;

    CKernelHandle m_startEvent;
    CKernelHandle m_thread;
    std::atomic<int> m_running{0};
    std::atomic<int> m_cancel{0};
    CImageSearchContainer m_results;
    // Guards the result lists between the search thread's additions and the
    // window thread's merges and clears (which also hold the container's
    // write lock). A user-mode section: uncontended it costs no kernel call
    // per found item.
    CCriticalSection m_listLock;
    std::atomic<int> m_runId{0};
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelData = nullptr;
    PositionCallback m_focusCallback = nullptr;
    void* m_focusData = nullptr;
    CCriticalSection m_callbackLock;
    CImageSearcherHost* m_host = nullptr;
    int m_selectionMode = 0;
    CString m_selectionUri;
    int m_firstPosition = -1;
    int m_duplicatePosition = -1;
    int m_selectionPosition = -1;
    int m_placementEnd = -1;
    unsigned m_pendingMerges = 0;
    // Window thread: a merge is placing its batch, another was asked for
    // meanwhile, and how often the results were cleared (a merge stops
    // placing when that changes under it).
    bool m_merging = false;
    bool m_mergeAgain = false;
    unsigned m_clears = 0;
    // A ResultsAdded is on its way to the window thread: set by the search
    // thread when it posts, cleared by the window thread when it arrives.
    std::atomic<bool> m_addedPosted{false};
    bool m_finished = false;
    // A thread whose start was not confirmed and that outlived the bounded
    // wait: its calls are refused as cancelled.
    std::atomic<DWORD> m_abandonedThread{0};
    DWORD m_confirmWait = 5000;
    DWORD m_abandonWait = 5000;
};
