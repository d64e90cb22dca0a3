// Whole browses through the controller with the real searcher, loader and
// monitor over the program's service manager and real photo folders: open
// to the last thumbnail, a failed open undone, sorts and removals that keep
// every cached image on its item, and monitor events refused once the browse
// is closed or while monitoring is suspended.
#include "base/core/Platform.h"

#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test::CControllerLog;
using test::PumpWhileNot;

namespace {

// A controller whose search start can be made to fail after the thread has
// started, as a start that is refused late would.
class CFailingStartController : public CImageController
{
public:
    int failNextStarts = 0;

protected:
    int StartSearch() override
    {
        const int started = CImageController::StartSearch();
        if (failNextStarts > 0) {
            --failNextStarts;
            return -7;
        }
        return started;
    }
};

class ControllerBrowseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world.Attach(m_controller);
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
    }
    void TearDown() override
    {
        m_controller.Unsubscribe(&m_log);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
    }

    // Opens folder and waits for the search to end.
    void OpenAndSearch(const CString& folder)
    {
        const int finished = m_log.searchesFinished;
        ASSERT_EQ(m_controller.Open(COpenRequest(folder), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_log.searchesFinished > finished; }));
    }

    // Every item's thumbnail, the anchor at the first.
    void LoadEveryThumbnail()
    {
        const int count = m_controller.GetCount();
        m_controller.SetThumbnailAnchor(0, 0, count - 1, false);
        ASSERT_TRUE(PumpWhileNot([&] {
            for (int i = 0; i < count; ++i) {
                if (!m_controller.GetItem(i)->HasThumbnail())
                    return false;
            }
            return !m_controller.IsLoading();
        }));
    }

    // Every cached image names the position of the item that points at it.
    void ExpectCachesOnTheirItems()
    {
        for (int i = 0; i < m_controller.GetThumbnailCache().GetCount(); ++i) {
            CImageData* data = m_controller.GetThumbnailCache().GetAt(i);
            CImageItem* item = m_controller.GetItem(data->GetIndex());
            ASSERT_NE(item, nullptr) << "thumbnail entry " << i;
            EXPECT_EQ(item->GetThumbnailData(), data) << "thumbnail entry " << i;
        }
        for (int i = 0; i < m_controller.GetImageCache().GetCount(); ++i) {
            CImageData* data = m_controller.GetImageCache().GetAt(i);
            CImageItem* item = m_controller.GetItem(data->GetIndex());
            ASSERT_NE(item, nullptr) << "image entry " << i;
            EXPECT_EQ(item->GetImageData(), data) << "image entry " << i;
        }
    }

    std::vector<std::wstring> Uris()
    {
        std::vector<std::wstring> uris;
        for (int i = 0; i < m_controller.GetCount(); ++i)
            uris.push_back(m_controller.GetItem(i)->GetSource()->GetUri());
        return uris;
    }

    test::CControllerWorld m_world;
    CFailingStartController m_controller;
    CControllerLog m_log;
};

TEST_F(ControllerBrowseTest, AFolderOpensToEveryThumbnailAndCloseClearsIt)
{
    test::CPhotoFolder photos(12);
    OpenAndSearch(photos.Path());
    EXPECT_TRUE(m_controller.IsOpen());
    ASSERT_EQ(m_controller.GetCount(), 12);
    ASSERT_FALSE(m_log.Calls().empty());
    EXPECT_EQ(m_log.Calls().front(), "opened");
    EXPECT_EQ(m_log.Calls("added").size(), 12u);
    CString location;
    ASSERT_TRUE(m_controller.GetOpenLocation(location));
    EXPECT_EQ(std::wstring(location.GetText()).find(photos.Path().GetText()), 0u);

    LoadEveryThumbnail();
    EXPECT_EQ(m_log.thumbnailsLoaded, 12);
    ExpectCachesOnTheirItems();
    int size[2] = {};
    ASSERT_TRUE(m_controller.GetThumbnail(5)->GetSize(size));
    EXPECT_EQ(size[0], 96);
    EXPECT_EQ(size[1], 72);

    // The current image and its window of full images.
    m_controller.SetCurrentIndex(3, false);
    ASSERT_TRUE(PumpWhileNot([&] { return !m_controller.IsLoading(); }));
    EXPECT_EQ(m_controller.GetImageCache().GetCount(), 12);
    ASSERT_NE(m_controller.GetImage(3), nullptr);
    ExpectCachesOnTheirItems();

    m_log.Calls().clear();
    ASSERT_EQ(m_controller.Close(), 0);
    EXPECT_EQ(m_log.Calls(), (std::vector<std::string>{"queryClose", "closed"}));
    EXPECT_FALSE(m_controller.IsOpen());
    EXPECT_EQ(m_controller.GetCount(), 0);
    EXPECT_EQ(m_controller.GetImageCache().GetCount(), 0);
    EXPECT_EQ(m_controller.GetThumbnailCache().GetCount(), 0);
    EXPECT_EQ(m_controller.GetPosition(), -1);
    EXPECT_EQ(m_controller.GetAnchor(), -1);
    EXPECT_FALSE(m_controller.GetMonitor().IsMonitoring());
}

// A step of Open that fails after the loader and the search thread started
// used to leave both running and the session filled, so every later Open
// failed. Now the browse is undone and the next Open browses as usual.
TEST_F(ControllerBrowseTest, AFailedOpenLeavesNothingStartedAndTheNextOpenWorks)
{
    test::CPhotoFolder photos(4);
    m_controller.failNextStarts = 1;
    EXPECT_EQ(m_controller.Open(COpenRequest(photos.Path()), nullptr), -7);
    EXPECT_FALSE(m_controller.IsOpen());
    EXPECT_FALSE(m_controller.IsSearching());
    EXPECT_FALSE(m_controller.GetOpenSession()->IsOpen());
    EXPECT_FALSE(m_controller.GetMonitor().IsMonitoring());
    EXPECT_TRUE(m_log.Calls("opened").empty());
    // Whatever the stopped search still posted changes nothing.
    PumpWhileNot([] { return false; }, 0);
    EXPECT_EQ(m_controller.GetCount(), 0);

    OpenAndSearch(photos.Path());
    EXPECT_EQ(m_log.Calls("opened").size(), 1u);
    ASSERT_EQ(m_controller.GetCount(), 4);
    LoadEveryThumbnail();
    EXPECT_EQ(m_log.thumbnailsLoaded, 4);
}

TEST_F(ControllerBrowseTest, SortsRemovalsAndInsertionsKeepEachCachedImageOnItsItem)
{
    test::CPhotoFolder photos(10);
    OpenAndSearch(photos.Path());
    ASSERT_EQ(m_controller.GetCount(), 10);
    LoadEveryThumbnail();
    m_controller.SetCurrentIndex(0, false);
    ASSERT_TRUE(PumpWhileNot([&] { return !m_controller.IsLoading(); }));
    ASSERT_GT(m_controller.GetImageCache().GetCount(), 0);

    std::vector<std::wstring> before = Uris();
    ASSERT_TRUE(m_controller.Sort(7, 0, false));
    std::vector<std::wstring> after = Uris();
    std::reverse(before.begin(), before.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_log.Calls("sorted").size(), 1u);
    ExpectCachesOnTheirItems();

    std::vector<int> removed, refused;
    m_log.Calls().clear();
    ASSERT_EQ(m_controller.RemoveItems({3, 5}, removed, refused), 0);
    EXPECT_EQ(removed, (std::vector<int>{3, 5}));
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(m_log.Calls("removed"), std::vector<std::string>{"removed(3,5)"});
    // Removed quietly: no unload is reported for them.
    EXPECT_TRUE(m_log.Calls("thumbnailUnloaded").empty());
    EXPECT_EQ(m_controller.GetCount(), 8);
    EXPECT_EQ(m_controller.GetThumbnailCache().GetCount(), 8);
    ExpectCachesOnTheirItems();

    test::SourceSpec spec;
    spec.uri = L"C:\\elsewhere\\new.jpg";
    ASSERT_TRUE(m_controller.GetItemContainer()->InsertAt(2, test::MakeItem(spec)));
    EXPECT_EQ(m_log.Calls("inserted"), std::vector<std::string>{"inserted(2)"});
    ExpectCachesOnTheirItems();
    EXPECT_EQ(m_controller.GetThumbnailState(2), 0);
    EXPECT_EQ(m_controller.GetThumbnailState(99), 3);
}

TEST_F(ControllerBrowseTest, MonitorEventsAreRefusedWhileSuspendedAndAfterClose)
{
    test::CPhotoFolder photos(3);
    OpenAndSearch(photos.Path());
    ASSERT_EQ(m_controller.GetCount(), 3);
    CImageSourceMonitor& monitor = m_controller.GetMonitor();
    int releases = 0;
    auto post = [&](const wchar_t* uri) {
        test::SourceSpec spec;
        spec.uri = uri;
        IImageSource* source = test::MakeSource(spec, &releases);
        ASSERT_EQ(monitor.ItemAdded(source), 0);
    };

    // Posted before the suspension: handled as usual when it begins.
    post(L"C:\\outside\\one.jpg");
    m_controller.SuspendMonitor();
    EXPECT_EQ(m_controller.GetCount(), 4);
    // Posted during it: refused when it ends, and freed.
    post(L"C:\\outside\\two.jpg");
    EXPECT_EQ(m_controller.ResumeMonitor(), 1);
    EXPECT_EQ(m_controller.ResumeMonitor(), 0);
    EXPECT_EQ(m_controller.GetCount(), 4);
    EXPECT_EQ(releases, 1);

    ASSERT_EQ(monitor.ItemRemoved(L"C:\\OUTSIDE\\ONE.JPG"), 0);
    ASSERT_EQ(monitor.ItemRemoved(L"C:\\outside\\unknown.jpg"), 0);
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetCount() == 3; }));
    EXPECT_EQ(releases, 2);

    ASSERT_EQ(m_controller.Close(), 0);
    post(L"C:\\outside\\three.jpg");
    ASSERT_EQ(monitor.ItemRemoved(L"C:\\outside\\one.jpg"), 0);
    PumpWhileNot([&] { return releases == 3; }, 2000);
    EXPECT_EQ(releases, 3);
    EXPECT_EQ(m_controller.GetCount(), 0);
}

// The Basic service's own monitor on the browsed folder: a file created
// outside appears once the watch is up. Wine's notifications come late and
// unevenly, so the wait is bounded, never timed.
TEST_F(ControllerBrowseTest, AFileCreatedInTheBrowsedFolderIsAdded)
{
    test::CPhotoFolder photos(2);
    OpenAndSearch(photos.Path());
    ASSERT_EQ(m_controller.GetCount(), 2);
    ASSERT_TRUE(m_controller.GetMonitor().IsMonitoring());
    ASSERT_TRUE(test::CTempFolder::WriteBytes(photos.File(L"late.jpg"), test::QuadrantJpeg(32, 32)));
    ASSERT_TRUE(PumpWhileNot([&] { return m_controller.GetCount() == 3; }));
    EXPECT_STREQ(m_controller.GetItem(2)->GetSource()->GetName(), L"late.jpg");
}

} // namespace
