#include "base/core/Platform.h"

#include "base/core/Result.h"
#include "image/interface/MultiLayerImageImpl.h"

#include "image/raster/Image.h"
#include "image/data/ImageData.h"
#include "image/data/ImageDataHelper.h"
#include "image/interface/ImageImpl.h"

#include <memory>
#include <new>

CMultiLayerImageImpl::~CMultiLayerImageImpl() = default;

int CMultiLayerImageImpl::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImage) &&
        !IsEqualGUID(iid, IID_IMultiLayerImage)) {
        return 0;
    }
    if (object != nullptr)
        *object = static_cast<IMultiLayerImage*>(this);
    return 1;
}

void CMultiLayerImageImpl::Release()
{
    delete this;
}

int CMultiLayerImageImpl::GetSize(int* size)
{
    const CImage* layer = GetFirstLayer();
    if (layer == nullptr || size == nullptr)
        return 0;
    size[0] = layer->GetWidth();
    size[1] = layer->GetHeight();
    return 1;
}

int CMultiLayerImageImpl::Draw(HDC dc, const RECT* destination, const RECT* source,
                               const uint32_t* background, int flags, int mode, DrawCache* cache)
{
    const CImage* layer = GetFirstLayer();
    if (layer == nullptr || destination == nullptr)
        return 0;
    return layer->DrawInRect(dc, *destination, source, background, static_cast<uint32_t>(flags), mode, cache)
               ? 1
               : 0;
}

uint32_t CMultiLayerImageImpl::GetMemorySize()
{
    uint32_t total = 0;
    for (const CImage* layer : m_layers) {
        if (layer != nullptr)
            total += layer->GetDibSize();
    }
    return total;
}

int CMultiLayerImageImpl::Save(IImageData* data)
{
    if (data == nullptr || m_layers.IsEmpty())
        return kResultFail;
    CImageDataHelper helper(static_cast<Stream*>(data));
    return helper.EncodeLayers(&m_layers, GetCurrentLayer(), 0, 0) ? kResultOk : kResultFail;
}

int CMultiLayerImageImpl::GetXDpi()
{
    const CImage* layer = GetFirstLayer();
    return layer != nullptr ? layer->GetXDpi() : 0;
}

int CMultiLayerImageImpl::GetYDpi()
{
    const CImage* layer = GetFirstLayer();
    return layer != nullptr ? layer->GetYDpi() : 0;
}

int CMultiLayerImageImpl::GetBitCount()
{
    const CImage* layer = GetFirstLayer();
    return layer != nullptr ? layer->GetBitCount() : 0;
}

int CMultiLayerImageImpl::HasTransparency()
{
    const CImage* layer = GetFirstLayer();
    return layer != nullptr && layer->HasTransparency() ? 1 : 0;
}

int CMultiLayerImageImpl::GetFrameCount()
{
    return m_layers.GetSize();
}

int CMultiLayerImageImpl::Resize(int width, int height, int mode, bool keepAspect, bool allowEnlarge,
                                 void* reserved, IImage** out)
{
    if (out == nullptr) {
        for (CImage* layer : m_layers) {
            if (layer == nullptr)
                return 0;
            layer->SetCancelled(false);
            if (!layer->Resize(width, height, mode, keepAspect, allowEnlarge))
                return 0;
        }
        return 1;
    }

    CKnownPtr<CMultiLayerImageImpl> result(new (std::nothrow) CMultiLayerImageImpl());
    if (!result)
        return 0;
    if (!ResizeLayersInto(result.Get(), width, height, mode, keepAspect, allowEnlarge, reserved))
        return 0;
    result->SetCurrentLayer(GetCurrentLayer());
    *out = result.Detach();
    return 1;
}

int CMultiLayerImageImpl::Rotate(int angle)
{
    for (CImage* layer : m_layers) {
        if (!RotateLayer(layer, angle))
            return 0;
    }
    return 1;
}

int CMultiLayerImageImpl::Flip(int horizontal)
{
    for (CImage* layer : m_layers) {
        if (!FlipLayer(layer, horizontal))
            return 0;
    }
    return 1;
}

void CMultiLayerImageImpl::Cancel()
{
    for (CImage* layer : m_layers) {
        if (layer != nullptr)
            layer->SetCancelled(true);
    }
}

IAttributes* CMultiLayerImageImpl::GetAttributes()
{
    return m_attributes.Get();
}

void CMultiLayerImageImpl::SetAttributes(IAttributes* attributes)
{
    m_attributes.Set(attributes);
}

IAttributes* CMultiLayerImageImpl::DetachAttributes()
{
    return m_attributes.Detach();
}

IAttribute* CMultiLayerImageImpl::GetAttribute(int id)
{
    return m_attributes.Find(GetFirstLayer(), id);
}

int CMultiLayerImageImpl::GetLayerCount()
{
    return m_layers.GetSize();
}

int CMultiLayerImageImpl::GetCurrentLayer()
{
    return m_current;
}

int CMultiLayerImageImpl::SetCurrentLayer(int index)
{
    const int count = m_layers.GetSize();
    if (index >= count)
        index = count - 1;
    else if (index < 0)
        index = 0;
    // No layers: count - 1 is -1, and 0 would name a layer that is not there.
    m_current = count == 0 ? -1 : index;
    return 1;
}

int CMultiLayerImageImpl::ResizeLayersInto(CMultiLayerImageImpl* target, int width, int height, int mode,
                                           bool keepAspect, bool allowEnlarge, void* reserved)
{
    // Appending to this object's own array while walking it would read
    // storage that the growth has moved.
    if (target == nullptr || target == this)
        return 0;
    for (CImage* layer : m_layers) {
        if (layer == nullptr)
            return 0;
        layer->SetCancelled(false);
        std::unique_ptr<CImage> resized(new (std::nothrow) CImage());
        if (!resized || !layer->Resize(width, height, mode, keepAspect, allowEnlarge, resized.get()) ||
            !target->AddLayer(resized.get()))
            return 0;
        resized.release(); // the target owns it now
    }
    return 1;
}

int CMultiLayerImageImpl::RotateLayer(CImage* layer, int angle)
{
    return RotateImage(layer, angle);
}

int CMultiLayerImageImpl::FlipLayer(CImage* layer, int horizontal)
{
    return FlipImage(layer, horizontal);
}

int CMultiLayerImageImpl::AddLayer(CImage* layer)
{
    return layer != nullptr && m_layers.Add(layer) ? 1 : 0;
}

int CMultiLayerImageImpl::InsertLayer(int index, CImage* layer)
{
    // InsertAt checks the index against 0..count.
    return layer != nullptr && m_layers.InsertAt(index, layer) ? 1 : 0;
}

int CMultiLayerImageImpl::RemoveLayer(int index)
{
    if (index < 0 || index >= m_layers.GetSize())
        return 0;
    m_layers.RemoveAt(index);
    return 1;
}

int CMultiLayerImageImpl::DetachLayer(int index)
{
    if (index < 0 || index >= m_layers.GetSize())
        return 0;
    m_layers.DetachAt(index);
    return 1;
}

int CMultiLayerImageImpl::ReplaceLayer(int index, CImage* layer)
{
    if (layer == nullptr || index < 0 || index >= m_layers.GetSize())
        return 0;
    // Storing the layer already there must not delete it.
    if (m_layers.GetAt(index) == layer)
        return 1;
    // Insert first: if the array cannot grow, the old layer is still in place.
    if (!m_layers.InsertAt(index, layer))
        return 0;
    m_layers.RemoveAt(index + 1);
    return 1;
}
