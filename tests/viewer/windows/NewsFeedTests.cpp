// The news feed record the ticker runs: the show and hide times a feed
// cannot push out of range, messages dropped at their expiry by the UTC clock
// a test sets, and the clock seam itself.
#include "base/core/Platform.h"

#include "viewer/windows/ScrollTextWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

SYSTEMTIME Utc(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

SYSTEMTIME g_now;

void FixedClock(SYSTEMTIME* now)
{
    *now = g_now;
}

// Sets the clock for the test's life and puts the previous one back.
class CFixedClock
{
public:
    explicit CFixedClock(const SYSTEMTIME& now)
    {
        g_now = now;
        m_previous = SetUtcClock(&FixedClock);
    }
    ~CFixedClock() { SetUtcClock(m_previous); }
    CFixedClock(const CFixedClock&) = delete;
    CFixedClock& operator=(const CFixedClock&) = delete;

private:
    UtcClock m_previous;
};

struct TimeCase
{
    int seconds;
    int showMilliseconds;
    int hideMilliseconds;
};

// Show: 1..86400 seconds, else 300; hide: 0..86400, else 1800.
const TimeCase kTimes[] = {
    {INT_MIN, 300000, 1800000},
    {-1, 300000, 1800000},
    {0, 300000, 0},
    {1, 1000, 1000},
    {59, 59000, 59000},
    {86400, 86400000, 86400000},
    {86401, 300000, 1800000},
    {INT_MAX, 300000, 1800000},
};

TEST(NewsFeed, ShowAndHideTimesOutOfRangeTakeTheDefaults)
{
    for (const TimeCase& c : kTimes) {
        SCOPED_TRACE(c.seconds);
        CNewsFeed feed;
        feed.showSeconds = c.seconds;
        feed.hideSeconds = c.seconds;
        EXPECT_EQ(feed.GetShowMilliseconds(), c.showMilliseconds);
        EXPECT_EQ(feed.GetHideMilliseconds(), c.hideMilliseconds);
    }
}

struct ExpiryCase
{
    const char* name;
    SYSTEMTIME expiry;
    bool expired;
};

TEST(NewsFeed, AMessageExpiresAtItsTimeAndABrokenDateCountsAsPast)
{
    const SYSTEMTIME now = Utc(2026, 12, 15, 20, 0, 0);
    const ExpiryCase cases[] = {
        {"a second later", Utc(2026, 12, 15, 20, 0, 1), false},
        {"the same second", Utc(2026, 12, 15, 20, 0, 0), true},
        {"a second earlier", Utc(2026, 12, 15, 19, 59, 59), true},
        {"the last year the system knows", Utc(30827, 12, 31, 23, 59, 59), false},
        {"the first year the system knows", Utc(1601, 1, 1), true},
        {"all zero", SYSTEMTIME{}, true},
        {"month 13", Utc(2030, 13, 1), true},
        {"day 32", Utc(2030, 1, 32), true},
        {"hour 25", Utc(2030, 1, 1, 25), true},
        {"year 65535", Utc(65535, 1, 1), true},
    };
    for (const ExpiryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNewsExpired(c.expiry, now), c.expired);
    }
}

TEST(NewsFeed, DropExpiredKeepsTheOrderOfWhatIsLeft)
{
    CNewsFeed feed;
    const SYSTEMTIME now = Utc(2026, 6, 1, 12);
    const struct
    {
        const wchar_t* text;
        SYSTEMTIME expiry;
    } messages[] = {
        {L"gone", Utc(2026, 6, 1, 11)}, {L"first", Utc(2026, 6, 2)}, {L"at now", now},
        {L"second", Utc(2027, 1, 1)},   {L"broken", SYSTEMTIME{}},   {L"third", Utc(30000, 1, 1)},
    };
    for (const auto& m : messages)
        feed.messages.push_back({m.text, L"https://example.com", m.expiry});
    EXPECT_EQ(feed.DropExpired(now), 3);
    std::vector<std::wstring> left;
    for (const CNewsMessage& message : feed.messages)
        left.emplace_back(message.text.GetText());
    EXPECT_EQ(left, (std::vector<std::wstring>{L"first", L"second", L"third"}));
    EXPECT_EQ(feed.DropExpired(now), 0);

    CNewsFeed empty;
    EXPECT_EQ(empty.DropExpired(now), 0);
}

TEST(NewsFeed, TheClockSeamAnswersTheTestsTimeAndGivesTheSystemsBack)
{
    {
        CFixedClock clock(Utc(2031, 2, 3, 4, 5, 6));
        SYSTEMTIME now{};
        GetUtcNow(&now);
        EXPECT_EQ(now.wYear, 2031);
        EXPECT_EQ(now.wMonth, 2);
        EXPECT_EQ(now.wSecond, 6);
        // A feed read against the clock: what expires before 2031 goes.
        CNewsFeed feed;
        feed.messages.push_back({L"old", L"", Utc(2030, 1, 1)});
        feed.messages.push_back({L"new", L"", Utc(2032, 1, 1)});
        GetUtcNow(&now);
        EXPECT_EQ(feed.DropExpired(now), 1);
        ASSERT_EQ(feed.messages.size(), 1u);
        EXPECT_STREQ(feed.messages[0].text.GetText(), L"new");
    }
    // The system's clock again: it agrees with GetSystemTime to the day.
    SYSTEMTIME system{};
    SYSTEMTIME seam{};
    GetSystemTime(&system);
    GetUtcNow(&seam);
    EXPECT_EQ(seam.wYear, system.wYear);
    // Null puts the system clock back and a null out time is ignored.
    EXPECT_EQ(SetUtcClock(nullptr), SetUtcClock(nullptr));
    GetUtcNow(nullptr);
}

} // namespace
