#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageInterfaces.h"

class IAttributes;

// One decoded image held in the full-image or thumbnail cache, tagged with
// the position of the item it belongs to. It owns the image. The controller
// keeps the position current when items move. Window thread.
class CImageData
{
public:
    CImageData() = default;
    virtual ~CImageData();

    CImageData(const CImageData&) = delete;
    CImageData& operator=(const CImageData&) = delete;

    // Lent; may be null.
    IImage* GetImage() const { return m_image.Get(); }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // Releases the image held and takes the new one over.
    void SetImage(IImage* image) { m_image.Attach(image); }
    // Takes the image over without releasing the one held: for a caller that
    // has already taken that one away.
    void AttachImage(IImage* image);
    // The image's metadata set, now the caller's; null without an image.
    IAttributes* DetachAttributes();

private:
    int m_index = 0;
    CKnownPtr<IImage> m_image;
};

// Increasing integer ids; the searcher numbers its runs with one.
class CIdentiferAllocator
{
public:
    explicit CIdentiferAllocator(int first = 0) : m_next(first) {}
    virtual ~CIdentiferAllocator() = default;

    // The next id, then counts on.
    int Allocate() { return m_next++; }

private:
    int m_next;
};
