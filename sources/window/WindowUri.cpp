#include "base/core/Platform.h"

#include "sources/window/WindowUri.h"

bool ParseWindowUri(const wchar_t* uri, CString* type, CString* path, bool quick)
{
    CString authority;
    if (!ParseCaptureUri(uri, L"window", &authority, path, quick))
        return false;
    if (!quick && type != nullptr)
        *type = LowerCaseUriWord(authority);
    return true;
}

bool IsWindowUri(const wchar_t* uri)
{
    return ParseWindowUri(uri, nullptr, nullptr, true);
}
