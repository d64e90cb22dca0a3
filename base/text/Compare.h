#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>
#include <vector>

// Comparisons of names and texts, version numbers packed into 64 bits,
// system-time comparisons, and the small text formats several parts of the
// program share.
//
// The functions keep no state and may run on any thread. Out values are
// written only on success unless a function says otherwise.

// The natural order in which the browser sorts names: digit runs compare by
// their value ("img2" before "img10", "file01" equal to "file1") and before
// any other character; other characters compare without regard to case
// through the shell's ChrCmpIW. Digit runs of any length compare correctly
// (they are never converted to a machine integer), so the order is a strict
// weak ordering fit for std::sort. -1, 0 or 1; 0 when either text is null.
int CompareNaturalOrder(const wchar_t* a, const wchar_t* b);

// CompareNaturalOrder for many comparisons among texts known beforehand (a
// sort): the shell's character comparison, slow under Wine and costly on
// Windows, is asked only while Build ranks the distinct characters of the
// texts, and Compare then looks the ranks up. The answers are those of
// CompareNaturalOrder; a character Build did not see is compared through the
// shell as there. One thread at a time.
class CNaturalOrderTable
{
public:
    CNaturalOrderTable();
    ~CNaturalOrderTable();

    // Ranks every character of the texts that is not a digit; null texts
    // are skipped. False, the table left without ranks, when memory runs
    // out.
    bool Build(const std::vector<const wchar_t*>& texts);
    int Compare(const wchar_t* a, const wchar_t* b) const;

private:
    // Per UTF-16 code unit: 0 unranked, else 1 + the position of its group
    // of equal characters in ascending order.
    std::vector<uint32_t> m_ranks;
};

// The position in text just after prefix when text begins with it, else
// null. An empty prefix gives text itself. The NoCase form folds only A-Z
// and a-z together, as the C library's toupper does in its default locale.
const wchar_t* SkipPrefix(const wchar_t* text, const wchar_t* prefix);
const wchar_t* SkipPrefixNoCase(const wchar_t* text, const wchar_t* prefix);
// The first position in text at which pattern occurs, folding case as
// SkipPrefixNoCase does; null when it does not occur or pattern is empty.
const wchar_t* FindStringNoCase(const wchar_t* text, const wchar_t* pattern);

// True when the lengths are equal and the texts, terminators included, are
// equal; compared from the end, where names of one folder usually differ.
// A length of -1 reads up to the terminator. False when either text is null.
bool IsEqualText(const wchar_t* a, int lengthA, const wchar_t* b, int lengthB);

// The field with the given index (from 0) of text split at separator: the
// characters after the index-th separator up to the next one or the end.
// When text has fewer separators than index (or index is negative) field is
// emptied and the answer is false; a null text gives false and leaves field
// alone.
bool GetDelimitedField(CString& field, const wchar_t* text, int index, wchar_t separator);

// Four 16-bit parts, most significant first: 0x0001000200030004 is
// "1.2.3.4".
CString FormatVersion(uint64_t version);
// The first four "."-separated parts of text, each read with _wtoi, a
// negative part taken as 0 and every part taken modulo 65536. Missing parts
// are 0; parts after the fourth are ignored.
uint64_t ParseVersion(const wchar_t* text);

// Compares a plus seconds with b: -1 when earlier, 0 when equal, 1 when
// later. A time that names no valid date counts as the earliest possible
// moment.
int CompareSystemTimes(const SYSTEMTIME& a, const SYSTEMTIME& b, int64_t seconds);
// True when the UTC time plus seconds is not later than now.
bool IsTimeElapsed(const SYSTEMTIME& utc, int64_t seconds);
// The ISO-8601 text (as FormatCurrentUtcTime writes it) read by
// ParseIsoDateTime, then IsTimeElapsed. A text that cannot be read counts as
// elapsed, so a damaged time stamp triggers the work it guards rather than
// blocking it for ever.
bool IsTimeTextElapsed(const wchar_t* text, int64_t seconds);
// The current UTC time as "2024-01-05T09:03:07Z".
void FormatCurrentUtcTime(CString& text);

// "13%" for 0.125: the integer part of value * 100 + 0.5 in single
// precision. Exactly 0 gives the empty text.
void FormatPercent(float value, CString& text);

// Euclid's algorithm with remainders; the sign follows the C remainder
// (GreatestCommonDivisor(12, -18) is -6). b = 0 gives a.
int GreatestCommonDivisor(int a, int b);
