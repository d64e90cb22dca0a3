#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace quillset {

// The quillset library's service. It offers no providers yet.
class CServiceQuillset final : public kit::CServiceBase
{
public:
    CServiceQuillset() = default;

private:
    ~CServiceQuillset() override = default;
};

} // namespace quillset
