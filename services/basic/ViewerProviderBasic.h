#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's viewer provider. Listed with its name and enabled flag; its animated view handlers come
// with the image view.
class CViewerProviderBasic final : public CProviderBasic<IViewerProvider, IID_IViewerProvider>
{
public:
    explicit CViewerProviderBasic(IService* service) : CProviderBasic(service, L"ViewerProvider", 1760, 1761)
    {}

    int EnumViewers(IEnumViewers** viewers) override
    {
        if (viewers != nullptr)
            *viewers = nullptr;
        return 0;
    }

protected:
    ~CViewerProviderBasic() override = default;
};
