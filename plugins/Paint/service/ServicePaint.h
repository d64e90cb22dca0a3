#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ServiceBase.h"

namespace paint {

// The paint library's service: an editor provider (the paint editor) and a
// viewer provider (the paint viewer and its embedded form), in that order.
// Everything else (key "Paint", texts, enabled flag, provider lookups,
// language) is the kit's; the kit's provider list is the provider
// enumerator.
//
// Made by the library's factory, initialised and released by the host on the
// main thread; owns its providers through the kit's provider list, and so
// the whole tree of enumerators, editors and viewers below them.
class CServicePaint final : public kit::CServiceBase
{
public:
    CServicePaint() = default;

protected:
    // Adds both providers; one that cannot be made is left out, and the
    // service loads even with none.
    bool OnInitialize() override;

private:
    ~CServicePaint() override = default;
};

} // namespace paint
