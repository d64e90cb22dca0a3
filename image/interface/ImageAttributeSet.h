#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageInterfaces.h"

class CImage;

// The attribute set an IImage object owns, handed out by IImage's rules: lent
// by Get, replaced by Set, given away by Detach; Find makes a new attribute,
// the histograms from an image's pixels and the rest as clones from the set.
class CImageAttributeSet
{
public:
    // Both out of line, where the set's type is complete.
    CImageAttributeSet();
    ~CImageAttributeSet();
    CImageAttributeSet(const CImageAttributeSet&) = delete;
    CImageAttributeSet& operator=(const CImageAttributeSet&) = delete;

    IAttributes* Get() const { return m_attributes.Get(); }
    // Takes ownership of attributes (which may be null) and releases the set
    // held before.
    void Set(IAttributes* attributes);
    IAttributes* Detach() { return m_attributes.Detach(); }
    // A new attribute owned by the caller: for ids 27 to 30 the histogram of
    // image (MakeHistogramAttribute), for the others a clone from the set;
    // null when there is none.
    IAttribute* Find(const CImage* image, int id) const;

private:
    CKnownPtr<IAttributes> m_attributes;
};

// A new histogram attribute (ids 27 luminance, 28 blue, 29 green, 30 red) of
// the image's pixels: 256 little-endian uint32 counts. Null for another id,
// an image without pixels, or when memory runs out.
IAttribute* MakeHistogramAttribute(const CImage* image, int id);
