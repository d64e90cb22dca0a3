// The image loader over its real task service: submit checks, completion
// into items and caches, every cancel and the states it leaves, a busy
// item's jobs cancelled alone, completions out of order and nested in an
// observer's message loop, write-back and callback jobs, drops and index
// shifts. The decoder is scripted per item with handshakes; nothing sleeps.
#include "base/core/Platform.h"

#include "browser/loader/ImageTaskCallback.h"
#include "browser/loader/ImageWriteBack.h"
#include "browser/loader/LoaderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace test;

namespace {

using Strings = std::vector<std::string>;

// --- submitting ---

TEST_F(LoaderTest, SubmitChecksAnswerTheirCodesAndQueueNothingOnRefusal)
{
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"b");
    host.AddItem(L"c");
    decoder.For(L"a").gate = true;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    Item(1)->SetThumbnailState(kLoadStateFailed);
    Item(1)->SetImageState(kLoadStateLoaded);
    Item(2)->SetRemovalPending(true);

    struct Case
    {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    const Case cases[] = {
        {"thumbnail already loading", [&] { return loader->LoadThumbnail(0, false); }, -1},
        {"thumbnail already loading, forced", [&] { return loader->LoadThumbnail(0, true); }, -1},
        {"full image already loading", [&] { return loader->LoadImage(0, true, 1); }, -1},
        {"index below the list", [&] { return loader->LoadThumbnail(-1, true); }, -1},
        {"index past the list", [&] { return loader->LoadImage(3, true, 0); }, -1},
        {"removal pending", [&] { return loader->LoadThumbnail(2, true); }, -1},
        {"thumbnail failed before", [&] { return loader->LoadThumbnail(1, false); }, -2},
        {"full image loaded", [&] { return loader->LoadImage(1, false, 0); }, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
    EXPECT_EQ(loader->GetTasks().GetCount(), 2);
    EXPECT_EQ(Item(1)->GetTaskFlags(), 0u);
    EXPECT_EQ(Item(2)->GetTaskFlags(), 0u);

    // Forced, the failed thumbnail and the loaded image are queued again.
    decoder.For(L"b");
    EXPECT_EQ(loader->LoadThumbnail(1, true), 0);
    EXPECT_EQ(loader->LoadImage(1, true, 1), 0);
    EXPECT_EQ(Item(1)->GetTaskFlags(), kTaskFullImage | kTaskThumbnail);
    decoder.For(L"a").release.Set();
    Settle();
    EXPECT_FALSE(loader->HasTasks());
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateLoaded);
}

TEST_F(LoaderTest, SubmittingBeforeStartFailsAndLeavesTheItemFree)
{
    ASSERT_EQ(loader->Initialize(&host), 0);
    host.AddItem(L"a");
    EXPECT_LT(loader->LoadThumbnail(0, false), 0);
    EXPECT_EQ(Item(0)->GetTaskFlags(), 0u);
    EXPECT_FALSE(loader->HasTasks());
}

TEST_F(LoaderTest, JobsDecodeAtTheSizesTheHostGaveWhenTheyWereQueued)
{
    struct Case
    {
        const char* what;
        bool thumbnail;
        bool optimized;
        uint32_t flags;
        bool hadLimit;
        SIZE size;
        uint32_t decodeFlags;
    };
    const Case cases[] = {
        {"thumbnail at the host's edge", true, false, 0, true, {200, 200}, 0},
        {"full image without optimized mode", false, false, 0, false, {0, 0}, 0},
        {"full image limited to the screen", false, true, 0, true, {800, 600}, 0},
        {"reload at full size despite optimized mode", false, true, 1, false, {0, 0}, 1},
    };
    Begin();
    host.thumbnailSize = 200;
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring uri = L"item" + std::to_wstring(index);
        host.AddItem(uri.c_str());
        CScript& script = decoder.For(uri.c_str());
        host.optimized = c.optimized;
        ASSERT_EQ(
            c.thumbnail ? loader->LoadThumbnail(index, false) : loader->LoadImage(index, false, c.flags), 0);
        // Changing the host afterwards does not reach the queued job.
        host.thumbnailSize = 96;
        host.optimized = !c.optimized;
        Settle();
        host.thumbnailSize = 200;
        EXPECT_EQ(script.hadLimit, c.hadLimit) << c.what;
        EXPECT_EQ(script.size.cx, c.size.cx) << c.what;
        EXPECT_EQ(script.size.cy, c.size.cy) << c.what;
        EXPECT_EQ(script.flags, c.decodeFlags) << c.what;
        ++index;
    }
}

// --- completion ---

TEST_F(LoaderTest, AFullImageCompletesIntoItemAndCacheAndCorrectsTheItemsSize)
{
    Begin();
    host.AddItem(L"a", 10, 10);
    host.AddItem(L"b", 64, 48);
    decoder.For(L"a");
    decoder.For(L"b");
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    ASSERT_EQ(loader->LoadImage(1, false, 0), 0);
    EXPECT_TRUE(Item(0)->IsImageLoading());
    Settle();

    for (int i = 0; i < 2; ++i) {
        CImageItem* item = Item(i);
        EXPECT_EQ(item->GetTaskFlags(), 0u);
        EXPECT_EQ(item->GetImageState(), kLoadStateLoaded);
        ASSERT_NE(item->GetImageData(), nullptr);
        EXPECT_EQ(item->GetImageData()->GetIndex(), i);
        EXPECT_GE(host.imageCache.Find(item->GetImageData()), 0);
    }
    // Only the item whose source reported another size gets it corrected;
    // the other's empty update is still offered, as the controller merges
    // nothing for it.
    Strings updates = host.updates;
    std::sort(updates.begin(), updates.end());
    EXPECT_EQ(updates, (Strings{"0 8 64x48", "1 0"}));
    Strings calls = observer.Completions();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Strings{"completed(0,1,0)", "completed(1,1,0)"}));
    EXPECT_NE(std::find(observer.calls.begin(), observer.calls.end(), "started(0,1)"), observer.calls.end());
}

TEST_F(LoaderTest, AThumbnailAppliesOnlyAnUpdateThatCarriesSomething)
{
    Begin();
    host.AddItem(L"quiet", 10, 10);
    host.AddItem(L"typed", 10, 10);
    decoder.For(L"quiet");
    decoder.For(L"typed").updateMask = kUpdateFormat;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    Settle();
    EXPECT_EQ(host.updates, (Strings{"1 4"}));
    EXPECT_EQ(Item(0)->GetThumbnailState(), kLoadStateLoaded);
    EXPECT_EQ(host.thumbnailCache.GetCount(), 2);
    EXPECT_EQ(host.imageCache.GetCount(), 0);
}

TEST_F(LoaderTest, FailedLoadsLeaveTheStateTheirCauseCallsFor)
{
    struct Case
    {
        const char* what;
        bool thumbnail;
        int result;
        int state;
    };
    const Case cases[] = {
        {"unreadable full image", false, -25, kLoadStateFailed},
        {"full image out of memory", false, -20, kLoadStateNone},
        {"full image cancelled by its decoder", false, -3, kLoadStateNone},
        {"unreadable thumbnail", true, -14, kLoadStateFailed},
        {"thumbnail cancelled by its decoder", true, -3, kLoadStateNone},
        {"thumbnail out of memory", true, -20, kLoadStateNone},
    };
    Begin();
    int index = 0;
    for (const Case& c : cases) {
        const std::wstring uri = L"item" + std::to_wstring(index);
        host.AddItem(uri.c_str());
        decoder.For(uri.c_str()).result = c.result;
        ASSERT_EQ(c.thumbnail ? loader->LoadThumbnail(index, false) : loader->LoadImage(index, false, 0), 0);
        Settle();
        CImageItem* item = Item(index);
        EXPECT_EQ(c.thumbnail ? item->GetThumbnailState() : item->GetImageState(), c.state) << c.what;
        EXPECT_EQ(c.thumbnail ? item->GetThumbnailData() : item->GetImageData(), nullptr) << c.what;
        EXPECT_EQ(item->GetTaskFlags(), 0u) << c.what;
        const std::string expected = "completed(" + std::to_string(index) + "," + (c.thumbnail ? "2" : "1") +
                                     "," + std::to_string(c.result) + ")";
        EXPECT_EQ(observer.Completions().back(), expected) << c.what;
        ++index;
    }
    EXPECT_EQ(host.imageCache.GetCount() + host.thumbnailCache.GetCount(), 0);
}

TEST_F(LoaderTest, AnImageTheCacheRefusesIsFreedWithItsJob)
{
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"b");
    decoder.For(L"a");
    decoder.For(L"b");
    host.imageCache.refuse = true;
    host.thumbnailCache.refuse = true;
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    Settle();
    EXPECT_EQ(Item(0)->GetImageState(), kLoadStateNotCached);
    EXPECT_EQ(Item(0)->GetImageData(), nullptr);
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateNotCached);
    EXPECT_EQ(Item(1)->GetThumbnailData(), nullptr);
    EXPECT_EQ(decoder.made.load(), 2);
    EXPECT_EQ(decoder.Live(), 0);
    Strings calls = observer.Completions();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Strings{"completed(0,1,-1)", "completed(1,2,-1)"}));
}

TEST_F(LoaderTest, CompletionsInAnyOrderReachTheirOwnItems)
{
    Begin();
    const wchar_t* uris[] = {L"a", L"b", L"c", L"d"};
    for (int i = 0; i < 4; ++i) {
        host.AddItem(uris[i]);
        CScript& script = decoder.For(uris[i]);
        script.gate = true;
        script.width = 10 + i;
        ASSERT_EQ(loader->LoadThumbnail(i, false), 0);
    }
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(decoder.For(uris[i]).entered.Wait());
    for (int i : {3, 1, 0, 2}) {
        decoder.For(uris[i]).release.Set();
        WaitJob(i, kImageTaskThumbnail);
        Pump();
        ASSERT_EQ(Item(i)->GetThumbnailState(), kLoadStateLoaded);
    }
    for (int i = 0; i < 4; ++i) {
        int size[2] = {};
        ASSERT_TRUE(Item(i)->GetThumbnailData()->GetImage()->GetSize(size));
        EXPECT_EQ(size[0], 10 + i);
        EXPECT_EQ(Item(i)->GetThumbnailData()->GetIndex(), i);
    }
    EXPECT_EQ(observer.Completions(),
              (Strings{"completed(3,2,0)", "completed(1,2,0)", "completed(0,2,0)", "completed(2,2,0)"}));
}

TEST_F(LoaderTest, ACompletionNestedInAnObserversMessageLoopFindsItsOwnJob)
{
    // The first completion's observer runs a message loop (as a message box
    // would) while the task service still holds that job's record: the
    // second completion's record position is one past its job's.
    Begin();
    host.AddItem(L"first");
    host.AddItem(L"second");
    decoder.For(L"first").gate = true;
    decoder.For(L"second").gate = true;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    decoder.For(L"first").release.Set();
    WaitJob(0, kImageTaskThumbnail);
    decoder.For(L"second").release.Set();
    WaitJob(1, kImageTaskThumbnail);
    observer.onCompleted = [this] {
        observer.onCompleted = nullptr;
        Pump();
    };
    Pump();
    EXPECT_EQ(observer.Completions(), (Strings{"completed(0,2,0)", "completed(1,2,0)"}));
    EXPECT_FALSE(loader->HasTasks());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Item(i)->GetTaskFlags(), 0u) << i;
        EXPECT_EQ(Item(i)->GetThumbnailState(), kLoadStateLoaded) << i;
    }
}

TEST_F(LoaderTest, TheReportedPositionIsOnlyAHint)
{
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"b");
    decoder.For(L"a").gate = true;
    decoder.For(L"b").gate = true;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    CImageTask* first = loader->GetTasks().GetAt(0);
    CImageTask* second = loader->GetTasks().GetAt(1);
    // Both workers are done with their jobs before the test completes them.
    decoder.For(L"a").release.Set();
    decoder.For(L"b").release.Set();
    WaitJob(0, kImageTaskThumbnail);
    WaitJob(1, kImageTaskThumbnail);
    // Reported at the first job's position, and past the end: either way
    // the job completed is the one given, and the other stays pending.
    loader->OnTaskCompleted(second, 0, -25);
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateFailed);
    EXPECT_TRUE(Item(0)->IsThumbnailLoading());
    ASSERT_EQ(loader->GetTasks().GetCount(), 1);
    EXPECT_EQ(loader->GetTasks().GetAt(0), first);
    loader->OnTaskCompleted(first, 7, -3);
    EXPECT_FALSE(Item(0)->IsThumbnailLoading());
    EXPECT_FALSE(loader->HasTasks());
    // The task service's own completions now find no job and change nothing.
    Pump();
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateFailed);
    EXPECT_EQ(observer.Completions(), (Strings{"completed(1,2,-25)", "completed(0,2,-3)"}));
}

// --- cancelling ---

TEST_F(LoaderTest, EachCancelReachesOnlyItsJobsAndLeavesThemRetryable)
{
    struct Case
    {
        const char* what;
        std::function<void(CImageLoader&, CTestHost&)> cancel;
        // Per item 0..3: full image of 0 and 1, thumbnails of 2 and 3.
        std::vector<bool> cancelled;
    };
    const Case cases[] = {
        {"thumbnails", [](CImageLoader& l, CTestHost&) { l.CancelThumbnails(); }, {false, false, true, true}},
        {"full images outside the window",
         [](CImageLoader& l, CTestHost& h) {
             h.fullFirst = 0;
             h.fullLast = 0;
             l.CancelImagesOutsideWindow();
         },
         {false, true, false, false}},
        {"thumbnails outside the window",
         [](CImageLoader& l, CTestHost& h) {
             h.thumbFirst = 3;
             l.CancelThumbnailsOutside(0, 100);
         },
         {false, false, true, false}},
        {"thumbnails outside the visible range",
         [](CImageLoader& l, CTestHost&) { l.CancelThumbnailsOutside(0, 2); },
         {false, false, false, true}},
        {"everything without waiting",
         [](CImageLoader& l, CTestHost&) { l.CancelAll(false); },
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestHost caseHost;
        CScriptedDecoder caseDecoder;
        CRecordingObserver caseObserver;
        {
            CImageLoader caseLoader;
            caseLoader.SetDecoder(&caseDecoder);
            caseLoader.Subscribe(&caseObserver);
            ASSERT_EQ(caseLoader.Initialize(&caseHost), 0);
            ASSERT_EQ(caseLoader.Start(), 0);
            const wchar_t* uris[] = {L"f0", L"f1", L"t2", L"t3"};
            for (int i = 0; i < 4; ++i) {
                caseHost.AddItem(uris[i]);
                caseDecoder.For(uris[i]).cancelPoint = true;
                ASSERT_EQ(i < 2 ? caseLoader.LoadImage(i, false, 0) : caseLoader.LoadThumbnail(i, false), 0);
            }
            for (const wchar_t* uri : uris)
                ASSERT_TRUE(caseDecoder.For(uri).entered.Wait());
            c.cancel(caseLoader, caseHost);
            // The cancelled ones end on their own; the others are let go.
            for (int i = 0; i < 4; ++i) {
                if (c.cancelled[static_cast<size_t>(i)])
                    continue;
                EXPECT_FALSE(caseHost.GetItem(i)->GetTaskFlags() == 0);
                caseDecoder.For(uris[i]).release.Set();
            }
            const CImageTaskArray& tasks = caseLoader.GetTasks();
            for (int p = 0; p < tasks.GetCount(); ++p) {
                HANDLE event = caseLoader.GetTaskService().GetTaskEvent(tasks.GetAt(p)->GetTaskId());
                ASSERT_EQ(WaitForSingleObject(event, kHandshakeWait), WAIT_OBJECT_0);
            }
            Pump();
            EXPECT_FALSE(caseLoader.HasTasks());
            for (int i = 0; i < 4; ++i) {
                CImageItem* item = caseHost.GetItem(i);
                const int state = i < 2 ? item->GetImageState() : item->GetThumbnailState();
                EXPECT_EQ(state, c.cancelled[static_cast<size_t>(i)] ? kLoadStateNone : kLoadStateLoaded)
                    << i;
                EXPECT_EQ(item->GetTaskFlags(), 0u) << i;
            }
        }
        caseHost.imageCache.Clear();
        caseHost.thumbnailCache.Clear();
        EXPECT_EQ(caseDecoder.Live(), 0);
    }
}

TEST_F(LoaderTest, AJobCancelledBeforeItBeginsNeverReachesTheDecoder)
{
    host.thumbnailThreads = 1;
    Begin();
    host.AddItem(L"running");
    host.AddItem(L"queued");
    decoder.For(L"running").cancelPoint = true;
    decoder.For(L"queued");
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    ASSERT_TRUE(decoder.For(L"running").entered.Wait());
    loader->CancelThumbnails();
    Settle();
    EXPECT_EQ(decoder.For(L"queued").calls.load(), 0);
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateNone);
    EXPECT_EQ(observer.Completions(), (Strings{"completed(0,2,-3)", "completed(1,2,-3)"}));
}

// Thumbnail jobs wait where they are queued and the free worker takes the
// one nearest the view: a view that moves re-orders them without cancelling
// any. Only the jobs the window lets go of are cancelled: the running one
// answers cancelled and is asked for again, the waiting ones end before any
// job nearer the view and never reach the decoder. No job is lost or run
// twice.
TEST_F(LoaderTest, AMovingViewReordersWaitingThumbnailJobsAndLosesNone)
{
    host.thumbnailThreads = 1;
    Begin();
    std::vector<std::wstring> uris;
    for (int i = 0; i < 10; ++i) {
        uris.push_back(L"p" + std::to_wstring(i));
        host.AddItem(uris.back().c_str());
        decoder.For(uris.back().c_str()).gate = true;
    }
    decoder.For(L"p7").gate = false;
    decoder.For(L"p7").cancelPoint = true;
    loader->FocusThumbnails(0, 0, 3);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(loader->LoadThumbnail(i, false), 0);
    ASSERT_TRUE(decoder.For(L"p0").entered.Wait());

    // A scroll to the end while item 0 decodes: its page goes next.
    loader->FocusThumbnails(7, 7, 9);
    decoder.For(L"p0").release.Set();
    ASSERT_TRUE(decoder.For(L"p7").entered.Wait());
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(decoder.For(uris[static_cast<size_t>(i)].c_str()).calls.load(), 0) << i;

    // Back up, with a window that no longer holds 7 to 9.
    host.thumbLast = 6;
    loader->FocusThumbnails(2, 2, 4);
    loader->CancelThumbnailsOutsideWindow();
    ASSERT_TRUE(decoder.For(L"p2").entered.Wait());
    // The cancelled ones still waiting go before any other job once item 2
    // is done, whether or not they were cancelled before it started.
    decoder.For(L"p2").release.Set();
    for (int i = 7; i < 10; ++i)
        WaitJob(i, kImageTaskThumbnail);
    Pump();
    EXPECT_EQ(decoder.For(L"p8").calls.load(), 0);
    EXPECT_EQ(decoder.For(L"p9").calls.load(), 0);
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(Item(i)->GetThumbnailState(), kLoadStateNone) << i;
        EXPECT_FALSE(Item(i)->IsThumbnailLoading()) << i;
    }
    // The view comes back to them and asks again.
    host.thumbLast = 1 << 30;
    for (int i = 7; i < 10; ++i)
        ASSERT_EQ(loader->LoadThumbnail(i, false), 0);
    for (const std::wstring& uri : uris)
        decoder.For(uri.c_str()).release.Set();
    Settle();
    EXPECT_FALSE(loader->HasTasks());

    Strings expected;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Item(i)->GetThumbnailState(), kLoadStateLoaded) << i;
        EXPECT_EQ(decoder.For(uris[static_cast<size_t>(i)].c_str()).calls.load(), i == 7 ? 2 : 1) << i;
        expected.push_back("completed(" + std::to_string(i) + ",2,0)");
    }
    for (int i = 7; i < 10; ++i)
        expected.push_back("completed(" + std::to_string(i) + ",2,-3)");
    Strings calls = observer.Completions();
    std::sort(calls.begin(), calls.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
}

TEST_F(LoaderTest, CancelAllWithWaitCompletesEveryJobAsCancelledAndMarksNothingFailed)
{
    Begin();
    for (int i = 0; i < 3; ++i) {
        const std::wstring uri = L"i" + std::to_wstring(i);
        host.AddItem(uri.c_str());
        decoder.For(uri.c_str()).cancelPoint = true;
        ASSERT_EQ(loader->LoadImage(i, false, 0), 0);
        ASSERT_EQ(loader->LoadThumbnail(i, false), 0);
    }
    // One job has already ended with a failure that was not delivered yet:
    // the wait completes it as cancelled too.
    host.AddItem(L"broken");
    decoder.For(L"broken").result = -25;
    ASSERT_EQ(loader->LoadImage(3, false, 0), 0);
    WaitJob(3, kImageTaskFullImage);
    EXPECT_EQ(loader->CancelAll(true), 0);
    EXPECT_FALSE(loader->HasTasks());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Item(i)->GetImageState(), kLoadStateNone) << i;
        EXPECT_EQ(Item(i)->GetThumbnailState(), kLoadStateNone) << i;
        EXPECT_EQ(Item(i)->GetTaskFlags(), 0u) << i;
    }
    Pump();
    EXPECT_TRUE(observer.Completions().empty());
    // The loader goes on taking jobs.
    decoder.For(L"i0").cancelPoint = false;
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    Settle();
    EXPECT_EQ(Item(0)->GetImageState(), kLoadStateLoaded);
}

TEST_F(LoaderTest, ABusyItemsJobsAreCancelledAloneAndCompletedAsCancelled)
{
    Begin();
    host.AddItem(L"other");
    host.AddItem(L"busy");
    decoder.For(L"other").gate = true;
    decoder.For(L"busy").cancelPoint = true;
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_EQ(loader->LoadImage(1, false, 0), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    ASSERT_TRUE(decoder.For(L"busy").entered.Wait());

    EXPECT_EQ(loader->CancelItemTasks(Item(1)), 0);
    EXPECT_EQ(Item(1)->GetTaskFlags(), 0u);
    EXPECT_EQ(Item(1)->GetImageState(), kLoadStateNone);
    EXPECT_EQ(Item(1)->GetThumbnailState(), kLoadStateNone);
    ASSERT_EQ(loader->GetTasks().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(loader->GetTasks().GetAt(i)->GetItem(), Item(0));
        EXPECT_FALSE(loader->GetTasks().GetAt(i)->IsCancelled());
    }
    EXPECT_EQ(Item(0)->GetTaskFlags(), kTaskFullImage | kTaskThumbnail);
    EXPECT_EQ(loader->CancelItemTasks(Item(1)), -1);
    EXPECT_EQ(loader->CancelItemTasks(nullptr), -1);

    decoder.For(L"other").release.Set();
    Settle();
    EXPECT_EQ(Item(0)->GetImageState(), kLoadStateLoaded);
    EXPECT_EQ(Item(0)->GetThumbnailState(), kLoadStateLoaded);
    Strings calls = observer.Completions();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Strings{"completed(0,1,0)", "completed(0,2,0)"}));
}

TEST_F(LoaderTest, TheCancelCallbackIsTheDecodersPartAndIsCalledOnce)
{
    Begin();
    host.AddItem(L"a");
    CScript& script = decoder.For(L"a");
    script.cancelPoint = true;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_TRUE(script.entered.Wait());
    CImageTask* task = loader->GetTasks().GetAt(0);
    EXPECT_EQ(script.decodeController, task->GetDecodeController());
    EXPECT_EQ(task->RequestCancel(), 1);
    Settle();
    EXPECT_EQ(observer.Completions(), (Strings{"completed(0,2,-3)"}));
}

// --- write-back ---

// A source that takes full images back, or refuses them with its answer.
class CWriteBackSource : public CCountingSource, public IImageWriteBack
{
public:
    explicit CWriteBackSource(int answer) : answer(answer) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (SameGuid(iid, IID_IImageWriteBack)) {
            if (object != nullptr)
                *object = static_cast<IImageWriteBack*>(this);
            return 1;
        }
        return CCountingSource::QueryInterface(iid, object);
    }
    void Release() override { CCountingSource::Release(); }
    int WriteBackImage(IImage* image) override
    {
        entered.Set();
        if (gate != nullptr && !gate->Wait())
            return -98;
        ++taken;
        return image != nullptr ? answer.load() : -1;
    }
    std::atomic<int> taken{0};
    std::atomic<int> answer;
    CEvent* gate = nullptr;
    CEvent entered;
};

TEST_F(LoaderTest, AWriteBackDropsTheImageOnlyWhenTheSourceTookIt)
{
    struct Case
    {
        const char* what;
        // 1: no write-back part (answers "not supported").
        int answer;
        bool kept;
    };
    const Case cases[] = {
        {"taken", 0, false},
        {"taken with a count", 3, false},
        {"not supported", 1, false},
        {"refused", -9, true},
    };
    Begin();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring uri = L"w" + std::to_wstring(index);
        CImageItem* item = nullptr;
        if (c.answer == 1) {
            host.AddItem(uri.c_str());
            item = Item(index);
        } else {
            CWriteBackSource* source = new CWriteBackSource(c.answer);
            source->SetUri(uri.c_str());
            item = new CImageItem(source);
            host.items.Add(item);
        }
        decoder.For(uri.c_str());
        ASSERT_EQ(loader->LoadImage(index, false, 0), 0);
        Settle();
        CImageData* data = item->GetImageData();
        ASSERT_NE(data, nullptr);
        const int position = host.imageCache.Find(data);
        cacheLog.calls.clear();
        observer.calls.clear();
        ASSERT_EQ(loader->SubmitWriteBack(position), 0);
        EXPECT_TRUE(item->IsWritingBack());
        // One hand-back at a time: a second would find the entry dropped.
        EXPECT_EQ(loader->SubmitWriteBack(position), -1);
        Settle();
        EXPECT_FALSE(item->IsWritingBack());
        if (c.kept) {
            EXPECT_EQ(item->GetImageData(), data);
            EXPECT_EQ(item->GetImageState(), kLoadStateLoaded);
            EXPECT_TRUE(item->HasStateFlag(kItemStateWriteBackHeld));
            EXPECT_EQ(host.imageCache.Find(data), position);
            EXPECT_TRUE(cacheLog.calls.empty());
            EXPECT_EQ(observer.Completions(), (Strings{"completed(" + std::to_string(index) + ",4,-1)"}));
            // The purge cannot take it; dropping the item's image on purpose
            // (a reload) still can, and clears the mark.
            EXPECT_EQ(loader->DropImageAt(position), -1);
            EXPECT_EQ(host.imageCache.Find(data), position);
            EXPECT_EQ(loader->DropImage(index), 0);
            EXPECT_FALSE(item->HasStateFlag(kItemStateWriteBackHeld));
        } else {
            EXPECT_EQ(item->GetImageData(), nullptr);
            EXPECT_EQ(item->GetImageState(), kLoadStateNone);
            EXPECT_EQ(host.imageCache.Find(data), -1);
            EXPECT_EQ(cacheLog.calls, (Strings{"removed(" + std::to_string(index) + ")"}));
            EXPECT_EQ(observer.Completions(), (Strings{"completed(" + std::to_string(index) + ",4,0)"}));
        }
        ++index;
    }
    EXPECT_EQ(loader->SubmitWriteBack(0), -1);
    EXPECT_EQ(loader->SubmitWriteBack(-1), -1);
}

TEST_F(LoaderTest, ARefusedImageHandedBackAgainIsDroppedOnceTaken)
{
    Begin();
    CWriteBackSource* source = new CWriteBackSource(-9);
    source->SetUri(L"w");
    host.items.Add(new CImageItem(source));
    decoder.For(L"w");
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    Settle();
    ASSERT_EQ(loader->SubmitWriteBack(0), 0);
    Settle();
    ASSERT_TRUE(Item(0)->HasStateFlag(kItemStateWriteBackHeld));
    // The source can take it now (its disk has room again, say).
    source->answer = 0;
    ASSERT_EQ(loader->SubmitWriteBack(0), 0);
    Settle();
    EXPECT_EQ(host.imageCache.GetCount(), 0);
    EXPECT_FALSE(Item(0)->HasStateFlag(kItemStateWriteBackHeld));
}

TEST_F(LoaderTest, ACancelledWriteBackKeepsTheImageWithoutHoldingIt)
{
    host.callbackThreads = 1;
    Begin();
    CEvent gate;
    CWriteBackSource* sources[2] = {new CWriteBackSource(-9), new CWriteBackSource(0)};
    for (int i = 0; i < 2; ++i) {
        const std::wstring uri = L"w" + std::to_wstring(i);
        sources[i]->SetUri(uri.c_str());
        sources[i]->gate = &gate;
        host.items.Add(new CImageItem(sources[i]));
        decoder.For(uri.c_str());
        ASSERT_EQ(loader->LoadImage(i, false, 0), 0);
    }
    Settle();
    ASSERT_EQ(host.imageCache.GetCount(), 2);
    ASSERT_EQ(loader->SubmitWriteBack(host.imageCache.Find(Item(0)->GetImageData())), 0);
    ASSERT_EQ(loader->SubmitWriteBack(host.imageCache.Find(Item(1)->GetImageData())), 0);
    // The first is with its source, the second waits for the one thread.
    ASSERT_TRUE(sources[0]->entered.Wait());
    EXPECT_EQ(loader->CancelAll(false), 0);
    gate.Set();
    Settle();
    // Refused by its source although cancelled meanwhile: held.
    EXPECT_TRUE(Item(0)->HasStateFlag(kItemStateWriteBackHeld));
    EXPECT_EQ(Item(0)->GetImageState(), kLoadStateLoaded);
    // Never handed back: cached as before, and the purge may take it.
    EXPECT_EQ(sources[1]->taken.load(), 0);
    EXPECT_FALSE(Item(1)->HasStateFlag(kItemStateWriteBackHeld));
    EXPECT_EQ(Item(1)->GetImageState(), kLoadStateLoaded);
    EXPECT_EQ(Item(1)->GetTaskFlags(), 0u);
    EXPECT_EQ(host.imageCache.GetCount(), 2);
    EXPECT_EQ(loader->DropImageAt(host.imageCache.Find(Item(1)->GetImageData())), 0);
    Strings calls = observer.Completions();
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (Strings{"completed(0,4,-1)", "completed(1,4,-3)"}));
}

// --- callback jobs ---

class CCountedData : public CImageTaskData
{
public:
    explicit CCountedData(int* live, int value) : m_live(live), value(value) { ++*m_live; }
    ~CCountedData() override { --*m_live; }
    int* m_live;
    int value;
};

class CRecordingCallback : public CImageTaskCallback
{
public:
    int answer = 0;
    CEvent* gate = nullptr;
    std::vector<std::string> calls;
    std::atomic<int> executed{0};

    int Execute(CImageItem* item, CImageTaskData* data) override
    {
        ++executed;
        if (gate != nullptr && !gate->Wait())
            return -98;
        return item != nullptr && data != nullptr ? answer : -1;
    }
    void OnTaskDone(int index, CImageTaskData* data) override { Note("done", index, data); }
    void OnTaskFailed(int index, CImageTaskData* data) override { Note("failed", index, data); }

private:
    void Note(const char* name, int index, CImageTaskData* data)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(index) + "," +
                        std::to_string(static_cast<CCountedData*>(data)->value) + ")");
    }
};

TEST_F(LoaderTest, CallbackJobsReportTheirOutcomeAndFreeTheirPayload)
{
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"b");
    int live = 0;
    CRecordingCallback callback;
    ASSERT_EQ(loader->SubmitCallbackTask(0, 16, &callback, new CCountedData(&live, 7)), 0);
    EXPECT_TRUE(Item(0)->HasTaskFlag(16));
    Settle();
    callback.answer = -5;
    ASSERT_EQ(loader->SubmitCallbackTask(1, 32, &callback, new CCountedData(&live, 8)), 0);
    Settle();
    EXPECT_EQ(callback.calls, (Strings{"done(0,7)", "failed(1,8)"}));
    EXPECT_EQ(Item(0)->GetTaskFlags(), 0u);
    EXPECT_EQ(Item(1)->GetTaskFlags(), 0u);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(observer.Completions(), (Strings{"completed(0,16,0)", "completed(1,32,-5)"}));
}

TEST_F(LoaderTest, RefusedCallbackJobsLeaveThePayloadWithTheCaller)
{
    int live = 0;
    CRecordingCallback callback;
    ASSERT_EQ(loader->Initialize(&host), 0);
    host.AddItem(L"a");
    CCountedData data(&live, 1);
    // Not started: the task service refuses, the payload stays ours.
    EXPECT_LT(loader->SubmitCallbackTask(0, 16, &callback, &data), 0);
    EXPECT_EQ(Item(0)->GetTaskFlags(), 0u);
    ASSERT_EQ(loader->Start(), 0);
    struct Case
    {
        const char* what;
        int index;
        uint32_t kind;
        bool withCallback;
    };
    const Case cases[] = {
        {"no kind", 0, 0, true},
        {"the full-image kind", 0, 1, true},
        {"the thumbnail kind", 0, 2, true},
        {"the write-back kind", 0, 4, true},
        {"no callback", 0, 16, false},
        {"no item", 5, 16, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader->SubmitCallbackTask(c.index, c.kind, c.withCallback ? &callback : nullptr, &data),
                  -1)
            << c.what;
    CEvent gate;
    callback.gate = &gate;
    ASSERT_EQ(loader->SubmitCallbackTask(0, 16, &callback, new CCountedData(&live, 2)), 0);
    EXPECT_EQ(loader->SubmitCallbackTask(0, 16, &callback, &data), -1);
    gate.Set();
    Settle();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(callback.executed.load(), 1);
}

// --- drops and index shifts ---

TEST_F(LoaderTest, DropsClearTheItemAndNotifyOnlyWhenNotQuiet)
{
    struct Case
    {
        const char* what;
        bool thumbnail;
        std::function<int(CImageLoader&, CTestHost&)> drop;
        bool notified;
    };
    const Case cases[] = {
        {"image by index", false, [](CImageLoader& l, CTestHost&) { return l.DropImage(0); }, true},
        {"image by data", false,
         [](CImageLoader& l, CTestHost& h) { return l.DropImageData(h.GetItem(0)->GetImageData()); }, true},
        {"image by cache position", false, [](CImageLoader& l, CTestHost&) { return l.DropImageAt(0); },
         true},
        {"image quietly", false, [](CImageLoader& l, CTestHost&) { return l.DropImageQuietly(0); }, false},
        {"thumbnail by index", true, [](CImageLoader& l, CTestHost&) { return l.DropThumbnail(0); }, true},
        {"thumbnail by data", true,
         [](CImageLoader& l, CTestHost& h) { return l.DropThumbnailData(h.GetItem(0)->GetThumbnailData()); },
         true},
        {"thumbnail by cache position", true,
         [](CImageLoader& l, CTestHost&) { return l.DropThumbnailAt(0); }, true},
        {"thumbnail quietly", true, [](CImageLoader& l, CTestHost&) { return l.DropThumbnailQuietly(0); },
         false},
    };
    Begin();
    host.AddItem(L"a");
    decoder.For(L"a");
    host.thumbnailCache.Subscribe(static_cast<CThumbnailImageDataContainerObserver*>(&cacheLog));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.thumbnail ? loader->LoadThumbnail(0, false) : loader->LoadImage(0, false, 0), 0);
        Settle();
        cacheLog.calls.clear();
        EXPECT_EQ(c.drop(*loader, host), 0);
        EXPECT_EQ(c.thumbnail ? Item(0)->GetThumbnailData() : Item(0)->GetImageData(), nullptr);
        EXPECT_EQ(c.thumbnail ? Item(0)->GetThumbnailState() : Item(0)->GetImageState(), kLoadStateNone);
        EXPECT_EQ(host.imageCache.GetCount() + host.thumbnailCache.GetCount(), 0);
        EXPECT_EQ(cacheLog.calls, c.notified ? Strings{"removed(0)"} : Strings{});
        // Nothing left to drop.
        EXPECT_EQ(c.drop(*loader, host), -1);
    }
    EXPECT_EQ(loader->DropImage(4), -1);
    EXPECT_EQ(loader->DropImageData(nullptr), -1);
}

TEST_F(LoaderTest, FreeingAFullImageFirstEndsTheThumbnailJobThatMayBeScalingIt)
{
    struct Case
    {
        const char* what;
        std::function<int(CImageLoader&)> drop;
    };
    const Case cases[] = {
        {"by index", [](CImageLoader& l) { return l.DropImage(0); }},
        {"by cache position", [](CImageLoader& l) { return l.DropImageAt(0); }},
        {"quietly", [](CImageLoader& l) { return l.DropImageQuietly(0); }},
    };
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"other");
    CScript& script = decoder.For(L"a");
    decoder.For(L"other").gate = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.cancelPoint = false;
        ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
        Settle();
        ASSERT_EQ(Item(0)->GetImageState(), kLoadStateLoaded);
        script.cancelPoint = true;
        ResetEvent(script.entered);
        ResetEvent(script.release);
        ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
        ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
        ASSERT_TRUE(script.entered.Wait());
        observer.calls.clear();
        EXPECT_EQ(c.drop(*loader), 0);
        // The thumbnail job has ended before the image went; the other
        // item's job runs on.
        EXPECT_EQ(Item(0)->GetTaskFlags(), 0u);
        EXPECT_EQ(Item(0)->GetThumbnailState(), kLoadStateNone);
        EXPECT_EQ(Item(0)->GetImageState(), kLoadStateNone);
        EXPECT_EQ(host.imageCache.GetCount(), 0);
        ASSERT_EQ(loader->GetTasks().GetCount(), 1);
        EXPECT_EQ(loader->GetTasks().GetAt(0)->GetItem(), Item(1));
        EXPECT_TRUE(observer.Completions().empty());
        decoder.For(L"other").release.Set();
        Settle();
        ResetEvent(decoder.For(L"other").release);
        ASSERT_EQ(loader->DropThumbnail(1), 0);
    }
}

TEST_F(LoaderTest, AFullImageTheCacheRefusesIsFreedOnlyAfterTheThumbnailJobEnded)
{
    Begin();
    host.AddItem(L"a");
    CScript& script = decoder.For(L"a");
    script.fullImmediate = true;
    script.cancelPoint = true;
    host.imageCache.refuse = true;
    ASSERT_EQ(loader->LoadThumbnail(0, false), 0);
    ASSERT_TRUE(script.entered.Wait());
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    WaitJob(0, kImageTaskFullImage);
    Pump();
    EXPECT_EQ(Item(0)->GetImageState(), kLoadStateNotCached);
    EXPECT_EQ(Item(0)->GetTaskFlags(), 0u);
    EXPECT_EQ(Item(0)->GetThumbnailState(), kLoadStateNone);
    EXPECT_FALSE(loader->HasTasks());
    EXPECT_EQ(decoder.Live(), 0);
}

TEST_F(LoaderTest, ShiftedJobsCompleteIntoTheItemsTheyFollowed)
{
    Begin();
    for (const wchar_t* uri : {L"a", L"b", L"c", L"d"}) {
        host.AddItem(uri);
        decoder.For(uri).gate = true;
    }
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    ASSERT_EQ(loader->LoadThumbnail(3, false), 0);
    // Item 2 leaves the list as the controller removes one: jobs above it
    // move down.
    host.items.RemoveAt(2);
    loader->ShiftTaskIndexes(2, -1);
    EXPECT_EQ(loader->GetTasks().GetAt(0)->GetItemIndex(), 1);
    EXPECT_EQ(loader->GetTasks().GetAt(1)->GetItemIndex(), 2);
    // An insertion in front moves both up.
    SourceSpec spec;
    spec.uri = L"new";
    host.items.InsertAt(0, MakeItem(spec));
    loader->ShiftTaskIndexes(-1, 1);
    for (const wchar_t* uri : {L"b", L"d"})
        decoder.For(uri).release.Set();
    Settle();
    EXPECT_EQ(Item(2)->GetThumbnailData()->GetIndex(), 2);
    EXPECT_EQ(Item(3)->GetThumbnailData()->GetIndex(), 3);
    EXPECT_EQ(std::wstring(Item(3)->GetSource()->GetUri()), L"d");
    Strings calls = observer.Completions();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Strings{"completed(2,2,0)", "completed(3,2,0)"}));
}

// --- life ---

TEST_F(LoaderTest, StopDeletesEveryJobWithoutCompletingIt)
{
    Begin();
    host.AddItem(L"a");
    host.AddItem(L"b");
    decoder.For(L"a").cancelPoint = true;
    decoder.For(L"b").cancelPoint = true;
    ASSERT_EQ(loader->LoadImage(0, false, 0), 0);
    ASSERT_EQ(loader->LoadThumbnail(1, false), 0);
    ASSERT_TRUE(decoder.For(L"a").entered.Wait());
    EXPECT_EQ(loader->Stop(), 0);
    EXPECT_FALSE(loader->HasTasks());
    EXPECT_EQ(CImageTask::GetLiveCount(), 0);
    Pump();
    EXPECT_TRUE(observer.Completions().empty());
    EXPECT_EQ(observer.calls.front(), "loaderStarted");
    EXPECT_EQ(observer.calls.back(), "loaderStopped");
    EXPECT_EQ(loader->Stop(), -1);
    // A new browse starts it again.
    ASSERT_EQ(loader->Start(), 0);
    EXPECT_EQ(loader->Start(), -1);
    EXPECT_EQ(loader->Uninitialize(), 0);
}

TEST_F(LoaderTest, PoolThreadsRunInTheirOwnApartment)
{
    class CApartmentCallback : public CImageTaskCallback
    {
    public:
        HRESULT probe = E_FAIL;
        int Execute(CImageItem*, CImageTaskData*) override
        {
            // Already initialised single-threaded: S_FALSE.
            probe = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (SUCCEEDED(probe))
                CoUninitialize();
            return 0;
        }
        void OnTaskDone(int, CImageTaskData*) override {}
        void OnTaskFailed(int, CImageTaskData*) override {}
    };
    Begin();
    host.AddItem(L"a");
    CApartmentCallback callback;
    ASSERT_EQ(loader->SubmitCallbackTask(0, 16, &callback, nullptr), 0);
    Settle();
    EXPECT_EQ(callback.probe, S_FALSE);
}

} // namespace
