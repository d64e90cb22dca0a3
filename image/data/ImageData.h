#pragma once

#include "base/core/Known.h"
#include "base/streams/Stream.h"

// {F9888FB2-8806-4A5B-874F-D201DF3C696A}
inline constexpr GUID IID_IImageData = {
    0xF9888FB2, 0x8806, 0x4A5B, {0x87, 0x4F, 0xD2, 0x01, 0xDF, 0x3C, 0x69, 0x6A}};

// Encoded image bytes on their way between services, decoders, encoders and
// plug-ins: an IKnown identity and a complete Stream in one object, so any
// decoder reads it and any encoder writes it without knowing where the bytes
// live. Readers and writers take the Stream part (static_cast<Stream*>).
//
// Layout, fixed because plug-ins built separately use it: the IKnown part
// first (0 QueryInterface, 1 Release, then the destructor), then the Stream
// part with its eleven operations. QueryInterface answers 1 for IID_IKnown and
// IID_IImageData with the object itself and 0 for anything else; Release
// deletes the object (there is no reference count).
//
// One thread at a time; an object may be handed to another thread, never used
// by two at once.
class IImageData : public IKnown, public Stream
{
protected:
    virtual ~IImageData() = default;
};
