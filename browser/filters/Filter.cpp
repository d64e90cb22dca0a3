#include "base/core/Platform.h"

#include "browser/filters/Filter.h"

#include "base/text/DateTime.h"

#include <climits>

CFilter::CFilter() = default;

CFilter::CFilter(const CFilter& other)
    : m_enabled(other.m_enabled), m_namePatterns(other.m_namePatterns), m_types(other.m_types),
      m_minSize(other.m_minSize), m_maxSize(other.m_maxSize), m_sizeUnit(other.m_sizeUnit),
      m_dateFromText(other.m_dateFromText), m_dateToText(other.m_dateToText), m_dateFrom(other.m_dateFrom),
      m_dateTo(other.m_dateTo)
{}

CFilter& CFilter::operator=(const CFilter& other)
{
    if (this == &other)
        return *this;
    SetNamePatterns(other.m_namePatterns);
    SetTypes(other.m_types);
    SetMinSize(other.m_minSize);
    SetMaxSize(other.m_maxSize);
    SetSizeUnit(other.m_sizeUnit);
    SetDateFrom(other.m_dateFromText);
    SetDateTo(other.m_dateToText);
    SetEnabled(other.IsEnabled());
    return *this;
}

CFilter::~CFilter() = default;

int CFilter::ClampKilobytes(int64_t kilobytes)
{
    if (kilobytes > INT_MAX)
        return INT_MAX;
    if (kilobytes < INT_MIN)
        return INT_MIN;
    return static_cast<int>(kilobytes);
}

int64_t CFilter::ToUnit(int kilobytes) const
{
    return m_sizeUnit == kFilterUnitMegabytes ? kilobytes / 1024 : kilobytes;
}

int64_t CFilter::FromUnit(int64_t value) const
{
    if (m_sizeUnit != kFilterUnitMegabytes)
        return value;
    // Any value whose product would leave 64 bits is far beyond the field
    // anyway; saturate before multiplying.
    if (value > INT64_MAX / 1024)
        return INT64_MAX;
    if (value < INT64_MIN / 1024)
        return INT64_MIN;
    return value * 1024;
}

bool CFilter::IsEmptyDate(const SYSTEMTIME& date)
{
    return date.wYear == 0 && date.wMonth == 0 && date.wDay == 0 && date.wHour == 0 && date.wMinute == 0 &&
           date.wSecond == 0;
}

void CFilter::ClearDate(SYSTEMTIME& date)
{
    date.wYear = date.wMonth = date.wDay = date.wHour = date.wMinute = date.wSecond = 0;
}

bool CFilter::SetDate(const wchar_t* text, SYSTEMTIME& date, CString& storedText)
{
    if (text != nullptr && *text != L'\0') {
        SYSTEMTIME parsed = {};
        if (!ParseSystemTime(text, parsed))
            return false;
        date = parsed;
    } else {
        ClearDate(date);
    }
    storedText = text != nullptr ? text : L"";
    return true;
}

bool CFilter::SetDateFrom(const wchar_t* text)
{
    return SetDate(text, m_dateFrom, m_dateFromText);
}

bool CFilter::SetDateTo(const wchar_t* text)
{
    return SetDate(text, m_dateTo, m_dateToText);
}

bool CFilter::HasCriteria() const
{
    return HasMinSize() || HasMaxSize() || !m_namePatterns.IsEmpty() || !m_types.IsEmpty() || HasDateFrom() ||
           HasDateTo();
}

void CFilter::Clear()
{
    m_enabled = 0;
    m_namePatterns = L"";
    m_types = L"";
    m_minSize = 0;
    m_maxSize = 0;
    m_sizeUnit = kFilterUnitKilobytes;
    SetDateFrom(L"");
    SetDateTo(L"");
}

bool CFilter::Validate(bool repair)
{
    bool result = true;
    if (m_minSize >= 1 && m_maxSize > 0 && m_maxSize < m_minSize) {
        result = false;
        if (repair)
            m_minSize = m_maxSize = 0;
    }
    if (!HasDateFrom() || !HasDateTo())
        return result;
    FILETIME from = {};
    FILETIME to = {};
    const bool fromConverts = ::SystemTimeToFileTime(&m_dateFrom, &from) != FALSE;
    const bool toConverts = ::SystemTimeToFileTime(&m_dateTo, &to) != FALSE;
    if (!fromConverts) {
        result = false;
        if (repair)
            SetDateFrom(L"");
    }
    if (!toConverts) {
        result = false;
        if (repair)
            SetDateTo(L"");
    }
    if (fromConverts && toConverts && ::CompareFileTime(&from, &to) > 0) {
        result = false;
        if (repair) {
            SetDateFrom(L"");
            SetDateTo(L"");
        }
    }
    return result;
}
