#include "base/core/Platform.h"

#include "browser/filters/CompiledFilter.h"

#include "base/text/StringUtilities.h"
#include "browser/filters/Filter.h"

#include <cwchar>

namespace {

void TrimSpaces(CString& text)
{
    // Only U+0020: a tab or another blank belongs to the entry.
    size_t start = 0;
    size_t end = text.GetLength();
    while (start < end && text[start] == L' ')
        ++start;
    while (end > start && text[end - 1] == L' ')
        --end;
    text = text.Mid(start, end - start);
}

void AddExtension(CString piece, CStringArray& extensions)
{
    TrimSpaces(piece);
    piece.Replace(L"*.", L"");
    extensions.Add(piece);
}

void AddTypeEntry(const CString& entry, CStringArray& extensions)
{
    CString used = entry;
    const wchar_t* text = entry.GetText();
    if (const wchar_t* open = std::wcschr(text, L'('); open != nullptr) {
        const wchar_t* close = std::wcschr(open + 1, L')');
        // "Images (" and "()" name no extension.
        if (close == nullptr || close == open + 1)
            return;
        used = CString(open + 1, 0, static_cast<size_t>(close - open - 1));
    }
    if (std::wcschr(used.GetText(), L',') == nullptr) {
        AddExtension(used, extensions);
        return;
    }
    CStringArray pieces;
    SplitString(used, pieces, L',');
    for (int i = 0; i < pieces.GetSize(); ++i)
        AddExtension(pieces[i], extensions);
}

bool ToFileTime(const SYSTEMTIME& date, FILETIME& time)
{
    time = FILETIME{};
    if (CFilter::IsEmptyDate(date))
        return false;
    if (!::SystemTimeToFileTime(&date, &time)) {
        time = FILETIME{};
        return false;
    }
    return true;
}

bool IsZero(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}

} // namespace

bool CCompiledFilter::MatchesType(const wchar_t* extension) const
{
    if (extension == nullptr)
        return false;
    for (int i = 0; i < m_extensions.GetSize(); ++i) {
        if (::lstrcmpiW(m_extensions[i], extension) == 0)
            return true;
    }
    return false;
}

bool CCompiledFilter::MatchesSize(int64_t bytes) const
{
    if (m_minSize <= 0 && m_maxSize <= 0)
        return true;
    if (bytes < 0)
        return false;
    // 64 bits: 2 GiB and more is 2097152 kilobytes, which times 1024
    // overflows an int.
    if (m_minSize > 0 && bytes < static_cast<int64_t>(m_minSize) * 1024)
        return false;
    if (m_maxSize > 0 && bytes > static_cast<int64_t>(m_maxSize) * 1024)
        return false;
    return true;
}

bool CompileFilter(const CFilter& filter, CCompiledFilter& compiled)
{
    compiled.m_names.RemoveAll();
    compiled.m_extensions.RemoveAll();
    compiled.m_minSize = 0;
    compiled.m_maxSize = 0;
    compiled.m_from = FILETIME{};
    compiled.m_to = FILETIME{};
    compiled.m_active = 0;

    CStringArray parts;
    SplitString(filter.GetNamePatterns(), parts, L';');
    for (int i = 0; i < parts.GetSize(); ++i) {
        CString part = parts[i];
        if (std::wcschr(part.GetText(), L'*') != nullptr) {
            part.Replace(L"*", L"");
            if (part.IsEmpty())
                continue;
        }
        compiled.m_names.Add(part);
    }

    SplitString(filter.GetTypes(), parts, L';');
    for (int i = 0; i < parts.GetSize(); ++i)
        AddTypeEntry(parts[i], compiled.m_extensions);

    compiled.m_minSize = filter.GetMinSize();
    compiled.m_maxSize = filter.GetMaxSize();
    ToFileTime(filter.GetDateFrom(), compiled.m_from);
    ToFileTime(filter.GetDateTo(), compiled.m_to);

    const bool restricts = compiled.m_names.GetSize() > 0 || compiled.m_extensions.GetSize() > 0 ||
                           compiled.m_minSize > 0 || compiled.m_maxSize > 0 || !IsZero(compiled.m_from) ||
                           !IsZero(compiled.m_to);
    compiled.m_active = restricts ? 1 : 0;
    return true;
}
