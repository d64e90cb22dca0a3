#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/CachedFileLocation.h"
#include "services/model/ImageUpdate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CKnownPtr<CImageUpdate> NewUpdate()
{
    return CKnownPtr<CImageUpdate>(CImageUpdate::Create());
}

std::wstring Text(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : std::wstring(L"<null>");
}

// A record with every field set to a value of its own.
CKnownPtr<CImageUpdate> FullUpdate()
{
    CKnownPtr<CImageUpdate> update = NewUpdate();
    update->SetIndex(7);
    update->SetSourceUri(L"C:\\old.jpg");
    update->SetMask(kUpdateUri | kUpdateName | kUpdateLocation | kUpdateImageSize);
    update->SetUri(L"C:\\new.jpg");
    update->SetName(L"new.jpg");
    update->SetFormat(L"jpg");
    update->SetExtension(L"jpeg");
    update->SetDescription(L"a description");
    update->SetText7(L"seven");
    const uint64_t size = (uint64_t{48} << 32) | 64;
    update->SetImageSize(&size);
    update->SetFileSize(12345);
    const uint64_t modified = 111, created = 222;
    update->SetModifiedTime(&modified);
    update->SetCreatedTime(&created);
    update->SetItemFlags(0x4, 0xC);
    update->SetFrameCount(3);
    update->SetLocation(CCachedFileLocation::Create(L"C:\\cache\\a.bmp"));
    CImageUpdate* nested = CImageUpdate::Create();
    nested->SetUri(L"nested");
    update->SetNested(nested);
    return update;
}

TEST(ImageUpdate, StartsEmpty)
{
    CKnownPtr<CImageUpdate> update = NewUpdate();
    EXPECT_EQ(update->GetIndex(), -1);
    EXPECT_EQ(update->GetMask(), 0u);
    EXPECT_EQ(Text(update->GetUri()), L"");
    EXPECT_EQ(Text(update->GetText7()), L"");
    EXPECT_EQ(update->GetLocation(), nullptr);
    EXPECT_EQ(update->GetNested(), nullptr);
    EXPECT_EQ(update->GetFrameCount(), -1);
    EXPECT_EQ(*update->GetImageSize(), 0u);
}

TEST(ImageUpdate, NullTextsAndPointersKeepTheField)
{
    CKnownPtr<CImageUpdate> update = FullUpdate();
    update->SetName(nullptr);
    update->SetUri(nullptr);
    update->SetSourceUri(nullptr);
    update->SetImageSize(nullptr);
    update->SetModifiedTime(nullptr);
    EXPECT_EQ(Text(update->GetName()), L"new.jpg");
    EXPECT_EQ(Text(update->GetUri()), L"C:\\new.jpg");
    EXPECT_EQ(Text(update->GetSourceUri()), L"C:\\old.jpg");
    EXPECT_EQ(*update->GetImageSize(), (uint64_t{48} << 32) | 64);
    EXPECT_EQ(*update->GetModifiedTime(), 111u);
}

TEST(ImageUpdate, NoSetterTouchesTheMask)
{
    CKnownPtr<CImageUpdate> update = NewUpdate();
    update->SetUri(L"x");
    update->SetName(L"y");
    update->SetFileSize(5);
    update->SetItemFlags(1, 1);
    EXPECT_EQ(update->GetMask(), 0u);
}

TEST(ImageUpdate, AMaskWithABitThatNamesNoFieldIsRefusedAndChangesNothing)
{
    const uint32_t unknown[] = {0x800, 0x2000, 0x4000, 0x8000, 0x10000, 0x200000, 0x80000000u};
    for (uint32_t bit : unknown) {
        CKnownPtr<CImageUpdate> update = NewUpdate();
        ASSERT_EQ(update->SetMask(kUpdateName), 1);
        EXPECT_EQ(update->SetMask(kUpdateName | kUpdateUri | bit), -1) << std::hex << bit;
        EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateName)) << std::hex << bit;
    }
    CKnownPtr<CImageUpdate> update = NewUpdate();
    EXPECT_EQ(update->SetMask(kUpdateKnownBits), 1);
    EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateKnownBits));
}

TEST(ImageUpdate, ItemFlagsAreMaskedIntoTheValue)
{
    struct Case
    {
        uint32_t before;
        uint32_t value;
        uint32_t mask;
        uint32_t after;
    };
    const Case cases[] = {
        {0x8, 0x4, 0xC, 0x4},  // the bits of the mask are replaced
        {0x8, 0x4, 0x0, 0x8},  // an empty mask changes nothing
        {0x3, 0xFF, 0x1, 0x3}, // bits outside the mask stay
        {0xF, 0x0, 0x6, 0x9},  // cleared where the mask says so
    };
    for (const Case& c : cases) {
        uint32_t mask = 0;
        CKnownPtr<CImageUpdate> fresh = NewUpdate();
        fresh->SetItemFlags(c.before, 0xF);
        EXPECT_EQ(fresh->SetItemFlags(c.value, c.mask), c.after);
        EXPECT_EQ(fresh->GetItemFlags(&mask), c.after);
        EXPECT_EQ(mask, 0xFu | c.mask);
    }
}

TEST(ImageUpdate, MergeCopiesOnlyTheFieldsTheOthersMaskNames)
{
    CKnownPtr<CImageUpdate> target = FullUpdate();
    CKnownPtr<CImageUpdate> other = NewUpdate();
    other->SetName(L"renamed.jpg");
    other->SetUri(L"not merged");
    other->SetFileSize(99);
    other->SetIndex(42);
    other->SetMask(kUpdateName);
    ASSERT_EQ(target->Merge(other.Get()), 1);
    EXPECT_EQ(Text(target->GetName()), L"renamed.jpg");
    EXPECT_EQ(Text(target->GetUri()), L"C:\\new.jpg");
    EXPECT_EQ(target->GetFileSize(), 12345);
    EXPECT_EQ(target->GetIndex(), 7);
    EXPECT_EQ(target->GetMask(), kUpdateUri | kUpdateName | kUpdateLocation | kUpdateImageSize);
}

TEST(ImageUpdate, MergeOfEveryMaskedField)
{
    CKnownPtr<CImageUpdate> source = FullUpdate();
    source->SetMask(kUpdateKnownBits);
    CKnownPtr<CImageUpdate> target = NewUpdate();
    target->SetItemFlags(0x1, 0x1);
    ASSERT_EQ(target->Merge(source.Get()), 1);
    EXPECT_EQ(target->GetMask(), static_cast<uint32_t>(kUpdateKnownBits));
    EXPECT_EQ(Text(target->GetUri()), L"C:\\new.jpg");
    EXPECT_EQ(Text(target->GetFormat()), L"jpg");
    EXPECT_EQ(Text(target->GetExtension()), L"jpeg");
    EXPECT_EQ(Text(target->GetDescription()), L"a description");
    EXPECT_EQ(Text(target->GetText7()), L"seven");
    EXPECT_EQ(*target->GetImageSize(), (uint64_t{48} << 32) | 64);
    EXPECT_EQ(target->GetFileSize(), 12345);
    EXPECT_EQ(*target->GetModifiedTime(), 111u);
    EXPECT_EQ(*target->GetCreatedTime(), 222u);
    uint32_t mask = 0;
    EXPECT_EQ(target->GetItemFlags(&mask), 0x5u);
    EXPECT_EQ(mask, 0xDu);
    EXPECT_EQ(target->GetFrameCount(), 3);
    ASSERT_NE(target->GetLocation(), nullptr);
    EXPECT_NE(target->GetLocation(), source->GetLocation());
    EXPECT_EQ(Text(target->GetLocation()->GetText3()), L"C:\\cache\\a.bmp");
    // Not mask fields.
    EXPECT_EQ(target->GetIndex(), -1);
    EXPECT_EQ(Text(target->GetSourceUri()), L"");
    EXPECT_EQ(target->GetNested(), nullptr);
}

TEST(ImageUpdate, MergeOfNullChangesNothing)
{
    CKnownPtr<CImageUpdate> target = FullUpdate();
    EXPECT_EQ(target->Merge(nullptr), 1);
    EXPECT_EQ(target->GetMask(), kUpdateUri | kUpdateName | kUpdateLocation | kUpdateImageSize);
}

TEST(ImageUpdate, CopyFromCopiesEveryFieldAndTheMask)
{
    CKnownPtr<CImageUpdate> source = FullUpdate();
    CKnownPtr<CImageUpdate> copy = NewUpdate();
    copy->SetDescription(L"overwritten");
    ASSERT_EQ(copy->CopyFrom(source.Get()), 1);
    EXPECT_EQ(copy->GetIndex(), 7);
    EXPECT_EQ(Text(copy->GetSourceUri()), L"C:\\old.jpg");
    EXPECT_EQ(copy->GetMask(), source->GetMask());
    EXPECT_EQ(Text(copy->GetDescription()), L"a description");
    EXPECT_EQ(copy->GetFrameCount(), 3);
    ASSERT_NE(copy->GetNested(), nullptr);
    EXPECT_EQ(Text(copy->GetNested()->GetUri()), L"nested");
    EXPECT_EQ(copy->CopyFrom(nullptr), 0);
    EXPECT_EQ(Text(copy->GetDescription()), L"a description");
}

TEST(ImageUpdate, CloneHasIndependentLocationAndNestedRecord)
{
    CKnownPtr<CImageUpdate> source = FullUpdate();
    CKnownPtr<IImageUpdate> clone(source->Clone());
    ASSERT_TRUE(clone);
    ASSERT_NE(clone->GetLocation(), nullptr);
    ASSERT_NE(clone->GetNested(), nullptr);
    EXPECT_NE(clone->GetLocation(), source->GetLocation());
    EXPECT_NE(clone->GetNested(), source->GetNested());

    void* part = nullptr;
    ASSERT_EQ(clone->GetLocation()->QueryInterface(IID_ICachedFileLocation, &part), 1);
    static_cast<ICachedFileLocation*>(part)->SetPath(L"C:\\elsewhere.bmp");
    clone->GetNested()->SetUri(L"changed");
    EXPECT_EQ(Text(source->GetLocation()->GetText3()), L"C:\\cache\\a.bmp");
    EXPECT_EQ(Text(source->GetNested()->GetUri()), L"nested");

    // The copy constructor does the same.
    CKnownPtr<CImageUpdate> copied(new CImageUpdate(*source));
    EXPECT_NE(copied->GetLocation(), source->GetLocation());
    EXPECT_EQ(Text(copied->GetNested()->GetUri()), L"nested");
}

TEST(ImageUpdate, AnswersOnlyItsOwnIdentities)
{
    CKnownPtr<CImageUpdate> update = NewUpdate();
    void* object = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(update->QueryInterface(IID_ILocation, &object), 0);
    EXPECT_EQ(object, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(update->QueryInterface(IID_IImageUpdate, &object), 1);
    EXPECT_EQ(object, static_cast<IImageUpdate*>(update.Get()));
}

} // namespace
