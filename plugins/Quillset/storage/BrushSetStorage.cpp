#include "base/core/Platform.h"

#include "plugins/Quillset/storage/BrushSetStorage.h"

#include "base/core/Result.h"

namespace quillset {

int InsertBrushes(IServiceManager*, IController*, const wchar_t*, CImageArray*, int*)
{
    return kResultFail;
}

} // namespace quillset
