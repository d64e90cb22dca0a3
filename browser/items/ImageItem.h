#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ItemInterfaces.h"

#include <cstdint>

class IAttributes;
class CImageData;

// {F9C84F21-2CBE-4EF6-8393-9B5BEE9E79AF}
inline constexpr GUID IID_IImageItem = MakeGuid("{F9C84F21-2CBE-4EF6-8393-9B5BEE9E79AF}");

// The identity an item shows to services and plug-ins: the item itself, and
// its source.
class IImageItem : public IKnown
{
public:
    virtual IImageSource* GetSource() const = 0;

protected:
    ~IImageItem() = default;
};

// Load states of the full image and of the thumbnail.
enum : int
{
    // Never loaded, unloaded, or the last load was cancelled or ran out of
    // memory.
    kLoadStateNone = 0,
    // The loader does not retry unless forced.
    kLoadStateFailed = 1,
    // In the cache; the item's data pointer is valid.
    kLoadStateLoaded = 2,
    // Decoded, but the cache refused it.
    kLoadStateNotCached = 3,
};

// Task flags: one bit per kind of loader task pending for the item.
enum : uint32_t
{
    kTaskFullImage = 0x1,
    kTaskThumbnail = 0x2,
    kTaskWriteBack = 0x4,
    kTaskCallback8 = 0x8,
    kTaskCallback16 = 0x10,
    kTaskCallback32 = 0x20,
    kTaskCallback64 = 0x40,
};

// State flags of an item.
enum : uint32_t
{
    // The controller holds an edit history of the item's full image.
    kItemStateModified = 0x1,
    // Its source refused the full image back: the cached image is the only
    // copy, and purges leave it alone.
    kItemStateWriteBackHeld = 0x2,
};

// One entry of the browsed location: a file, folder or other object a source
// service reported. The item owns its source; its decoded full image and
// thumbnail belong to the controller's caches, the item only points at them
// and records how far loading got.
//
// Window thread; loader tasks and file-operation workers read the source on
// their own threads under the controller's data lock. Nothing here locks.
class CImageItem : public IImageItem
{
public:
    // Takes the source over; null makes an item without source.
    explicit CImageItem(IImageSource* source = nullptr);
    virtual ~CImageItem();

    CImageItem(const CImageItem&) = delete;
    CImageItem& operator=(const CImageItem&) = delete;

    // IKnown: IKnown and IImageItem give the item itself. Release does
    // nothing: the item container owns the item.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    // Lent; may be null.
    IImageSource* GetSource() const override { return m_source.Get(); }

    // Releases the current source and takes the new one over.
    void SetSource(IImageSource* source) { m_source.Attach(source); }
    // Hands the source to the caller, who owns it from now on.
    IImageSource* DetachSource() { return m_source.Detach(); }
    // Gives the source a metadata set to keep (it takes it over); false, and
    // the set released, without a source.
    bool SetSourceAttributes(IAttributes* attributes);

    // The metadata of the cached full image, else of the thumbnail, else of
    // the source; lent, null when none has any.
    IAttributes* GetAttributes() const;
    // The decoded image's width when HasImage (false when it cannot tell);
    // else metadata attribute 0; else the source's width when above 0.
    bool GetImageWidth(int& width) const;
    bool GetImageHeight(int& height) const;
    // The decoded image's size when HasImage; else, with useMetadata, both
    // metadata attributes 0 and 1; else the source's size when both are above
    // 0. Outputs are written only on success.
    bool GetImageSize(SIZE& size, bool useMetadata) const;
    // The decoded image's bit count and transparency when HasImage; else,
    // with useMetadata, metadata attribute 4 (and 5, 0 when absent).
    bool GetColorInfo(int& bitCount, int& transparent, bool useMetadata) const;
    // The source's frame count; 0 without a source.
    int GetFrameCount() const;

    // The loader's fields, read and written as they are.
    CImageData* GetImageData() const { return m_imageData; }
    void SetImageData(CImageData* data) { m_imageData = data; }
    int GetImageState() const { return m_imageState; }
    void SetImageState(int state) { m_imageState = state; }
    CImageData* GetThumbnailData() const { return m_thumbnailData; }
    void SetThumbnailData(CImageData* data) { m_thumbnailData = data; }
    int GetThumbnailState() const { return m_thumbnailState; }
    void SetThumbnailState(int state) { m_thumbnailState = state; }

    // Loaded and not being loaded again: a forced reload hides the old image
    // until the new one is there.
    bool HasImage() const;
    // Lent; null unless HasImage and the data is there.
    IImage* GetImage() const;
    bool HasThumbnail() const;
    IImage* GetThumbnail() const;

    uint32_t GetTaskFlags() const { return m_taskFlags; }
    bool HasTaskFlag(uint32_t bits) const { return (m_taskFlags & bits) != 0; }
    void SetTaskFlag(uint32_t bits, bool on);
    bool IsBusy() const { return m_taskFlags != 0; }
    bool IsImageLoading() const { return HasTaskFlag(kTaskFullImage); }
    bool IsThumbnailLoading() const { return HasTaskFlag(kTaskThumbnail); }
    bool IsWritingBack() const { return HasTaskFlag(kTaskWriteBack); }
    // A task that uses the full image.
    bool IsImageBusy() const;
    // A task that uses the thumbnail.
    bool IsThumbnailBusy() const;
    bool IsWriteBackOrCallbackPending() const;
    bool IsImageOrCallbackLoading() const;

    uint32_t GetStateFlags() const { return m_stateFlags; }
    void SetStateFlags(uint32_t flags) { m_stateFlags = flags; }
    bool HasStateFlag(uint32_t bits) const { return (m_stateFlags & bits) != 0; }
    void SetStateFlag(uint32_t bits, bool on);
    bool IsModified() const { return HasStateFlag(kItemStateModified); }

    // The source's item flags; each is false without a source.
    bool IsImage() const;
    bool IsWriteBackSource() const;
    bool IsContainer() const;
    bool IsContainerFile() const;
    // A container that is not a file.
    bool IsFolder() const;
    // A container file with more than one frame.
    bool IsMultiFrameFile() const;
    bool IsEncrypted() const;
    bool OpensAsImage() const;

    int GetIconIndex() const { return m_iconIndex; }
    void SetIconIndex(int index) { m_iconIndex = index; }
    bool IsRemovalPending() const { return m_removalPending != 0; }
    void SetRemovalPending(bool on) { m_removalPending = on ? 1 : 0; }

    // The thumbnail cache file of the item at a thumbnail size, named from
    // the source's URI and modification time by the disk cache's one rule.
    // False without source or URI, or when no path can be built.
    bool GetThumbnailCachePath(const SIZE& size, CString& path) const;
    bool HasCachedThumbnail(const SIZE& size) const;

    // Item flag bits of the source as the item reads them. The encrypted
    // mark is the data provider's kItemFlagEncrypted.
    static constexpr int kFlagImage = 0x1;
    static constexpr int kFlagWriteBack = 0x2;
    static constexpr int kFlagContainer = static_cast<int>(kItemFlagContainer);
    static constexpr int kFlagContainerFile = static_cast<int>(kItemFlagContainerFile);
    static constexpr int kFlagOpensAsImage = 0x40;
    static constexpr int kFlagEncrypted = static_cast<int>(kItemFlagEncrypted);

private:
    bool HasSourceFlag(int bits) const;
    // Metadata attribute id as a positive integer; false when absent.
    bool GetMetadataInt(int id, int& value) const;

    uint32_t m_taskFlags = 0;
    CKnownPtr<IImageSource> m_source;
    CImageData* m_imageData = nullptr;
    int m_imageState = kLoadStateNone;
    CImageData* m_thumbnailData = nullptr;
    int m_thumbnailState = kLoadStateNone;
    uint32_t m_stateFlags = 0;
    int m_iconIndex = -1;
    int m_removalPending = 0;
};
