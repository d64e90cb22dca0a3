#include "base/core/Platform.h"

#include "browser/accessors/ItemAccessors.h"

#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/raster/Image.h"
#include "services/model/ImageSourceLocalFile.h"
#include "services/support/StubSourceProvider.h"
#include "support/FakeServiceManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SourceFacts
{
    const wchar_t* uri = L"C:\\pictures\\photo.jpg";
    const wchar_t* name = L"photo.jpg";
    const wchar_t* extension = L"jpg";
    int width = 0;
    int height = 0;
    int64_t fileSize = -1;
    uint64_t modified = 0;
    uint64_t created = 0;
    int flags = 0;
    const wchar_t* description = nullptr;
    const wchar_t* decryptedName = nullptr;
};

CImageSourceLocalFile* MakeSource(const SourceFacts& facts)
{
    CImageSourceLocalFile* source = new CImageSourceLocalFile(nullptr);
    source->SetUri(facts.uri);
    source->SetName(facts.name);
    source->SetExtension(facts.extension);
    source->SetWidth(facts.width);
    source->SetHeight(facts.height);
    source->SetFileSize(facts.fileSize);
    if (facts.modified != 0)
        source->SetModifiedTime(&facts.modified);
    if (facts.created != 0)
        source->SetCreatedTime(&facts.created);
    source->SetItemFlags(facts.flags);
    if (facts.description != nullptr)
        source->SetDescription(facts.description);
    if (facts.decryptedName != nullptr)
        source->SetDecryptedName(facts.decryptedName);
    return source;
}

std::unique_ptr<CImageItem> MakeItem(const SourceFacts& facts)
{
    return std::make_unique<CImageItem>(MakeSource(facts));
}

// A decoded image of the size, blue in every pixel.
CImageImpl* MakeImage(int width, int height)
{
    CImageImpl* image = new CImageImpl;
    CImage* pixels = new CImage;
    EXPECT_TRUE(pixels->CreateZeroed(width, height, 24));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            pixels->GetPixelAddress(x, row)[0] = 0xFF;
    image->SetImage(pixels);
    return image;
}

// Hands the item a loaded full image the way the loader does: the cache entry
// owns the image, the item points at the entry.
void GiveLoadedImage(CImageItem* item, CImageData& entry, IImage* image)
{
    entry.SetImage(image);
    item->SetImageData(&entry);
    item->SetImageState(kLoadStateLoaded);
}

TEST(ItemAccessors, FileSizeTextsFollowTheKindOfItem)
{
    struct Case
    {
        int64_t size;
        int flags;
        bool known;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, CImageItem::kFlagContainer, true, L""},
        {0, CImageItem::kFlagContainer | CImageItem::kFlagContainerFile, true, L"0 B"},
        {0, 0, true, L"0 B"},
        {1536, 0, true, L"1.50 KB"},
        {-1, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SourceFacts facts;
        facts.fileSize = c.size;
        facts.flags = c.flags;
        std::unique_ptr<CImageItem> item = MakeItem(facts);
        CString text(L"keep");
        EXPECT_EQ(GetItemFileSizeText(item.get(), text), c.known) << c.size << " " << c.flags;
        EXPECT_STREQ(text.GetText(), c.known ? c.text : L"keep");
    }
    CString text;
    EXPECT_FALSE(GetItemFileSizeText(nullptr, text));
}

TEST(ItemAccessors, CreationTimeFallsBackToTheModificationTime)
{
    SourceFacts facts;
    facts.modified = 200;
    std::unique_ptr<CImageItem> item = MakeItem(facts);
    uint64_t time = 0;
    ASSERT_TRUE(GetItemCreationTime(item.get(), time));
    EXPECT_EQ(time, 200u);
    facts.created = 100;
    item = MakeItem(facts);
    ASSERT_TRUE(GetItemCreationTime(item.get(), time));
    EXPECT_EQ(time, 100u);
    EXPECT_FALSE(GetItemCreationTime(nullptr, time));
    CImageItem empty(nullptr);
    EXPECT_FALSE(GetItemCreationTime(&empty, time));
    EXPECT_EQ(time, 100u);
}

TEST(ItemAccessors, SizesComeFromTheImageThenTheMetadataThenTheSource)
{
    SourceFacts facts;
    facts.width = 30;
    facts.height = 20;
    std::unique_ptr<CImageItem> item = MakeItem(facts);
    CString text;
    ASSERT_TRUE(GetImageItemSizeText(item.get(), text));
    EXPECT_STREQ(text.GetText(), L"30 * 20");
    EXPECT_EQ(GetItemPixelCount(item.get()), 600u);

    CImageAttributes* attributes = new CImageAttributes;
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeWidth, 640));
    attributes->Add(new CImageAttributeFormatedInteger(kAttributeHeight, 480));
    item->GetSource()->SetAttributes(attributes);
    SIZE size = {};
    ASSERT_TRUE(item->GetImageSize(size, true));
    EXPECT_EQ(size.cx, 640);
    ASSERT_TRUE(item->GetImageSize(size, false));
    EXPECT_EQ(size.cx, 30);

    CImageData decoded;
    GiveLoadedImage(item.get(), decoded, MakeImage(4, 3));
    ASSERT_TRUE(GetImageItemSizeText(item.get(), text));
    EXPECT_STREQ(text.GetText(), L"4 * 3");

    std::unique_ptr<CImageItem> unknown = MakeItem(SourceFacts());
    CString keep(L"keep");
    EXPECT_FALSE(GetImageItemSizeText(unknown.get(), keep));
    EXPECT_EQ(GetItemPixelCount(unknown.get()), 0u);
    EXPECT_STREQ(keep.GetText(), L"keep");
}

TEST(ItemAccessors, AttributeTextsOfSizeAndMetadata)
{
    SourceFacts facts;
    facts.width = 640;
    std::unique_ptr<CImageItem> item = MakeItem(facts);
    CImageAttributes* attributes = new CImageAttributes;
    attributes->Add(new CImageAttributeString(kAttributeCameraModel, L"Model X"));
    item->GetSource()->SetAttributes(attributes);
    CString text;
    ASSERT_TRUE(GetItemAttributeText(item.get(), kAttributeWidth, text));
    CKnownPtr<CImageAttributeFormatedInteger> expected(
        new CImageAttributeFormatedInteger(kAttributeWidth, 640));
    EXPECT_STREQ(text.GetText(), expected->GetText());
    EXPECT_FALSE(GetItemAttributeText(item.get(), kAttributeHeight, text));
    ASSERT_TRUE(GetItemAttributeText(item.get(), kAttributeCameraModel, text));
    EXPECT_STREQ(text.GetText(), L"Model X");
    EXPECT_FALSE(GetItemAttributeText(item.get(), 40, text));
}

TEST(ItemAccessors, DisplayNamesPreferTheDecryptedName)
{
    SourceFacts facts;
    CKnownPtr<IImageSource> plain(MakeSource(facts));
    EXPECT_STREQ(GetItemDisplayName(plain.Get()), L"photo.jpg");
    facts.decryptedName = L"secret.jpg";
    CKnownPtr<IImageSource> encrypted(MakeSource(facts));
    EXPECT_STREQ(GetItemDisplayName(encrypted.Get()), L"secret.jpg");
    EXPECT_EQ(GetItemDisplayName(nullptr), nullptr);
    CImageItem empty(nullptr);
    CString text;
    EXPECT_FALSE(GetItemDisplayText(&empty, text));
    EXPECT_FALSE(GetItemUri(&empty, text));
}

TEST(ItemAccessors, ReplaceFileExtensionKeepsOrReplacesTheExtension)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* result;
    };
    const Case cases[] = {
        {L"photo.jpg", L"jpg", L"photo.jpg"},
        {L"photo", L"png", L"photo.png"},
        {L"photo.JPG", L"jpg", L"photo.jpg"},
        {L"C:\\a\\photo.gif", L"png", L"photo.png"},
        {L"C:\\a\\photo.png", L"png", L"C:\\a\\photo.png"},
    };
    for (const Case& c : cases) {
        CString result;
        ASSERT_TRUE(ReplaceFileExtension(c.name, c.extension, result)) << c.name;
        EXPECT_STREQ(result.GetText(), c.result) << c.name;
    }
    CString result(L"keep");
    EXPECT_FALSE(ReplaceFileExtension(L"", L"jpg", result));
    EXPECT_STREQ(result.GetText(), L"keep");
}

class ItemAccessorsAtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SourceFacts first;
        first.description = L"first";
        first.width = 8;
        first.height = 6;
        m_controller.AddItem(MakeItem(first).release());
        SourceFacts second;
        second.uri = L"capture:///screen";
        second.name = L"screen.png";
        second.extension = L"png";
        m_controller.AddItem(MakeItem(second).release());
    }

    CImageController m_controller;
};

TEST_F(ItemAccessorsAtTest, TextsByIndexAndNothingOutsideTheList)
{
    CString text;
    ASSERT_TRUE(GetItemName(&m_controller, 0, text));
    EXPECT_STREQ(text.GetText(), L"C:\\pictures\\photo.jpg");
    ASSERT_TRUE(GetItemFileName(&m_controller, 1, text));
    EXPECT_STREQ(text.GetText(), L"screen.png");
    ASSERT_TRUE(GetItemExtension(&m_controller, 1, text));
    EXPECT_STREQ(text.GetText(), L"png");
    ASSERT_TRUE(GetItemDescription(&m_controller, 0, text));
    EXPECT_STREQ(text.GetText(), L"first");
    ASSERT_TRUE(GetItemSizeText(&m_controller, 0, text));
    EXPECT_STREQ(text.GetText(), L"8 * 6");
    ASSERT_TRUE(GetItemDisplayTextAt(&m_controller, 1, text));
    EXPECT_STREQ(text.GetText(), L"screen.png");

    CString keep(L"keep");
    for (int index : {-1, 2}) {
        EXPECT_FALSE(GetItemName(&m_controller, index, keep));
        EXPECT_FALSE(GetItemFileName(&m_controller, index, keep));
        EXPECT_FALSE(GetItemExtension(&m_controller, index, keep));
        EXPECT_FALSE(GetItemDescription(&m_controller, index, keep));
        EXPECT_FALSE(GetItemSizeText(&m_controller, index, keep));
        EXPECT_FALSE(GetItemFileSizeTextAt(&m_controller, index, keep));
        EXPECT_FALSE(GetItemDisplayTextAt(&m_controller, index, keep));
        EXPECT_EQ(GetRenameSelectionLength(&m_controller, index, L"C:\\new name.jpg"), -1);
    }
    EXPECT_STREQ(keep.GetText(), L"keep");
}

TEST_F(ItemAccessorsAtTest, RenameSelectionCoversTheTitleWhenTheExtensionStays)
{
    EXPECT_EQ(GetRenameSelectionLength(&m_controller, 0, L"C:\\x\\renamed.JPG"), 7);
    EXPECT_EQ(GetRenameSelectionLength(&m_controller, 0, L"renamed.png"), -1);
    EXPECT_EQ(GetRenameSelectionLength(&m_controller, 0, L"renamed"), -1);
    EXPECT_EQ(GetRenameSelectionLength(&m_controller, 0, L".jpg"), -1);
}

TEST_F(ItemAccessorsAtTest, DecodedImagesAreSavedAndCopiedBack)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    EXPECT_EQ(SaveItemImage(&m_controller, 0, data.Get()), kResultFail);
    CImage copy;
    EXPECT_EQ(SaveItemDataToFile(&m_controller, 0, copy), kResultFail);

    CImageData decoded;
    GiveLoadedImage(m_controller.GetItem(0), decoded, MakeImage(5, 4));
    EXPECT_EQ(SaveItemImage(&m_controller, 0, data.Get()), kResultOk);
    EXPECT_GT(data->GetSize(), 0u);
    ASSERT_EQ(SaveItemDataToFile(&m_controller, 0, copy), kResultOk);
    EXPECT_EQ(copy.GetWidth(), 5);
    EXPECT_EQ(copy.GetHeight(), 4);
    EXPECT_EQ(copy.GetPixelAddress(2, 2)[0], 0xFF);
}

TEST(ItemAccessors, ShellInfoGivesAddressNameAndASmallIcon)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    test::CTempFolder folder;
    CString path = folder / L"shown.jpg";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, test::CTempFolder::Bytes("x")));
    CImageController controller;
    SourceFacts facts;
    facts.uri = path;
    facts.name = L"shown.jpg";
    controller.AddItem(MakeItem(facts).release());
    CString uri, name;
    HICON raw = nullptr;
    ASSERT_TRUE(GetItemShellInfo(&controller, 0, uri, name, raw));
    CIcon icon(raw);
    EXPECT_NE(icon.Get(), nullptr);
    EXPECT_STREQ(uri.GetText(), path.GetText());
    EXPECT_STREQ(name.GetText(), L"shown.jpg");
    raw = nullptr;
    EXPECT_FALSE(GetItemShellInfo(&controller, 1, uri, name, raw));
    EXPECT_EQ(raw, nullptr);
    CoUninitialize();
}

// Only the capture source's provider answers the addresses, and it needs no
// user to search.
class CCaptureManager : public test::CFakeServiceManager
{
public:
    class CProvider : public test::CStubSourceProvider
    {
    public:
        int interactive = 0;
        int IsInteractive() override { return interactive; }
    } capture;

    ISourceProvider* FindSourceProvider(const wchar_t* uri) override
    {
        return wcsncmp(uri, L"capture:", 8) == 0 ? &capture : nullptr;
    }
};

TEST_F(ItemAccessorsAtTest, CollectedUrisAreThoseOfNonInteractiveSources)
{
    CCaptureManager manager;
    CStringArray uris;
    ASSERT_TRUE(CollectItemUris(&m_controller, &manager, uris));
    ASSERT_EQ(uris.GetSize(), 1);
    EXPECT_STREQ(uris[0].GetText(), L"capture:///screen");
    uris.RemoveAll();
    ASSERT_TRUE(CollectSelectedItemUris(&m_controller, &manager, {0, 5, 1, 1}, uris));
    EXPECT_EQ(uris.GetSize(), 2);
}

TEST_F(ItemAccessorsAtTest, GuardsGiveBackOnlyWhatWasTaken)
{
    m_controller.Lock();
    {
        CControllerLock untaken(&m_controller);
    }
    EXPECT_TRUE(m_controller.IsLocked());
    {
        CControllerLock lock(&m_controller);
        lock.Take();
    }
    EXPECT_FALSE(m_controller.IsLocked());

    m_controller.HoldSearchMerge();
    {
        CSearchMergeHold untaken(&m_controller);
    }
    EXPECT_TRUE(m_controller.IsSearchMergeHeld());
    {
        CSearchMergeHold hold(&m_controller);
        hold.Take();
    }
    EXPECT_FALSE(m_controller.IsSearchMergeHeld());
}

} // namespace
