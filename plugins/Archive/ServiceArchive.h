#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace archive {

// The archive library's service. It offers no providers yet.
class CServiceArchive final : public kit::CServiceBase
{
public:
    CServiceArchive() = default;

private:
    ~CServiceArchive() override = default;
};

} // namespace archive
