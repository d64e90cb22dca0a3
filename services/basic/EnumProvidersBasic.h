#pragma once

#include "base/core/Platform.h"

#include "services/bases/EnumBasic.h"

class CServiceBasic;

// The Basic service's twelve providers in the order the service manager
// files them: source, data, decode, encode, storage, explorer, processor,
// editor, viewer, monitor, attribute, mail storage. Each is made with the
// service as its owner; the monitor provider is handed the source provider.
// Made once by the service and released with it.
class CEnumProvidersBasic final : public CEnumBasic<IEnumProviders, IProvider, IID_IEnumProviders>
{
public:
    explicit CEnumProvidersBasic(CServiceBasic* service);

protected:
    ~CEnumProvidersBasic() override = default;
};
