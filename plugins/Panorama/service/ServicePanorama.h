#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace panorama {

// The panorama library's service: one viewer provider, whose one viewer shows
// the current image as a scrolling panorama. Everything else (key, texts,
// enabled flag, provider lookups, language) is the kit's.
//
// Made by the library's factory, initialised and released by the host on the
// main thread; owns its provider through the kit's provider list.
class CServicePanorama final : public kit::CServiceBase
{
public:
    CServicePanorama() = default;

protected:
    // Adds the viewer provider; the service loads even when it cannot be
    // made, and then offers nothing.
    bool OnInitialize() override;

private:
    ~CServicePanorama() override = default;
};

} // namespace panorama
