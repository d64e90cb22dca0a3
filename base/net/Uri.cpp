#include "base/core/Platform.h"

#include "base/net/Uri.h"

#include <cwchar>

CUri::CUri(const wchar_t* text)
{
    Parse(text);
}

bool CUri::Parse(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0')
        return false;
    m_scheme.Assign(L"");
    m_authority.Assign(L"");
    m_path.Assign(L"");
    m_query.Assign(L"");

    const wchar_t* colon = wcschr(text, L':');
    if (colon != nullptr && colon[1] == L'/' && colon[2] == L'/') {
        const wchar_t* authority = colon + 3;
        const wchar_t* slash = wcschr(authority, L'/');
        if (slash != nullptr) {
            m_scheme.Assign(text, static_cast<size_t>(colon - text));
            m_authority.Assign(authority, static_cast<size_t>(slash - authority));
            const wchar_t* path = slash + 1;
            const wchar_t* question = wcschr(path, L'?');
            if (question == nullptr) {
                m_path.Assign(path);
            } else {
                m_path.Assign(path, static_cast<size_t>(question - path));
                m_query.Assign(question + 1);
            }
            return true;
        }
    }
    // No scheme by the rule (a plain path, "c:\...", "acquire://"): the whole
    // text is the path.
    m_path.Assign(text);
    return true;
}

void CUri::SetScheme(const CString& scheme)
{
    if (&scheme != &m_scheme)
        m_scheme = scheme;
}

void CUri::SetAuthority(const CString& authority)
{
    if (&authority != &m_authority)
        m_authority = authority;
}

void CUri::SetPath(const CString& path)
{
    if (&path != &m_path)
        m_path = path;
}

void CUri::SetQuery(const CString& query)
{
    if (&query != &m_query)
        m_query = query;
}
