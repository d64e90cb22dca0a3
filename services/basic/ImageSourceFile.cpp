#include "base/core/Platform.h"

#include "services/basic/ImageSourceFile.h"

#include "services/basic/LocationAddress.h"

int CImageSourceFile::GetParentUri(IString* parent)
{
    CString path;
    if (!ParseLocalLocation(GetUri(), nullptr, nullptr, &path))
        return 0;
    return GetFolderSourceUri(path, parent) ? 1 : 0;
}
