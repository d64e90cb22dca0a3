#pragma once

#include "image/data/ImageDataHelper.h"

#include <cstdint>

// The data helper whose frames go through the .vqd frame codec (CImageVQD
// and EncodeVQDFrame): reads frames of every payload kind and writes them as
// raw DIBs, PNG or JPEG, as it was made.
class CVQDImageDataHelper : public CImageDataHelper
{
public:
    // Raw frames, quality 0.
    explicit CVQDImageDataHelper(Stream* stream);
    // kind: kVqdPayloadRaw, kVqdPayloadPng or kVqdPayloadJpeg; quality: the
    // JPEG quality (0 means 90), used by JPEG frames only.
    CVQDImageDataHelper(Stream* stream, int kind, int quality);
    ~CVQDImageDataHelper() override = default;

    // Any payload kind; image takes the frame over with its extra block.
    int DecodeFrame(CImage* image, uint32_t flags) override;
    // The image in this helper's kind and quality; the image is not changed.
    bool EncodeFrame(CImage* image) override;

    int GetKind() const { return m_kind; }
    int GetQuality() const { return m_quality; }

private:
    int32_t m_kind;
    int32_t m_quality;
};
