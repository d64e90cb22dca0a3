#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoInputStream.h"
#include "image/data/ImageData.h"

// Encoded image bytes deciphered on the fly (AES-128 in counter mode) from
// another image-data object, so that decoders read an encrypted image as if
// it were plain. Position 0 of the keystream is the inner object's position
// 0; a CSubStreamImageData as the inner object puts it at the first
// enciphered byte. Read-only: the writing operations answer 0.
class CCryptoInputImageData : public IImageData
{
public:
    CCryptoInputImageData() = default;

    CCryptoInputImageData(const CCryptoInputImageData&) = delete;
    CCryptoInputImageData& operator=(const CCryptoInputImageData&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    // Releases the inner object too.
    void Release() override;

    // Takes the 16-byte key and initial counter block and starts at the inner
    // object's current position. On success the inner object belongs to this
    // one; on failure (a null argument, no memory, or an object that already
    // holds an inner one) it stays with the caller.
    bool Init(IImageData* inner, const uint8_t* key, const uint8_t* iv);
    // Hands the inner object back to the caller without releasing it; this
    // object then reads nothing, since the caller may delete what it read.
    IImageData* Detach();

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    // Closes the deciphering stream and the inner object's stream; the inner
    // object itself stays owned until Release.
    bool Close() override;

protected:
    ~CCryptoInputImageData() override;

private:
    IImageData* m_inner = nullptr;
    CCryptoInputStream m_stream;
};
