#pragma once

#include "base/core/Platform.h"

#include "base/streams/SubStream.h"
#include "image/data/StreamImageData.h"

// A window of another image-data object: the enciphered bytes of an
// encrypted image file after its header, handed on as image data of their
// own. Position 0 is the window's first byte. Detach serves a caller that
// gives up after a failed set-up further on.
class CSubStreamImageData : public CWrappingImageData<CSubStream>
{
public:
    CSubStreamImageData() = default;

    CSubStreamImageData(const CSubStreamImageData&) = delete;
    CSubStreamImageData& operator=(const CSubStreamImageData&) = delete;

    // On success the inner object belongs to this one; on failure (a null
    // inner object, an offset it cannot be moved to, or an object that
    // already holds an inner one) it stays with the caller.
    //
    // From the inner object's current position to its end.
    bool Init(IImageData* inner);
    // From the inner object's current position, at most length bytes.
    bool Init(IImageData* inner, uint64_t length);
    // length bytes from offset; the inner object is moved there.
    bool Init(IImageData* inner, uint64_t offset, uint64_t length);

protected:
    ~CSubStreamImageData() override;
};
