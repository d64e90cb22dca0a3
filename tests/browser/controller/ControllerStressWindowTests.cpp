// Browses under load: every core kept busy by spinning threads, more
// thumbnail workers than cores, and the view's anchor jumping about while
// the folder loads, so jobs are cancelled while they read, decode and scale.
// Whatever the interleaving, every item ends with its thumbnail, or with the
// failed state when its file is broken, and no good file is ever reported as
// failed (the list view gives up on a failed item and shows its icon).
#include "base/core/Platform.h"

#include "browser/controller/ControllerTestSupport.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"

#include "support/BusyProcessors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using test::PumpWhileNot;

namespace {

constexpr int kGoodPhotos = 190;
constexpr int kBrokenFiles = 10;
constexpr int kItems = kGoodPhotos + kBrokenFiles;
constexpr int kRounds = 6;

// What the list view does with the controller's news: a thumbnail job that
// ended cancelled is asked for again while its item is still wanted, and a
// failure is final.
class CViewPlayer : public CImageControllerObserver
{
public:
    explicit CViewPlayer(CImageController& controller) : m_controller(controller) {}

    int searchesFinished = 0;
    int cancelled = 0;
    // Positions whose thumbnail job reported a failure other than cancelled.
    std::set<int> failed;

    int OnSearchFinished() override { return ++searchesFinished, 0; }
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

class ControllerStressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kBrokenFiles; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"BAD_%02d.jpg", i);
            // A JPEG start and then nothing a decoder can use.
            ASSERT_TRUE(test::CTempFolder::WriteBytes(m_photos.File(name),
                                                      test::CTempFolder::Bytes("\xFF\xD8\xFF\xE0garbage")));
        }
        m_world.Attach(m_controller);
        // A window of 40 on each side at 480 pixels, which the jumps leave,
        // and of every item at 96.
        m_controller.SetMemoryTotalsFunction(&test::CControllerWorld::TwoThousandThumbnails);
        // Far more workers than processors, all competing with the spinners.
        m_controller.SetThumbnailThreadCount(static_cast<int>(2 * std::thread::hardware_concurrency() + 1));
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

    test::CPhotoFolder m_photos{kGoodPhotos, 64, 48};
    test::CControllerWorld m_world;
    CImageController m_controller;
    CViewPlayer m_view{m_controller};
};

TEST_F(ControllerStressTest, EveryItemEndsWithItsThumbnailOrItsErrorWhileAllCoresAreBusy)
{
    test::CBusyProcessors busy(2);
    int cancelled = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds read what the even ones wrote to the thumbnail cache.
        if (round % 2 == 0)
            EmptyThumbnailCache();
        m_view.failed.clear();
        const int finished = m_view.searchesFinished;
        ASSERT_EQ(m_controller.Open(COpenRequest(m_photos.Path()), nullptr), 0);
        ASSERT_TRUE(PumpWhileNot([&] { return m_view.searchesFinished > finished; }));
        ASSERT_EQ(m_controller.GetCount(), kItems);

        // A reader scrolling hard with large thumbnails: each jump moves the
        // window off what the last one queued, which is cancelled while its
        // jobs are under way.
        m_controller.SetThumbnailSize(480);
        ASSERT_LT(m_controller.GetThumbnailWindowForward(), 100);
        const int jumps[][3] = {{0, 0, 47}, {150, 150, 197}, {40, 40, 87}, {190, 152, 199}, {0, 0, 47}};
        for (const auto& jump : jumps) {
            m_controller.SetThumbnailAnchor(jump[0], jump[1], jump[2], false);
            PumpWhileNot([] { return false; }, 0);
        }
        // Back at the top, with a window narrower than the folder: whatever
        // the jumps cancelled or let go of, everything in view gets its
        // thumbnail while the view asks for what it lacks.
        ASSERT_TRUE(PumpWhileNot([&] {
            for (int i = 0; i <= 47; ++i)
                m_controller.LoadThumbnailIfNeeded(i);
            return test::ThumbnailsSettled(m_controller, 0, 47);
        }));
        for (int i = 0; i <= 47; ++i) {
            const CImageItem* item = m_controller.GetItem(i);
            const bool bad = std::wstring(item->GetSource()->GetUri()).find(L"BAD_") != std::wstring::npos;
            EXPECT_EQ(item->HasThumbnail(), !bad) << "item " << i;
        }
        // Then the view settles at small thumbnails, where its window holds
        // every item.
        m_controller.SetThumbnailSize(96);
        ASSERT_GE(m_controller.GetThumbnailWindowForward(), kItems);
        m_controller.SetThumbnailAnchor(kItems / 2, 0, kItems - 1, false);
        for (int i = 0; i < kItems; ++i)
            m_controller.LoadThumbnailIfNeeded(i);

        ASSERT_TRUE(PumpWhileNot([&] { return test::EveryThumbnailSettled(m_controller, kItems); }));
        std::set<int> broken;
        for (int i = 0; i < kItems; ++i) {
            const CImageItem* item = m_controller.GetItem(i);
            const std::wstring uri = item->GetSource()->GetUri();
            const bool bad = uri.find(L"BAD_") != std::wstring::npos;
            if (bad)
                broken.insert(i);
            EXPECT_EQ(item->HasThumbnail(), !bad) << "item " << i;
        }
        EXPECT_EQ(m_view.failed, broken);
        cancelled = m_view.cancelled;
        ASSERT_EQ(m_controller.Close(), 0);
    }
    // The jumps did cancel jobs on the way; otherwise nothing was tested.
    EXPECT_GT(cancelled, 0);
}

} // namespace
