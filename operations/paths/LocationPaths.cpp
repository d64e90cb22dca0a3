#include "base/core/Platform.h"

#include "operations/paths/LocationPaths.h"

#include "services/model/ItemInterfaces.h"

namespace {

// Locations may come from plug-ins: a null text reads as empty.
void AssignText(CString& path, const wchar_t* text)
{
    path = text != nullptr ? text : L"";
}

} // namespace

int ResolveLocationPath(const wchar_t* uri, ILocation* location, CString& path)
{
    AssignText(path, location != nullptr ? location->GetText3() : uri);
    return 1;
}

int ResolveThumbnailPath(const wchar_t* uri, ILocation* location, CString& path)
{
    AssignText(path, location != nullptr ? location->GetText5() : uri);
    return 1;
}
