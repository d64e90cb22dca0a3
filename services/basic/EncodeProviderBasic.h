#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's encode provider. It is listed with its name and enabled flag; its worker comes with the
// encoders.
class CEncodeProviderBasic final : public CProviderBasic<IEncodeProvider, IID_IEncodeProvider>
{
public:
    explicit CEncodeProviderBasic(IService* service) : CProviderBasic(service, L"EncodeProvider", 1325, 1126)
    {}

    // No format is encoded here until the encoders are bound.
    int IsSupported(const wchar_t*) override { return 0; }
    int CreateService(IEncodeService** worker) override
    {
        if (worker != nullptr)
            *worker = nullptr;
        return 0;
    }

protected:
    ~CEncodeProviderBasic() override = default;
};
