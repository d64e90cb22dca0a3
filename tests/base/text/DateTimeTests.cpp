#include "base/core/Platform.h"

#include "base/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

namespace {

SYSTEMTIME Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

// Filled with a pattern no parser produces, to see what a parser wrote.
SYSTEMTIME Garbage()
{
    SYSTEMTIME time;
    std::memset(&time, 0xA5, sizeof(time));
    return time;
}

bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

std::wstring Show(const SYSTEMTIME& t)
{
    wchar_t text[80];
    swprintf(text, 80, L"%u-%u-%u (dow %u) %u:%u:%u.%u", t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour,
             t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

uint64_t Ticks(const FILETIME& time)
{
    return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

uint64_t Ticks(const SYSTEMTIME& time)
{
    FILETIME file = {};
    EXPECT_TRUE(::SystemTimeToFileTime(&time, &file)) << Show(time);
    return Ticks(file);
}

FILETIME FileTime(uint64_t ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// Sets the C run-time library's time zone for one test and puts the old
// setting back afterwards, so the expected texts do not depend on the
// machine's zone.
class CRunTimeZone
{
public:
    explicit CRunTimeZone(const wchar_t* zone)
    {
        if (const wchar_t* old = _wgetenv(L"TZ"); old != nullptr)
            m_old = old;
        std::wstring setting = L"TZ=";
        setting += zone;
        _wputenv(setting.c_str());
        _tzset();
    }
    ~CRunTimeZone()
    {
        std::wstring setting = L"TZ=" + m_old;
        _wputenv(setting.c_str());
        _tzset();
    }

private:
    std::wstring m_old;
};

TEST(DateTime, SystemTimeTextIsBlankPaddedAndReadsBack)
{
    struct Case
    {
        SYSTEMTIME time;
        const wchar_t* text;
    };
    const Case cases[] = {
        {Time(2024, 1, 5, 9, 3, 7), L"2024/ 1/ 5  9: 3: 7"},
        {Time(2023, 12, 31, 23, 59, 58), L"2023/12/31 23:59:58"},
        {Time(1601, 1, 1), L"1601/ 1/ 1  0: 0: 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSystemTime(c.time), c.text);
        SYSTEMTIME read = Garbage();
        ASSERT_TRUE(ParseSystemTime(c.text, read)) << c.text;
        EXPECT_TRUE(Same(read, c.time)) << Show(read);
    }
    SYSTEMTIME read = Garbage();
    ASSERT_TRUE(ParseSystemTime(L"2024/1/5 9:3:7", read));
    EXPECT_TRUE(Same(read, Time(2024, 1, 5, 9, 3, 7))) << Show(read);
}

TEST(DateTime, ParseSystemTimeNeedsAllSixFieldsInRange)
{
    const wchar_t* const texts[] = {
        nullptr,
        L"",
        L"2024/ 1/ 5",
        L"2024/ 1/ 5  9: 3",
        L"yesterday",
        L"70000/ 1/ 5  9: 3: 7", // no SYSTEMTIME year
        L"2024/-1/ 5  9: 3: 7",
    };
    for (const wchar_t* text : texts) {
        SYSTEMTIME read = Garbage();
        EXPECT_FALSE(ParseSystemTime(text, read)) << (text ? text : L"(null)");
        EXPECT_TRUE(Same(read, Garbage())) << (text ? text : L"(null)");
    }
}

TEST(DateTime, LocalFileTimeIsZeroPaddedInTheCurrentZone)
{
    const FILETIME moment = FileTime(Ticks(Time(2024, 1, 5, 9, 3, 7)));
    // What the current zone makes of the moment, from the system itself.
    SYSTEMTIME utc;
    SYSTEMTIME local;
    ASSERT_TRUE(::FileTimeToSystemTime(&moment, &utc));
    ASSERT_TRUE(::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    wchar_t expected[32];
    swprintf(expected, 32, L"%04u/%02u/%02u %02u:%02u:%02u", local.wYear, local.wMonth, local.wDay,
             local.wHour, local.wMinute, local.wSecond);

    const CString text = FormatLocalFileTime(moment);
    EXPECT_EQ(text, expected);
    ASSERT_EQ(text.GetLength(), 19u);
    if (Same(local, utc)) {
        EXPECT_EQ(text, L"2024/01/05 09:03:07");
    }

    // Beyond what a FILETIME can hold.
    EXPECT_EQ(FormatLocalFileTime(FileTime(0x8000000000000000ull)), L"");
}

TEST(DateTime, DateAndIsoTextsAreZeroPadded)
{
    struct Case
    {
        SYSTEMTIME time;
        const wchar_t* date;
        const wchar_t* iso;
    };
    const Case cases[] = {
        {Time(2024, 1, 5, 9, 3, 7), L"2024-01-05", L"2024-01-05T09:03:07Z"},
        {Time(2010, 7, 9, 14, 5, 0), L"2010-07-09", L"2010-07-09T14:05:00Z"},
        {Time(1601, 12, 31, 23, 59, 59), L"1601-12-31", L"1601-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDate(c.time), c.date);
        EXPECT_EQ(FormatIsoSystemTime(c.time), c.iso);
        EXPECT_EQ(FormatIsoFileTime(FileTime(Ticks(c.time))), c.iso);
    }
    EXPECT_EQ(FormatIsoSystemTime(Time(800, 1, 1)), L"0800-01-01T00:00:00Z");
    EXPECT_EQ(FormatIsoFileTime(FileTime(0x8000000000000000ull)), L"");
}

TEST(DateTime, TimeFormatsAreCheckedBeforeTheRunTimeLibrarySeesThem)
{
    struct Case
    {
        const wchar_t* format;
        bool valid;
    };
    const Case cases[] = {
        {L"", true},
        {L"%Y-%m-%d %H:%M:%S", true},
        {L"%a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %z %Z", true},
        {L"%#d %#c %#x %#H", true},
        {L"100%%", true},
        {L"%%Q", true}, // a literal "%" followed by Q
        {L"%Q", false},
        {L"%", false},
        {L"trailing %", false},
        {L"%#", false},
        {L"%#Q", false},
        {L"%##d", false},
        {L"%e", false}, // C99 conversions msvcrt does not know
        {L"%F", false},
        {L"%T", false},
        {L"%Ey", false},
        {L"%Oy", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        const wchar_t* shown = c.format ? c.format : L"(null)";
        EXPECT_EQ(IsValidTimeFormat(c.format), c.valid) << shown;
        if (!c.valid) {
            EXPECT_EQ(FormatTime(1700000000, c.format), L"") << shown;
            EXPECT_EQ(FormatCurrentTime(c.format), L"") << shown;
        }
    }
}

TEST(DateTime, FormatTimeUsesTheLocalTime)
{
    const int64_t moment = 1704445387; // 2024-01-05 09:03:07 UTC
    {
        CRunTimeZone zone(L"UTC0");
        EXPECT_EQ(FormatTime(moment, L"%Y-%m-%d %H:%M:%S"), L"2024-01-05 09:03:07");
        EXPECT_EQ(FormatTime(moment, L"%#d.%#m. 100%%"), L"5.1. 100%");
        EXPECT_EQ(FormatTime(moment, L""), L"");
    }
    {
        // Three hours west of UTC.
        CRunTimeZone zone(L"XYZ3");
        EXPECT_EQ(FormatTime(moment, L"%Y-%m-%d %H:%M:%S"), L"2024-01-05 06:03:07");
    }
    // The result is limited to 127 characters.
    std::wstring fits;
    std::wstring tooLong;
    for (int i = 0; i < 31; ++i)
        fits += L"%Y";
    tooLong = fits + L"%Y";
    EXPECT_EQ(FormatTime(moment, fits.c_str()).GetLength(), 124u);
    EXPECT_EQ(FormatTime(moment, tooLong.c_str()), L"");
    EXPECT_EQ(FormatTime(moment, nullptr), L"");

    const CString year = FormatCurrentTime(L"%Y");
    EXPECT_EQ(year.GetLength(), 4u);
    EXPECT_GE(std::wcstol(year, nullptr, 10), 2024);
}

TEST(DateTime, ParseIsoDateTimeReadsDatesTimesAndZones)
{
    struct Case
    {
        const wchar_t* text;
        SYSTEMTIME time;
    };
    const Case cases[] = {
        {L"2010-07-09T14:05:00Z", Time(2010, 7, 9, 14, 5, 0)},
        {L"2010-07-09", Time(2010, 7, 9)},
        {L"2010-07-09T14:05:00", Time(2010, 7, 9, 14, 5, 0)}, // no zone: as written
        {L"2010-07-09T14:05:00.123Z", Time(2010, 7, 9, 14, 5, 0)},
        {L"2010-07-09T14:05:00.5", Time(2010, 7, 9, 14, 5, 0)},
        {L"+2010-07-09", Time(2010, 7, 9)},
        {L"-0001-07-09", Time(0, 7, 9)}, // 1 - value
        // Zones are applied: the result is UTC.
        {L"2010-07-09T14:05:00+02:00", Time(2010, 7, 9, 12, 5, 0)},
        {L"2010-07-09T14:05:00-05:30", Time(2010, 7, 9, 19, 35, 0)},
        {L"2010-07-09T14:05:00-0530", Time(2010, 7, 9, 19, 35, 0)},
        {L"2010-07-09T23:30:00-01", Time(2010, 7, 10, 0, 30, 0)},
        {L"2010-01-01T00:30:00.25+01:00", Time(2009, 12, 31, 23, 30, 0)},
        {L"2012-03-01T01:00:00+02:00", Time(2012, 2, 29, 23, 0, 0)},
        {L"2010-07-09T14:05:00+00:00", Time(2010, 7, 9, 14, 5, 0)},
    };
    for (const Case& c : cases) {
        SYSTEMTIME read = Garbage();
        ASSERT_TRUE(ParseIsoDateTime(c.text, read)) << c.text;
        EXPECT_TRUE(Same(read, c.time)) << c.text << L" gave " << Show(read);
    }
}

TEST(DateTime, ParseIsoDateTimeRefusesMissingPartsAndUnreadableZones)
{
    const wchar_t* const texts[] = {
        nullptr,
        L"",
        L"2010-07-0",          // shorter than 10
        L"20100709XX",         // no "-"
        L"2010-0709XX",        // no second "-"
        L"2010/07-09",         // no "-" after the month
        L"2010-07-09T14",      // no minute
        L"2010-07-09T14:05",   // no second
        L"2010-07-09T14:05:",  // empty second
        L"2010-07-09T:05:00Z", // empty hour
        L"2010-07-09T14:05:00+25:00",
        L"2010-07-09T14:05:00+02:0",
        L"2010-07-09T14:05:00Zulu",
        L"2010-07-09T14:05:00 PST",
        L"-0002-07-09",               // year -1
        L"2010-99999-09",             // no SYSTEMTIME month
        L"2010-13-09T10:00:00+01:00", // an offset needs a real date
    };
    for (const wchar_t* text : texts) {
        SYSTEMTIME read = Garbage();
        EXPECT_FALSE(ParseIsoDateTime(text, read)) << (text ? text : L"(null)");
        EXPECT_TRUE(Same(read, Garbage())) << (text ? text : L"(null)");
    }
}

TEST(DateTime, ParseIsoDateTimeToFileTimeTakesTheFieldsAsUtc)
{
    EXPECT_EQ(Ticks(ParseIsoDateTimeToFileTime(L"2010-07-09T14:05:00Z")), Ticks(Time(2010, 7, 9, 14, 5, 0)));
    EXPECT_EQ(Ticks(ParseIsoDateTimeToFileTime(L"2010-07-09T14:05:00+02:00")),
              Ticks(Time(2010, 7, 9, 12, 5, 0)));
    EXPECT_EQ(Ticks(ParseIsoDateTimeToFileTime(L"2010-07-09")), Ticks(Time(2010, 7, 9)));
    EXPECT_EQ(Ticks(ParseIsoDateTimeToFileTime(L"2010-07")), 0u);
    // Parses, but names no day.
    EXPECT_EQ(Ticks(ParseIsoDateTimeToFileTime(L"2010-13-09")), 0u);
}

TEST(DateTime, ParseTimeZoneOffsetGivesMinutesEastOfUtc)
{
    struct Case
    {
        const wchar_t* text;
        int length;
        int offset;
    };
    const Case cases[] = {
        {L"Z", -1, 0},
        {L"+02:00", -1, 120},
        {L"-05:30", -1, -330},
        {L"+5:30", -1, 330},
        {L"+0530", -1, 330},
        {L"-08", -1, -480},
        {L"-00:00", -1, 0},
        {L"+23:59", -1, 1439},
        {L"+02:00xyz", 6, 120}, // the length ends the text
        {L"Zulu", 1, 0},
        {L"Z", 5, 0}, // and so does the terminator
        {L"Z+", -1, kNoTimeZoneOffset},
        {L"ZZ", -1, kNoTimeZoneOffset},
        {L"+", -1, kNoTimeZoneOffset},
        {L"+2", -1, kNoTimeZoneOffset},
        {L"+123", -1, kNoTimeZoneOffset},
        {L"+12:3", -1, kNoTimeZoneOffset},
        {L"+12:345", -1, kNoTimeZoneOffset},
        {L"+12:", -1, kNoTimeZoneOffset},
        {L"+24:00", -1, kNoTimeZoneOffset},
        {L"+12:60", -1, kNoTimeZoneOffset},
        {L"+ab:cd", -1, kNoTimeZoneOffset},
        {L"12:00", -1, kNoTimeZoneOffset},
        {L"+02:00 ", -1, kNoTimeZoneOffset},
        {L"", -1, kNoTimeZoneOffset},
        {nullptr, -1, kNoTimeZoneOffset},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimeZoneOffset(c.text, c.length), c.offset) << (c.text ? c.text : L"(null)");
}

TEST(DateTime, ParseDateTimeToFileTimeReadsExifAndOtherForms)
{
    struct Case
    {
        const wchar_t* text;
        wchar_t date;
        wchar_t dateTime;
        wchar_t time;
        SYSTEMTIME expected;
    };
    const Case cases[] = {
        {L"2024:01:05 09:03:07", L':', L' ', L':', Time(2024, 1, 5, 9, 3, 7)},
        {L"2010-07-09T14:05:00", L'-', L'T', L':', Time(2010, 7, 9, 14, 5, 0)},
        {L"2024.1.5 9.3.7", L'.', L' ', L'.', Time(2024, 1, 5, 9, 3, 7)},
    };
    for (const Case& c : cases) {
        FILETIME read = FileTime(12345);
        ASSERT_TRUE(ParseDateTimeToFileTime(c.text, c.date, c.dateTime, c.time, read)) << c.text;
        EXPECT_EQ(Ticks(read), Ticks(c.expected)) << c.text;
    }

    const wchar_t* const bad[] = {
        nullptr,
        L"",
        L"2024:01:05",
        L"2024:01:05 09:03",
        L"2024:01:05 09:03:",
        L"2024::05 09:03:07",
        L"0000:00:00 00:00:00", // EXIF for "no date"
        L"    :  :     :  :  ", // EXIF for "unknown"
        L"2024:13:05 09:03:07",
        L"2024:01:05 24:00:00",
        L"70000:01:05 09:03:07",
    };
    for (const wchar_t* text : bad) {
        FILETIME read = FileTime(12345);
        EXPECT_FALSE(ParseDateTimeToFileTime(text, L':', L' ', L':', read)) << (text ? text : L"(null)");
        EXPECT_EQ(Ticks(read), 12345u);
    }
    FILETIME read = FileTime(12345);
    EXPECT_FALSE(ParseDateTimeToFileTime(L"2024:01:05 09:03:07", L':', L'\0', L':', read));
}

TEST(DateTime, UnixTimeIsUtcWhateverTheZone)
{
    struct Case
    {
        int64_t seconds;
        SYSTEMTIME utc;
    };
    const Case cases[] = {
        {0, Time(1970, 1, 1)},
        {1278684300, Time(2010, 7, 9, 14, 5, 0)},
        {1704445387, Time(2024, 1, 5, 9, 3, 7)},
        {-1, Time(1969, 12, 31, 23, 59, 59)},
        {-11644473600, Time(1601, 1, 1)},
    };
    for (const Case& c : cases) {
        FILETIME time = FileTime(12345);
        ASSERT_TRUE(UnixTimeToFileTime(c.seconds, time)) << c.seconds;
        EXPECT_EQ(Ticks(time), Ticks(c.utc)) << c.seconds;
    }

    // Before 1601 and beyond what a FILETIME holds; a wrapping product would
    // land on some other date.
    const int64_t outside[] = {-11644473601, 910692730086, INT64_MAX, INT64_MIN};
    for (int64_t seconds : outside) {
        FILETIME time = FileTime(12345);
        EXPECT_FALSE(UnixTimeToFileTime(seconds, time)) << seconds;
        EXPECT_EQ(Ticks(time), 12345u);
    }
    FILETIME last = FileTime(0);
    ASSERT_TRUE(UnixTimeToFileTime(910692730085, last));
    SYSTEMTIME lastTime;
    EXPECT_TRUE(::FileTimeToSystemTime(&last, &lastTime));
}

TEST(DateTime, ParseUnixTimeTextReadsDecimalSeconds)
{
    FILETIME time = FileTime(12345);
    ASSERT_TRUE(ParseUnixTimeText(L"1278684300", time));
    EXPECT_EQ(Ticks(time), Ticks(Time(2010, 7, 9, 14, 5, 0)));
    ASSERT_TRUE(ParseUnixTimeText(L"-1", time));
    EXPECT_EQ(Ticks(time), Ticks(Time(1969, 12, 31, 23, 59, 59)));

    time = FileTime(12345);
    EXPECT_FALSE(ParseUnixTimeText(nullptr, time));
    EXPECT_FALSE(ParseUnixTimeText(L"", time));
    EXPECT_FALSE(ParseUnixTimeText(L"99999999999999", time));
    EXPECT_EQ(Ticks(time), 12345u);
}

} // namespace
