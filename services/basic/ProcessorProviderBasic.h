#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/basic/EnumProcessorsBasic.h"
#include "services/basic/ProviderBasic.h"

// The Basic service's processor provider: lists the built-in image
// processors in menu order. Its enumerator is made on the first request,
// kept, rewound on every request and released with the provider (and with
// it every processor). Main thread.
class CProcessorProviderBasic final : public CProviderBasic<IProcessorProvider, IID_IProcessorProvider>
{
public:
    explicit CProcessorProviderBasic(IService* service)
        : CProviderBasic(service, L"ProcessorProvider", 1331, 1273)
    {}

    // 0 for a null out-pointer or when the enumerator cannot be made.
    int EnumProcessors(IEnumProcessors** processors) override;

protected:
    ~CProcessorProviderBasic() override = default;

private:
    CKnownPtr<CEnumProcessorsBasic> m_processors;
};
