#include "base/core/Platform.h"

#include "base/crypto/CryptoStreamHelper.h"

#include "image/data/CryptoInputImageData.h"
#include "image/data/SubStreamImageData.h"

#include <new>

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
    if (!GetPasswordKey(password, key))
        return kResultFail;
    int result = kResultFail;
    CSubStreamImageData* window = new (std::nothrow) CSubStreamImageData;
    if (window) {
        // A window that failed to take the source does not own it, so its
        // release leaves the source alone.
        if (window->Init(source)) {
            CCryptoInputImageData* plain = new (std::nothrow) CCryptoInputImageData;
            if (plain && plain->Init(window, key, iv)) {
                *data = plain;
                result = kResultOk;
            } else {
                if (plain)
                    plain->Release();
                // The source goes back to the caller, unreleased.
                window->Detach();
                window->Release();
            }
        } else {
            window->Release();
        }
    }
    SecureZeroMemory(key, sizeof(key));
    return result;
}
