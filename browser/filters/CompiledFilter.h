#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <cstdint>

class CFilter;

// A filter prepared for testing many found items on the search thread: name
// fragments and extensions split into lists, the dates as file times (both
// halves 0 when not set), the sizes in kilobytes. Inactive when nothing
// restricts. The searcher reads the fields directly.
class CCompiledFilter
{
public:
    CCompiledFilter() = default;
    CCompiledFilter(const CCompiledFilter& other) = default;
    CCompiledFilter& operator=(const CCompiledFilter& other) = default;
    virtual ~CCompiledFilter() = default;

    bool IsActive() const { return m_active != 0; }
    int GetMinSize() const { return m_minSize; }
    int GetMaxSize() const { return m_maxSize; }
    const CStringArray& GetNameFragments() const { return m_names; }
    const CStringArray& GetExtensions() const { return m_extensions; }
    const FILETIME& GetDateFrom() const { return m_from; }
    const FILETIME& GetDateTo() const { return m_to; }

    // The extension (without dot) equals an entry, ignoring case.
    bool MatchesType(const wchar_t* extension) const;
    // A file of that many bytes lies within the bounds that are set
    // (kilobytes times 1024, in 64 bits); a negative (unknown) size fails
    // when any bound is set.
    bool MatchesSize(int64_t bytes) const;

private:
    friend bool CompileFilter(const CFilter& filter, CCompiledFilter& compiled);

    int m_active = 0;
    int m_minSize = 0;
    int m_maxSize = 0;
    CStringArray m_names;
    CStringArray m_extensions;
    FILETIME m_from = {};
    FILETIME m_to = {};
};

// Fills compiled from filter; always true.
bool CompileFilter(const CFilter& filter, CCompiledFilter& compiled);
