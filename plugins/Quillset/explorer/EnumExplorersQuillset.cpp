#include "base/core/Platform.h"

#include "plugins/Quillset/explorer/EnumExplorersQuillset.h"

#include "plugins/Quillset/explorer/QuillsetNewExplorerQuillset.h"
#include "plugins/Quillset/service/ExplorerProviderQuillset.h"

#include <new>

namespace quillset {

CEnumExplorersQuillset::CEnumExplorersQuillset(CExplorerProviderQuillset* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CQuillsetNewExplorerQuillset(provider));
}

} // namespace quillset
