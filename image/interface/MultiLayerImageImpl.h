#pragma once

#include "image/raster/ImageArray.h"
#include "image/interface/ImageAttributeSet.h"
#include "image/interface/ImageInterfaces.h"

class CImage;

// An IMultiLayerImage over an ordered array of owned CImage layers; layer 0
// is the first. Measuring, drawing and the histograms use layer 0; resizing,
// rotating, flipping and cancelling reach every layer. The VQD helpers create
// it empty, append the decoded frames and set its attributes.
//
// Slots after IMultiLayerImage's: the virtual destructor, then
// ResizeLayersInto, RotateLayer and FlipLayer. Nothing may come between.
class CMultiLayerImageImpl : public IMultiLayerImage
{
public:
    CMultiLayerImageImpl() = default;
    CMultiLayerImageImpl(const CMultiLayerImageImpl&) = delete;
    CMultiLayerImageImpl& operator=(const CMultiLayerImageImpl&) = delete;

    // Answers 1 for IID_IKnown, IID_IImage and IID_IMultiLayerImage without
    // taking a reference; otherwise 0, leaving *object untouched. object may
    // be null.
    int QueryInterface(const GUID& iid, void** object) override;
    // Deletes the object, its layers and its attribute set.
    void Release() override;
    int GetSize(int* size) override;
    int Draw(HDC dc, const RECT* destination, const RECT* source, const uint32_t* background, int flags,
             int mode, DrawCache* cache) override;
    // The sum over all layers; 0 without layers.
    uint32_t GetMemorySize() override;
    // Every layer as a raw frame, with GetCurrentLayer as the container's
    // current index.
    int Save(IImageData* data) override;
    int GetXDpi() override;
    int GetYDpi() override;
    int GetBitCount() override;
    int HasTransparency() override;
    // The number of layers.
    int GetFrameCount() override;
    // In place, layers resized before a failure stay resized. With out, the
    // new object holds the resized layers and the clamped current index.
    int Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarge, void* reserved,
               IImage** out) override;
    int Rotate(int angle) override;
    int Flip(int horizontal) override;
    void Cancel() override;
    IAttributes* GetAttributes() override;
    void SetAttributes(IAttributes* attributes) override;
    IAttributes* DetachAttributes() override;
    IAttribute* GetAttribute(int id) override;
    int GetLayerCount() override;
    int GetCurrentLayer() override;
    int SetCurrentLayer(int index) override;

protected:
    ~CMultiLayerImageImpl() override;

public:
    // Appends a resized copy of every layer to target, in order. Answers 0 at
    // the first failure (what was appended stays in target), else 1.
    virtual int ResizeLayersInto(CMultiLayerImageImpl* target, int width, int height, int mode,
                                 bool keepAspect, bool allowEnlarge, void* reserved);
    // As Rotate and Flip for one layer; 0 for a null layer.
    virtual int RotateLayer(CImage* layer, int angle);
    virtual int FlipLayer(CImage* layer, int horizontal);

    // Layer management; 1 on success, 0 otherwise. The object owns every
    // layer it was given, and none of these moves the current index.
    int AddLayer(CImage* layer);
    // index 0 to GetLayerCount(); inserts before the layer at index.
    int InsertLayer(int index, CImage* layer);
    // Deletes the layer.
    int RemoveLayer(int index);
    // Removes the layer and hands it back to the caller.
    int DetachLayer(int index);
    // Deletes the old layer and keeps the new one.
    int ReplaceLayer(int index, CImage* layer);
    // The layers stay owned by the object.
    CImage* GetLayer(int index) const { return m_layers.GetAt(index); }
    CImage* GetFirstLayer() const { return m_layers.GetAt(0); }
    // Null while the current index lies outside the layers.
    CImage* GetCurrentLayerImage() const { return m_layers.GetAt(m_current); }
    // For the decoders, which fill the array frame by frame.
    CImageArray& GetLayers() { return m_layers; }

private:
    CImageArray m_layers;
    CImageAttributeSet m_attributes;
    int m_current = -1;
};
