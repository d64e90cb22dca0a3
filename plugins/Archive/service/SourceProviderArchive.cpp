#include "base/core/Platform.h"

#include "plugins/Archive/service/SourceProviderArchive.h"

#include "base/files/Path.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/browse/SourceServiceArchive.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/service/ServiceArchive.h"

#include <new>

namespace archive {

namespace {

constexpr wchar_t kArchiveUriPrefix[] = L"archive:///";

} // namespace

CSourceProviderArchive::CSourceProviderArchive(CServiceArchive* service)
    : CProviderBase(service, kEnabledKey, IDS_ARCHIVE_SOURCE_NAME, IDS_ARCHIVE_SOURCE_DESCRIPTION),
      m_archive(service)
{}

int CSourceProviderArchive::CanSearch(const wchar_t* uri)
{
    return ParseArchiveLocation(uri, nullptr, nullptr, true) != 0 ? 1 : 0;
}

int CSourceProviderArchive::IsContainer(const wchar_t* uri, int* kind)
{
    if (m_archive->GetArchiveAsFolder() == 0 || CanSearch(uri) == 0)
        return 0;
    if (kind != nullptr)
        *kind = 1;
    return 1;
}

int CSourceProviderArchive::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString archivePath;
    CString innerPath;
    if (ParseArchiveLocation(uri, &archivePath, &innerPath, false) == 0)
        return 0;

    CString result;
    if (innerPath.IsEmpty()) {
        // The archive itself: its parent is the folder that holds it.
        if (!GetParentFolder(archivePath, result))
            return 0;
    } else {
        CString folder;
        if (!GetParentFolder(innerPath, folder))
            return 0;
        if (folder.IsEmpty()) {
            // An entry or folder at the top of the archive.
            result = archivePath;
        } else {
            result = kArchiveUriPrefix;
            result += archivePath;
            result += L'?';
            result += folder;
            // A folder location ends with a separator; one the archive
            // already stores ("a/b/") keeps its own.
            AddTrailingSlash(result);
        }
    }
    if (parent != nullptr && parent->SetString(result) != 0)
        return 0;
    return 1;
}

int CSourceProviderArchive::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CSourceServiceArchive* search = new (std::nothrow) CSourceServiceArchive(this, m_archive);
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}

} // namespace archive
