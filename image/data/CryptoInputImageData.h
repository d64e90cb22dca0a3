#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoInputStream.h"
#include "image/data/StreamImageData.h"

// Encoded image bytes deciphered on the fly (AES-128 in counter mode) from
// another image-data object, so that decoders read an encrypted image as if
// it were plain. Position 0 of the keystream is the inner object's position
// 0; a CSubStreamImageData as the inner object puts it at the first
// enciphered byte. Read-only: the writing operations answer 0.
class CCryptoInputImageData : public CWrappingImageData<CCryptoInputStream>
{
public:
    CCryptoInputImageData() = default;

    CCryptoInputImageData(const CCryptoInputImageData&) = delete;
    CCryptoInputImageData& operator=(const CCryptoInputImageData&) = delete;

    // Takes the 16-byte key and initial counter block and starts at the inner
    // object's current position. On success the inner object belongs to this
    // one; on failure (a null argument, no memory, or an object that already
    // holds an inner one) it stays with the caller.
    bool Init(IImageData* inner, const uint8_t* key, const uint8_t* iv);

protected:
    ~CCryptoInputImageData() override;
};
