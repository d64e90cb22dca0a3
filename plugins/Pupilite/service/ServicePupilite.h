#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace pupilite {

// The red-eye library's service: one editor provider, whose one editor opens
// the red-eye editor window on the current image. Everything else (key,
// texts, enabled flag, provider lookups, language) is the kit's.
//
// Made by the library's factory, initialised and released by the host on the
// main thread; owns its provider through the kit's provider list.
class CServicePupilite final : public kit::CServiceBase
{
public:
    CServicePupilite() = default;

protected:
    // Adds the editor provider; the service loads even when it cannot be
    // made, and then offers nothing.
    bool OnInitialize() override;

private:
    ~CServicePupilite() override = default;
};

} // namespace pupilite
