#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace pupilite {

// The pupilite library's service. It offers no providers yet.
class CServicePupilite final : public kit::CServiceBase
{
public:
    CServicePupilite() = default;

private:
    ~CServicePupilite() override = default;
};

} // namespace pupilite
