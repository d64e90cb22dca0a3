#include "base/core/Platform.h"

#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "services/model/ServiceGuid.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <memory>

using test::CFakeImage;
using test::MakeItem;
using test::SourceSpec;

namespace {

CImageAttributes* MakeMetadata(int width, int height)
{
    CImageAttributes* attributes = new CImageAttributes;
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeWidth, width));
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeHeight, height));
    return attributes;
}

TEST(ImageItem, SourcePredicatesFollowTheAttributeBits)
{
    struct Case
    {
        int flags;
        int frames;
        bool image, writeBack, container, containerFile, folder, multiFrame, encrypted, opensAsImage;
    };
    const Case cases[] = {
        {0, 1, false, false, false, false, false, false, false, false},
        {0x1, 1, true, false, false, false, false, false, false, false},
        {0x2, 1, false, true, false, false, false, false, false, false},
        {0x4, 1, false, false, true, false, true, false, false, false},
        {0x8, 5, false, false, false, true, false, false, false, false},
        {0x4 | 0x8, 1, false, false, true, true, false, false, false, false},
        {0x4 | 0x8, 2, false, false, true, true, false, true, false, false},
        {kItemFlagEncrypted, 1, false, false, false, false, false, false, true, false},
        {0x40 | 0x4 | 0x8, 1, false, false, true, true, false, false, false, true},
        // The cache marks 0x10 and 0x20 are not the encryption mark.
        {0x10 | 0x20, 1, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SourceSpec spec;
        spec.flags = c.flags;
        spec.frames = c.frames;
        std::unique_ptr<CImageItem> item(MakeItem(spec));
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(item->IsImage(), c.image);
        EXPECT_EQ(item->IsWriteBackSource(), c.writeBack);
        EXPECT_EQ(item->IsContainer(), c.container);
        EXPECT_EQ(item->IsContainerFile(), c.containerFile);
        EXPECT_EQ(item->IsFolder(), c.folder);
        EXPECT_EQ(item->IsMultiFrameFile(), c.multiFrame);
        EXPECT_EQ(item->IsEncrypted(), c.encrypted);
        EXPECT_EQ(item->OpensAsImage(), c.opensAsImage);
    }
}

TEST(ImageItem, AnItemWithoutSourceAnswersNothing)
{
    CImageItem item;
    EXPECT_FALSE(item.IsImage() || item.IsWriteBackSource() || item.IsContainer() || item.IsContainerFile() ||
                 item.IsFolder() || item.IsMultiFrameFile() || item.IsEncrypted() || item.OpensAsImage());
    EXPECT_EQ(item.GetFrameCount(), 0);
    CString path(L"keep");
    EXPECT_FALSE(item.GetThumbnailCachePath(SIZE{96, 96}, path));
    EXPECT_FALSE(item.HasCachedThumbnail(SIZE{96, 96}));
    EXPECT_FALSE(item.SetSourceAttributes(MakeMetadata(1, 1)));
    SIZE size = {7, 7};
    EXPECT_FALSE(item.GetImageSize(size, true));
    EXPECT_EQ(size.cx, 7);
    int width = 0;
    EXPECT_FALSE(item.GetImageWidth(width));
    EXPECT_EQ(item.GetAttributes(), nullptr);
    EXPECT_EQ(item.GetIconIndex(), -1);
    EXPECT_EQ(item.GetImageState(), kLoadStateNone);
    EXPECT_FALSE(item.IsRemovalPending());
}

TEST(ImageItem, TheSourceIsReleasedExactlyOnce)
{
    int releases = 0;
    delete MakeItem(SourceSpec(), &releases);
    EXPECT_EQ(releases, 1);

    releases = 0;
    CImageItem* item = MakeItem(SourceSpec(), &releases);
    IImageSource* detached = item->DetachSource();
    delete item;
    EXPECT_EQ(releases, 0);
    detached->Release();
    EXPECT_EQ(releases, 1);

    int first = 0, second = 0;
    std::unique_ptr<CImageItem> replaced(MakeItem(SourceSpec(), &first));
    replaced->SetSource(test::MakeSource(SourceSpec(), &second));
    EXPECT_EQ(first, 1);
    replaced.reset();
    EXPECT_EQ(second, 1);
}

TEST(ImageItem, TaskFlagPredicatesCoverEveryBit)
{
    struct Case
    {
        uint32_t bits;
        bool imageBusy, thumbnailBusy, writeBackOrCallback, imageOrCallbackLoading;
    };
    const Case cases[] = {
        {kTaskFullImage, true, false, false, true},  {kTaskThumbnail, false, true, false, false},
        {kTaskWriteBack, true, false, true, false},  {kTaskCallback8, true, true, true, false},
        {kTaskCallback16, true, false, true, false}, {kTaskCallback32, false, true, false, false},
        {kTaskCallback64, true, false, false, true},
    };
    for (const Case& c : cases) {
        CImageItem item;
        SCOPED_TRACE(c.bits);
        EXPECT_FALSE(item.IsBusy());
        item.SetTaskFlag(c.bits, true);
        EXPECT_TRUE(item.IsBusy());
        EXPECT_TRUE(item.HasTaskFlag(c.bits));
        EXPECT_EQ(item.IsImageLoading(), c.bits == kTaskFullImage);
        EXPECT_EQ(item.IsThumbnailLoading(), c.bits == kTaskThumbnail);
        EXPECT_EQ(item.IsWritingBack(), c.bits == kTaskWriteBack);
        EXPECT_EQ(item.IsImageBusy(), c.imageBusy);
        EXPECT_EQ(item.IsThumbnailBusy(), c.thumbnailBusy);
        EXPECT_EQ(item.IsWriteBackOrCallbackPending(), c.writeBackOrCallback);
        EXPECT_EQ(item.IsImageOrCallbackLoading(), c.imageOrCallbackLoading);
        item.SetTaskFlag(c.bits, false);
        EXPECT_EQ(item.GetTaskFlags(), 0u);
    }
}

TEST(ImageItem, StateFlagOneIsTheModifiedMark)
{
    CImageItem item;
    item.SetStateFlag(kItemStateModified, true);
    EXPECT_TRUE(item.IsModified());
    item.SetStateFlags(0);
    EXPECT_FALSE(item.IsModified());
}

TEST(ImageItem, AReloadHidesTheLoadedImageUntilItCompletes)
{
    CImageData full;
    full.SetImage(new CFakeImage(40, 30));
    CImageItem item;
    item.SetImageData(&full);
    EXPECT_EQ(item.GetImage(), nullptr);
    item.SetImageState(kLoadStateLoaded);
    EXPECT_TRUE(item.HasImage());
    EXPECT_EQ(item.GetImage(), full.GetImage());
    item.SetTaskFlag(kTaskFullImage, true);
    EXPECT_FALSE(item.HasImage());
    EXPECT_EQ(item.GetImage(), nullptr);

    CImageData thumbnail;
    thumbnail.SetImage(new CFakeImage(4, 3));
    item.SetThumbnailData(&thumbnail);
    item.SetThumbnailState(kLoadStateNotCached);
    EXPECT_FALSE(item.HasThumbnail());
    item.SetThumbnailState(kLoadStateLoaded);
    EXPECT_EQ(item.GetThumbnail(), thumbnail.GetImage());
    item.SetTaskFlag(kTaskThumbnail, true);
    EXPECT_EQ(item.GetThumbnail(), nullptr);
}

TEST(ImageItem, SizesComeFromTheImageThenTheMetadataThenTheSource)
{
    SourceSpec spec;
    spec.width = 30;
    spec.height = 20;
    std::unique_ptr<CImageItem> item(MakeItem(spec));
    SIZE size = {};
    int width = 0, height = 0;
    ASSERT_TRUE(item->GetImageSize(size, true));
    EXPECT_EQ(size.cx, 30);
    ASSERT_TRUE(item->GetImageWidth(width));
    EXPECT_EQ(width, 30);

    ASSERT_TRUE(item->SetSourceAttributes(MakeMetadata(640, 480)));
    ASSERT_TRUE(item->GetImageSize(size, true));
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(size.cy, 480);
    ASSERT_TRUE(item->GetImageSize(size, false));
    EXPECT_EQ(size.cx, 30);
    ASSERT_TRUE(item->GetImageHeight(height));
    EXPECT_EQ(height, 480);

    CImageData full;
    full.SetImage(new CFakeImage(8, 6));
    item->SetImageData(&full);
    item->SetImageState(kLoadStateLoaded);
    ASSERT_TRUE(item->GetImageSize(size, true));
    EXPECT_EQ(size.cx, 8);
    ASSERT_TRUE(item->GetImageWidth(width));
    EXPECT_EQ(width, 8);

    // Flagged loaded with the data gone: no size rather than a stale one.
    item->SetImageData(nullptr);
    EXPECT_FALSE(item->GetImageSize(size, true));
    EXPECT_FALSE(item->GetImageWidth(width));
}

TEST(ImageItem, WithoutMetadataAZeroSourceSizeIsUnknown)
{
    std::unique_ptr<CImageItem> item(MakeItem(SourceSpec()));
    ASSERT_TRUE(item->SetSourceAttributes(MakeMetadata(100, 50)));
    SIZE size = {-1, -1};
    EXPECT_FALSE(item->GetImageSize(size, false));
    EXPECT_EQ(size.cx, -1);
    int width = 0;
    // The width query always looks at the metadata.
    ASSERT_TRUE(item->GetImageWidth(width));
    EXPECT_EQ(width, 100);

    SourceSpec negative;
    negative.width = -5;
    negative.height = 10;
    std::unique_ptr<CImageItem> bad(MakeItem(negative));
    EXPECT_FALSE(bad->GetImageSize(size, true));
    EXPECT_FALSE(bad->GetImageWidth(width));
}

TEST(ImageItem, ColourInfoFromTheImageOrTheMetadata)
{
    std::unique_ptr<CImageItem> item(MakeItem(SourceSpec()));
    int bits = 0, transparent = -1;
    EXPECT_FALSE(item->GetColorInfo(bits, transparent, true));
    CImageAttributes* metadata = new CImageAttributes;
    metadata->Add(new CImageAttributeInteger(kAttributeBitDepth, 8));
    item->SetSourceAttributes(metadata);
    ASSERT_TRUE(item->GetColorInfo(bits, transparent, true));
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(transparent, 0);
    EXPECT_FALSE(item->GetColorInfo(bits, transparent, false));

    CImageData full;
    CFakeImage* image = new CFakeImage(2, 2);
    image->SetColor(32, 1);
    full.SetImage(image);
    item->SetImageData(&full);
    item->SetImageState(kLoadStateLoaded);
    ASSERT_TRUE(item->GetColorInfo(bits, transparent, false));
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(transparent, 1);
}

TEST(ImageItem, TheThumbnailCachePathDependsOnTheSize)
{
    SourceSpec spec;
    spec.uri = L"C:\\pictures\\cat.jpg";
    spec.modified = 0x01D0000012345678ull;
    std::unique_ptr<CImageItem> item(MakeItem(spec));
    CString small, large;
    ASSERT_TRUE(item->GetThumbnailCachePath(SIZE{96, 96}, small));
    ASSERT_TRUE(item->GetThumbnailCachePath(SIZE{200, 200}, large));
    EXPECT_NE(small, large);
    EXPECT_NE(std::wcsstr(small.GetText(), L"thumbnail"), nullptr);

    SourceSpec noUri;
    std::unique_ptr<CImageItem> anonymous(MakeItem(noUri));
    CString path;
    EXPECT_FALSE(anonymous->GetThumbnailCachePath(SIZE{96, 96}, path));
}

TEST(ImageItem, TheIdentityIsTheItemItself)
{
    CImageItem item;
    void* object = nullptr;
    ASSERT_EQ(item.QueryInterface(IID_IImageItem, &object), 1);
    EXPECT_EQ(object, static_cast<IImageItem*>(&item));
    ASSERT_EQ(item.QueryInterface(IID_IKnown, &object), 1);
    EXPECT_EQ(item.QueryInterface(IID_IImageSource, &object), 0);
    item.Release();
    EXPECT_EQ(item.GetIconIndex(), -1);
}

TEST(ImageData, OwnsItsImageAndHandsOverTheMetadata)
{
    int firstReleases = 0, secondReleases = 0;
    {
        CImageData data;
        EXPECT_EQ(data.GetIndex(), 0);
        EXPECT_EQ(data.DetachAttributes(), nullptr);
        data.SetImage(new CFakeImage(1, 1, &firstReleases));
        data.SetImage(new CFakeImage(1, 1, &secondReleases));
        EXPECT_EQ(firstReleases, 1);
        data.GetImage()->SetAttributes(MakeMetadata(3, 3));
        IAttributes* detached = data.DetachAttributes();
        ASSERT_NE(detached, nullptr);
        EXPECT_EQ(data.GetImage()->GetAttributes(), nullptr);
        detached->Release();
    }
    EXPECT_EQ(secondReleases, 1);

    int kept = 0;
    CFakeImage* taken = new CFakeImage(1, 1, &kept);
    {
        CImageData data;
        data.SetImage(taken);
        // The caller took the first image away before attaching another.
        data.AttachImage(new CFakeImage(1, 1));
    }
    EXPECT_EQ(kept, 0);
    taken->Release();
}

TEST(IdentiferAllocator, CountsOnFromTheFirstId)
{
    CIdentiferAllocator zero;
    EXPECT_EQ(zero.Allocate(), 0);
    EXPECT_EQ(zero.Allocate(), 1);
    CIdentiferAllocator seeded(41);
    EXPECT_EQ(seeded.Allocate(), 41);
    EXPECT_EQ(seeded.Allocate(), 42);
}

} // namespace
