#include "base/core/Platform.h"

#include "image/layered/VqdImageDecoder.h"

#include "image/layered/FrameContainerReader.h"
#include "image/raster/Image.h"
#include "image/metadata/ImageAttributes.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "image/metadata/JpegSegments.h"
#include "image/interface/MultiLayerImageImpl.h"

#include <climits>
#include <cmath>
#include <memory>
#include <new>

namespace {

// The EXIF resolution as a whole number of dots per inch, or false when the
// block holds no usable one. The values are outside data: a float tag can
// carry an infinity or a NaN, and a rational can exceed what an int holds,
// and converting either to int would be undefined.
bool DotsPerInch(float resolution, float inchesPerUnit, int* dpi)
{
    if (resolution == 0 || inchesPerUnit == 0)
        return false;
    const double value = static_cast<double>(resolution) / inchesPerUnit;
    if (!std::isfinite(value) || value <= INT_MIN || value >= INT_MAX)
        return false;
    *dpi = static_cast<int>(value);
    return true;
}

} // namespace

int CVqdImageDecoder::Decode(IImage** out, uint32_t flags)
{
    if (out == nullptr || m_helper.GetStream() == nullptr)
        return kResultMissingArgument;
    CFrameContainerReader reader;
    if (!reader.Open(m_helper.GetStream()))
        return kResultUnreadable;
    const int frames = reader.GetFrameCount();
    if (frames < 1)
        return kResultUnreadable;
    return frames == 1 ? DecodeSingle(reader, out, flags) : DecodeMultiLayer(reader, out, flags);
}

int CVqdImageDecoder::DecodeSingle(CFrameContainerReader& reader, IImage** out, uint32_t flags)
{
    if (out == nullptr || m_helper.GetStream() == nullptr)
        return kResultMissingArgument;
    if (!reader.SeekFrame(0))
        return kResultUnreadable;
    std::unique_ptr<CImage> image(new (std::nothrow) CImage());
    CKnownPtr<CImageImpl> object(new (std::nothrow) CImageImpl());
    if (!image || !object)
        return kResultOutOfMemory;
    const int result = m_helper.DecodeFrame(image.get(), flags);
    if (result != kResultOk)
        return result;
    CImage* decoded = image.release();
    object->SetImage(decoded);
    ApplyFrameMetadata(object.Get(), decoded);
    *out = object.Detach();
    return kResultOk;
}

int CVqdImageDecoder::DecodeMultiLayer(CFrameContainerReader& reader, IImage** out, uint32_t flags)
{
    if (out == nullptr || m_helper.GetStream() == nullptr)
        return kResultMissingArgument;
    CKnownPtr<CMultiLayerImageImpl> object(new (std::nothrow) CMultiLayerImageImpl());
    if (!object)
        return kResultOutOfMemory;
    object->GetLayers().Clear();
    const int result = m_helper.DecodeFramesFrom(&reader, flags, &object->GetLayers());
    if (result != kResultOk)
        return result;
    ApplyFrameMetadata(object.Get(), object->GetFirstLayer());
    *out = object.Detach();
    return kResultOk;
}

bool CVqdImageDecoder::ImageToCImage(IImage* image, CImage* target)
{
    if (image == nullptr || target == nullptr)
        return false;
    const CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory());
    if (!data)
        return false;
    if (image->Save(data.Get()) != 0 || !data->Seek(0, 0, nullptr))
        return false;
    // DecodeRawFrame opens the container and needs its frame 0.
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    return helper.DecodeRawFrame(target, 0) == kResultOk;
}

bool CVqdImageDecoder::ApplyFrameMetadata(IImage* image, CImage* source)
{
    if (image == nullptr || source == nullptr || source->GetExtraBlock() == nullptr)
        return false;
    CJpegSegments segments;
    if (!segments.SetExifSegmentFromBlock(source->GetExtraBlock(), source->GetExtraBlockSize()) ||
        !segments.ParseExifSegment())
        return false;
    const ExifInfo* info = segments.GetExifInfo();
    if (info == nullptr)
        return false;
    int dpi = 0;
    if (DotsPerInch(info->xResolution, info->resolutionUnit, &dpi))
        source->SetXDpi(dpi);
    if (DotsPerInch(info->yResolution, info->resolutionUnit, &dpi))
        source->SetYDpi(dpi);
    IAttributes* attributes = nullptr;
    if (!CreateExifAttributes(info, &attributes) || attributes == nullptr)
        return false;
    image->SetAttributes(attributes);
    return true;
}
