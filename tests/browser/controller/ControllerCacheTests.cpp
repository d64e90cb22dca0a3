// The caching arithmetic of the controller: the memory levels and counts
// from the memory size and the stored percentages (with their floors), the
// thumbnail budget (its share of memory, its floor and its stored ceiling)
// and its window rescaled by the thumbnail size, and the full-image window
// with its wrapped range and prefetch order.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kMiB = 1024ull * 1024ull;
constexpr uint64_t kGiB = 1024ull * kMiB;

uint64_t g_physical = 0;
uint64_t g_virtual = 0;
uint64_t InjectedTotals(uint64_t* totalVirtual)
{
    if (totalVirtual != nullptr)
        *totalVirtual = g_virtual;
    return g_physical;
}

// The percentage p of memory in whole bytes, as the levels compute it.
uint64_t Percent(uint64_t memory, int p)
{
    return memory * static_cast<uint64_t>(p) / 100;
}

// The thumbnail budget's unit: a 96 x 96 thumbnail at 32 bits.
constexpr uint64_t kThumbnailUnit = 96 * 96 * 4;
// The default ceiling of 256 MiB in those units.
constexpr int kDefaultBudget = static_cast<int>(256 * kMiB / kThumbnailUnit);
// The floor of 16 MiB in those units.
constexpr int kFloorBudget = static_cast<int>(16 * kMiB / kThumbnailUnit);

TEST(ControllerMemory, LevelsCountsAndBudgetFollowMemoryAndSettings)
{
    struct Setting
    {
        const wchar_t* name;
        DWORD value;
    };
    struct Case
    {
        const char* name;
        uint64_t physical;
        uint64_t totalVirtual;
        std::vector<Setting> settings;
        uint64_t levels[4];
        int counts[4];
        int budget;
    };
    const uint64_t eight = 8 * kGiB;
    const Case cases[] = {
        {"defaults on 8 GiB: 20, 25, 30, 35 %",
         eight,
         128 * 1024 * kGiB,
         {},
         {Percent(eight, 20), Percent(eight, 25), Percent(eight, 30), Percent(eight, 35)},
         {8, 5, 2, 1},
         kDefaultBudget},
        {"max 2 is raised to 5 and normal lowered to it, step 1",
         eight,
         128 * 1024 * kGiB,
         {{L"MaxMemoryPercent", 2}, {L"NormalMemoryPercent", 20}},
         {Percent(eight, 5), Percent(eight, 6), Percent(eight, 7), Percent(eight, 8)},
         {8, 5, 2, 1},
         kDefaultBudget},
        {"max 90 is lowered to 85",
         eight,
         128 * 1024 * kGiB,
         {{L"MaxMemoryPercent", 90}, {L"NormalMemoryPercent", 50}},
         {Percent(eight, 50), Percent(eight, 61), Percent(eight, 72), Percent(eight, 83)},
         {8, 5, 2, 1},
         kDefaultBudget},
        // 12.8, 16, 19.2 and 22.4 MiB, the last three below their floors.
        {"small memory meets the floors",
         64 * kMiB,
         128 * 1024 * kGiB,
         {},
         {Percent(64 * kMiB, 20), 20 * kMiB, 40 * kMiB, 60 * kMiB},
         {8, 5, 2, 1},
         static_cast<int>(Percent(64 * kMiB, 40) / kThumbnailUnit)},
        {"a negative percentage gives the floor, not a wrapped level",
         eight,
         128 * 1024 * kGiB,
         {{L"NormalMemoryPercent", static_cast<DWORD>(-10)}},
         {10 * kMiB, Percent(eight, 5), Percent(eight, 20), Percent(eight, 35)},
         {8, 5, 2, 1},
         kDefaultBudget},
        {"the smaller of physical and virtual memory counts",
         eight,
         512 * kMiB,
         {},
         {Percent(512 * kMiB, 20), Percent(512 * kMiB, 25), Percent(512 * kMiB, 30), Percent(512 * kMiB, 35)},
         {8, 5, 2, 1},
         static_cast<int>(Percent(512 * kMiB, 40) / kThumbnailUnit)},
        {"no memory known keeps the initial values",
         0,
         0,
         {{L"AggressiveLoad", 1}},
         {100 * kMiB, 200 * kMiB, 300 * kMiB, 400 * kMiB},
         {8, 5, 2, 1},
         200},
        {"aggressive loading on 8 GiB keeps more images",
         eight,
         128 * 1024 * kGiB,
         {{L"AggressiveLoad", 1}},
         {Percent(eight, 20), Percent(eight, 25), Percent(eight, 30), Percent(eight, 35)},
         {17, 12, 7, 1},
         kDefaultBudget},
        {"aggressive loading below its gain changes nothing",
         kGiB,
         128 * 1024 * kGiB,
         {{L"AggressiveLoad", 1}},
         {Percent(kGiB, 20), Percent(kGiB, 25), Percent(kGiB, 30), Percent(kGiB, 35)},
         {8, 5, 2, 1},
         kDefaultBudget},
        {"the thumbnail budget has its floor of 16 MiB",
         16 * kMiB,
         16 * kMiB,
         {},
         {10 * kMiB, 20 * kMiB, 40 * kMiB, 60 * kMiB},
         {8, 5, 2, 1},
         kFloorBudget},
        {"a stored thumbnail ceiling below the share holds",
         eight,
         128 * 1024 * kGiB,
         {{L"ThumbnailMemoryMB", 64}},
         {Percent(eight, 20), Percent(eight, 25), Percent(eight, 30), Percent(eight, 35)},
         {8, 5, 2, 1},
         static_cast<int>(64 * kMiB / kThumbnailUnit)},
        {"a stored thumbnail ceiling above the share leaves the share",
         kGiB,
         128 * 1024 * kGiB,
         {{L"ThumbnailMemoryMB", 1024}},
         {Percent(kGiB, 20), Percent(kGiB, 25), Percent(kGiB, 30), Percent(kGiB, 35)},
         {8, 5, 2, 1},
         static_cast<int>(Percent(kGiB, 40) / kThumbnailUnit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"ControllerMemory");
        for (const Setting& s : c.settings)
            ASSERT_TRUE(store.SetInt(s.name, s.value));
        g_physical = c.physical;
        g_virtual = c.totalVirtual;
        CImageController controller;
        controller.SetSettings(&store.Settings());
        controller.SetMemoryTotalsFunction(&InjectedTotals);
        ASSERT_EQ(controller.Initialize(), 0);
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(controller.GetMemoryLevel(level), c.levels[level]) << "level " << level;
            EXPECT_EQ(controller.GetCachedImageCount(level), c.counts[level]) << "level " << level;
        }
        EXPECT_EQ(controller.GetThumbnailBudget(), c.budget);
        // Half the budget on each side of the anchor, at 96 pixels.
        EXPECT_EQ(controller.GetThumbnailWindowForward(), c.budget / 2);
        EXPECT_EQ(controller.GetThumbnailWindowBackward(), -(c.budget / 2));
        EXPECT_EQ(controller.GetMemoryLevel(4), 0u);
        EXPECT_EQ(controller.GetCachedImageCount(-1), 0);
        EXPECT_EQ(controller.Uninitialize(), 0);
    }
}

// The stored ceiling of the decoded thumbnails' memory is taken within 16 ...
// 4096 MiB, so a broken or hostile value neither starves the view nor lets
// the cache take the machine.
TEST(ControllerMemory, TheThumbnailMemoryCeilingIsClamped)
{
    struct Case
    {
        const char* name;
        DWORD stored;
        uint64_t physical;
        int budget;
    };
    const Case cases[] = {
        {"one MiB is raised to the floor of 16", 1, 8 * kGiB, kFloorBudget},
        {"zero is raised to the floor", 0, 8 * kGiB, kFloorBudget},
        {"a negative value is raised to the floor", static_cast<DWORD>(-5), 8 * kGiB, kFloorBudget},
        {"16 MiB is taken as it is", 16, 8 * kGiB, kFloorBudget},
        {"4096 MiB is taken as it is", 4096, 64 * kGiB, static_cast<int>(4096 * kMiB / kThumbnailUnit)},
        {"a huge value is lowered to 4096 MiB", 100000, 64 * kGiB,
         static_cast<int>(4096 * kMiB / kThumbnailUnit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CSettingsStore store(L"ControllerMemory");
        ASSERT_TRUE(store.SetInt(L"ThumbnailMemoryMB", c.stored));
        g_physical = c.physical;
        g_virtual = 128 * 1024 * kGiB;
        CImageController controller;
        controller.SetSettings(&store.Settings());
        controller.SetMemoryTotalsFunction(&InjectedTotals);
        ASSERT_EQ(controller.Initialize(), 0);
        EXPECT_EQ(controller.GetThumbnailBudget(), c.budget);
        EXPECT_EQ(controller.GetThumbnailWindowForward(), c.budget / 2);
        EXPECT_EQ(controller.Uninitialize(), 0);
    }
}

// The budget counts 96-pixel thumbnails, half of it on each side of the
// anchor; a larger edge shows fewer of them.
TEST(ControllerMemory, TheThumbnailSizeIsClampedAndRescalesTheWindow)
{
    struct Case
    {
        int size;
        int stored;
        int window;
    };
    // The initial budget of 200.
    const Case cases[] = {{50, 96, 100},  {-3, 96, 100}, {96, 96, 100}, {192, 192, 25},
                          {200, 200, 23}, {480, 480, 4}, {1000, 480, 4}};
    CImageController controller;
    ASSERT_EQ(controller.GetThumbnailBudget(), 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        controller.SetThumbnailSize(c.size);
        EXPECT_EQ(controller.GetThumbnailSize(), c.stored);
        EXPECT_EQ(controller.GetThumbnailWindowForward(), c.window);
        EXPECT_EQ(controller.GetThumbnailWindowBackward(), -c.window);
    }
}

TEST(ControllerWindows, FullImagePrefetchOrderAndWindow)
{
    struct Case
    {
        const char* name;
        int count;
        int position;
        std::vector<int> order;
        std::vector<int> inside;
        std::vector<int> outside;
    };
    const Case cases[] = {
        {"wraps to the front at the end",
         20,
         17,
         {18, 19, 0, 1, 2, 3, 4, 5, 16, 15, 14, 13, 12, 11, 10, 9},
         {0, 5, 9, 17, 19},
         {6, 8}},
        // The wrapped range may not reach the backward range's start 0.
        {"short list: nothing wraps", 5, 2, {3, 4, 1, 0}, {0, 1, 2, 3, 4}, {5, -1}},
        {"first item", 20, 0, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 8}, {9, 19}},
        {"middle",
         30,
         15,
         {16, 17, 18, 19, 20, 21, 22, 23, 14, 13, 12, 11, 10, 9, 8, 7},
         {7, 23},
         {6, 24, 0}},
        {"last item wraps up to the backward start", 10, 9, {0, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 1, 9}, {10}},
        {"one item", 1, 0, {}, {0}, {1}},
    };
    CImageController controller;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> order;
        controller.GetFullImagePrefetchOrder(c.position, c.count, order);
        EXPECT_EQ(order, c.order);
        const CImageController::CFullImageWindow window =
            controller.ComputeFullImageWindow(c.position, c.count);
        for (int index : c.inside)
            EXPECT_TRUE(window.Contains(index)) << index;
        for (int index : c.outside)
            EXPECT_FALSE(window.Contains(index)) << index;
    }
    // The backward range of the short list is 0 ... 1; its wrapped one empty.
    const CImageController::CFullImageWindow shortList = controller.ComputeFullImageWindow(2, 5);
    EXPECT_EQ(shortList.backwardFirst, 0);
    EXPECT_EQ(shortList.backwardLast, 1);
    EXPECT_EQ(shortList.wrappedFirst, 0);
    EXPECT_EQ(shortList.wrappedLast, -1);
    CImageController::CFullImageWindow none;
    EXPECT_FALSE(controller.GetFullImageWindow(none));
}

TEST(ControllerWindows, ThumbnailPrefetchOrderStaysInTheList)
{
    CImageController controller;
    controller.SetThumbnailSize(480);
    struct Case
    {
        int count;
        int anchor;
        std::vector<int> order;
    };
    // Four on each side; what one side cannot use at an end of the list
    // goes to the other.
    const Case cases[] = {
        {20, 5, {6, 7, 8, 9, 4, 3, 2, 1}},
        {20, 1, {2, 3, 4, 5, 6, 7, 8, 0}},
        {7, 5, {6, 4, 3, 2, 1, 0}},
        {1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        std::vector<int> order;
        controller.GetThumbnailPrefetchOrder(c.anchor, c.count, order);
        EXPECT_EQ(order, c.order);
    }
}

// Without items or a position nothing is loaded, cancelled or wanted.
TEST(ControllerWindows, PositionsOutsideTheListAreRefused)
{
    CImageController controller;
    EXPECT_EQ(controller.CancelFullImagesOutsideWindow(), -1);
    EXPECT_EQ(controller.CancelThumbnailsOutside(0, 10), -1);
    EXPECT_FALSE(controller.NeedsImage(0));
    EXPECT_FALSE(controller.NeedsThumbnail(0));
    EXPECT_EQ(controller.LoadImage(-1), -1);
    EXPECT_EQ(controller.LoadThumbnail(3), -1);
    EXPECT_EQ(controller.ReloadImage(0), -1);
    EXPECT_EQ(controller.RefreshThumbnail(0), -1);
    EXPECT_EQ(controller.GetImageState(0), 3);
    EXPECT_EQ(controller.GetThumbnail(0), nullptr);
    EXPECT_TRUE(controller.SetPosition(4));
    EXPECT_FALSE(controller.SetPosition(4));
    EXPECT_EQ(controller.GetPosition(), 4);
}

} // namespace
