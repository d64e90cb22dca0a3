#include "base/core/Platform.h"

#include "sources/clipboard/ClipboardUri.h"

#include "base/text/Compare.h"
#include "sources/common/CaptureUri.h"

#include <cwchar>

bool ParseClipboardUri(const wchar_t* uri, CString* kind, CString* path, bool quick)
{
    CString authority;
    CString rest;
    if (!ParseCaptureUri(uri, L"clipboard", &authority, &rest, quick))
        return false;
    if (quick)
        return true;
    authority = LowerCaseUriWord(authority);
    if (!authority.IsEmpty() && authority != L"image" && authority != L"text")
        return false;
    if (kind != nullptr)
        *kind = authority;
    if (path != nullptr)
        *path = rest;
    return true;
}

void SplitClipboardPath(const wchar_t* path, CClipboardUriElements& elements)
{
    CCaptureUriElements common;
    SplitCapturePath(path, common);
    elements = CClipboardUriElements();
    elements.nameTemplate = common.nameTemplate;
    elements.format = common.format;
    CString flags;
    if (path == nullptr || !GetDelimitedField(flags, path, 2, L'/'))
        return;
    if (_wcsicmp(flags, L"alpha") == 0)
        elements.alpha = 1;
    else if (_wcsicmp(flags, L"non-alpha") == 0)
        elements.alpha = 0;
}
