#pragma once

#include "base/core/Platform.h"

#include "image/raster/ImageArray.h"

class CImage;

namespace paint {

// The item pictures of an option picker: 32-bit images with alpha made from
// the plug-in's icon resources, in item order, owned here. The pickers drop
// and load them again each time their window is created. Window thread only.
class COptionImages
{
public:
    // Loads the icon at its own size (a shared handle, never destroyed) from
    // the library's own module and appends it as a 32-bit image; false, with
    // nothing appended, when there is no such icon or it cannot be converted.
    bool AddIcon(UINT iconId);
    // Takes the image over; false (the image deleted) when it cannot be kept.
    bool Add(CImage* image);
    void Clear() { m_images.Clear(); }
    int GetCount() const { return m_images.GetSize(); }
    // Null outside the array.
    CImage* GetAt(int index) const { return m_images.GetAt(index); }
    // The image fitted into rect; nothing for an index outside the array.
    void Draw(HDC dc, int index, const RECT& rect) const;

private:
    CImageArray m_images;
};

} // namespace paint
