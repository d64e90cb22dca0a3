#include "base/core/Platform.h"

#include "sources/wia/AcquireUri.h"

bool ParseAcquireUri(const wchar_t* uri, CString* device, CString* path, bool quick)
{
    return ParseCaptureUri(uri, L"acquire", device, path, quick);
}

bool IsAcquireUri(const wchar_t* uri)
{
    return ParseAcquireUri(uri, nullptr, nullptr, true);
}
