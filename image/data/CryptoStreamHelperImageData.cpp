#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "base/core/KnownPtr.h"
#include "image/data/CryptoInputImageData.h"
#include "image/data/SubStreamImageData.h"

#include <new>

namespace {

// A window over the source, deciphered with key. On failure the source goes
// back to the caller unreleased.
int MakeDecipheringData(IImageData* source, const uint8_t* key, const uint8_t* iv, IImageData** data)
{
    // A window that failed to take the source does not own it, so its
    // release leaves the source alone.
    CKnownPtr<CSubStreamImageData> window(new (std::nothrow) CSubStreamImageData);
    if (!window || !window->Init(source))
        return kResultFail;
    CKnownPtr<CCryptoInputImageData> plain(new (std::nothrow) CCryptoInputImageData);
    if (!plain || !plain->Init(window.Get(), key, iv)) {
        window->Detach();
        return kResultFail;
    }
    // The deciphering object owns the window now.
    window.Detach();
    *data = plain.Detach();
    return kResultOk;
}

} // namespace

// CCryptoStreamHelper lives in the base library, which knows no image-data
// objects; this one operation, which builds them, is defined here.
int CCryptoStreamHelper::CreateCryptoImageData(IImageData* source, const wchar_t* password, const uint8_t* iv,
                                               IImageData** data)
{
    // A missing counter block is left for the deciphering object to refuse,
    // after the window over the source exists: that failure must hand the
    // source back as well.
    if (!source || !password || !data)
        return kResultFail;
    uint8_t key[kAesKeySize];
    // A salted header right before the body names its salt; older files and
    // bare counter blocks take the MD5 key.
    if (!GetFileKeyBefore(source, password, iv, key))
        return kResultFail;
    const int result = MakeDecipheringData(source, key, iv, data);
    SecureZeroMemory(key, sizeof(key));
    return result;
}
