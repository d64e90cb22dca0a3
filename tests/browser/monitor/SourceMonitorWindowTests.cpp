#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/monitor/FakeMonitor.h"
#include "browser/monitor/ImageSourceMonitor.h"
#include "window/core/MessageService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::CFakeMonitorHost;
using test::CScriptedMonitorProvider;
using test::MonitorStep;

namespace {

class SourceMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::g_liveSources = 0;
        test::g_liveUpdates = 0;
        ASSERT_TRUE(m_service.Create());
        m_host.provider = &m_provider;
        ASSERT_EQ(0, m_monitor.Bind(&m_host, &m_service));
    }
    void TearDown() override
    {
        m_monitor.Unbind();
        m_host.Clear();
        m_service.Destroy();
        // Everything the worker handed over has been freed.
        EXPECT_EQ(0, test::g_liveSources.load());
        EXPECT_EQ(0, test::g_liveUpdates.load());
        EXPECT_EQ(0, m_provider.liveWorkers);
    }

    // Starts watching the host's location.
    void StartWatch()
    {
        m_monitor.SetLocation();
        ASSERT_TRUE(m_monitor.HasProvider());
        ASSERT_EQ(0, m_monitor.Start());
        ASSERT_NE(nullptr, m_provider.last);
    }
    // One step on the worker's thread, then its events on the window thread.
    int Emit(const MonitorStep& step)
    {
        const int posted = m_provider.last->Emit(step);
        m_monitor.DispatchPending();
        return posted;
    }

    CMessageService m_service;
    CScriptedMonitorProvider m_provider;
    CFakeMonitorHost m_host;
    CImageSourceMonitor m_monitor;
};

TEST_F(SourceMonitorTest, StartGivesTheWorkerTheLocationAndStopJoinsIt)
{
    StartWatch();
    EXPECT_STREQ(L"C:\\Photos", m_provider.last->GetUri());
    EXPECT_EQ(-1, m_monitor.Start()) << "a second start while monitoring";
    EXPECT_EQ(0, m_monitor.Stop());
    EXPECT_EQ(1, m_provider.stops);
    EXPECT_EQ(0, m_provider.liveWorkers);
    EXPECT_EQ(-1, m_monitor.Stop()) << "a stop without a worker";
    EXPECT_EQ(0, m_monitor.Start()) << "a new watch after a stop";
}

TEST_F(SourceMonitorTest, StartFailsWithoutProviderOrWorker)
{
    m_host.provider = nullptr;
    m_monitor.SetLocation();
    EXPECT_FALSE(m_monitor.HasProvider());
    EXPECT_EQ(0, m_monitor.StartsAfterSearch());
    EXPECT_EQ(-1, m_monitor.Start());

    m_host.provider = &m_provider;
    m_host.open = false;
    m_monitor.SetLocation();
    EXPECT_FALSE(m_monitor.HasProvider()) << "no browse, no location";

    m_host.open = true;
    m_monitor.SetLocation();
    m_provider.refuseWorker = true;
    EXPECT_EQ(-1, m_monitor.Start());
    m_provider.refuseWorker = false;
    m_provider.failStart = true;
    EXPECT_EQ(-1, m_monitor.Start());
    EXPECT_EQ(0, m_provider.liveWorkers) << "a worker that failed to start is released";
    EXPECT_FALSE(m_monitor.IsMonitoring());
}

TEST_F(SourceMonitorTest, StartModeFollowsTheProvider)
{
    m_monitor.SetLocation();
    m_provider.startMode = kMonitorStartAfterSearch;
    EXPECT_EQ(1, m_monitor.StartsAfterSearch());
    m_provider.startMode = kMonitorStartWithBrowse;
    EXPECT_EQ(0, m_monitor.StartsAfterSearch());
    m_monitor.ClearLocation();
    EXPECT_FALSE(m_monitor.HasProvider());
    EXPECT_TRUE(m_monitor.GetLocation().IsEmpty());
}

TEST_F(SourceMonitorTest, CreationsSkipRecentDuplicatesIgnoringCase)
{
    m_host.AddItem(L"C:\\Photos\\early.jpg");
    for (int i = 0; i < 500; ++i)
        m_host.AddItem((L"C:\\Photos\\" + std::to_wstring(i) + L".jpg").c_str());
    m_host.AddItem(L"C:\\Photos\\late.jpg");
    StartWatch();

    struct Case
    {
        const wchar_t* uri;
        bool added;
    } cases[] = {
        {L"C:\\PHOTOS\\LATE.JPG", false}, // among the last 500
        {L"C:\\Photos\\early.jpg", true}, // only before them
        {L"C:\\Photos\\new.jpg", true},
        {L"C:\\Photos\\new.jpg", false}, // a repeated notification
    };
    for (const Case& c : cases) {
        const int before = m_host.GetItemCount();
        EXPECT_EQ(0, Emit({MonitorStep::kCreate, c.uri}));
        EXPECT_EQ(before + (c.added ? 1 : 0), m_host.GetItemCount()) << c.uri;
    }
    EXPECT_EQ(504, m_host.GetItemCount());
}

TEST_F(SourceMonitorTest, RemovalsRemoveOrMarkBusyItemsPending)
{
    m_host.AddItem(L"C:\\Photos\\a.jpg");
    m_host.AddItem(L"C:\\Photos\\b.jpg");
    m_host.items[1].busy = true;
    StartWatch();

    EXPECT_EQ(0, Emit({MonitorStep::kRemove, L"c:\\photos\\A.JPG"}));
    ASSERT_EQ(1, m_host.GetItemCount());
    EXPECT_EQ(0, Emit({MonitorStep::kRemove, L"C:\\Photos\\b.jpg"}));
    ASSERT_EQ(1, m_host.GetItemCount()) << "a busy item stays until its task completes";
    EXPECT_TRUE(m_host.items[0].removalPending);
    EXPECT_EQ(0, Emit({MonitorStep::kRemove, L"C:\\Photos\\unknown.jpg"}));
    EXPECT_EQ(1, m_host.GetItemCount());
}

TEST_F(SourceMonitorTest, HandlersAnswerTheirCodes)
{
    m_host.AddItem(L"C:\\Photos\\a.jpg");
    m_host.items[0].busy = true;
    EXPECT_EQ(-5, m_monitor.HandleRemoved(new CImageSourceMonitor::CUriParam(L"C:\\Photos\\x.jpg")));
    EXPECT_EQ(-21, m_monitor.HandleRemoved(new CImageSourceMonitor::CUriParam(L"C:\\Photos\\a.jpg")));
    EXPECT_EQ(-1, m_monitor.HandleRemoved(nullptr));
    EXPECT_EQ(-1, m_monitor.HandleCreated(nullptr));
    EXPECT_EQ(-1, m_monitor.HandleUpdated(nullptr));
    EXPECT_EQ(-4, m_monitor.OnMessage(12345, 0)) << "another kind";
    m_host.refuseAdd = true;
    EXPECT_EQ(-1, m_monitor.HandleCreated(new test::CLiveSource(L"C:\\Photos\\b.jpg")));
    EXPECT_EQ(1, test::g_liveSources.load()) << "the refused source is released";
}

TEST_F(SourceMonitorTest, EventsWhileSuspendedOrClosedAreDroppedAndFreed)
{
    m_host.AddItem(L"C:\\Photos\\a.jpg");
    StartWatch();
    const MonitorStep steps[] = {
        {MonitorStep::kCreate, L"C:\\Photos\\new.jpg"},
        {MonitorStep::kRemove, L"C:\\Photos\\a.jpg"},
        {MonitorStep::kUpdate, L"C:\\Photos\\a.jpg"},
        {MonitorStep::kUpdate, L"C:\\Photos\\a.jpg", kUpdateRemoved},
    };
    for (bool closed : {false, true}) {
        m_host.suspended = !closed;
        m_host.open = !closed;
        for (const MonitorStep& step : steps) {
            // Posted while held: handled (and dropped) when the hold ends.
            EXPECT_EQ(0, m_provider.last->Emit(step));
        }
        m_monitor.DispatchPending();
        EXPECT_EQ(std::vector<std::wstring>{L"C:\\Photos\\a.jpg"}, m_host.Uris()) << closed;
        EXPECT_EQ(0, m_host.items[0].merges);
        EXPECT_EQ(1, test::g_liveSources.load()) << "only the listed item's source is alive";
        EXPECT_EQ(0, test::g_liveUpdates.load());
    }
}

TEST_F(SourceMonitorTest, StopHandlesWhatTheWorkerPostedBeforeIt)
{
    StartWatch();
    EXPECT_EQ(0, m_provider.last->Emit({MonitorStep::kCreate, L"C:\\Photos\\new.jpg"}));
    EXPECT_EQ(0, m_host.GetItemCount()) << "still queued";
    EXPECT_EQ(0, m_monitor.Stop());
    EXPECT_EQ(1, m_host.GetItemCount());
}

TEST_F(SourceMonitorTest, UpdatesMergeAndRemoveReportedDeletions)
{
    m_host.AddItem(L"C:\\Photos\\a.jpg");
    m_host.AddItem(L"C:\\Photos\\b.jpg");
    m_host.AddItem(L"C:\\Photos\\c.jpg");
    StartWatch();

    EXPECT_EQ(0, Emit({MonitorStep::kUpdate, L"C:\\Photos\\B.jpg"}));
    EXPECT_EQ(1, m_host.items[1].merges);
    EXPECT_EQ(0, Emit({MonitorStep::kUpdate, L"C:\\Photos\\x.jpg"})) << "posted; the handler finds nothing";
    EXPECT_EQ(3, m_host.GetItemCount());

    // An update that reports its item deleted takes it out of the list.
    EXPECT_EQ(0, Emit({MonitorStep::kUpdate, L"C:\\Photos\\b.jpg", kUpdateRemoved}));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\Photos\\a.jpg", L"C:\\Photos\\c.jpg"}), m_host.Uris());

    // A nested record names another item by its index and URI.
    auto* update = new test::CLiveUpdate();
    update->SetMask(kUpdateFileSize);
    auto* nested = new test::CLiveUpdate();
    nested->SetMask(kUpdateRemoved);
    nested->SetIndex(1);
    nested->SetSourceUri(L"C:\\Photos\\c.jpg");
    update->SetNested(nested);
    EXPECT_EQ(0,
              m_monitor.HandleUpdated(new CImageSourceMonitor::CUpdateParam(L"C:\\Photos\\a.jpg", update)));
    EXPECT_EQ(std::vector<std::wstring>{L"C:\\Photos\\a.jpg"}, m_host.Uris());
    EXPECT_EQ(1, m_host.items[0].merges);
}

TEST_F(SourceMonitorTest, WorkerCallsCheckTheirArguments)
{
    StartWatch();
    EXPECT_EQ(-1, m_monitor.ItemAdded(nullptr));
    EXPECT_EQ(-1, m_monitor.ItemRemoved(nullptr));
    EXPECT_EQ(-1, m_monitor.ItemChanged(L"C:\\Photos\\a.jpg", nullptr));
    CKnownPtr<test::CLiveUpdate> update(new test::CLiveUpdate());
    EXPECT_EQ(-1, m_monitor.ItemChanged(nullptr, update.Get()));
    update.Reset();
    void* object = nullptr;
    EXPECT_EQ(1, m_monitor.QueryInterface(IID_IMonitorServiceController, &object));
    EXPECT_EQ(static_cast<IMonitorServiceController*>(&m_monitor), object);
    EXPECT_EQ(0, m_monitor.QueryInterface(IID_IImageController, &object));
}

int g_cancelCalls = 0;

int CountCancel(void* context)
{
    ++*static_cast<int*>(context);
    return 0;
}

TEST_F(SourceMonitorTest, StopCallsTheCancelCallbackOnce)
{
    StartWatch();
    g_cancelCalls = 0;
    m_monitor.SetCancelCallback(CountCancel, &g_cancelCalls);
    EXPECT_EQ(0, m_monitor.IsCancelled());
    EXPECT_EQ(0, m_monitor.Stop());
    EXPECT_EQ(1, g_cancelCalls);
    EXPECT_EQ(1, m_monitor.IsCancelled());
    m_monitor.SetCancelCallback(nullptr, nullptr);
    EXPECT_EQ(0, m_monitor.Start());
    EXPECT_EQ(0, m_monitor.IsCancelled());
}

// A monitor with no message service cannot post: what the worker handed
// over stays the worker's, which frees it.
TEST(SourceMonitorUnbound, RefusedPostsLeavePayloadsToTheWorker)
{
    test::g_liveSources = 0;
    test::g_liveUpdates = 0;
    CImageSourceMonitor monitor;
    CKnownPtr<test::CLiveSource> source(new test::CLiveSource(L"C:\\a.jpg"));
    EXPECT_EQ(-1, monitor.ItemAdded(source.Get()));
    EXPECT_EQ(1, test::g_liveSources.load());
    source.Reset();
    CKnownPtr<test::CLiveUpdate> update(new test::CLiveUpdate());
    EXPECT_EQ(-1, monitor.ItemChanged(L"C:\\a.jpg", update.Get()));
    EXPECT_EQ(1, test::g_liveUpdates.load());
    update.Reset();
    EXPECT_EQ(-1, monitor.ItemRemoved(L"C:\\a.jpg"));
    EXPECT_EQ(0, test::g_liveSources.load());
    EXPECT_EQ(0, test::g_liveUpdates.load());
}

} // namespace
