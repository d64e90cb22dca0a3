#include "base/core/Platform.h"

#include "plugins/Archive/service/EnumFileTypesArchive.h"

#include "base/text/String.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Kit/LibraryResources.h"
#include "services/bases/FileType.h"

#include <new>

namespace archive {

CEnumFileTypesArchive::CEnumFileTypesArchive() : CEnumBasic(nullptr)
{
    static const wchar_t* const kExtensions[] = {L".zip", L".rar", L".cbz", L".cbr"};
    CString description;
    kit::LoadLibraryText(IDS_ARCHIVE_FILE_TYPE, description);
    for (const wchar_t* extension : kExtensions)
        Append(new (std::nothrow) CFileType(extension, description, 0, -1));
}

} // namespace archive
