#include "base/core/Platform.h"

#include "base/text/DateTime.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// 1970-01-01 00:00:00 UTC as a FILETIME.
constexpr int64_t kUnixEpochTicks = 116444736000000000;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// What _wtoi reads (blanks, a sign, decimal digits), but a value too large
// for an int saturates instead of wrapping into a plausible field.
int ReadNumber(const wchar_t* text)
{
    while (*text == L' ' || (*text >= L'\t' && *text <= L'\r'))
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    int64_t value = 0;
    for (; IsDigit(*text); ++text) {
        value = value * 10 + (*text - L'0');
        if (value > INT_MAX)
            value = int64_t(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Six fields into a SYSTEMTIME; false when one does not fit its 16 bits,
// which a plain assignment would silently wrap.
bool MakeSystemTime(const int64_t (&fields)[6], SYSTEMTIME& time)
{
    WORD words[6];
    for (int i = 0; i < 6; ++i) {
        if (fields[i] < 0 || fields[i] > 0xFFFF)
            return false;
        words[i] = static_cast<WORD>(fields[i]);
    }
    time = SYSTEMTIME{};
    time.wYear = words[0];
    time.wMonth = words[1];
    time.wDay = words[2];
    time.wHour = words[3];
    time.wMinute = words[4];
    time.wSecond = words[5];
    return true;
}

int64_t FileTimeToTicks(const FILETIME& time)
{
    return static_cast<int64_t>((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME TicksToFileTime(int64_t ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(uint64_t(ticks));
    time.dwHighDateTime = static_cast<DWORD>(uint64_t(ticks) >> 32);
    return time;
}

// Parses exactly two digits at text; false otherwise.
bool ReadTwoDigits(const wchar_t* text, const wchar_t* end, int& value)
{
    if (end - text < 2 || !IsDigit(text[0]) || !IsDigit(text[1]))
        return false;
    value = (text[0] - L'0') * 10 + (text[1] - L'0');
    return true;
}

} // namespace

CString FormatSystemTime(const SYSTEMTIME& time)
{
    CString text;
    text.Format(L"%d/%2d/%2d %2d:%2d:%2d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                time.wSecond);
    return text;
}

bool ParseSystemTime(const wchar_t* text, SYSTEMTIME& time)
{
    if (text == nullptr || text[0] == L'\0')
        return false;
    int values[6];
    if (swscanf(text, L"%d/%2d/%2d %2d:%2d:%2d", &values[0], &values[1], &values[2], &values[3], &values[4],
                &values[5]) != 6)
        return false;
    const int64_t fields[6] = {values[0], values[1], values[2], values[3], values[4], values[5]};
    return MakeSystemTime(fields, time);
}

CString FormatLocalFileTime(const FILETIME& time)
{
    SYSTEMTIME utc;
    SYSTEMTIME local;
    CString text;
    if (!::FileTimeToSystemTime(&time, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return text;
    text.Format(L"%d/%02d/%02d %02d:%02d:%02d", local.wYear, local.wMonth, local.wDay, local.wHour,
                local.wMinute, local.wSecond);
    return text;
}

CString FormatDate(const SYSTEMTIME& time)
{
    CString text;
    text.Format(L"%04d-%02d-%02d", time.wYear, time.wMonth, time.wDay);
    return text;
}

CString FormatIsoSystemTime(const SYSTEMTIME& time)
{
    CString text;
    text.Format(L"%04d-%02d-%02dT%02d:%02d:%02dZ", time.wYear, time.wMonth, time.wDay, time.wHour,
                time.wMinute, time.wSecond);
    return text;
}

CString FormatIsoFileTime(const FILETIME& time)
{
    SYSTEMTIME utc;
    if (!::FileTimeToSystemTime(&time, &utc))
        return CString();
    return FormatIsoSystemTime(utc);
}

bool IsValidTimeFormat(const wchar_t* format)
{
    if (format == nullptr)
        return false;
    for (const wchar_t* at = format; *at != L'\0'; ++at) {
        if (*at != L'%')
            continue;
        ++at;
        if (*at == L'#')
            ++at;
        if (*at == L'\0' || std::wcschr(L"aAbBcdHIjmMpSUwWxXyYzZ%", *at) == nullptr)
            return false;
    }
    return true;
}

CString FormatTime(int64_t time, const wchar_t* format)
{
    if (!IsValidTimeFormat(format))
        return CString();
    __time64_t value = time;
    const struct tm* local = _localtime64(&value);
    if (local == nullptr)
        return CString();
    // Wine's msvcrt answers the full size, with no terminator, when the
    // result fills the buffer exactly, so a result is taken only when it
    // left room for its terminator.
    constexpr size_t kCapacity = 128;
    wchar_t buffer[kCapacity];
    const size_t length = wcsftime(buffer, kCapacity, format, local);
    if (length == 0 || length >= kCapacity || buffer[length] != L'\0')
        return CString();
    return CString(buffer);
}

CString FormatCurrentTime(const wchar_t* format)
{
    return FormatTime(_time64(nullptr), format);
}

bool ParseIsoDateTime(const wchar_t* text, SYSTEMTIME& time)
{
    if (text == nullptr || std::wcslen(text) < 10)
        return false;
    const wchar_t* year = text;
    bool negativeYear = false;
    if (*year == L'+' || *year == L'-')
        negativeYear = *year++ == L'-';
    const wchar_t* yearEnd = std::wcschr(year, L'-');
    if (yearEnd == nullptr)
        return false;
    const wchar_t* month = yearEnd + 1;
    const wchar_t* monthEnd = std::wcschr(month, L'-');
    if (monthEnd == nullptr || monthEnd[1] == L'\0')
        return false;
    const wchar_t* day = monthEnd + 1;

    int64_t fields[6] = {ReadNumber(year), ReadNumber(month), ReadNumber(day), 0, 0, 0};
    if (negativeYear)
        fields[0] = 1 - fields[0];

    int offset = 0;
    if (const wchar_t* t = std::wcschr(day, L'T'); t != nullptr) {
        const wchar_t* hour = t + 1;
        const wchar_t* hourEnd = std::wcschr(hour, L':');
        if (hourEnd == nullptr || hourEnd == hour)
            return false;
        const wchar_t* minute = hourEnd + 1;
        const wchar_t* minuteEnd = std::wcschr(minute, L':');
        if (minuteEnd == nullptr || minuteEnd == minute)
            return false;
        const wchar_t* second = minuteEnd + 1;
        const wchar_t* secondEnd = second;
        while (IsDigit(*secondEnd))
            ++secondEnd;
        if (secondEnd == second)
            return false;
        fields[3] = ReadNumber(hour);
        fields[4] = ReadNumber(minute);
        fields[5] = ReadNumber(second);

        const wchar_t* rest = secondEnd;
        if (*rest == L'.') {
            ++rest;
            while (IsDigit(*rest))
                ++rest;
        }
        // Whatever follows the seconds must be a zone designator: a zone that
        // cannot be read ("14:05:00 PST", "+25:00") would otherwise be taken
        // as local time and the moment would be off by its offset.
        if (*rest != L'\0') {
            offset = ParseTimeZoneOffset(rest, -1);
            if (offset == kNoTimeZoneOffset)
                return false;
        }
    }

    SYSTEMTIME result;
    if (!MakeSystemTime(fields, result))
        return false;
    if (offset != 0) {
        FILETIME local;
        if (!::SystemTimeToFileTime(&result, &local))
            return false;
        const int64_t ticks = FileTimeToTicks(local) - int64_t(offset) * 60 * kTicksPerSecond;
        if (ticks < 0)
            return false;
        const FILETIME utc = TicksToFileTime(ticks);
        if (!::FileTimeToSystemTime(&utc, &result))
            return false;
        result.wDayOfWeek = 0;
        result.wMilliseconds = 0;
    }
    time = result;
    return true;
}

FILETIME ParseIsoDateTimeToFileTime(const wchar_t* text)
{
    SYSTEMTIME fields;
    FILETIME time{};
    if (!ParseIsoDateTime(text, fields) || !::SystemTimeToFileTime(&fields, &time))
        return FILETIME{};
    return time;
}

int ParseTimeZoneOffset(const wchar_t* text, int length)
{
    if (text == nullptr)
        return kNoTimeZoneOffset;
    const size_t count = length < 0 ? std::wcslen(text) : wcsnlen(text, static_cast<size_t>(length));
    const wchar_t* end = text + count;
    if (count == 1 && text[0] == L'Z')
        return 0;
    if (count < 2 || (text[0] != L'+' && text[0] != L'-'))
        return kNoTimeZoneOffset;

    const wchar_t* at = text + 1;
    int hours = 0;
    int hourDigits = 0;
    while (at < end && hourDigits < 2 && IsDigit(*at)) {
        hours = hours * 10 + (*at++ - L'0');
        ++hourDigits;
    }
    if (hourDigits == 0)
        return kNoTimeZoneOffset;
    int minutes = 0;
    if (at < end && *at == L':') {
        if (!ReadTwoDigits(at + 1, end, minutes))
            return kNoTimeZoneOffset;
        at += 3;
    } else if (at < end) {
        if (hourDigits != 2 || !ReadTwoDigits(at, end, minutes))
            return kNoTimeZoneOffset;
        at += 2;
    } else if (hourDigits != 2) {
        return kNoTimeZoneOffset;
    }
    if (at != end || hours > 23 || minutes > 59)
        return kNoTimeZoneOffset;
    const int offset = hours * 60 + minutes;
    return text[0] == L'-' ? -offset : offset;
}

bool ParseDateTimeToFileTime(const wchar_t* text, wchar_t dateSeparator, wchar_t dateTimeSeparator,
                             wchar_t timeSeparator, FILETIME& time)
{
    if (text == nullptr || text[0] == L'\0')
        return false;
    const wchar_t separators[5] = {dateSeparator, dateSeparator, dateTimeSeparator, timeSeparator,
                                   timeSeparator};
    int64_t fields[6];
    const wchar_t* part = text;
    for (int i = 0; i < 5; ++i) {
        // A 0 separator would be found at the terminator and step past it.
        const wchar_t* end = separators[i] != L'\0' ? std::wcschr(part, separators[i]) : nullptr;
        if (end == nullptr || end == part)
            return false;
        fields[i] = ReadNumber(part);
        part = end + 1;
    }
    if (*part == L'\0')
        return false;
    fields[5] = ReadNumber(part);

    SYSTEMTIME system;
    FILETIME result;
    if (!MakeSystemTime(fields, system) || !::SystemTimeToFileTime(&system, &result))
        return false;
    time = result;
    return true;
}

bool UnixTimeToFileTime(int64_t seconds, FILETIME& time)
{
    // Unix time counts UTC seconds, so no time-zone conversion belongs here.
    constexpr int64_t kFirst = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kLast = (INT64_MAX - kUnixEpochTicks) / kTicksPerSecond;
    if (seconds < kFirst || seconds > kLast)
        return false;
    time = TicksToFileTime(kUnixEpochTicks + seconds * kTicksPerSecond);
    return true;
}

bool ParseUnixTimeText(const wchar_t* text, FILETIME& time)
{
    if (text == nullptr || text[0] == L'\0')
        return false;
    return UnixTimeToFileTime(_wtoi64(text), time);
}
