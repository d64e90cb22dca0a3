#include "base/core/Platform.h"

#include "base/text/Compare.h"

#include "base/text/DateTime.h"
#include "base/text/StringArray.h"
#include "base/text/StringUtilities.h"

#include <shlwapi.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <new>

namespace {

constexpr int64_t kTicksPerSecond = 10000000;

bool IsDigit(wchar_t c)
{
    return std::iswdigit(c) != 0;
}

// The value of a character iswdigit accepts. Digits of other scripts
// (Arabic-Indic, full-width, ...) are folded to their ASCII value so that
// they order by value too; one that does not fold counts as 0, which keeps
// the order consistent even if meaningless.
int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    wchar_t folded = 0;
    if (::FoldStringW(MAP_FOLDDIGITS, &c, 1, &folded, 1) == 1 && folded >= L'0' && folded <= L'9')
        return folded - L'0';
    return 0;
}

// What the C library's toupper does in its default locale, without handing
// it values above 255.
wchar_t FoldCase(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
}

// Compares the digit runs at a and b by value and moves both past their
// runs. The runs are never converted: a run longer than any integer type
// would overflow, and an overflowed value breaks the transitivity that
// sorting relies on.
int CompareDigitRuns(const wchar_t*& a, const wchar_t*& b)
{
    const wchar_t* endA = a;
    while (IsDigit(*endA))
        ++endA;
    const wchar_t* endB = b;
    while (IsDigit(*endB))
        ++endB;
    const wchar_t* significantA = a;
    while (significantA < endA && DigitValue(*significantA) == 0)
        ++significantA;
    const wchar_t* significantB = b;
    while (significantB < endB && DigitValue(*significantB) == 0)
        ++significantB;

    int result = 0;
    const ptrdiff_t lengthA = endA - significantA;
    const ptrdiff_t lengthB = endB - significantB;
    if (lengthA != lengthB) {
        result = lengthA < lengthB ? -1 : 1;
    } else {
        for (ptrdiff_t i = 0; i < lengthA && result == 0; ++i) {
            const int digitA = DigitValue(significantA[i]);
            const int digitB = DigitValue(significantB[i]);
            if (digitA != digitB)
                result = digitA < digitB ? -1 : 1;
        }
    }
    a = endA;
    b = endB;
    return result;
}

// The natural-order walk with the comparison of two non-digit characters
// given (its sign counts).
template <typename CharCompare>
int CompareNatural(const wchar_t* a, const wchar_t* b, CharCompare compareChars)
{
    if (a == nullptr || b == nullptr)
        return 0;
    for (;;) {
        if (*a == L'\0')
            return *b != L'\0' ? -1 : 0;
        if (*b == L'\0')
            return 1;
        const bool digitA = IsDigit(*a);
        const bool digitB = IsDigit(*b);
        if (!digitA) {
            if (digitB)
                return 1;
            const int result = compareChars(*a, *b);
            if (result > 0)
                return 1;
            if (result < 0)
                return -1;
            ++a;
            ++b;
            continue;
        }
        if (!digitB)
            return -1;
        if (const int result = CompareDigitRuns(a, b); result != 0)
            return result;
    }
}

int64_t ToTicks(const SYSTEMTIME& time)
{
    FILETIME fileTime;
    if (!::SystemTimeToFileTime(&time, &fileTime))
        return 0;
    return static_cast<int64_t>((uint64_t(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}

} // namespace

int CompareNaturalOrder(const wchar_t* a, const wchar_t* b)
{
    return CompareNatural(a, b, [](wchar_t x, wchar_t y) { return ::ChrCmpIW(x, y); });
}

CNaturalOrderTable::CNaturalOrderTable() = default;

CNaturalOrderTable::~CNaturalOrderTable() = default;

bool CNaturalOrderTable::Build(const std::vector<const wchar_t*>& texts)
{
    m_ranks.clear();
    std::vector<uint32_t> ranks;
    std::vector<uint8_t> seen;
    // Groups of characters the shell finds equal, in ascending order; the
    // first member stands for its group.
    std::vector<std::vector<wchar_t>> groups;
    try {
        ranks.assign(65536, 0);
        seen.assign(65536, 0);
        for (const wchar_t* text : texts) {
            for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) {
                if (IsDigit(*c) || seen[static_cast<uint16_t>(*c)] != 0)
                    continue;
                seen[static_cast<uint16_t>(*c)] = 1;
                // A binary search whose bounds never depend on the answers,
                // so even an inconsistent comparison stays inside the list.
                size_t low = 0;
                size_t high = groups.size();
                bool equal = false;
                while (low < high) {
                    const size_t middle = low + (high - low) / 2;
                    const int result = ::ChrCmpIW(*c, groups[middle].front());
                    if (result == 0) {
                        groups[middle].push_back(*c);
                        equal = true;
                        break;
                    }
                    if (result < 0)
                        high = middle;
                    else
                        low = middle + 1;
                }
                if (!equal)
                    groups.insert(groups.begin() + static_cast<ptrdiff_t>(low), std::vector<wchar_t>(1, *c));
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        for (wchar_t c : groups[i])
            ranks[static_cast<uint16_t>(c)] = static_cast<uint32_t>(i + 1);
    }
    m_ranks.swap(ranks);
    return true;
}

int CNaturalOrderTable::Compare(const wchar_t* a, const wchar_t* b) const
{
    const uint32_t* ranks = m_ranks.empty() ? nullptr : m_ranks.data();
    return CompareNatural(a, b, [ranks](wchar_t x, wchar_t y) {
        const uint32_t rankX = ranks != nullptr ? ranks[static_cast<uint16_t>(x)] : 0;
        const uint32_t rankY = ranks != nullptr ? ranks[static_cast<uint16_t>(y)] : 0;
        if (rankX == 0 || rankY == 0)
            return ::ChrCmpIW(x, y);
        return rankX < rankY ? -1 : rankX > rankY ? 1 : 0;
    });
}

const wchar_t* SkipPrefix(const wchar_t* text, const wchar_t* prefix)
{
    if (text == nullptr)
        return nullptr;
    if (prefix == nullptr)
        return text;
    for (; *prefix != L'\0'; ++prefix, ++text) {
        if (*text != *prefix)
            return nullptr;
    }
    return text;
}

const wchar_t* SkipPrefixNoCase(const wchar_t* text, const wchar_t* prefix)
{
    if (text == nullptr)
        return nullptr;
    if (prefix == nullptr)
        return text;
    for (; *prefix != L'\0'; ++prefix, ++text) {
        // The terminator of text folds to itself and never equals a
        // character of prefix, so the walk stops there.
        if (FoldCase(*text) != FoldCase(*prefix))
            return nullptr;
    }
    return text;
}

const wchar_t* FindStringNoCase(const wchar_t* text, const wchar_t* pattern)
{
    if (text == nullptr || pattern == nullptr || *pattern == L'\0')
        return nullptr;
    for (; *text != L'\0'; ++text) {
        if (SkipPrefixNoCase(text, pattern) != nullptr)
            return text;
    }
    return nullptr;
}

bool IsEqualText(const wchar_t* a, int lengthA, const wchar_t* b, int lengthB)
{
    if (a == nullptr || b == nullptr)
        return false;
    const size_t sizeA = lengthA < 0 ? std::wcslen(a) : static_cast<size_t>(lengthA);
    const size_t sizeB = lengthB < 0 ? std::wcslen(b) : static_cast<size_t>(lengthB);
    if (sizeA != sizeB)
        return false;
    for (size_t i = sizeA + 1; i-- > 0;) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool GetDelimitedField(CString& field, const wchar_t* text, int index, wchar_t separator)
{
    if (text == nullptr)
        return false;
    if (index < 0) {
        field = L"";
        return false;
    }
    const wchar_t* start = text;
    for (int i = 0; i < index; ++i) {
        const wchar_t* next = std::wcschr(start, separator);
        // wcschr finds the terminator itself when the separator is 0.
        if (next == nullptr || *next == L'\0') {
            field = L"";
            return false;
        }
        start = next + 1;
    }
    const wchar_t* end = start;
    while (*end != L'\0' && *end != separator)
        ++end;
    field.Assign(start, static_cast<size_t>(end - start));
    return true;
}

CString FormatVersion(uint64_t version)
{
    CString text;
    text.Format(L"%u.%u.%u.%u", static_cast<unsigned>((version >> 48) & 0xFFFF),
                static_cast<unsigned>((version >> 32) & 0xFFFF),
                static_cast<unsigned>((version >> 16) & 0xFFFF), static_cast<unsigned>(version & 0xFFFF));
    return text;
}

uint64_t ParseVersion(const wchar_t* text)
{
    CStringArray parts;
    if (!SplitString(text, parts, L'.'))
        return 0;
    uint64_t version = 0;
    for (int i = 0; i < 4; ++i) {
        int part = i < parts.GetSize() ? _wtoi(parts[i].GetText()) : 0;
        if (part < 0)
            part = 0;
        version = (version << 16) | static_cast<uint64_t>(part % 65536);
    }
    return version;
}

int CompareSystemTimes(const SYSTEMTIME& a, const SYSTEMTIME& b, int64_t seconds)
{
    // FILETIME ticks stay below 2^63 and seconds * 10^7 cannot overflow for
    // any interval a caller means, but an absurd one is clamped rather than
    // wrapped.
    constexpr int64_t kLimit = INT64_MAX / kTicksPerSecond / 2;
    if (seconds > kLimit)
        seconds = kLimit;
    else if (seconds < -kLimit)
        seconds = -kLimit;
    const int64_t ticksA = ToTicks(a) + seconds * kTicksPerSecond;
    const int64_t ticksB = ToTicks(b);
    if (ticksA < ticksB)
        return -1;
    return ticksA > ticksB ? 1 : 0;
}

bool IsTimeElapsed(const SYSTEMTIME& utc, int64_t seconds)
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    return CompareSystemTimes(utc, now, seconds) <= 0;
}

bool IsTimeTextElapsed(const wchar_t* text, int64_t seconds)
{
    SYSTEMTIME time;
    if (!ParseIsoDateTime(text, time))
        return true;
    return IsTimeElapsed(time, seconds);
}

void FormatCurrentUtcTime(CString& text)
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    text.Format(L"%04d-%02d-%02dT%02d:%02d:%02dZ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond);
}

void FormatPercent(float value, CString& text)
{
    if (value == 0.0f) {
        text = L"";
        return;
    }
    // The product is taken in single precision and the half added in double,
    // which is what float * 100 + 0.5 means in C.
    const double scaled = static_cast<double>(value * 100.0f) + 0.5;
    // A value outside the int range (or NaN) has no integer part to print;
    // converting it would be undefined.
    int percent = 0;
    if (scaled >= 2147483648.0)
        percent = INT_MAX;
    else if (scaled <= -2147483649.0)
        percent = INT_MIN;
    else if (!std::isnan(scaled))
        percent = static_cast<int>(scaled);
    text.Format(L"%d%%", percent);
}

int GreatestCommonDivisor(int a, int b)
{
    if (b == 0)
        return a;
    // INT_MIN % -1 traps on x86; mathematically the remainder is 0.
    auto remainder = [](int x, int y) { return y == -1 ? 0 : x % y; };
    for (int r = remainder(a, b); r != 0; r = remainder(a, b)) {
        a = b;
        b = r;
    }
    return b;
}
