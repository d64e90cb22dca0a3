#include "base/core/Platform.h"

#include "browser/search/ImageSearcher.h"

#include "base/core/KnownPtr.h"
#include "base/diagnostics/StageClock.h"
#include "base/text/Compare.h"
#include "base/threads/ScopedLock.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/filters/CompiledFilter.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenSession.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"

#include <memory>
#include <new>

namespace {

// Each kind's id is the address of a static object of its own.
char g_searchStartedKind, g_searchEndedKind;

int KindOf(const char* object)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(object) & 0xFFFFFFFF);
}

// A decrypted name that begins with this character is a placeholder the
// data provider shows while the real name is locked.
const wchar_t kLockedNameMark = 0x2F30;

bool AnyFragmentIn(const CStringArray& fragments, const wchar_t* text)
{
    if (text == nullptr)
        return false;
    for (int i = 0; i < fragments.GetSize(); ++i) {
        if (FindStringNoCase(text, fragments[i]) != nullptr)
            return true;
    }
    return false;
}

bool IsZero(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}

// Deletes an item the item container refused, so that nothing leaks.
void Place(CImageItemContainer& items, int position, CImageItem* item)
{
    std::unique_ptr<CImageItem> owned(item);
    const bool placed = position < 0 ? items.Add(item) : items.InsertAt(position, item);
    if (placed)
        (void)owned.release();
}

// Run ids are unique in the process, not per searcher: the started and
// ended notifications go to every searcher on the message service, so two
// searchers whose ids both began at 0 would take each other's ends for their
// own and finish while their thread still runs.
int AllocateRunId()
{
    static std::atomic<int> next{0};
    return next.fetch_add(1);
}

} // namespace

// What the search thread gets from Start: its run id and its own copy of the
// start event, so that neither changes under it when Start gives up on it.
struct CImageSearcher::CSearchRun
{
    CImageSearcher* searcher = nullptr;
    int runId = 0;
    CKernelHandle startEvent;
};

CImageSearcher::CImageSearcher()
{
    m_runId = AllocateRunId();
}

CImageSearcher::CImageSearcher(CReadWriteMutex::SemaphoreCreator create) : m_results(create)
{
    m_runId = AllocateRunId();
}

CImageSearcher::~CImageSearcher()
{
    Uninitialize();
}

int CImageSearcher::SearchStarted()
{
    return KindOf(&g_searchStartedKind);
}

int CImageSearcher::SearchEnded()
{
    return KindOf(&g_searchEndedKind);
}

// --- set-up ---

int CImageSearcher::Initialize(CImageSearcherHost* host, CMessageService* service)
{
    if (host == nullptr || service == nullptr)
        return -1;
    m_host = host;
    m_messageService = service;
    Subscribe(this, SearchStarted());
    Subscribe(this, SearchEnded());
    if (m_results.Initialize() < 0) {
        Uninitialize();
        return -1;
    }
    m_results.SetObserver(this);
    return 0;
}

int CImageSearcher::Uninitialize()
{
    if (m_messageService != nullptr) {
        Unsubscribe(this, SearchStarted());
        Unsubscribe(this, SearchEnded());
    }
    m_results.RemoveObserver(this);
    m_results.Uninitialize();
    m_messageService = nullptr;
    m_host = nullptr;
    return 0;
}

bool CImageSearcher::SetObserver(CImageSearcherObserver* observer)
{
    return AddObserver(observer, nullptr, 0);
}

bool CImageSearcher::RemoveObserver(CImageSearcherObserver* observer)
{
    return CSingleObserverTarget::RemoveObserver(observer);
}

CImageSearcherObserver* CImageSearcher::Observer() const
{
    return static_cast<CImageSearcherObserver*>(GetObserver());
}

const COpenSession* CImageSearcher::Session() const
{
    return m_host != nullptr ? m_host->GetOpenSession() : nullptr;
}

int CImageSearcher::ClearResults()
{
    ++m_clears;
    CSearchContainerWriteLock lock(m_results);
    if (!lock.Held())
        return 0;
    CScopedLock lists(m_listLock);
    m_results.Clear();
    return 0;
}

// --- start and stop ---

int CImageSearcher::Start()
{
    if (IsRunning())
        return -1;
    // Without a usable result container (its lock among others) a search
    // would add into lists nobody guards.
    if (m_host == nullptr || !m_results.IsInitialized())
        return -1;
    m_startEvent.Attach(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_startEvent)
        return -1;
    std::unique_ptr<CSearchRun> run(new (std::nothrow) CSearchRun);
    HANDLE copy = nullptr;
    if (!run || !::DuplicateHandle(::GetCurrentProcess(), m_startEvent, ::GetCurrentProcess(), &copy, 0,
                                   FALSE, DUPLICATE_SAME_ACCESS)) {
        m_startEvent.Close();
        return -1;
    }
    run->startEvent.Attach(copy);
    run->searcher = this;
    run->runId = m_runId.load();

    m_cancel = 0;
    // A notification lost with a message window that went away must not keep
    // this run from posting.
    m_addedPosted = false;
    PrepareSelection();

    DWORD threadId = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, &ThreadProc, run.get(), 0, &threadId);
    if (thread == nullptr) {
        m_startEvent.Close();
        return -1;
    }
    // The thread owns its run from here.
    run.release();
    m_thread.Attach(thread);

    if (::WaitForSingleObject(m_startEvent, m_confirmWait) != WAIT_OBJECT_0) {
        AbandonStart(threadId);
        return -1;
    }
    m_startEvent.Close();
    m_pendingMerges = 0;
    m_finished = false;
    m_running = 1;
    return 0;
}

void CImageSearcher::AbandonStart(DWORD threadId)
{
    // The thread may still run on. Left alone it would search beside the
    // next run, which also overwrites its handle; so it is cancelled, waited
    // for a while, and its handle closed. A new run id makes whatever it
    // still posts stale.
    m_cancel = 1;
    CallCancelCallback();
    if (::WaitForSingleObject(m_thread, m_abandonWait) != WAIT_OBJECT_0)
        m_abandonedThread = threadId;
    m_thread.Close();
    m_startEvent.Close();
    m_runId = AllocateRunId();
}

bool CImageSearcher::IsAbandonedCaller() const
{
    const DWORD abandoned = m_abandonedThread.load();
    return abandoned != 0 && abandoned == ::GetCurrentThreadId();
}

int CImageSearcher::Stop(bool wait)
{
    if (!IsRunning())
        return 0;
    m_cancel = 1;
    CallCancelCallback();
    if (!wait)
        return 0;
    const int joined = Join();
    if (joined < 0)
        return joined;
    Finish();
    return 0;
}

int CImageSearcher::StopAndReset()
{
    if (!IsRunning())
        return -1;
    m_cancel = 1;
    CallCancelCallback();
    const int joined = Join();
    if (joined < 0)
        return joined;
    ClearResults();
    m_running = 0;
    m_finished = true;
    m_pendingMerges = 0;
    m_runId = AllocateRunId();
    return 0;
}

int CImageSearcher::Join()
{
    if (!m_thread || ::WaitForSingleObject(m_thread, INFINITE) != WAIT_OBJECT_0)
        return -1;
    m_thread.Close();
    return 0;
}

void CImageSearcher::Finish()
{
    m_running = 0;
    m_runId = AllocateRunId();
    if (CImageSearcherObserver* observer = Observer())
        observer->OnSearchFinished();
}

void CImageSearcher::CallCancelCallback()
{
    CScopedLock lock(m_callbackLock);
    if (m_cancelCallback != nullptr)
        m_cancelCallback(m_cancelData);
}

bool CImageSearcher::IsPositionStable() const
{
    return !(IsRunning() && m_selectionMode != 0 && m_placementEnd < 0);
}

void CImageSearcher::NotifyFocus(int count, int index)
{
    CScopedLock lock(m_callbackLock);
    if (m_focusCallback != nullptr)
        m_focusCallback(1, count, index, m_focusData);
}

void CImageSearcher::PrepareSelection()
{
    const COpenSession* session = Session();
    m_selectionMode = session != nullptr ? session->GetRequest().selectName : 0;
    if (m_selectionMode == 0)
        return;
    m_selectionUri = session->GetRequest().nameToSelect;
    m_firstPosition = -1;
    m_duplicatePosition = -1;
    m_selectionPosition = -1;
    m_placementEnd = -1;
}

// --- the search thread ---

DWORD WINAPI CImageSearcher::ThreadProc(void* parameter)
{
    std::unique_ptr<CSearchRun> run(static_cast<CSearchRun*>(parameter));
    CImageSearcher* searcher = run->searcher;
    searcher->OnThreadEntered();
    ::SetEvent(run->startEvent);
    const int result = searcher->Run(run->runId);
    // Thread ids are reused once a thread is gone; a later search thread
    // with this id must not be taken for this one.
    DWORD self = ::GetCurrentThreadId();
    searcher->m_abandonedThread.compare_exchange_strong(self, 0);
    return static_cast<DWORD>(result);
}

int CImageSearcher::Run(int runId)
{
    const bool comEntered = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    Post(SearchStarted(), runId);
    const int result = SearchAll();
    Post(SearchEnded(), runId);
    if (comEntered)
        ::CoUninitialize();
    return result;
}

int CImageSearcher::SearchAll()
{
    const COpenSession* session = Session();
    if (session == nullptr)
        return -1;
    // A run given up before it started reads nothing a newer run may be
    // writing.
    if (IsCancelled() == 1)
        return -3;
    // The item to be selected arrives before anything else of its folder,
    // so that it can be shown at once.
    if (m_selectionMode != 0 && SearchSource(m_selectionUri) == -3)
        return -3;
    for (int i = 0; i < session->GetSourceCount(); ++i) {
        if (IsCancelled() == 1)
            return -3;
        const wchar_t* uri = session->GetSource(i);
        if (uri == nullptr)
            return -1;
        // A location that fails on its own leaves the others to search.
        if (SearchSource(uri) == -3)
            return -3;
    }
    return 0;
}

int CImageSearcher::SearchSource(const wchar_t* uri)
{
    // The whole enumeration of one location, on the search thread.
    CStageClock::CScope timer(EStage::kEnumerate);
    const COpenSession* session = Session();
    IServiceManager* manager = session != nullptr ? session->GetServiceManager() : nullptr;
    ISourceProvider* provider = manager != nullptr ? manager->FindSourceProvider(uri) : nullptr;
    if (provider == nullptr)
        return -11;
    ISourceService* created = nullptr;
    if (provider->CreateService(&created) < 0 || created == nullptr)
        return -18;
    CKnownPtr<ISourceService> worker(created);
    worker->SetController(this);
    const int result = worker->Search(uri);
    worker->SetController(nullptr);
    return result;
}

// --- what the worker finds ---

int CImageSearcher::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IInteractiveController) && !SameGuid(iid, IID_ISourceServiceController))
        return 0;
    if (object != nullptr)
        *object = static_cast<ISourceServiceController*>(this);
    return 1;
}

int CImageSearcher::IsCancelled()
{
    return m_cancel.load() != 0 || IsAbandonedCaller() ? 1 : 0;
}

int CImageSearcher::SetCancelCallback(CancelCallback callback, void* context)
{
    if (IsAbandonedCaller())
        return -3;
    CScopedLock lock(m_callbackLock);
    m_cancelCallback = callback;
    m_cancelData = callback != nullptr ? context : nullptr;
    return 0;
}

int CImageSearcher::SetPositionCallback(PositionCallback callback, void* context)
{
    if (IsAbandonedCaller())
        return -3;
    CScopedLock lock(m_callbackLock);
    m_focusCallback = callback;
    m_focusData = callback != nullptr ? context : nullptr;
    return 0;
}

HWND CImageSearcher::GetOwnerWindow()
{
    return m_host != nullptr ? m_host->GetOwnerWindow() : nullptr;
}

int CImageSearcher::InsertItem(IImageSource* source)
{
    return AddFound(source, true);
}

int CImageSearcher::AddItem(IImageSource* source)
{
    return AddFound(source, false);
}

int CImageSearcher::AddFound(IImageSource* source, bool front)
{
    if (source == nullptr || source->GetUri() == nullptr || source->GetFormat() == nullptr)
        return -1;
    if (IsAbandonedCaller())
        return -3;
    const COpenSession* session = Session();
    if (session != nullptr && session->HasFilter() && !MatchesFilter(session->GetCompiledFilter(), source)) {
        // Taken like a found item, so it is this searcher's to let go.
        CKnownPtr<IImageSource> dropped(source);
        return 0;
    }
    // A container whose lock could not be made is never searched into.
    if (!m_results.IsLockUsable())
        return -1;
    // The section, not the container's semaphores: two kernel calls per
    // found item were most of what a large folder cost to list.
    CScopedLock lists(m_listLock);
    const int result = front ? AddFrontResult(source) : AddResult(source);
    return result < 0 ? result : 0;
}

int CImageSearcher::AddFrontResult(IImageSource* source)
{
    // In selection mode the selected item is placed by its folder position;
    // an item jumping to the top would shift it.
    if (m_selectionMode != 0)
        return AddResult(source);
    std::unique_ptr<CImageItem> item(new (std::nothrow) CImageItem(source));
    if (!item)
        return -1;
    if (!m_results.AddFrontUnposted(item.get())) {
        item->DetachSource();
        return -1;
    }
    item.release();
    PostAdded();
    return 0;
}

int CImageSearcher::AddResult(IImageSource* source)
{
    if (m_selectionMode != 0 && m_duplicatePosition < 0 &&
        ::lstrcmpiW(m_selectionUri, source->GetUri()) == 0) {
        if (m_firstPosition >= 0) {
            // The folder search found the selected item again: the copy
            // already shown stays, and this position marks where it belongs.
            CKnownPtr<IImageSource> dropped(source);
            m_duplicatePosition = m_results.GetBackCount();
            return 0;
        }
        m_firstPosition = m_results.GetBackCount();
    }
    std::unique_ptr<CImageItem> item(new (std::nothrow) CImageItem(source));
    if (!item)
        return -1;
    if (!m_results.AddBackUnposted(item.get())) {
        // The caller keeps the source when we fail.
        item->DetachSource();
        return -1;
    }
    item.release();
    PostAdded();
    return 0;
}

void CImageSearcher::PostAdded()
{
    // One notification on its way moves everything added before the window
    // thread takes it; a post per item would make that thread merge item by
    // item, and on a fast source fall ever further behind. A lost post is
    // tried again by the next addition.
    if (!m_addedPosted.exchange(true) && m_results.PostKind(CImageSearchContainer::ResultsAdded()) < 0)
        m_addedPosted = false;
}

bool CImageSearcher::MatchesFilter(const CCompiledFilter& filter, IImageSource* source)
{
    if (source == nullptr)
        return false;
    const CStringArray& names = filter.GetNameFragments();
    if (names.GetSize() > 0 && !AnyFragmentIn(names, source->GetUri())) {
        const wchar_t* decrypted = source->GetDecryptedName();
        if (decrypted == nullptr || decrypted[0] == L'\0' || decrypted[0] == kLockedNameMark ||
            !AnyFragmentIn(names, decrypted))
            return false;
    }
    if (filter.GetExtensions().GetSize() > 0 && !filter.MatchesType(source->GetExtension()))
        return false;
    // Compared in 64 bits: a bound of 2 GiB or more times 1024 leaves an int.
    if (!filter.MatchesSize(source->GetFileSize()))
        return false;
    const FILETIME& from = filter.GetDateFrom();
    const FILETIME& to = filter.GetDateTo();
    if (!IsZero(from) || !IsZero(to)) {
        uint64_t modified = 0;
        if (source->GetModifiedTime(&modified) != 1)
            return false;
        FILETIME time;
        time.dwLowDateTime = static_cast<DWORD>(modified);
        time.dwHighDateTime = static_cast<DWORD>(modified >> 32);
        if (!IsZero(from) && ::CompareFileTime(&time, &from) < 0)
            return false;
        if (!IsZero(to) && ::CompareFileTime(&time, &to) > 0)
            return false;
    }
    return true;
}

// --- the window thread ---

int CImageSearcher::OnMessage(int kind, LPARAM payload)
{
    const int runId = static_cast<int>(payload);
    if (kind == SearchStarted()) {
        if (runId != m_runId.load())
            return -3;
        CImageSearcherObserver* observer = Observer();
        return observer != nullptr ? observer->OnSearchStarted(runId) : -1;
    }
    if (kind == SearchEnded()) {
        if (runId != m_runId.load())
            return -3;
        m_thread.Close();
        m_finished = true;
        // The notice for the last items found can be lost (a full message
        // queue refuses it) with no later addition left to post it again:
        // what still waits is merged before the search counts as over, or
        // when the hold is released, so no found item stays out of the list.
        const bool waiting = HasWaitingResults();
        if (m_host == nullptr || !m_host->IsSearchMergeHeld()) {
            if (waiting)
                MergeResults();
            Finish();
        } else if (waiting) {
            ++m_pendingMerges;
        }
        return 0;
    }
    return -4;
}

int CImageSearcher::OnItemsAdded()
{
    // Cleared before the merge takes the lock: whatever is added after this
    // posts anew, and whatever was added before is moved by this merge (or
    // counted in the hold and moved by the merge on release).
    m_addedPosted = false;
    if (m_host != nullptr && m_host->IsSearchMergeHeld()) {
        ++m_pendingMerges;
        return 0;
    }
    MergeResults();
    return 0;
}

bool CImageSearcher::HasWaitingResults()
{
    CSearchContainerWriteLock lock(m_results);
    return lock.Held() && (m_results.GetFrontCount() > 0 || m_results.GetBackCount() > 0);
}

int CImageSearcher::OnMergeReleased()
{
    if (m_pendingMerges > 0) {
        MergeResults();
        m_pendingMerges = 0;
    }
    if (m_finished && IsRunning())
        Finish();
    return 1;
}

void CImageSearcher::MergeResults()
{
    // A host that pumps messages while it is told of a placed item could
    // start another merge in the middle of this one; the later batch waits
    // for this one to be placed, so the order stays.
    if (m_merging) {
        m_mergeAgain = true;
        return;
    }
    m_merging = true;
    do {
        m_mergeAgain = false;
        MergeBatch();
    } while (m_mergeAgain);
    m_merging = false;
}

void CImageSearcher::MergeBatch()
{
    CStageClock::CScope timer(EStage::kMerge);
    CImageItemContainer* items = m_host != nullptr ? m_host->GetItemContainer() : nullptr;
    if (items == nullptr)
        return;
    if (CImageSearcherObserver* observer = Observer())
        observer->OnResultsMerging(m_runId.load());
    // The batch is taken out under the locks and placed after them: the
    // host hears of every placed item (its views lay it out and ask for
    // thumbnails), and the search thread, which needs the lists for every
    // item it finds, would stand still for all that time.
    CBatch batch;
    {
        CSearchContainerWriteLock lock(m_results);
        if (!lock.Held())
            return;
        CScopedLock lists(m_listLock);
        batch.front.reserve(static_cast<size_t>(m_results.GetFrontCount()));
        for (int i = 0; i < m_results.GetFrontCount(); ++i)
            batch.front.emplace_back(m_results.GetFrontItem(i));
        batch.back.reserve(static_cast<size_t>(m_results.GetBackCount()));
        for (int i = 0; i < m_results.GetBackCount(); ++i)
            batch.back.emplace_back(m_results.GetBackItem(i));
        // Both count within this batch: the search thread counts the next
        // one from zero again.
        batch.firstPosition = m_firstPosition;
        batch.duplicatePosition = m_duplicatePosition;
        m_results.Detach();
    }
    const unsigned clears = m_clears;
    if (m_selectionMode == 0) {
        // Each goes to the top, so the front list ends up there in reverse
        // order of arrival.
        for (std::unique_ptr<CImageItem>& item : batch.front) {
            // Results cleared while the host was told belong to a search
            // that is over: what is left of the batch goes with the batch.
            if (m_clears != clears)
                return;
            Place(*items, 0, item.release());
        }
    }
    PlaceMainList(*items, batch, clears);
}

void CImageSearcher::PlaceMainList(CImageItemContainer& items, CBatch& batch, unsigned clears)
{
    const int count = static_cast<int>(batch.back.size());
    if (count == 0)
        return;
    // Each item goes to the position given, or (below 0) to the end; what
    // is left goes with the batch when the results were cleared while the
    // host was told.
    auto place = [&](int i, int position) {
        if (m_clears != clears)
            return false;
        Place(items, position, batch.back[static_cast<size_t>(i)].release());
        return true;
    };
    const int n = items.GetCount();
    bool appendAll = m_selectionMode == 0 || m_placementEnd >= 0;
    if (!appendAll && m_selectionPosition < 0) {
        if (batch.firstPosition < 0)
            appendAll = true;
        else
            m_selectionPosition = n + batch.firstPosition;
    }
    if (appendAll) {
        for (int i = 0; i < count; ++i) {
            if (!place(i, -1))
                return;
        }
        return;
    }
    if (batch.duplicatePosition < 0) {
        // Everything found so far comes before the selected item in folder
        // order.
        for (int i = 0; i < count; ++i) {
            const int position = items.GetCount() > m_selectionPosition ? m_selectionPosition++ : -1;
            if (!place(i, position))
                return;
        }
        return;
    }
    // The second arrival fell into this batch: what came before it goes in
    // front of the selected item, the rest after it, and from now on every
    // merge appends.
    m_placementEnd = n + batch.duplicatePosition - 1;
    for (int i = 0; i < count; ++i) {
        const int size = items.GetCount();
        const int position =
            size > m_selectionPosition && size <= m_placementEnd ? m_selectionPosition++ : -1;
        if (!place(i, position))
            return;
    }
}
