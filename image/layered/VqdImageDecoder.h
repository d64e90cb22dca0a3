#pragma once

#include <cstdint>

class CFrameContainerReader;
class CImage;
class CImageDataHelper;
class IImage;

// Turns a .vqd container into the image object that crosses subsystem and
// library boundaries, and any IImage back into a raster image. A container
// with one frame becomes a CImageImpl, one with several frames a
// CMultiLayerImageImpl whose layers are the frames. The frames are decoded
// by the helper it works for, so a CImageDataHelper reads raw frames and a
// CVQDImageDataHelper every payload kind.
//
// Result codes as the helper's: 0, -17 missing argument or stream, -25
// invalid container or missing frame, -20 out of memory, -3 cancelled; a
// frame decoder's own code passes through unchanged and no object is made.
//
// The decoder borrows the helper (which borrows the data object's stream) for
// one request on one thread.
class CVqdImageDecoder
{
public:
    explicit CVqdImageDecoder(CImageDataHelper& helper) : m_helper(helper) {}
    CVqdImageDecoder(const CVqdImageDecoder&) = delete;
    CVqdImageDecoder& operator=(const CVqdImageDecoder&) = delete;

    // The container at the stream's position as a new object owned by the
    // caller. *out is written only on success. Flag bit 0 decodes only the
    // frame headers (declared size and resolution).
    int Decode(IImage** out, uint32_t flags);
    // Frame 0 of an open container as a CImageImpl.
    int DecodeSingle(CFrameContainerReader& reader, IImage** out, uint32_t flags);
    // Every frame of an open container as the layers of a
    // CMultiLayerImageImpl.
    int DecodeMultiLayer(CFrameContainerReader& reader, IImage** out, uint32_t flags);

    // Lets image save itself and reads the first frame back into target: the
    // raster image of any IImage, from any library. True on success.
    static bool ImageToCImage(IImage* image, CImage* target);
    // Gives source the resolution and image the attribute set of the EXIF
    // block in source's extra block. True when image received a set; without
    // one both keep what they had.
    static bool ApplyFrameMetadata(IImage* image, CImage* source);

private:
    CImageDataHelper& m_helper;
};
