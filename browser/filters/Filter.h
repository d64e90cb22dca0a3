#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

// The size units a filter is shown in ("SizeType"); the stored sizes are
// always kilobytes.
enum : int
{
    kFilterUnitKilobytes = 0,
    kFilterUnitMegabytes = 1,
};

// Which found items a browse shows, as the user entered it: name fragments
// and types as texts, a size range in kilobytes and a last-write date range.
// The open and category dialogs edit it, favorites and the settings keep it
// in the "Filter" section format (ReadFilter, WriteFilter), and
// CompileFilter prepares it for the searcher. The enabled flag is the user's
// switch; nothing here looks at it.
//
// One thread at a time; the searcher works on its own compiled copy.
class CFilter
{
public:
    CFilter();
    CFilter(const CFilter& other);
    // Through the setters, the date texts parsed again.
    CFilter& operator=(const CFilter& other);
    virtual ~CFilter();

    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }
    // Fragments separated by ";", each with optional "*" wildcards. Null
    // reads as empty.
    const CString& GetNamePatterns() const { return m_namePatterns; }
    void SetNamePatterns(const wchar_t* patterns) { m_namePatterns = patterns != nullptr ? patterns : L""; }
    // Entries separated by ";": an extension ("jpg", "*.jpg") or a group
    // with its extensions in parentheses ("JPEG (*.jpg,*.jpeg)").
    const CString& GetTypes() const { return m_types; }
    void SetTypes(const wchar_t* types) { m_types = types != nullptr ? types : L""; }

    // Kilobytes; 0 or less is no bound. Values beyond 32 bits are clamped.
    int GetMinSize() const { return m_minSize; }
    void SetMinSize(int64_t kilobytes) { m_minSize = ClampKilobytes(kilobytes); }
    int GetMaxSize() const { return m_maxSize; }
    void SetMaxSize(int64_t kilobytes) { m_maxSize = ClampKilobytes(kilobytes); }
    bool HasMinSize() const { return m_minSize > 0; }
    bool HasMaxSize() const { return m_maxSize > 0; }
    int GetSizeUnit() const { return m_sizeUnit; }
    void SetSizeUnit(int unit) { m_sizeUnit = unit; }
    // The bounds in the display unit, as the dialogs show and take them:
    // megabytes are kilobytes / 1024; a value entered in megabytes is stored
    // times 1024, computed in 64 bits and clamped to the field.
    int64_t GetMinSizeInUnit() const { return ToUnit(m_minSize); }
    int64_t GetMaxSizeInUnit() const { return ToUnit(m_maxSize); }
    void SetMinSizeInUnit(int64_t value) { SetMinSize(FromUnit(value)); }
    void SetMaxSizeInUnit(int64_t value) { SetMaxSize(FromUnit(value)); }

    // "year/month/day hour:minute:second"; an empty text clears the date.
    // False, changing nothing, for a text that does not parse.
    bool SetDateFrom(const wchar_t* text);
    bool SetDateTo(const wchar_t* text);
    const CString& GetDateFromText() const { return m_dateFromText; }
    const CString& GetDateToText() const { return m_dateToText; }
    const SYSTEMTIME& GetDateFrom() const { return m_dateFrom; }
    const SYSTEMTIME& GetDateTo() const { return m_dateTo; }
    bool HasDateFrom() const { return !IsEmptyDate(m_dateFrom); }
    bool HasDateTo() const { return !IsEmptyDate(m_dateTo); }

    // A size bound, a name or type text, or a date.
    bool HasCriteria() const;
    void Clear();
    // False for an inverted size range, a date that names no moment or a
    // from date after the to date; with repair those are cleared so that the
    // filter does not match nothing.
    bool Validate(bool repair);

    // Year, month, day, hour, minute and second all 0.
    static bool IsEmptyDate(const SYSTEMTIME& date);
    static void ClearDate(SYSTEMTIME& date);
    static int ClampKilobytes(int64_t kilobytes);

private:
    bool SetDate(const wchar_t* text, SYSTEMTIME& date, CString& storedText);
    int64_t ToUnit(int kilobytes) const;
    int64_t FromUnit(int64_t value) const;

    int m_enabled = 0;
    CString m_namePatterns;
    CString m_types;
    int m_minSize = 0;
    int m_maxSize = 0;
    int m_sizeUnit = kFilterUnitKilobytes;
    CString m_dateFromText;
    CString m_dateToText;
    SYSTEMTIME m_dateFrom = {};
    SYSTEMTIME m_dateTo = {};
};
