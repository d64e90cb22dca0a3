#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/layers/ImageSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

class CImageArray;
class Stream;

namespace paint {

// The stack of layers of a paint image. Index 0 is the bottom layer; the
// stack owns its layers. Every layer has the image size; the first layer
// into an empty stack sets it (0 x 0 while there was never one).
//
// Operations answer false on failure and leave the stack as it was, except
// Stretch (layers before the failing one stay resampled), and CopyFrom and
// LoadLayers, which clear the stack first and keep what was added before a
// failure.
//
// Layered files: with one layer the container holds that frame alone; with
// more, frame 0 is the composed picture and frames 1..n the layers, bottom
// first. Each layer's opacity is in its frame header, its name and
// visibility in its frame's metadata block.
class CMultiLayerImage
{
public:
    CMultiLayerImage() = default;
    CMultiLayerImage(const CMultiLayerImage&) = delete;
    CMultiLayerImage& operator=(const CMultiLayerImage&) = delete;

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    // Null outside 0..count-1.
    CImageSurface* GetLayer(int index) const;
    SIZE GetSize() const { return m_size; }

    // index below 0 or above the count: on top. A layer of another size than
    // a non-empty stack's is refused (false, the caller keeps it); on
    // success the stack owns it.
    bool InsertLayer(int index, std::unique_ptr<CImageSurface>& layer);
    bool AppendLayer(std::unique_ptr<CImageSurface>& layer);
    bool RemoveLayer(int index);
    bool SwapLayers(int first, int second);
    // Every layer deleted; the size stays.
    void Clear();
    // Deep copies of the other stack's layers and its size.
    bool CopyFrom(const CMultiLayerImage& other);
    // The other stack's layers moved over (it is left empty), with its size.
    void TakeFrom(CMultiLayerImage& other);

    // The visible layers composed into target, bottom up, each over the ones
    // below with its opacity. False for an empty stack.
    bool Composite(CImageSurface& target) const;
    // The stack becomes the one composed layer.
    bool Flatten();
    // Flatten, then the one layer's transparency removed against *color
    // (nothing when color is null).
    bool FlattenOver(const uint32_t* color);
    // Every layer resampled to the size (interpolating).
    bool Stretch(int width, int height);
    // 0, 90 (clockwise), 180 or 270 degrees; any other angle is refused.
    bool Rotate(int angle);
    // vertical: upside down; else left to right.
    bool Flip(bool vertical);

    // Anchor flags of ResizeCanvas: centre wins over the far edge; without
    // flags the top-left corner stays.
    enum : uint32_t
    {
        kAnchorCenterX = 1,
        kAnchorRight = 2,
        kAnchorCenterY = 4,
        kAnchorBottom = 8,
    };
    // A new canvas of width x height: the bottom layer is filled with color,
    // the others start transparent; each old layer's span is copied over
    // with its name and visibility (opacity starts at 255).
    bool ResizeCanvas(int width, int height, uint32_t anchor, uint32_t color);

    bool StoreAllLayerInfo();
    // Whether the host must keep transparency: two or more layers, or one
    // that is not fully opaque at opacity 255.
    bool NeedsTransparency() const;
    // The bottom layer's opacity applied to its alpha; a single opaque layer
    // made 24-bit; the layer information stored.
    bool PrepareForHost();

    // Clears, then one image becomes the only layer, or of two or more the
    // first (the composed picture) is skipped and the others become layers
    // 0, 1, ...; the bottom layer's opacity is then 255. The layers take the
    // images' pixels over: the images they came from are left empty.
    bool LoadLayers(CImageArray& images);
    // Clears, then one layer of the size filled with color, named as the
    // bottom layer; false (stack left empty) when it cannot be made.
    bool CreateNew(int width, int height, uint32_t color);
    // A layer made from any image, appended on top; a layer without a name
    // gets the default name of the place it takes. False, leaving the stack
    // as it was, when it cannot be made or its size differs from the stack's.
    bool AddImageAsLayer(const CImage& image);
    bool Load(Stream* stream);
    bool Save(Stream* stream);

private:
    std::vector<std::unique_ptr<CImageSurface>> m_layers;
    SIZE m_size{0, 0};
};

} // namespace paint
