#include "base/core/Platform.h"

#include "services/model/ImageSourceLocalFile.h"

#include "base/files/Path.h"
#include "base/shell/SystemUtilities.h"

CImageSourceLocalFile::CImageSourceLocalFile(ISourceProvider* provider) : CImageSourceBase(provider) {}

CImageSourceLocalFile::~CImageSourceLocalFile() = default;

int CImageSourceLocalFile::GetParentUri(IString* parent)
{
    CString folder;
    if (!GetParentFolder(GetUri(), folder) || folder.IsEmpty())
        return 0;
    if (parent != nullptr && parent->SetString(folder) != 0)
        return 0;
    return 1;
}

int CImageSourceLocalFile::RevealInShell(HWND owner, int testOnly)
{
    if (testOnly != 0)
        return 1;
    return ShowInExplorer(owner, GetUri()) ? 1 : 0;
}
