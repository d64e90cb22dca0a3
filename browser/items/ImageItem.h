#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ItemInterfaces.h"

class IAttributes;

// One browsed item as far as the application's helpers read it: the image
// source it owns, the decoded full image and thumbnail once the loader has
// them (owned too), and the edit and load states. Width, height and metadata
// come from the decoded image first, then (when asked) from the metadata,
// then from the source.
//
// Made, changed and read on the window thread, under the controller's lock
// where the controller says so.
class CImageItem
{
public:
    // Takes the source over; null makes an item without source.
    explicit CImageItem(IImageSource* source);
    ~CImageItem();

    CImageItem(const CImageItem&) = delete;
    CImageItem& operator=(const CImageItem&) = delete;

    // Lent; may be null.
    IImageSource* GetSource() const { return m_source.Get(); }
    // The decoded full image and the thumbnail; lent, null until loaded.
    IImage* GetImage() const { return m_image.Get(); }
    IImage* GetThumbnail() const { return m_thumbnail.Get(); }
    // Take the image over, releasing one held before.
    void SetImage(IImage* image) { m_image.Attach(image); }
    void SetThumbnail(IImage* thumbnail) { m_thumbnail.Attach(thumbnail); }

    // Width and height of the decoded image; else, with useMetadata, of the
    // metadata attributes 0 and 1; else of the source when it knows them
    // (above 0). False, size untouched, when none knows.
    bool GetImageSize(SIZE& size, bool useMetadata) const;
    bool GetWidth(int& width, bool useMetadata) const;
    bool GetHeight(int& height, bool useMetadata) const;
    // The metadata of the full image, else of the thumbnail, else of the
    // source; lent, null when none has any.
    IAttributes* GetAttributes() const;

    // Source flags: a folder or a file that holds images, and a container
    // that is a file.
    bool IsContainer() const;
    bool IsContainerFile() const;

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool IsImageLoading() const { return m_imageLoading; }
    void SetImageLoading(bool loading) { m_imageLoading = loading; }

    static constexpr int kFlagContainer = 4;
    static constexpr int kFlagContainerFile = 8;

private:
    // One dimension: 0 width, 1 height.
    bool GetDimension(int which, bool useMetadata, int& value) const;

    CKnownPtr<IImageSource> m_source;
    CKnownPtr<IImage> m_image;
    CKnownPtr<IImage> m_thumbnail;
    bool m_modified = false;
    bool m_imageLoading = false;
};
