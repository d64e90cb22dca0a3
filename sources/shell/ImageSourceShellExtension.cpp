#include "base/core/Platform.h"

#include "sources/shell/ImageSourceShellExtension.h"

#include "base/core/Result.h"
#include "base/shell/SystemUtilities.h"

#include <cwchar>

CImageSourceShellExtension::CImageSourceShellExtension(ISourceProvider* provider) : CImageSourceBase(provider)
{}

CImageSourceShellExtension::~CImageSourceShellExtension() = default;

int CImageSourceShellExtension::RevealInShell(HWND owner, int testOnly)
{
    const wchar_t* uri = GetUri();
    const bool quoted = uri != nullptr && std::wcschr(uri, L'"') != nullptr;
    if (testOnly != 0)
        return quoted ? 0 : 1;
    if (quoted)
        return kResultUnsafeName;
    return ShowInExplorer(owner, uri) ? 1 : 0;
}
