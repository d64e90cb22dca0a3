// The controller's loading decisions with the real loader and a decoder
// that follows a script per item: the prefetch orders as the loader queues
// them, jobs that stay with their items through a sort and an insertion,
// the purges (busy, edited and written-back images), the memory levels that
// shrink the full-image window, the thumbnail budget that lets go of the
// thumbnails farthest from the view, and merges held back by the controller.
#include "base/core/Platform.h"

#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTaskCallback.h"
#include "browser/loader/ImageWriteBack.h"
#include "browser/loader/LoaderFixture.h"
#include "browser/search/SearchTestSupport.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using test::CControllerLog;
using test::PumpWhileNot;

namespace {

constexpr uint64_t kMiB = 1024ull * 1024ull;

uint64_t g_memory = 8ull << 30;
uint64_t InjectedMemory(uint64_t* totalVirtual)
{
    if (totalVirtual != nullptr)
        *totalVirtual = 128ull << 40;
    return g_memory;
}

// A source that takes its full image back, counting the hand-backs.
class CWriteBackSource : public test::CCountingSource, public IImageWriteBack
{
public:
    std::atomic<int> takenBack{0};
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IImageWriteBack))
            return test::CCountingSource::QueryInterface(iid, object);
        *object = static_cast<IImageWriteBack*>(this);
        return 1;
    }
    void Release() override { test::CCountingSource::Release(); }
    int WriteBackImage(IImage*) override
    {
        ++takenBack;
        return 0;
    }
};

// A callback job that holds its item busy until the test lets it go.
class CHoldingCallback : public CImageTaskCallback
{
public:
    test::CEvent entered, release;
    int Execute(CImageItem*, CImageTaskData*) override
    {
        entered.Set();
        return release.Wait() ? 0 : -1;
    }
    void OnTaskDone(int, CImageTaskData*) override {}
    void OnTaskFailed(int, CImageTaskData*) override {}
};

class ControllerLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DrainThreadQueue();
        g_memory = 8ull << 30;
    }

    // Initializes on memory, opens a browse with nothing to find, and adds
    // count items "item00.jpg" ... with full images and thumbnails of
    // width x height that decode at once.
    void Start(int count, uint64_t memory = 8ull << 30, int width = 64, int height = 48)
    {
        g_memory = memory;
        m_controller.SetServiceManager(&m_manager);
        m_controller.SetMemoryTotalsFunction(&InjectedMemory);
        m_controller.SetLoaderDecoder(&m_decoder);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"none:nothing"), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished == 1; }));
        for (int i = 0; i < count; ++i)
            AddItem(i, width, height);
    }

    CImageItem* AddItem(int i, int width, int height, IImageSource* source = nullptr)
    {
        const std::wstring uri = Uri(i);
        test::CScript& script = m_decoder.For(uri.c_str());
        script.width = width;
        script.height = height;
        script.fullImmediate = true;
        if (source == nullptr) {
            test::SourceSpec spec;
            spec.uri = uri.c_str();
            source = test::MakeSource(spec);
        } else {
            source->SetUri(uri.c_str());
        }
        auto* item = new CImageItem(source);
        m_controller.AddItem(item);
        return item;
    }

    static std::wstring Uri(int i)
    {
        wchar_t uri[32];
        swprintf(uri, 32, L"C:\\p\\item%02d.jpg", i);
        return uri;
    }

    void TearDown() override
    {
        for (auto& entry : m_decoder.scripts)
            entry.second->release.Set();
        m_controller.Unsubscribe(&m_log);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
        DrainThreadQueue();
        EXPECT_EQ(CImageTask::GetLiveCount(), 0);
        EXPECT_EQ(m_decoder.Live(), 0);
    }

    bool Settled()
    {
        return PumpWhileNot([&] { return !m_controller.IsLoading(); });
    }

    // The item index of each queued job of kind, in queue order.
    std::vector<int> Queued(uint32_t kind)
    {
        std::vector<int> indexes;
        const CImageTaskArray& tasks = m_controller.GetLoader().GetTasks();
        for (int i = 0; i < tasks.GetCount(); ++i) {
            if (tasks.GetAt(i)->GetKind() == kind)
                indexes.push_back(tasks.GetAt(i)->GetItemIndex());
        }
        return indexes;
    }

    static std::set<int> Range(int first, int last)
    {
        std::set<int> indexes;
        for (int i = first; i <= last; ++i)
            indexes.insert(i);
        return indexes;
    }

    // The positions of the thumbnails unloaded, in the order they went.
    std::vector<int> ThumbnailUnloads()
    {
        std::vector<int> positions;
        for (const std::string& call : m_log.Calls("thumbnailUnloaded("))
            positions.push_back(std::stoi(call.substr(call.find('(') + 1)));
        return positions;
    }

    std::set<int> Cached(CImageDataArray& cache)
    {
        std::set<int> indexes;
        for (int i = 0; i < cache.GetCount(); ++i)
            indexes.insert(cache.GetAt(i)->GetIndex());
        return indexes;
    }

    test::CSearchScript m_script;
    test::CScriptedProvider m_provider{m_script};
    test::CScriptedManager m_manager{&m_provider};
    test::CScriptedDecoder m_decoder;
    CImageController m_controller;
    CControllerLog m_log;
};

TEST_F(ControllerLoadingTest, FullImagesArePrefetchedForwardThenWrappedThenBackward)
{
    Start(20);
    for (int i = 0; i < 20; ++i) {
        m_decoder.For(Uri(i).c_str()).fullImmediate = false;
        m_decoder.For(Uri(i).c_str()).gate = true;
    }
    m_controller.SetCurrentIndex(17, false);
    std::vector<int> expected = {17, 18, 19, 0, 1, 2, 3, 4, 5};
    for (int i = 16; i >= 9; --i)
        expected.push_back(i);
    EXPECT_EQ(Queued(kImageTaskFullImage), expected);
    // Nothing new for the same position unless forced.
    m_controller.SetCurrentIndex(17, false);
    EXPECT_EQ(Queued(kImageTaskFullImage).size(), expected.size());
    for (int i = 0; i < 20; ++i)
        m_decoder.For(Uri(i).c_str()).release.Set();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetImageCache()).size(), 17u);
    EXPECT_EQ(m_log.imagesLoaded, 17);
}

TEST_F(ControllerLoadingTest, ThumbnailsArePrefetchedAroundTheAnchorInTheRescaledWindow)
{
    // Without a known memory the budget stays at its first 200 thumbnails
    // of 96 pixels, 4 on each side at 480 pixels.
    Start(20, 0);
    ASSERT_EQ(m_controller.GetThumbnailBudget(), 200);
    m_controller.SetThumbnailSize(480);
    for (int i = 0; i < 20; ++i)
        m_decoder.For(Uri(i).c_str()).gate = true;
    m_controller.SetThumbnailAnchor(5, 5, 9, false);
    EXPECT_EQ(Queued(kImageTaskThumbnail), (std::vector<int>{5, 6, 7, 8, 9, 4, 3, 2, 1}));
    for (int i = 0; i < 20; ++i)
        m_decoder.For(Uri(i).c_str()).release.Set();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_decoder.For(Uri(5).c_str()).size.cx, 480);

    // Moving the anchor cancels what left the view and loads the new window.
    m_controller.SetThumbnailAnchor(15, 15, 19, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_controller.GetThumbnail(13) != nullptr, true);
    EXPECT_EQ(m_controller.GetThumbnail(19) != nullptr, true);
    // The cache reached the window's span (8): what lies outside went.
    EXPECT_LE(m_controller.GetThumbnailCache().GetCount(), 9);
    for (int index : Cached(m_controller.GetThumbnailCache()))
        EXPECT_TRUE(index >= 11 && index <= 19) << index;
}

// The floor of 16 MiB holds 455 thumbnails of 96 pixels: 36 on each side of
// the anchor at 240 pixels, 9 at 480.
TEST_F(ControllerLoadingTest, TheThumbnailBudgetUnloadsTheFarthestFirst)
{
    Start(80, 16 * kMiB);
    m_controller.SetThumbnailSize(240);
    ASSERT_EQ(m_controller.GetThumbnailWindowForward(), 36);
    m_controller.SetThumbnailAnchor(40, 36, 47, false);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Cached(m_controller.GetThumbnailCache()), Range(4, 76));
    ASSERT_TRUE(ThumbnailUnloads().empty());

    // Larger thumbnails narrow the window around the same anchor to 31 ... 49;
    // the view asks again.
    m_controller.SetThumbnailSize(480);
    ASSERT_EQ(m_controller.GetThumbnailWindowForward(), 9);
    m_controller.SetThumbnailAnchor(40, 36, 47, true);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(31, 49));
    const std::vector<int> unloads = ThumbnailUnloads();
    std::set<int> unloaded(unloads.begin(), unloads.end());
    std::set<int> outside = Range(4, 30);
    for (int i : Range(50, 76))
        outside.insert(i);
    EXPECT_EQ(unloaded, outside);
    EXPECT_EQ(unloads.size(), outside.size());
    // From both sides, each drop no nearer the anchor than the next.
    for (size_t i = 1; i < unloads.size(); ++i)
        EXPECT_GE(std::abs(unloads[i - 1] - 40), std::abs(unloads[i] - 40)) << "drop " << i;
    ASSERT_FALSE(unloads.empty());
    EXPECT_EQ(std::abs(unloads.front() - 40), 36);
    EXPECT_EQ(std::abs(unloads.back() - 40), 10);
}

// A view wider than the budget's window (a small budget, large thumbnails)
// keeps everything it shows: the visible range belongs to the window until
// the next anchor.
TEST_F(ControllerLoadingTest, NothingInViewIsUnloadedWhateverTheBudget)
{
    Start(80, 16 * kMiB);
    m_controller.SetThumbnailSize(480);
    ASSERT_EQ(m_controller.GetThumbnailWindowForward(), 9);
    // Anchored at its first item, as a view scrolled by the mouse is.
    m_controller.SetThumbnailAnchor(20, 20, 59, false);
    ASSERT_TRUE(Settled());
    for (int i = 20; i <= 59; ++i) {
        EXPECT_TRUE(m_controller.GetItem(i)->HasThumbnail()) << i;
        EXPECT_TRUE(m_controller.IsInThumbnailWindow(i)) << i;
    }
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(11, 59));
    m_controller.PurgeThumbnails();
    EXPECT_TRUE(ThumbnailUnloads().empty());
    EXPECT_FALSE(m_controller.IsInThumbnailWindow(60));
    EXPECT_FALSE(m_controller.IsInThumbnailWindow(10));

    // The next view lets go of the last one, farthest first.
    m_controller.SetThumbnailAnchor(70, 70, 79, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(61, 79));
    std::vector<int> expected;
    for (int i = 11; i <= 59; ++i)
        expected.push_back(i);
    EXPECT_EQ(ThumbnailUnloads(), expected);
    EXPECT_FALSE(m_controller.IsInThumbnailWindow(20));
}

// A view that grows around the same anchor (a window made larger) gets
// what it now shows, though the anchor did not move; once it shrinks again,
// what left it is let go of with the next anchor.
TEST_F(ControllerLoadingTest, AViewThatGrowsAroundTheSameAnchorGetsWhatItNowShows)
{
    Start(80, 16 * kMiB);
    m_controller.SetThumbnailSize(480);
    m_controller.SetThumbnailAnchor(20, 20, 27, false);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Cached(m_controller.GetThumbnailCache()), Range(11, 29));
    m_controller.SetThumbnailAnchor(20, 20, 59, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(11, 59));
    EXPECT_TRUE(ThumbnailUnloads().empty());

    m_controller.SetThumbnailAnchor(20, 20, 27, false);
    m_controller.SetThumbnailAnchor(21, 21, 28, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(12, 30));
}

// What the budget let go of is loaded again as soon as its item is back in
// view: no thumbnail is lost to it.
TEST_F(ControllerLoadingTest, AThumbnailLetGoOfComesBackWhenItsItemIsInViewAgain)
{
    Start(80, 16 * kMiB);
    m_controller.SetThumbnailSize(480);
    m_controller.SetThumbnailAnchor(0, 0, 7, false);
    ASSERT_TRUE(Settled());
    // Nine on each side, the nine the first item has none for going after
    // it.
    ASSERT_EQ(Cached(m_controller.GetThumbnailCache()), Range(0, 18));
    m_controller.SetThumbnailAnchor(60, 60, 67, false);
    ASSERT_TRUE(Settled());
    for (int i = 0; i <= 18; ++i) {
        EXPECT_FALSE(m_controller.GetItem(i)->HasThumbnail()) << i;
        EXPECT_EQ(m_controller.GetThumbnailState(i), kLoadStateNone) << i;
    }
    EXPECT_EQ(ThumbnailUnloads().size(), 19u);

    m_log.Calls().clear();
    m_controller.SetThumbnailAnchor(0, 0, 7, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Cached(m_controller.GetThumbnailCache()), Range(0, 18));
    for (int i = 0; i <= 7; ++i) {
        EXPECT_TRUE(m_controller.GetItem(i)->HasThumbnail()) << i;
        EXPECT_EQ(std::count(m_log.Calls().begin(), m_log.Calls().end(),
                             "thumbnailLoaded(" + std::to_string(i) + ")"),
                  1)
            << i;
    }
}

// Jobs queued before a sort or an insertion complete into the items they
// were made for, and their images are cached under those items' new
// positions.
TEST_F(ControllerLoadingTest, JobsFollowTheirItemsThroughASortAndAnInsertion)
{
    Start(0);
    for (int i = 0; i < 6; ++i) {
        AddItem(i, 10 + i, 10);
        m_decoder.For(Uri(i).c_str()).gate = true;
    }
    m_controller.SetThumbnailAnchor(0, 0, 5, false);
    ASSERT_EQ(Queued(kImageTaskThumbnail).size(), 6u);
    ASSERT_TRUE(m_controller.Sort(7, 0, false));
    test::SourceSpec spec;
    spec.uri = L"C:\\p\\inserted.jpg";
    ASSERT_TRUE(m_controller.GetItemContainer()->InsertAt(0, test::MakeItem(spec)));
    for (int i = 0; i < 6; ++i)
        m_decoder.For(Uri(i).c_str()).release.Set();
    ASSERT_TRUE(Settled());

    // Item i, first sorted to 5 - i, then moved one down by the insertion.
    for (int i = 0; i < 6; ++i) {
        const int position = 6 - i;
        CImageItem* item = m_controller.GetItem(position);
        ASSERT_STREQ(item->GetSource()->GetUri(), Uri(i).c_str());
        ASSERT_TRUE(item->HasThumbnail()) << i;
        EXPECT_EQ(item->GetThumbnailData()->GetIndex(), position);
        int size[2] = {};
        ASSERT_TRUE(item->GetThumbnail()->GetSize(size));
        EXPECT_EQ(size[0], 10 + i);
    }
    std::vector<std::string> loaded = m_log.Calls("thumbnailLoaded");
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"thumbnailLoaded(1)", "thumbnailLoaded(2)", "thumbnailLoaded(3)",
                                        "thumbnailLoaded(4)", "thumbnailLoaded(5)", "thumbnailLoaded(6)"}));
}

TEST_F(ControllerLoadingTest, APurgeKeepsBusyEditedAndWindowedImagesAndHandsWriteBacksBack)
{
    Start(0);
    CWriteBackSource* writeBack = nullptr;
    for (int i = 0; i < 20; ++i) {
        if (i == 16) {
            writeBack = new CWriteBackSource();
            writeBack->SetItemFlags(CImageItem::kFlagWriteBack);
            AddItem(i, 64, 48, writeBack);
        } else {
            AddItem(i, 64, 48);
        }
    }
    ASSERT_TRUE(m_controller.SetPosition(0));
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(m_controller.LoadImage(i), 0);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(m_controller.GetImageCache().GetCount(), 20);
    ASSERT_EQ(m_controller.LoadImage(3), -4);

    m_controller.AddModifiedItem(m_controller.GetItem(12));
    CHoldingCallback holding;
    ASSERT_EQ(m_controller.RunItemTask(14, kTaskCallback8, &holding, nullptr), 0);
    ASSERT_TRUE(holding.entered.Wait());

    m_controller.PurgeFullImages();
    std::vector<int> unloaded = m_log.imageUnloads;
    std::sort(unloaded.begin(), unloaded.end());
    EXPECT_EQ(unloaded, (std::vector<int>{9, 10, 11, 13, 15, 17, 18, 19}));
    // The write-back's job drops its entry once the source took the image.
    ASSERT_TRUE(PumpWhileNot([&] { return m_log.imageUnloads.size() == 9u; }));
    EXPECT_EQ(m_log.imageUnloads.back(), 16);
    EXPECT_EQ(writeBack->takenBack.load(), 1);
    EXPECT_EQ(Cached(m_controller.GetImageCache()), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 14}));

    holding.release.Set();
    ASSERT_TRUE(Settled());
    m_controller.RemoveModifiedItem(m_controller.GetItem(12));
}

// With 100 MiB of memory the levels lie at 20 and 25 MiB and at the floors
// of 40 and 60 MiB; every full image of 3000 x 3000 takes 36 MB, so two
// cached pass the last level and the window shrinks to one image on each
// side.
TEST_F(ControllerLoadingTest, PassingTheLastMemoryLevelShrinksTheWindowAndPurges)
{
    Start(20, 100 * kMiB, 3000, 3000);
    EXPECT_EQ(m_controller.GetMemoryLevel(0), 20 * kMiB);
    EXPECT_EQ(m_controller.GetMemoryLevel(1), 25 * kMiB);
    EXPECT_EQ(m_controller.GetMemoryLevel(2), 40 * kMiB);
    EXPECT_EQ(m_controller.GetMemoryLevel(3), 60 * kMiB);
    m_controller.SetCurrentIndex(10, false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_controller.GetFullImageWindowForward(), 1);
    EXPECT_EQ(m_controller.GetFullImageWindowBackward(), -1);
    EXPECT_EQ(Cached(m_controller.GetImageCache()), (std::set<int>{9, 10, 11}));
    EXPECT_TRUE(m_controller.IsMemoryLevelPassed(3));
    EXPECT_FALSE(m_controller.NeedsImage(12));
    // Dropped images were reported; a purged image is not loaded again.
    EXPECT_EQ(m_log.imageUnloads.size() + 3, static_cast<size_t>(m_log.imagesLoaded));
    EXPECT_EQ(m_controller.GetImageState(13), 0);
}

TEST_F(ControllerLoadingTest, APendingRemovalWaitsForTheItemsTask)
{
    Start(4);
    m_decoder.For(Uri(2).c_str()).gate = true;
    ASSERT_EQ(m_controller.LoadThumbnail(2), 0);
    ASSERT_TRUE(m_decoder.For(Uri(2).c_str()).entered.Wait());
    EXPECT_EQ(m_controller.RemoveMonitoredItem(2), -21);
    EXPECT_EQ(m_controller.RemoveMonitoredItem(9), -5);
    EXPECT_TRUE(m_controller.MarkRemovalPending(2));
    EXPECT_EQ(m_controller.GetCount(), 4);
    m_decoder.For(Uri(2).c_str()).release.Set();
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetCount() == 3; }));
    EXPECT_EQ(m_log.Calls("removed"), std::vector<std::string>{"removed(2)"});
    EXPECT_EQ(m_controller.GetThumbnailCache().GetCount(), 0);

    // A refused removal that nobody marked leaves the item once its task ends.
    m_decoder.For(Uri(3).c_str()).gate = true;
    ASSERT_EQ(m_controller.LoadThumbnail(2), 0);
    ASSERT_TRUE(m_decoder.For(Uri(3).c_str()).entered.Wait());
    EXPECT_EQ(m_controller.RemoveItem(2), -21);
    m_decoder.For(Uri(3).c_str()).release.Set();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_controller.GetCount(), 3);
    EXPECT_TRUE(m_controller.GetItem(2)->HasThumbnail());
}

// Close ends every job before the items go: running ones are cancelled and
// waited for, queued ones never run, and nothing is reported loaded after
// OnClosed.
TEST_F(ControllerLoadingTest, CloseEndsRunningJobsBeforeTheItemsGo)
{
    Start(8);
    for (int i = 0; i < 8; ++i)
        m_decoder.For(Uri(i).c_str()).cancelPoint = true;
    m_controller.SetThumbnailAnchor(0, 0, 7, false);
    ASSERT_TRUE(m_decoder.For(Uri(0).c_str()).entered.Wait());
    EXPECT_TRUE(m_controller.IsLoading());
    m_log.Calls().clear();
    ASSERT_EQ(m_controller.Close(), 0);
    EXPECT_EQ(m_log.Calls(), (std::vector<std::string>{"queryClose", "closed"}));
    EXPECT_FALSE(m_controller.IsLoading());
    EXPECT_EQ(m_controller.GetCount(), 0);
    PumpWhileNot([] { return false; }, 0);
    EXPECT_EQ(m_log.Calls(), (std::vector<std::string>{"queryClose", "closed"}));
    EXPECT_EQ(CImageTask::GetLiveCount(), 0);

    // A close without a browse sends nothing; the next open starts afresh.
    EXPECT_EQ(m_controller.Close(), 0);
    EXPECT_EQ(m_log.Calls().size(), 2u);
    ASSERT_EQ(m_controller.Open(COpenRequest(L"none:again"), nullptr), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished == 2; }));
}

// While merging is held the searcher keeps its results back; the release of
// the last hold merges them.
TEST_F(ControllerLoadingTest, HeldMergesWaitForTheLastRelease)
{
    Start(0);
    m_script.scripts[L"scripted:held"] = {test::Append(L"a.jpg"), test::Append(L"b.jpg"), test::Pause(),
                                          test::Append(L"c.jpg")};
    m_controller.HoldSearchMerge();
    m_controller.HoldSearchMerge();
    ASSERT_EQ(m_controller.Open(COpenRequest(L"scripted:held"), nullptr), 0);
    EXPECT_FALSE(m_controller.IsSearchMergeHeld());
    m_controller.HoldSearchMerge();
    m_controller.HoldSearchMerge();
    ASSERT_TRUE(m_script.WaitReached());
    PumpWhileNot([] { return false; }, 0);
    EXPECT_EQ(m_controller.GetCount(), 0);
    EXPECT_EQ(m_controller.ReleaseSearchMerge(), 1);
    EXPECT_EQ(m_controller.GetCount(), 0);
    EXPECT_EQ(m_controller.ReleaseSearchMerge(), 1);
    EXPECT_EQ(m_controller.GetCount(), 2);
    EXPECT_EQ(m_controller.ReleaseSearchMerge(), 0);
    m_script.Go();
    ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished == 2; }));
    EXPECT_EQ(m_controller.GetCount(), 3);
    EXPECT_EQ(m_log.Calls("added"), (std::vector<std::string>{"added(0)", "added(1)", "added(2)"}));
}

} // namespace
