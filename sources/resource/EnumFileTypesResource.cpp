#include "base/core/Platform.h"

#include "sources/resource/EnumFileTypesResource.h"

#include "services/bases/FileType.h"
#include "sources/resource/ResourceText.h"

#include <new>

CEnumFileTypesResource::CEnumFileTypesResource(IService* service) : CEnumBasic(service)
{
    CString description;
    LoadResourceText(kResourceTextFileType, description);
    // Offered as containers, never for association.
    Append(new (std::nothrow) CFileType(L".exe", description, kFileTypeFolder, -1));
    Append(new (std::nothrow) CFileType(L".dll", description, kFileTypeFolder, -1));
}
