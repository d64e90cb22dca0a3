#pragma once

#include "base/text/String.h"

// One of the program's own item locators ("clipboard:///", "icon:///file?3",
// "list:///file", "shell:///::{GUID}", "window://grab/x") split into scheme,
// authority, path and query by a fixed rule:
//   scheme ":" "//" authority "/" path [ "?" query ]
// where the scheme ends at the first ":" and the authority at the next "/".
// A text without a ":" or that does not follow the rule (no "//" after the
// first ":", or no "/" after the authority) is all path, so a plain file
// path such as "c:\dir\a.jpg" comes back unchanged as the path.
//
// A value: copies are deep; used by one thread at a time.
class CUri
{
public:
    CUri() = default;
    // Parses the text as Parse does.
    explicit CUri(const wchar_t* text);

    // False for a null or empty text, leaving the parts as they were;
    // otherwise the parts are replaced and the answer is true.
    bool Parse(const wchar_t* text);

    const CString& GetScheme() const noexcept { return m_scheme; }
    const CString& GetAuthority() const noexcept { return m_authority; }
    const CString& GetPath() const noexcept { return m_path; }
    const CString& GetQuery() const noexcept { return m_query; }

    void SetScheme(const CString& scheme);
    void SetAuthority(const CString& authority);
    void SetPath(const CString& path);
    void SetQuery(const CString& query);

private:
    CString m_scheme;
    CString m_authority;
    CString m_path;
    CString m_query;
};
