#pragma once

#include "image/interface/ImageInterfaces.h"

#include "image/interface/ImageAttributeSet.h"

#include <memory>

class CImage;

// An IImage over one CImage, which the object owns together with its
// attribute set. Decode services fill it with SetImage and SetAttributes and
// hand it on; the receiver ends it with Release.
//
// Slots after IImage's: the virtual destructor. Nothing may come between.
class CImageImpl : public IImage
{
public:
    CImageImpl() = default;
    CImageImpl(const CImageImpl&) = delete;
    CImageImpl& operator=(const CImageImpl&) = delete;

    // Answers 1 for IID_IKnown and IID_IImage without taking a reference;
    // otherwise 0, leaving *object untouched. object may be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the object, its image and its attribute set.
    void Release() override;
    // A header-only image (no pixels) answers its declared size, usable when
    // both sides are positive.
    int GetSize(int* size) override;
    int Draw(HDC dc, const RECT* destination, const RECT* source, const uint32_t* background, int flags,
             int mode, DrawCache* cache) override;
    uint32_t GetMemorySize() override;
    int Save(IImageData* data) override;
    int GetXDpi() override;
    int GetYDpi() override;
    int GetBitCount() override;
    int HasTransparency() override;
    // The decoder's frame count, at least 1; 0 without an image.
    int GetFrameCount() override;
    int Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarge, void* reserved,
               IImage** out) override;
    int Rotate(int angle) override;
    int Flip(int horizontal) override;
    void Cancel() override;
    IAttributes* GetAttributes() override;
    void SetAttributes(IAttributes* attributes) override;
    IAttributes* DetachAttributes() override;
    IAttribute* GetAttribute(int id) override;

    // Deletes the image held so far and keeps image (which may be null).
    void SetImage(CImage* image);
    // Sets the image without deleting the previous one. For a short-lived
    // wrapper around an image the caller keeps: attach, use the IImage,
    // attach null, and only then release the wrapper.
    void AttachImage(CImage* image)
    {
        (void)m_image.release(); // not ours to delete: the caller keeps it
        m_image.reset(image);
    }
    CImage* GetImage() const { return m_image.get(); }

protected:
    virtual ~CImageImpl();

private:
    std::unique_ptr<CImage> m_image;
    CImageAttributeSet m_attributes;
};

// IImage's Rotate and Flip for one image, whose cancel mark is cleared
// first; 0 for a null image.
int RotateImage(CImage* image, int angle);
int FlipImage(CImage* image, int horizontal);
