#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's attribute provider. Listed with its name and enabled flag; its EXIF worker comes with
// the attribute reader.
class CAttributeProviderBasic final : public CProviderBasic<IAttributeProvider, IID_IAttributeProvider>
{
public:
    explicit CAttributeProviderBasic(IService* service)
        : CProviderBasic(service, L"AttributeProvider", 1850, 1851)
    {}

    int IsSupported(const wchar_t*, const wchar_t*) override { return 0; }
    int CreateService(IAttributeService** worker) override
    {
        if (worker != nullptr)
            *worker = nullptr;
        return 0;
    }

protected:
    ~CAttributeProviderBasic() override = default;
};
