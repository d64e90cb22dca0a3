#include "base/core/Platform.h"

#include "plugins/Paint/layers/MultiLayerImage.h"

#include "image/data/ImageDataHelper.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/layers/LayerName.h"

#include <utility>

namespace paint {

namespace {

bool HasSize(const CImage& image, SIZE size)
{
    return image.GetWidth() == size.cx && image.GetHeight() == size.cy;
}

// One direction of a canvas resize: where the kept span starts in the old
// and in the new canvas, and its length.
struct CanvasSpan
{
    int source;
    int destination;
    int length;
};

CanvasSpan SpanFor(int oldExtent, int newExtent, bool centre, bool farEdge)
{
    if (newExtent < oldExtent) {
        const int start = centre ? (oldExtent - newExtent) / 2 : (farEdge ? oldExtent - newExtent : 0);
        return CanvasSpan{start, 0, newExtent};
    }
    const int start = centre ? (newExtent - oldExtent) / 2 : (farEdge ? newExtent - oldExtent : 0);
    return CanvasSpan{0, start, oldExtent};
}

// Lends the stack's layers to an image list for one write and takes them
// back, so the list never deletes what the stack owns.
class CBorrowedFrames
{
public:
    ~CBorrowedFrames()
    {
        while (!m_frames.IsEmpty())
            m_frames.DetachAt(m_frames.GetSize() - 1);
    }
    bool Add(CImage* image) { return m_frames.Add(image); }
    CImageArray* Get() { return &m_frames; }

private:
    CImageArray m_frames;
};

} // namespace

CImageSurface* CMultiLayerImage::GetLayer(int index) const
{
    if (index < 0 || index >= GetLayerCount())
        return nullptr;
    return m_layers[static_cast<size_t>(index)].get();
}

bool CMultiLayerImage::InsertLayer(int index, std::unique_ptr<CImageSurface>& layer)
{
    if (!layer || !layer->IsValid())
        return false;
    if (!m_layers.empty() && !HasSize(*layer, m_size))
        return false;
    if (m_layers.empty())
        m_size = layer->GetSize();
    if (index < 0 || index > GetLayerCount())
        index = GetLayerCount();
    m_layers.insert(m_layers.begin() + index, std::move(layer));
    return true;
}

bool CMultiLayerImage::AppendLayer(std::unique_ptr<CImageSurface>& layer)
{
    return InsertLayer(-1, layer);
}

bool CMultiLayerImage::RemoveLayer(int index)
{
    if (!GetLayer(index))
        return false;
    m_layers.erase(m_layers.begin() + index);
    return true;
}

bool CMultiLayerImage::SwapLayers(int first, int second)
{
    if (!GetLayer(first) || !GetLayer(second))
        return false;
    std::swap(m_layers[static_cast<size_t>(first)], m_layers[static_cast<size_t>(second)]);
    return true;
}

void CMultiLayerImage::Clear()
{
    m_layers.clear();
}

bool CMultiLayerImage::CopyFrom(const CMultiLayerImage& other)
{
    if (&other == this)
        return true;
    Clear();
    m_size = other.m_size;
    for (const auto& layer : other.m_layers) {
        auto copy = std::make_unique<CImageSurface>();
        if (!copy->CopyLayer(*layer))
            return false;
        m_layers.push_back(std::move(copy));
    }
    return true;
}

void CMultiLayerImage::TakeFrom(CMultiLayerImage& other)
{
    if (&other == this)
        return;
    m_layers = std::move(other.m_layers);
    other.m_layers.clear();
    m_size = other.m_size;
}

bool CMultiLayerImage::Composite(CImageSurface& target) const
{
    if (m_layers.empty())
        return false;
    const CImageSurface& bottom = *m_layers.front();
    size_t first = 0;
    if (bottom.IsVisible() && bottom.GetOpacity() == 255) {
        if (!target.CopyLayer(bottom))
            return false;
        first = 1;
    } else if (!target.CreateLayer(bottom.GetWidth(), bottom.GetHeight())) {
        return false;
    }
    target.SetOpacity(255);
    for (size_t i = first; i < m_layers.size(); ++i) {
        const CImageSurface& layer = *m_layers[i];
        if (!layer.IsVisible())
            continue;
        if (!target.BlendRect(target.GetBounds(), layer, layer.GetBounds(), layer.GetOpacity()))
            return false;
    }
    return true;
}

bool CMultiLayerImage::Flatten()
{
    auto composed = std::make_unique<CImageSurface>();
    if (!Composite(*composed))
        return false;
    composed->SetVisible(true);
    Clear();
    m_layers.push_back(std::move(composed));
    return true;
}

bool CMultiLayerImage::FlattenOver(const uint32_t* color)
{
    if (!Flatten())
        return false;
    if (color && m_layers.size() == 1)
        return m_layers.front()->RemoveTransparency(*color);
    return true;
}

bool CMultiLayerImage::Stretch(int width, int height)
{
    if (m_layers.empty() || width <= 0 || height <= 0)
        return false;
    for (const auto& layer : m_layers) {
        if (!layer->Resample(width, height, 2))
            return false;
    }
    m_size = m_layers.front()->GetSize();
    return true;
}

bool CMultiLayerImage::Rotate(int angle)
{
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return false;
    for (const auto& layer : m_layers) {
        if (!layer->Rotate(angle))
            return false;
    }
    if (!m_layers.empty())
        m_size = m_layers.front()->GetSize();
    return true;
}

bool CMultiLayerImage::Flip(bool vertical)
{
    for (const auto& layer : m_layers) {
        if (!layer->Flip(vertical))
            return false;
    }
    return true;
}

bool CMultiLayerImage::ResizeCanvas(int width, int height, uint32_t anchor, uint32_t color)
{
    if (m_layers.empty() || width <= 0 || height <= 0)
        return false;
    const CanvasSpan across =
        SpanFor(m_size.cx, width, (anchor & kAnchorCenterX) != 0, (anchor & kAnchorRight) != 0);
    const CanvasSpan down =
        SpanFor(m_size.cy, height, (anchor & kAnchorCenterY) != 0, (anchor & kAnchorBottom) != 0);
    const RECT from{across.source, down.source, across.source + across.length, down.source + down.length};
    const RECT to{across.destination, down.destination, across.destination + across.length,
                  down.destination + down.length};
    std::vector<std::unique_ptr<CImageSurface>> resized;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        const CImageSurface& old = *m_layers[i];
        auto layer = std::make_unique<CImageSurface>();
        if (!layer->CreateLayer(width, height) || (i == 0 && !layer->FillAll(color)))
            return false;
        if (!old.Is32Bit() || !layer->Copy(to, old, from))
            return false;
        layer->SetVisible(old.IsVisible());
        layer->SetName(old.GetName());
        resized.push_back(std::move(layer));
    }
    m_layers = std::move(resized);
    m_size = SIZE{width, height};
    return true;
}

bool CMultiLayerImage::StoreAllLayerInfo()
{
    bool stored = true;
    for (const auto& layer : m_layers)
        stored = layer->StoreLayerInfo() && stored;
    return stored;
}

bool CMultiLayerImage::NeedsTransparency() const
{
    if (m_layers.empty())
        return false;
    if (m_layers.size() == 1) {
        const CImageSurface& layer = *m_layers.front();
        return layer.IsValid() && !(layer.GetOpacity() == 255 && layer.IsOpaque());
    }
    return true;
}

bool CMultiLayerImage::PrepareForHost()
{
    if (m_layers.empty())
        return true;
    CImageSurface& bottom = *m_layers.front();
    if (!bottom.IsValid())
        return false;
    if (bottom.GetOpacity() != 255) {
        if (!bottom.ScaleAlpha(bottom.GetOpacity()))
            return false;
        bottom.SetOpacity(255);
    } else if (m_layers.size() == 1 && bottom.IsOpaque() && bottom.GetBitCount() == 32) {
        if (!bottom.DropAlpha())
            return false;
    }
    StoreAllLayerInfo();
    return true;
}

bool CMultiLayerImage::LoadLayers(CImageArray& images)
{
    Clear();
    if (images.IsEmpty())
        return false;
    const int first = images.GetSize() == 1 ? 0 : 1;
    for (int i = first; i < images.GetSize(); ++i) {
        CImage* image = images.GetAt(i);
        auto layer = std::make_unique<CImageSurface>();
        if (!image || !layer->TakeImage(*image) || !AppendLayer(layer))
            return false;
    }
    m_layers.front()->SetOpacity(255);
    return true;
}

bool CMultiLayerImage::CreateNew(int width, int height, uint32_t color)
{
    Clear();
    auto layer = std::make_unique<CImageSurface>();
    std::wstring name;
    if (!layer->CreateLayer(width, height) || !MakeLayerName(0, name))
        return false;
    const RECT whole = {0, 0, width, height};
    if (!layer->Fill(whole, color))
        return false;
    layer->SetName(name);
    return AppendLayer(layer);
}

bool CMultiLayerImage::AddImageAsLayer(const CImage& image)
{
    auto layer = std::make_unique<CImageSurface>();
    if (!layer->CopyImage(image))
        return false;
    if (layer->GetName().empty()) {
        std::wstring name;
        if (!MakeLayerName(GetLayerCount(), name))
            return false;
        layer->SetName(name);
    }
    return AppendLayer(layer);
}

bool CMultiLayerImage::Load(Stream* stream)
{
    if (!stream)
        return false;
    CImageArray frames;
    CImageDataHelper helper(stream);
    if (helper.DecodeFrames(&frames, 0) != 0)
        return false;
    return LoadLayers(frames);
}

bool CMultiLayerImage::Save(Stream* stream)
{
    if (!stream || m_layers.empty())
        return false;
    StoreAllLayerInfo();
    CImageSurface composed;
    CBorrowedFrames frames;
    if (m_layers.size() > 1) {
        if (!Composite(composed) || !frames.Add(&composed))
            return false;
    }
    for (const auto& layer : m_layers) {
        if (!frames.Add(layer.get()))
            return false;
    }
    CImageDataHelper helper(stream);
    return helper.EncodeFrames(frames.Get(), 0, 0, 0) == 0;
}

} // namespace paint
