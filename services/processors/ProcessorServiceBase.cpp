#include "base/core/Platform.h"

#include "services/processors/ProcessorServiceBase.h"

#include "image/data/ImageData.h"
#include "image/data/ImageDataProcessHelper.h"
#include "image/raster/Image.h"

namespace {

// The frame loop's answer: negative stops it as a failure.
int ApplyToFrame(CImage* image, void* argument, intptr_t)
{
    auto* service = static_cast<CProcessorServiceBase*>(argument);
    if (image == nullptr || service->Apply(image) == 0)
        return -1;
    return 0;
}

// A data object's container starts at its first byte, wherever an earlier
// reader left the position.
bool Rewind(IImageData* data)
{
    return static_cast<Stream*>(data)->Seek(0, 0, nullptr);
}

} // namespace

int CProcessorServiceBase::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProcessorService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IProcessorService*>(this);
    return 1;
}

int CProcessorServiceBase::ShowOptions(HWND owner, IImageData* data)
{
    CImage image;
    if (data != nullptr) {
        if (!Rewind(data))
            return 0;
        CImageDataHelper helper(static_cast<Stream*>(data));
        const int result = helper.DecodeImage(&image, 0);
        Rewind(data);
        if (result < 0)
            return 0;
    }
    return ShowImageOptions(owner, &image);
}

int CProcessorServiceBase::Apply(IImageData* data)
{
    if (data == nullptr || !Rewind(data))
        return 0;
    CImageDataProcessHelper helper(static_cast<Stream*>(data));
    const bool done = helper.Process(ApplyToFrame, this, 0);
    Rewind(data);
    return done ? 1 : 0;
}

int CProcessorServiceBase::Apply(CImage*)
{
    return 1;
}

int CProcessorServiceBase::ShowImageOptions(HWND, CImage*)
{
    return 1;
}
