// The search thread and the merges on the window thread, driven by a scripted
// source worker that stops at chosen points until the test lets it go: the
// selected item's placement for every split of a folder into batches, merge
// holds, stops and resets at chosen points, notifications of earlier runs,
// the start that is not confirmed, and a result container without a lock.
#include "base/core/Platform.h"

#include "browser/filters/Filter.h"
#include "browser/search/SearchTestSupport.h"
#include "window/core/MessageService.h"
#include "window/core/WindowMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using test::Append;
using test::Front;
using test::Pause;

namespace {

HANDLE NoSemaphore()
{
    return nullptr;
}

class ImageSearcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_appService.Create());
        m_searcher = std::make_unique<test::CTestSearcher>();
        ASSERT_EQ(m_searcher->Initialize(&m_host, &m_appService), 0);
        m_searcher->SetObserver(&m_observer);
    }
    void TearDown() override
    {
        if (m_searcher->IsRunning()) {
            m_script.Go();
            m_searcher->StopAndReset();
        }
        test::PumpQueue();
        m_searcher.reset();
        m_host.items.Clear();
        // Every source made was released exactly once, every worker deleted.
        EXPECT_EQ(m_script.sourceReleases, m_script.sourcesMade.load());
        EXPECT_EQ(m_script.workersAlive.load(), 0);
        EXPECT_FALSE(m_observer.offThread);
    }

    bool WaitFinished(int count = 1)
    {
        return test::PumpUntil([&] { return m_observer.finished >= count; });
    }

    test::CSearchScript m_script;
    test::CScriptedProvider m_provider{m_script};
    test::CScriptedManager m_manager{&m_provider};
    test::CSearchHost m_host{&m_manager};
    test::CRecordingSearchObserver m_observer;
    CMessageService m_appService;
    std::unique_ptr<test::CTestSearcher> m_searcher;
};

std::wstring FolderItem(int i)
{
    return L"f:\\folder\\" + std::to_wstring(i) + L".jpg";
}

TEST_F(ImageSearcher, TheSelectedItemEndsAtItsFolderPositionForEverySplitIntoBatches)
{
    // The selection is searched first (one add), then the folder (k adds);
    // the worker pauses after every add, and the bits of mask say at which
    // pauses the window thread merges. Whatever the split, the item is shown
    // as soon as its batch is merged, every list shown keeps folder order,
    // the positions never count as stable before the second arrival is
    // merged, and they are once the search has finished.
    const int k = 4;
    for (int preexisting : {0, 2}) {
        for (int selected = 0; selected < k; ++selected) {
            for (int mask = 0; mask < (1 << (k + 1)); ++mask) {
                SCOPED_TRACE(testing::Message()
                             << "pre " << preexisting << " sel " << selected << " mask " << mask);
                m_host.items.Clear();
                for (int i = 0; i < preexisting; ++i)
                    m_host.items.Add(new CImageItem(m_script.MakeFound(L"pre:" + std::to_wstring(i))));
                const std::wstring select = FolderItem(selected);
                m_script.scripts.clear();
                m_script.scripts[select] = {Append(select), Pause()};
                std::vector<test::SearchStep>& folder = m_script.scripts[L"f:\\folder"];
                for (int i = 0; i < k; ++i) {
                    folder.push_back(Append(FolderItem(i)));
                    folder.push_back(Pause());
                }
                m_host.Open({L"f:\\folder"}, select.c_str());
                const int finishedBefore = m_observer.finished;
                ASSERT_EQ(m_searcher->ClearResults(), 0);
                ASSERT_EQ(m_searcher->Start(), 0);
                EXPECT_FALSE(m_searcher->IsPositionStable());

                bool duplicateMerged = false;
                for (int pause = 0; pause <= k; ++pause) {
                    ASSERT_TRUE(m_script.WaitReached());
                    if (mask & (1 << pause)) {
                        test::PumpQueue();
                        duplicateMerged = duplicateMerged || pause >= selected + 1;
                        const std::vector<std::wstring> uris = m_host.Uris();
                        ASSERT_GT(static_cast<int>(uris.size()), preexisting);
                        // Folder order among what is shown; the selected
                        // item is there from its first merge on.
                        bool sawSelection = false;
                        for (size_t i = preexisting; i < uris.size(); ++i) {
                            sawSelection = sawSelection || uris[i] == select;
                            if (i > static_cast<size_t>(preexisting)) {
                                EXPECT_LT(uris[i - 1], uris[i]);
                            }
                        }
                        EXPECT_TRUE(sawSelection);
                        // Never stable while a merge may still shift the
                        // items in front of the selected one.
                        if (!duplicateMerged) {
                            EXPECT_FALSE(m_searcher->IsPositionStable());
                        }
                    }
                    m_script.Go();
                }
                ASSERT_TRUE(WaitFinished(finishedBefore + 1));
                std::vector<std::wstring> expected;
                for (int i = 0; i < preexisting; ++i)
                    expected.push_back(L"pre:" + std::to_wstring(i));
                for (int i = 0; i < k; ++i)
                    expected.push_back(FolderItem(i));
                EXPECT_EQ(m_host.Uris(), expected);
                EXPECT_TRUE(m_searcher->IsPositionStable());
                EXPECT_FALSE(m_searcher->IsRunning());
                // The second arrival of the selected item was released.
                EXPECT_EQ(m_script.sourceReleases, 1);
                m_host.items.Clear();
                m_script.sourceReleases -= m_script.sourcesMade.load();
                m_script.sourcesMade = 0;
            }
        }
    }
}

TEST_F(ImageSearcher, ASelectedItemNotFoundAgainStaysLastAndTheSearchStillFinishes)
{
    const std::wstring select = L"f:\\folder\\gone.jpg";
    m_script.scripts[select] = {Append(select)};
    m_script.scripts[L"f:\\folder"] = {Append(FolderItem(0)), Append(FolderItem(1))};
    m_host.Open({L"f:\\folder"}, select.c_str());
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{FolderItem(0), FolderItem(1), select}));
    EXPECT_TRUE(m_searcher->IsPositionStable());
}

TEST_F(ImageSearcher, ItemsInsertedInOneBatchGoToTheTopInReverseOrderOfArrival)
{
    m_host.items.Add(new CImageItem(m_script.MakeFound(L"pre:0")));
    m_script.scripts[L"f:\\a"] = {Append(L"a.jpg"), Front(L"x.jpg"), Front(L"y.jpg"), Append(L"b.jpg"),
                                  Pause()};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"y.jpg", L"x.jpg", L"pre:0", L"a.jpg", L"b.jpg"}));
    m_script.Go();
    ASSERT_TRUE(WaitFinished());
}

TEST_F(ImageSearcher, OneBatchMovesEverythingCollectedAndLaterNotificationsFindNothing)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Append(L"2.jpg"), Append(L"3.jpg"), Pause()};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    // Nothing reaches the item list before the window thread runs.
    EXPECT_EQ(m_host.items.GetCount(), 0);
    EXPECT_EQ(m_searcher->GetResults().GetBackCount(), 3);
    test::PumpQueue();
    EXPECT_EQ(m_host.items.GetCount(), 3);
    EXPECT_EQ(m_searcher->GetResults().GetBackCount(), 0);
    m_script.Go();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_observer.events.front(), "started");
    EXPECT_EQ(m_observer.events.back(), "finished");
    // Every add ran on the search thread, not on the test's.
    for (DWORD thread : m_script.addThreads)
        EXPECT_NE(thread, GetCurrentThreadId());
}

// Takes the notices that found items wait off the thread's queue unread,
// as if the queue had refused them; every other message goes through.
void DropResultsNotices()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_SERVICE_EVENT, WM_SERVICE_EVENT, PM_REMOVE)) {
        if (static_cast<int>(message.wParam) != CImageSearchContainer::ResultsAdded())
            ::DispatchMessageW(&message);
    }
}

// The notice that found items wait can be lost on its way (a full message
// queue refuses it, and no later addition is left to post it again): the
// end of the search still merges them, so none stays out of the list.
TEST_F(ImageSearcher, ItemsWhoseNoticeWasLostAreMergedWhenTheSearchEnds)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Append(L"2.jpg"), Append(L"3.jpg"), Pause()};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    DropResultsNotices();
    EXPECT_EQ(m_host.items.GetCount(), 0);
    m_script.Go();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"2.jpg", L"3.jpg"}));
    EXPECT_EQ(m_searcher->GetResults().GetBackCount(), 0);
}

// Under a merge hold the waiting items are merged when the hold ends, before
// the search counts as finished.
TEST_F(ImageSearcher, ItemsWhoseNoticeWasLostWaitForAHeldMerge)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Append(L"2.jpg"), Pause()};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    DropResultsNotices();
    m_host.held = true;
    m_script.Go();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_searcher->endedResults.empty(); }));
    EXPECT_EQ(m_host.items.GetCount(), 0) << "nothing is merged while the hold lasts";
    EXPECT_EQ(m_observer.finished, 0);
    m_host.held = false;
    EXPECT_EQ(m_searcher->OnMergeReleased(), 1);
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"2.jpg"}));
    EXPECT_EQ(m_observer.finished, 1);
}

TEST_F(ImageSearcher, ALocationWithoutProviderIsSkippedAndAFailingOneToo)
{
    m_script.scripts[L"f:\\bad"] = {Append(L"bad.jpg"), test::Fail(-12)};
    m_script.scripts[L"f:\\good"] = {Append(L"good.jpg")};
    m_host.Open({L"none:1", L"f:\\bad", L"f:\\good"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"bad.jpg", L"good.jpg"}));
    EXPECT_EQ(m_script.searched, (std::vector<std::wstring>{L"f:\\bad", L"f:\\good"}));
}

TEST_F(ImageSearcher, TheFilterDropsSourcesOnTheSearchThreadAndTheWorkerSeesSuccess)
{
    CFilter filter;
    filter.SetTypes(L"jpg");
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Append(L"2.png"), Append(L"3.JPG")};
    m_host.Open({L"f:\\a"}, nullptr, &filter);
    ASSERT_TRUE(m_host.session.HasFilter());
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"3.JPG"}));
    EXPECT_EQ(m_script.addResults, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(m_script.sourceReleases, 1);
}

TEST_F(ImageSearcher, NullSourcesAndSourcesWithoutUriOrFormatAreLeftToTheCaller)
{
    // Sources whose text getters give null.
    class CNullUri : public test::CCountingSource
    {
    public:
        using test::CCountingSource::CCountingSource;
        const wchar_t* GetUri() override { return nullptr; }
    };
    class CNullFormat : public test::CCountingSource
    {
    public:
        using test::CCountingSource::CCountingSource;
        const wchar_t* GetUri() override { return L"x.jpg"; }
        const wchar_t* GetFormat() override { return nullptr; }
    };
    EXPECT_EQ(m_searcher->AddItem(nullptr), -1);
    EXPECT_EQ(m_searcher->InsertItem(nullptr), -1);
    int releases = 0;
    CKnownPtr<IImageSource> sources[] = {CKnownPtr<IImageSource>(new CNullUri(&releases)),
                                         CKnownPtr<IImageSource>(new CNullFormat(&releases))};
    for (const CKnownPtr<IImageSource>& source : sources) {
        EXPECT_EQ(m_searcher->AddItem(source.Get()), -1);
        EXPECT_EQ(m_searcher->InsertItem(source.Get()), -1);
    }
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(m_searcher->GetResults().GetBackCount(), 0);
    for (CKnownPtr<IImageSource>& source : sources)
        source.Reset();
    EXPECT_EQ(releases, 2);
}

TEST_F(ImageSearcher, AMergeHoldCountsNotificationsAndDefersTheFinishToOneMergeOnRelease)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Pause(), Append(L"2.jpg"), Append(L"3.jpg")};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    ASSERT_EQ(m_host.items.GetCount(), 1);
    const int mergesBefore = m_observer.merges;

    m_host.held = true;
    m_script.Go();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_searcher->endedResults.empty(); }));
    // Held: nothing merged, the finish waits, the search still counts as
    // running.
    EXPECT_EQ(m_host.items.GetCount(), 1);
    EXPECT_EQ(m_observer.merges, mergesBefore);
    EXPECT_EQ(m_observer.finished, 0);
    EXPECT_TRUE(m_searcher->IsRunning());

    m_host.held = false;
    EXPECT_EQ(m_searcher->OnMergeReleased(), 1);
    EXPECT_EQ(m_observer.merges, mergesBefore + 1);
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"2.jpg", L"3.jpg"}));
    EXPECT_EQ(m_observer.finished, 1);
    EXPECT_FALSE(m_searcher->IsRunning());
    // A second release has nothing left to do.
    EXPECT_EQ(m_searcher->OnMergeReleased(), 1);
    EXPECT_EQ(m_observer.merges, mergesBefore + 1);
    EXPECT_EQ(m_observer.finished, 1);
}

TEST_F(ImageSearcher, AHoldInTheMiddleOfASelectionKeepsThePlacement)
{
    const std::wstring select = FolderItem(2);
    m_script.scripts[select] = {Append(select), Pause()};
    m_script.scripts[L"f:\\folder"] = {Append(FolderItem(0)), Pause(), Append(FolderItem(1)),
                                       Append(FolderItem(2)), Pause(), Append(FolderItem(3))};
    m_host.Open({L"f:\\folder"}, select.c_str());
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{select}));
    m_host.held = true;
    m_script.Go();
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    m_script.Go();
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{select}));
    EXPECT_FALSE(m_searcher->IsPositionStable());
    m_host.held = false;
    m_searcher->OnMergeReleased();
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{FolderItem(0), FolderItem(1), FolderItem(2)}));
    EXPECT_TRUE(m_searcher->IsPositionStable());
    m_script.Go();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(),
              (std::vector<std::wstring>{FolderItem(0), FolderItem(1), FolderItem(2), FolderItem(3)}));
}

// Where the test stops the search: after the first or the second add.
struct StopCase
{
    int pauses;
    int shown;
};
const StopCase kStopCases[] = {{1, 1}, {2, 2}};

TEST_F(ImageSearcher, StopWithoutWaitLetsTheThreadEndAndFinishNormally)
{
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.pauses);
        m_host.items.Clear();
        m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Pause(), Append(L"2.jpg"), Pause(), Append(L"3.jpg")};
        m_host.Open({L"f:\\a"});
        const int finished = m_observer.finished;
        ASSERT_EQ(m_searcher->Start(), 0);
        for (int i = 0; i < c.pauses; ++i) {
            ASSERT_TRUE(m_script.WaitReached());
            if (i + 1 < c.pauses)
                m_script.Go();
        }
        EXPECT_EQ(m_searcher->Stop(false), 0);
        // The cancel callback woke the paused worker; what it delivered is
        // merged and its end finishes the search.
        ASSERT_TRUE(WaitFinished(finished + 1));
        EXPECT_EQ(m_host.items.GetCount(), c.shown);
        EXPECT_FALSE(m_searcher->IsRunning());
        EXPECT_EQ(m_searcher->Stop(false), 0);
    }
}

TEST_F(ImageSearcher, StopWithWaitFinishesAtOnceAndTheLateEndIsDropped)
{
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE(c.pauses);
        m_host.items.Clear();
        m_searcher->endedResults.clear();
        m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Pause(), Append(L"2.jpg"), Pause(), Append(L"3.jpg")};
        m_host.Open({L"f:\\a"});
        const int finished = m_observer.finished;
        ASSERT_EQ(m_searcher->Start(), 0);
        for (int i = 0; i < c.pauses; ++i) {
            ASSERT_TRUE(m_script.WaitReached());
            if (i + 1 < c.pauses)
                m_script.Go();
        }
        EXPECT_EQ(m_searcher->Stop(true), 0);
        EXPECT_EQ(m_observer.finished, finished + 1);
        EXPECT_FALSE(m_searcher->IsRunning());
        test::PumpQueue();
        // The results still queued are merged; the end of the stopped run
        // is stale.
        EXPECT_EQ(m_host.items.GetCount(), c.shown);
        EXPECT_EQ(m_searcher->endedResults, std::vector<int>{-3});
        EXPECT_EQ(m_observer.finished, finished + 1);
    }
}

TEST_F(ImageSearcher, StopAndResetDeletesUnmergedResultsAndANewRunIgnoresTheOldNotifications)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Append(L"2.jpg"), Pause(), Append(L"3.jpg")};
    m_host.Open({L"f:\\a"});
    const int firstRun = m_searcher->GetRunId();
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    EXPECT_EQ(m_searcher->StopAndReset(), 0);
    EXPECT_FALSE(m_searcher->IsRunning());
    EXPECT_NE(m_searcher->GetRunId(), firstRun);
    // Both found items were deleted unmerged.
    EXPECT_EQ(m_script.sourceReleases, 2);
    EXPECT_EQ(m_searcher->StopAndReset(), -1);

    // The next run starts before the old run's notifications are handled.
    m_script.scripts[L"f:\\b"] = {Append(L"b.jpg")};
    m_host.Open({L"f:\\b"});
    const int secondRun = m_searcher->GetRunId();
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_observer.startedRuns, std::vector<int>{secondRun});
    EXPECT_EQ(m_searcher->startedResults.front(), -3);
    EXPECT_EQ(m_searcher->endedResults.front(), -3);
    EXPECT_EQ(m_observer.finished, 1);
    EXPECT_EQ(m_host.Uris(), std::vector<std::wstring>{L"b.jpg"});
}

TEST_F(ImageSearcher, AnEndLeftQueuedByAnEarlierSearcherDoesNotFinishTheNextOne)
{
    // The first searcher's thread ends and posts its notifications; they are
    // still queued when a new searcher takes over the service and starts.
    m_script.scripts[L"f:\\b"] = {Append(L"b.jpg")};
    m_host.Open({L"f:\\b"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_EQ(m_searcher->Join(), 0);
    m_searcher->SetObserver(nullptr);
    m_searcher = std::make_unique<test::CTestSearcher>();
    ASSERT_EQ(m_searcher->Initialize(&m_host, &m_appService), 0);
    m_searcher->SetObserver(&m_observer);

    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Pause(), Append(L"2.jpg")};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(m_script.WaitReached());
    test::PumpQueue();
    EXPECT_TRUE(m_searcher->IsRunning());
    EXPECT_EQ(m_observer.finished, 0);

    m_script.Go();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"2.jpg"}));
}

TEST_F(ImageSearcher, StartWhileRunningIsRefusedAndChangesNothing)
{
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg"), Pause()};
    m_host.Open({L"f:\\a"});
    ASSERT_EQ(m_searcher->Start(), 0);
    const int run = m_searcher->GetRunId();
    ASSERT_TRUE(m_script.WaitReached());
    EXPECT_EQ(m_searcher->Start(), -1);
    EXPECT_EQ(m_searcher->GetRunId(), run);
    EXPECT_EQ(m_script.workersMade.load(), 1);
    m_script.Go();
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_searcher->Join(), -1);
}

TEST_F(ImageSearcher, TheWorkersFocusCallbackIsCalledOnTheWindowThreadUnderItsLock)
{
    struct Focus
    {
        int kind = 0, count = 0, index = 0;
        DWORD thread = 0;
    };
    static Focus seen;
    seen = Focus();
    const PositionCallback record = [](int kind, int count, int index, void*) {
        seen = {kind, count, index, GetCurrentThreadId()};
        return 0;
    };
    EXPECT_EQ(m_searcher->SetPositionCallback(record, nullptr), 0);
    m_searcher->NotifyFocus(7, 3);
    EXPECT_EQ(seen.kind, 1);
    EXPECT_EQ(seen.count, 7);
    EXPECT_EQ(seen.index, 3);
    EXPECT_EQ(seen.thread, GetCurrentThreadId());
    EXPECT_EQ(m_searcher->SetPositionCallback(nullptr, nullptr), 0);
    seen = Focus();
    m_searcher->NotifyFocus(7, 4);
    EXPECT_EQ(seen.kind, 0);

    void* controller = nullptr;
    EXPECT_EQ(m_searcher->QueryInterface(IID_ISourceServiceController, &controller), 1);
    EXPECT_EQ(controller, static_cast<ISourceServiceController*>(m_searcher.get()));
    EXPECT_EQ(m_searcher->QueryInterface(IID_IController, &controller), 1);
    EXPECT_EQ(m_searcher->QueryInterface(IID_IMonitorServiceController, &controller), 0);
    EXPECT_EQ(m_searcher->IsSilent(), 0);
    EXPECT_EQ(m_searcher->OnMessage(0, 0), -4);
}

TEST_F(ImageSearcher, AStartNotConfirmedInTimeCancelsJoinsAndLeavesNothingBehind)
{
    // The first thread stands before its confirmation until it is
    // cancelled, as a thread the system did not schedule within the wait
    // would; later threads go straight on.
    CKernelHandle cancelled(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int> entries{0};
    m_searcher->onEntered = [&] {
        if (entries++ != 0)
            return;
        m_searcher->SetCancelCallback([](void* event) { return SetEvent(event) ? 0 : -1; }, cancelled.Get());
        if (m_searcher->IsCancelled() == 1)
            SetEvent(cancelled);
        WaitForSingleObject(cancelled, test::kSearchWaitBound);
        m_searcher->SetCancelCallback(nullptr, nullptr);
    };
    m_searcher->SetStartWaits(0, test::kSearchWaitBound);
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg")};
    m_host.Open({L"f:\\a"});
    const int run = m_searcher->GetRunId();
    EXPECT_EQ(m_searcher->Start(), -1);
    EXPECT_FALSE(m_searcher->IsRunning());
    // The thread was joined and its handle closed: nothing is left to join,
    // it searched nothing, and its run is over.
    EXPECT_EQ(entries.load(), 1);
    EXPECT_EQ(m_searcher->Join(), -1);
    EXPECT_EQ(m_script.workersMade.load(), 0);
    EXPECT_NE(m_searcher->GetRunId(), run);

    m_searcher->SetStartWaits(5000, 5000);
    const int second = m_searcher->GetRunId();
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    // The first thread's own notifications were stale.
    EXPECT_EQ(m_observer.startedRuns, std::vector<int>{second});
    EXPECT_EQ(m_observer.finished, 1);
    EXPECT_EQ(m_host.Uris(), std::vector<std::wstring>{L"1.jpg"});
}

TEST_F(ImageSearcher, AThreadThatOutlivesTheBoundedWaitIsRefusedAsCancelled)
{
    // The first thread neither confirms nor ends within the waits; it is let
    // go only after the next run has finished, and what it then tries is
    // refused.
    CKernelHandle entered(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    CKernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    CKernelHandle orphan;
    std::atomic<int> entries{0};
    std::atomic<int> orphanCancelled{-1};
    std::atomic<int> orphanAdd{0};
    m_searcher->onEntered = [&] {
        if (entries++ != 0)
            return;
        orphan.Attach(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        SetEvent(entered);
        WaitForSingleObject(release, test::kSearchWaitBound);
        // What a worker of the abandoned run would try.
        orphanCancelled = m_searcher->IsCancelled();
        CKnownPtr<IImageSource> source(m_script.MakeFound(L"orphan.jpg"));
        orphanAdd = m_searcher->AddItem(source.Get());
        if (orphanAdd >= 0)
            source.Detach(); // taken: the searcher owns it
    };
    m_searcher->SetStartWaits(0, 0);
    m_script.scripts[L"f:\\a"] = {Append(L"1.jpg")};
    m_host.Open({L"f:\\a"});
    EXPECT_EQ(m_searcher->Start(), -1);
    EXPECT_FALSE(m_searcher->IsRunning());
    ASSERT_EQ(WaitForSingleObject(entered, test::kSearchWaitBound), WAIT_OBJECT_0);

    m_searcher->SetStartWaits(5000, 5000);
    const int second = m_searcher->GetRunId();
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished());
    EXPECT_EQ(m_host.Uris(), std::vector<std::wstring>{L"1.jpg"});

    SetEvent(release);
    ASSERT_TRUE(orphan);
    ASSERT_EQ(WaitForSingleObject(orphan, test::kSearchWaitBound), WAIT_OBJECT_0);
    test::PumpQueue();
    EXPECT_EQ(orphanCancelled.load(), 1);
    EXPECT_EQ(orphanAdd.load(), -3);
    // It searched nothing, and its notifications were dropped.
    EXPECT_EQ(m_script.workersMade.load(), 1);
    EXPECT_EQ(m_observer.startedRuns, std::vector<int>{second});
    EXPECT_EQ(m_observer.finished, 1);
    EXPECT_EQ(m_host.Uris(), std::vector<std::wstring>{L"1.jpg"});

    // Once it has ended, its id means nothing any more: a new run whose
    // thread happened to get the same id is not refused.
    m_script.scripts[L"f:\\a"] = {Append(L"2.jpg")};
    ASSERT_EQ(m_searcher->Start(), 0);
    ASSERT_TRUE(WaitFinished(2));
    EXPECT_EQ(m_host.Uris(), (std::vector<std::wstring>{L"1.jpg", L"2.jpg"}));
}

TEST(ImageSearcherLock, ASearcherWhoseLockCannotBeMadeRefusesToStart)
{
    CMessageService service;
    ASSERT_TRUE(service.Create());
    test::CSearchScript script;
    test::CScriptedProvider provider(script);
    test::CScriptedManager manager(&provider);
    test::CSearchHost host(&manager);
    script.scripts[L"f:\\a"] = {Append(L"1.jpg")};
    host.Open({L"f:\\a"});
    test::CTestSearcher searcher(&NoSemaphore);
    EXPECT_EQ(searcher.Initialize(&host, &service), -1);
    EXPECT_EQ(searcher.Start(), -1);
    EXPECT_FALSE(searcher.IsRunning());
    EXPECT_EQ(script.workersMade.load(), 0);
    // A worker that reached it anyway could not add past the lock.
    CKnownPtr<IImageSource> source(script.MakeFound(L"1.jpg"));
    EXPECT_EQ(searcher.AddItem(source.Get()), -1);
    source.Reset();
    EXPECT_EQ(searcher.GetResults().GetBackCount(), 0);
}

TEST(ImageSearcherSetUp, InitializeRefusesANullHostOrService)
{
    CMessageService service;
    ASSERT_TRUE(service.Create());
    test::CSearchScript script;
    test::CScriptedProvider provider(script);
    test::CScriptedManager manager(&provider);
    test::CSearchHost host(&manager);
    test::CTestSearcher searcher;
    EXPECT_EQ(searcher.Initialize(nullptr, &service), -1);
    EXPECT_EQ(searcher.Initialize(&host, nullptr), -1);
    EXPECT_EQ(searcher.Start(), -1);
    EXPECT_EQ(searcher.Initialize(&host, &service), 0);
}

} // namespace
