#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

// The program's date and time texts: its own storage form, ISO-8601, the
// EXIF form, Unix times and local display.
//
// Dates travel as SYSTEMTIME or FILETIME (100-nanosecond units since
// 1601-01-01 UTC). Every parser here sets the day of week and the
// milliseconds to 0 and writes its out value only on success. A formatter
// that fails gives the empty text. Nothing here keeps state; FormatTime and
// FormatLocalFileTime read the current time zone.

// Time-zone offsets are minutes east of UTC; this value means none could be
// read.
constexpr int kNoTimeZoneOffset = 4095;

// "2024/ 1/ 5  9: 3: 7": year, month, day, hour, minute and second, the
// fields after the year blank-padded to two places. The form in which browse
// filters store their date bounds; ParseSystemTime reads it back.
CString FormatSystemTime(const SYSTEMTIME& time);
// Reads the form of FormatSystemTime (padded or not). False unless all six
// numbers are there and each fits a SYSTEMTIME field.
bool ParseSystemTime(const wchar_t* text, SYSTEMTIME& time);

// The UTC time in the current time zone as "2024/01/05 09:03:07", for
// display.
CString FormatLocalFileTime(const FILETIME& time);
// "2024-01-05".
CString FormatDate(const SYSTEMTIME& time);
// "2024-01-05T09:03:07Z": the fields as they are, marked as UTC.
CString FormatIsoSystemTime(const SYSTEMTIME& time);
CString FormatIsoFileTime(const FILETIME& time);

// True when every "%" of format starts one of the conversions the C run-time
// library's wcsftime knows (a A b B c d H I j m M p S U w W x X y Y z Z and
// "%%"), optionally with the "#" flag. msvcrt hands any other conversion to
// its invalid-parameter handler, which ends the process, so user-supplied
// formats are checked here first. False for a null format.
bool IsValidTimeFormat(const wchar_t* format);
// The local time of a C time value (seconds since 1970 UTC) formatted by
// wcsftime into at most 127 characters. Empty for a null or invalid format
// (IsValidTimeFormat), a time the run-time library cannot convert, or a
// result that does not fit.
CString FormatTime(int64_t time, const wchar_t* format);
CString FormatCurrentTime(const wchar_t* format);

// An ISO-8601 date ("2010-07-09") or date and time
// ("2010-07-09T14:05:00", with an optional fraction of a second and an
// optional zone designator "Z", "+hh:mm", "+hhmm" or "+hh"). A time with a
// designator is returned as UTC; one without is returned as written. A year
// with a "-" sign becomes 1 - value. False for a text shorter than 10
// characters, a missing part, a field a SYSTEMTIME cannot hold, text after
// the seconds that is not a designator, or an offset applied to a date that
// does not exist.
bool ParseIsoDateTime(const wchar_t* text, SYSTEMTIME& time);
// The FILETIME of ParseIsoDateTime's fields taken as UTC; zero when the text
// does not parse or the fields name no valid date.
FILETIME ParseIsoDateTimeToFileTime(const wchar_t* text);
// "Z" gives 0; a sign followed by hours (one or two digits) and ":" and two
// digits of minutes, or by two digits of hours and optionally two of
// minutes, gives the signed offset in minutes. Hours above 23 and minutes
// above 59 are refused. Anything else, trailing text included, gives
// kNoTimeZoneOffset. length -1 reads up to the terminator.
int ParseTimeZoneOffset(const wchar_t* text, int length);

// year, month, day, hour, minute and second, with the given separator
// between the date fields, before the time and between the time fields (the
// EXIF form is ":", " ", ":"), each read with _wtoi. False for an empty
// text, a missing part, or fields that name no valid date and time.
bool ParseDateTimeToFileTime(const wchar_t* text, wchar_t dateSeparator, wchar_t dateTimeSeparator,
                             wchar_t timeSeparator, FILETIME& time);

// Unix seconds (UTC) as a FILETIME. False, without writing, for a moment
// before 1601 or beyond what a FILETIME can hold.
bool UnixTimeToFileTime(int64_t seconds, FILETIME& time);
// The decimal text read with _wtoi64, then UnixTimeToFileTime. False for a
// null or empty text.
bool ParseUnixTimeText(const wchar_t* text, FILETIME& time);
