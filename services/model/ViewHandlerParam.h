#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"

#include <cstdint>

// The playback request, read by IViewHandlerService::Open; plug-ins read it
// at fixed offsets. Kind 2 (the current image) is refused by the Basic
// players.
struct CViewHandlerParam
{
    uint32_t size = sizeof(CViewHandlerParam);
    // kInput...
    uint32_t kind = kInputByUri;
    // Kind 0.
    const wchar_t* uri = nullptr;
    // Kind 0; may be null.
    ILocation* location = nullptr;
    // Bit 0: colour-manage the output.
    uint32_t flags = 0;
    uint32_t reserved = 0;
    // Kind 1: taken over by a worker that accepts the request.
    IImageData* data = nullptr;
};
static_assert(sizeof(CViewHandlerParam) == 40, "plug-ins read the request at fixed offsets");
