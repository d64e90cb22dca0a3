#include "base/core/Platform.h"

#include "plugins/Quillset/service/EnumFileTypesQuillset.h"

#include "base/text/String.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "services/bases/FileType.h"

#include <new>

namespace quillset {

CEnumFileTypesQuillset::CEnumFileTypesQuillset() : CEnumBasic(nullptr)
{
    static const wchar_t* const kExtensions[] = {L".abr", L".jbr"};
    CString description;
    kit::LoadLibraryText(IDS_QUILLSET_FILE_TYPE, description);
    for (const wchar_t* extension : kExtensions)
        Append(new (std::nothrow) CFileType(extension, description, kFileTypeFlags, 0));
}

} // namespace quillset
