#include "base/core/Platform.h"

#include "services/basic/EncodeProviderBasic.h"

#include "services/basic/EncodeServiceBasic.h"

#include <cwchar>
#include <new>

int CEncodeProviderBasic::IsSupported(const wchar_t* extension)
{
    if (extension == nullptr || _wcsicmp(extension, L"jfif") == 0)
        return 0;
    return CEncodeServiceBasic::IsWritableExtension(extension) ? 1 : 0;
}

int CEncodeProviderBasic::CreateService(IEncodeService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CEncodeServiceBasic(this, m_access);
    return *worker != nullptr ? 1 : 0;
}
