#include "base/core/Platform.h"

#include "image/codecs/VQDImageDataHelper.h"

#include "image/raster/Image.h"
#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"
#include "image/codecs/ImageVQD.h"

CVQDImageDataHelper::CVQDImageDataHelper(Stream* stream)
    : CImageDataHelper(stream), m_kind(kVqdPayloadRaw), m_quality(0)
{}

CVQDImageDataHelper::CVQDImageDataHelper(Stream* stream, int kind, int quality)
    : CImageDataHelper(stream), m_kind(kind), m_quality(quality)
{}

int CVQDImageDataHelper::DecodeFrame(CImage* image, uint32_t flags)
{
    if (!m_stream || !image)
        return kResultMissingArgument;
    CImageVQD frame;
    const int code = frame.Decode(m_stream, flags);
    if (code != kResultOk)
        return code;
    return image->TakeOver(frame, true) ? kResultOk : kResultFail;
}

bool CVQDImageDataHelper::EncodeFrame(CImage* image)
{
    if (!m_stream || !image)
        return false;
    // The frame writer refreshes the block's header copy; going through a
    // borrowing image keeps the caller's object itself out of the encoders.
    CImage shared;
    shared.Attach(*image);
    const int code = EncodeVQDFrame(&shared, m_stream, m_kind, m_quality);
    shared.Detach();
    return code == kResultOk;
}
