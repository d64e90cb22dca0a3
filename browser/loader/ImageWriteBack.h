#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ServiceGuid.h"

class IImage;

// {5B0E7C41-2F63-4C8D-9A1E-6D3F08B47C25}
inline constexpr GUID IID_IImageWriteBack = MakeGuid("{5B0E7C41-2F63-4C8D-9A1E-6D3F08B47C25}");

// The part a source answers to QueryInterface when it can take a decoded full
// image back (a source that keeps edited pictures). Sources without it do not
// support write-back (-7), which the loader counts as done. Called on a pool
// thread; the image stays the caller's.
class IImageWriteBack : public IKnown
{
public:
    // 0 or more when taken; a negative code when the source could not keep it.
    virtual int WriteBackImage(IImage* image) = 0;

protected:
    virtual ~IImageWriteBack() = default;
};
