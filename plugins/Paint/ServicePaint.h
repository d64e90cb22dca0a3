#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace paint {

// The paint library's service. It offers no providers yet.
class CServicePaint final : public kit::CServiceBase
{
public:
    CServicePaint() = default;

private:
    ~CServicePaint() override = default;
};

} // namespace paint
