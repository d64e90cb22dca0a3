#include "base/core/Platform.h"

#include "services/basic/AttributeProviderBasic.h"

#include "services/basic/AttributeServiceBasic.h"

#include <new>

int CAttributeProviderBasic::IsSupported(const wchar_t* path, const wchar_t* extension)
{
    if (path == nullptr || extension == nullptr || *extension == 0)
        return 0;
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return 0;
    return CAttributeServiceBasic::IsSupportedExtension(extension) ? 1 : 0;
}

int CAttributeProviderBasic::CreateService(IAttributeService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CAttributeServiceBasic(this, m_access);
    return *worker != nullptr ? 1 : 0;
}
