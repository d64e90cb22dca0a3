#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

#include <string>

namespace paint {

// One layer of a paint image: a surface with a visible flag and a name. Its
// opacity is the image's opacity byte (255 when made), which the layered
// container keeps in each frame's header; name and visibility travel in the
// frame's metadata block (StoreLayerInfo, LoadLayerInfo).
class CImageSurface : public CSurface
{
public:
    CImageSurface() = default;
    ~CImageSurface() override = default;

    // A transparent 32-bit layer of that size; false for no size.
    bool CreateLayer(int width, int height);
    // Pixels, visible flag and name of another layer.
    bool CopyLayer(const CImageSurface& other);
    // Any image converted to 32 bits, its name and visibility read from its
    // metadata block.
    bool CopyImage(const CImage& image);
    // As CopyImage, taking the image's pixels and metadata over instead of
    // copying them (a 32-bit image is not copied at all); image is left
    // empty.
    bool TakeImage(CImage& image);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // True for an image without alpha, or one whose every alpha is 255.
    bool IsOpaque() const;

    // Name and visibility from the metadata block; without one the name is
    // empty and the layer visible.
    void LoadLayerInfo();
    // Name, visibility and the product name into the metadata block (other
    // fields of a block already there are kept). A layer without a block,
    // name or hidden state gets no block.
    bool StoreLayerInfo();

private:
    bool m_visible = true;
    std::wstring m_name;
};

} // namespace paint
