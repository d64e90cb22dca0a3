#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"

#include <cstdint>

class DrawCache;
class IAttribute;
class IAttributes;
class IImageData;

// {2CAF949E-DDF7-4AC9-B407-0993CAD6D674}
inline constexpr GUID IID_IImage = {
    0x2CAF949E, 0xDDF7, 0x4AC9, {0xB4, 0x07, 0x09, 0x93, 0xCA, 0xD6, 0xD6, 0x74}};

// {D957011F-3FC1-45E4-9CF2-5E281665DCD7}
inline constexpr GUID IID_IMultiLayerImage = {
    0xD957011F, 0x3FC1, 0x45E4, {0x9C, 0xF2, 0x5E, 0x28, 0x16, 0x65, 0xDC, 0xD7}};

// A decoded image as it crosses subsystems and plug-in libraries. Consumers
// draw, measure, transform and save it through this table alone and never
// reach the raster image behind it. The object has one owner and no
// reference count: Release deletes it, inside the library that made it.
//
// The program and every plug-in compile this header separately and call each
// other's objects by slot, so the order below is fixed: 0 QueryInterface,
// 1 Release, 2 GetSize, 3 Draw, 4 GetMemorySize, 5 Save, 6 GetXDpi,
// 7 GetYDpi, 8 GetBitCount, 9 HasTransparency, 10 GetFrameCount, 11 Resize,
// 12 Rotate, 13 Flip, 14 Cancel, 15 GetAttributes, 16 SetAttributes,
// 17 DetachAttributes, 18 GetAttribute. IMultiLayerImage continues at 19,
// which is why IImage has no virtual destructor of its own: g++ would put
// its two entries at 19 and 20. The implementations declare theirs after the
// interface's operations.
//
// One thread uses an image at a time; Cancel alone may come from another
// thread while a transform runs.
class IImage : public IKnown
{
public:
    // size[0] and size[1] receive width and height. Answers 1 when a usable
    // size was written, else 0 (null size included).
    virtual int GetSize(int* size) = 0;
    // Draws through CImage::DrawInRect: destination and source rectangles,
    // optional background (blue in the low byte), CImage draw flags, mode and
    // an optional scratch cache. Answers 1 when drawn, 0 otherwise.
    virtual int Draw(HDC dc, const RECT* destination, const RECT* source, const uint32_t* background,
                     int flags, int mode, DrawCache* cache) = 0;
    // Bytes of the packed DIB(s); an image object without an image answers
    // 0xFFFFFFFF.
    virtual uint32_t GetMemorySize() = 0;
    // Writes a VQD container of raw frames at the stream's position. 0, or
    // -1 on any failure.
    virtual int Save(IImageData* data) = 0;
    virtual int GetXDpi() = 0;
    virtual int GetYDpi() = 0;
    virtual int GetBitCount() = 0;
    virtual int HasTransparency() = 0;
    virtual int GetFrameCount() = 0;
    // mode is the CImage resample mode; keepAspect and allowEnlarge as for
    // CImage::Resize; reserved is unused (pass null). With out, a new object
    // owned by the caller receives the result and this image stays as it
    // was; without, this image is resized. 1 success, 0 failure.
    virtual int Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarge, void* reserved,
                       IImage** out) = 0;
    // 90 clockwise, 180, 270 counter-clockwise; other angles change nothing
    // and answer 1.
    virtual int Rotate(int angle) = 0;
    // Non-zero mirrors left to right; zero turns upside down.
    virtual int Flip(int horizontal) = 0;
    // Stops a running transform; Resize, Rotate and Flip clear it on entry.
    virtual void Cancel() = 0;
    // The set still owned by the image, or null.
    virtual IAttributes* GetAttributes() = 0;
    // The image takes ownership of attributes (which may be null) and
    // releases the set it held.
    virtual void SetAttributes(IAttributes* attributes) = 0;
    // The set, now owned by the caller, or null.
    virtual IAttributes* DetachAttributes() = 0;
    // A new attribute owned by the caller, or null. Ids 27 to 30 are
    // histograms computed from the pixels; others are clones from the set.
    virtual IAttribute* GetAttribute(int id) = 0;

protected:
    ~IImage() = default;
};

// An image made of ordered layers (a VQD file with several frames). The
// IImage operations measure and draw layer 0 and transform every layer.
// Slots 19 GetLayerCount, 20 GetCurrentLayer, 21 SetCurrentLayer, then the
// destructor.
class IMultiLayerImage : public IImage
{
public:
    virtual int GetLayerCount() = 0;
    // The stored index, -1 before one is set.
    virtual int GetCurrentLayer() = 0;
    // Stores index clamped to the layers (-1 when there are none); answers 1.
    virtual int SetCurrentLayer(int index) = 0;

protected:
    virtual ~IMultiLayerImage() = default;
};
