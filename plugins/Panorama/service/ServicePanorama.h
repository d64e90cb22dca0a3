#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace panorama {

// The panorama library's service. It offers no providers yet.
class CServicePanorama final : public kit::CServiceBase
{
public:
    CServicePanorama() = default;

private:
    ~CServicePanorama() override = default;
};

} // namespace panorama
