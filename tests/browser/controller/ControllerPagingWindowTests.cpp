// A reader paging through a folder while it is still being searched, on a
// machine whose every core is busy and with more thumbnail workers than
// cores: the view lays out items as they arrive, moves its anchor a page on
// as soon as a page is complete, asks again for whatever its page still
// lacks, and a current image walks along with it so that full images are
// prefetched and purged under the thumbnail jobs that may be scaling them.
// Whatever the interleaving, no thumbnail is lost: every item ends with its
// thumbnail or, for a broken file, with the failed state, and no good file
// is ever reported failed (the list view would show its icon for good). The
// thumbnail budget lets go of the pages left behind, and scrolling back
// brings every thumbnail of the page in view back.
#include "base/core/Platform.h"

#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"

#include "support/BusyProcessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using test::PumpWhileNot;

namespace {

constexpr int kGoodPhotos = 232;
constexpr int kBrokenFiles = 8;
constexpr int kItems = kGoodPhotos + kBrokenFiles;
constexpr int kPage = 24;
constexpr int kRounds = 4;

// The list view's part: each position's first thumbnail, a cancelled job
// asked for again while its item is still wanted, a failure taken as final.
class CPagingView : public CImageControllerObserver
{
public:
    explicit CPagingView(CImageController& controller) : m_controller(controller) {}

    void Reset()
    {
        shown.assign(kItems, 0);
        failed.clear();
        unloaded = 0;
    }
    bool PageShown(int first) const
    {
        for (int i = first; i < std::min(first + kPage, kItems); ++i) {
            if (shown[static_cast<size_t>(i)] == 0 && failed.count(i) == 0)
                return false;
        }
        return true;
    }

    std::vector<char> shown;
    std::set<int> failed;
    int searchesFinished = 0;
    int cancelled = 0;
    int unloaded = 0;

    int OnSearchFinished() override { return ++searchesFinished, 0; }
    int OnThumbnailUnloaded(int) override { return ++unloaded, 0; }
    int OnThumbnailLoaded(int position) override
    {
        if (position >= 0 && position < static_cast<int>(shown.size()))
            shown[static_cast<size_t>(position)] = 1;
        return 0;
    }
    int OnTaskCompleted(int position, int kind, int result) override
    {
        if ((static_cast<uint32_t>(kind) & kImageTaskThumbnail) == 0 || result >= 0)
            return 0;
        if (result == -3) {
            ++cancelled;
            m_controller.LoadThumbnailIfNeeded(position);
        } else {
            failed.insert(position);
        }
        return 0;
    }

private:
    CImageController& m_controller;
};

class ControllerPagingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kBrokenFiles; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"IMG_%03d_bad.jpg", 1 + i * (kGoodPhotos / kBrokenFiles));
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_photos.File(name),
                                                      test::CTempFolder::Bytes("\xFF\xD8\xFF\xE0torn")));
        }
        m_world.Attach(m_controller);
        // At 480 pixels the window is 40 on each side, so paging lets go of
        // what lies behind.
        m_controller.SetMemoryTotalsFunction(&test::CControllerWorld::TwoThousandThumbnails);
        m_controller.SetThumbnailThreadCount(static_cast<int>(std::thread::hardware_concurrency() + 3));
        ASSERT_EQ(m_controller.Initialize(), 0);
        ASSERT_EQ(m_controller.Subscribe(&m_view), 0);
    }
    void TearDown() override
    {
        m_controller.Unsubscribe(&m_view);
        EXPECT_EQ(m_controller.Uninitialize(), 0);
    }

    void EmptyThumbnailCache()
    {
        const std::wstring folder = m_world.cache.Path().GetText();
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW((folder + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((folder + found.cFileName).c_str());
        } while (FindNextFileW(find.Get(), &found));
    }

    // What the view does on each pass of its message loop: lays out newly
    // merged items, asks for what its page lacks, and pages on once the
    // page is complete, taking the current image along.
    void ViewPass(int& anchor, int& laidOut)
    {
        const int count = m_controller.GetCount();
        if (count > 0 && anchor < 0) {
            anchor = 0;
            m_controller.SetThumbnailAnchor(0, 0, std::min(kPage, count) - 1, false);
            m_controller.SetCurrentIndex(0, true);
        }
        for (; laidOut < count; ++laidOut)
            m_controller.LoadThumbnailIfNeeded(laidOut);
        if (anchor < 0)
            return;
        for (int i = anchor; i < std::min(anchor + kPage, count); ++i)
            m_controller.LoadThumbnailIfNeeded(i);
        if (anchor + kPage < count && m_view.PageShown(anchor)) {
            anchor += kPage;
            m_controller.SetThumbnailAnchor(anchor, anchor, std::min(anchor + kPage, count) - 1, false);
            m_controller.SetCurrentIndex(anchor, false);
        }
    }

    test::CPhotoFolder m_photos{kGoodPhotos, 72, 54};
    test::CControllerWorld m_world;
    CImageController m_controller;
    CPagingView m_view{m_controller};
};

TEST_F(ControllerPagingTest, PagingWhileTheFolderLoadsOnBusyCoresLosesNoThumbnail)
{
    test::CBusyProcessors spinning(1);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds read the cache files the even ones wrote.
        if (round % 2 == 0)
            EmptyThumbnailCache();
        m_view.Reset();
        m_controller.SetThumbnailSize(480);
        const int finished = m_view.searchesFinished;
        ASSERT_EQ(m_controller.Open(COpenRequest(m_photos.Path()), nullptr), 0);
        int anchor = -1;
        int laidOut = 0;
        ASSERT_TRUE(PumpWhileNot([&] {
            ViewPass(anchor, laidOut);
            return m_view.searchesFinished > finished && anchor + kPage >= kItems && m_view.PageShown(anchor);
        })) << "paging stopped at "
            << anchor;
        ASSERT_EQ(m_controller.GetCount(), kItems);

        // The reader scrolls back to the top, which the budget let go of on
        // the way down: the view asks for what its page lacks until every
        // item in it has its thumbnail again.
        ASSERT_GT(m_view.unloaded, 0);
        m_controller.SetThumbnailAnchor(0, 0, kPage - 1, false);
        ASSERT_TRUE(PumpWhileNot([&] {
            for (int i = 0; i < kPage; ++i)
                m_controller.LoadThumbnailIfNeeded(i);
            return test::ThumbnailsSettled(m_controller, 0, std::min(kPage, kItems) - 1);
        }));
        for (int i = 0; i < kPage; ++i) {
            const CImageItem* item = m_controller.GetItem(i);
            const bool bad = std::wstring(item->GetSource()->GetUri()).find(L"_bad") != std::wstring::npos;
            EXPECT_EQ(item->HasThumbnail(), !bad) << "item " << i;
        }

        // The view settles at small thumbnails, where its window holds every
        // item, and asks for each once more.
        m_controller.SetThumbnailSize(96);
        ASSERT_GE(m_controller.GetThumbnailWindowForward(), kItems);
        m_controller.SetThumbnailAnchor(kItems / 2, 0, kItems - 1, false);
        for (int i = 0; i < kItems; ++i)
            m_controller.LoadThumbnailIfNeeded(i);
        ASSERT_TRUE(PumpWhileNot([&] { return test::EveryThumbnailSettled(m_controller, kItems); }));

        std::set<int> broken;
        for (int i = 0; i < kItems; ++i) {
            const CImageItem* item = m_controller.GetItem(i);
            const bool bad = std::wstring(item->GetSource()->GetUri()).find(L"_bad") != std::wstring::npos;
            if (bad)
                broken.insert(i);
            EXPECT_EQ(item->HasThumbnail(), !bad) << "item " << i;
            EXPECT_EQ(item->GetTaskFlags(), 0u) << "item " << i;
        }
        EXPECT_EQ(m_view.failed, broken);
        ASSERT_EQ(m_controller.Close(), 0);
    }
}

} // namespace
