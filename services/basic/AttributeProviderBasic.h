#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

class CBasicServiceAccess;

// The Basic service's attribute provider: EXIF attributes of JPEG files and
// the sizes of the other built-in formats, through CAttributeServiceBasic.
class CAttributeProviderBasic final : public CProviderBasic<IAttributeProvider, IID_IAttributeProvider>
{
public:
    // access: the service's encryption switch and passwords the worker uses
    // (null: none).
    explicit CAttributeProviderBasic(IService* service, CBasicServiceAccess* access = nullptr)
        : CProviderBasic(service, L"AttributeProvider", 1850, 1851), m_access(access)
    {}

    // An existing file (not a folder) with one of the fifteen extensions.
    int IsSupported(const wchar_t* path, const wchar_t* extension) override;
    int CreateService(IAttributeService** worker) override;

protected:
    ~CAttributeProviderBasic() override = default;

private:
    CBasicServiceAccess* m_access;
};
