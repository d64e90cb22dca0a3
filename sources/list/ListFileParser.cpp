#include "base/core/Platform.h"

#include "sources/list/ListFileParser.h"

#include "appcore/lists/ListFile.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/net/Uri.h"

#include <cwchar>
#include <vector>

int CListFileParser::Parse(const wchar_t* path)
{
    if (m_handler == nullptr || path == nullptr || *path == L'\0' || !PathExists(path))
        return kResultFail;
    std::vector<CString> lines;
    bool utf16 = false;
    // A folder or a file that cannot be opened reads as a failure, never as
    // an empty list.
    if (!FileExists(path) || !ReadListFile(path, lines, utf16))
        return kResultUnavailable;
    for (const CString& line : lines) {
        if (m_handler->IsCancelled() != 0)
            return kResultCancelled;
        m_handler->OnLine(line);
    }
    return kResultOk;
}

bool ParseListUri(const wchar_t* text, CString* path)
{
    if (text == nullptr || *text == L'\0')
        return false;
    const size_t length = std::wcslen(text);
    const bool listScheme = _wcsnicmp(text, L"list", 4) == 0;
    if (!listScheme && (length < 3 || _wcsicmp(text + length - 3, L"lst") != 0))
        return false;
    CUri uri;
    if (!uri.Parse(text))
        return false;
    CString file;
    if (_wcsicmp(uri.GetScheme(), L"list") == 0) {
        file = uri.GetPath();
        if (!file.IsEmpty() && file[file.GetLength() - 1] == L'/')
            file.Delete(file.GetLength() - 1, 1);
    } else {
        file = text;
    }
    CString extension;
    GetPathExtension(file, extension);
    if (_wcsicmp(extension, L".lst") != 0 && _wcsicmp(extension, L"lst") != 0)
        return false;
    if (!FileExists(file))
        return false;
    if (path != nullptr)
        *path = file;
    return true;
}
