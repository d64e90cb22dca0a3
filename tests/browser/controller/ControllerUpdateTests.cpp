// Change records merged into the browsed items: every mask bit reaches its
// field of the item's source, deleted items leave the list once at the end,
// and records for unknown items or with bits that name no field change
// nothing they should not.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "services/model/ImageUpdate.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

// Notes OnItemUpdated and OnItemsRemoved as "updated(p,mask)" and
// "removed(p,q,...)".
class CUpdateLog : public CImageControllerObserver
{
public:
    std::vector<std::string> calls;
    int OnItemUpdated(int position, uint32_t mask) override
    {
        calls.push_back("updated(" + std::to_string(position) + "," + std::to_string(mask) + ")");
        return 0;
    }
    int OnItemsRemoved(const std::vector<int>& positions) override
    {
        std::string call = "removed(";
        for (size_t i = 0; i < positions.size(); ++i)
            call += (i > 0 ? "," : "") + std::to_string(positions[i]);
        calls.push_back(call + ")");
        return 0;
    }
};

// A location that counts the copies made of it.
class CFakeLocation : public ILocation
{
public:
    explicit CFakeLocation(const wchar_t* text, int* clones) : m_text(text), m_clones(clones) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ILocation* Clone() override
    {
        ++*m_clones;
        return new CFakeLocation(m_text, m_clones);
    }
    const wchar_t* GetText3() override { return m_text; }
    int GetValue4() override { return 0; }
    const wchar_t* GetText5() override { return L""; }

private:
    virtual ~CFakeLocation() = default;
    const wchar_t* m_text;
    int* m_clones;
};

// A source that keeps the location it is given (the plain one drops it).
class CLocatedSource : public test::CCountingSource
{
public:
    ILocation* GetLocation() override { return m_location.Get(); }
    int SetLocation(ILocation* location) override
    {
        m_location.Attach(location);
        return 1;
    }

private:
    CKnownPtr<ILocation> m_location;
};

// A record whose mask the test chooses freely, bits that name no field
// included (the plain record refuses those).
class CFreeMaskUpdate : public CImageUpdate
{
public:
    explicit CFreeMaskUpdate(uint32_t mask) : m_mask(mask) {}
    uint32_t GetMask() override { return m_mask; }

private:
    uint32_t m_mask;
};

CKnownPtr<IImageUpdate> MakeUpdate(int index, const wchar_t* sourceUri = L"")
{
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    update->SetIndex(index);
    update->SetSourceUri(sourceUri);
    return update;
}

class ControllerUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* uri : {L"C:\\p\\a.jpg", L"C:\\p\\b.jpg", L"C:\\p\\c.jpg", L"C:\\p\\d.jpg"}) {
            auto* source = new CLocatedSource();
            source->SetUri(uri);
            source->SetName(L"name");
            source->SetDecryptedName(L"secret");
            source->SetItemFlags(0x4 | 0x10);
            m_controller.AddItem(new CImageItem(source));
        }
        ASSERT_EQ(m_controller.Subscribe(&m_log), 0);
    }

    IImageSource* Source(int position) { return m_controller.GetItem(position)->GetSource(); }

    CImageController m_controller;
    CUpdateLog m_log;
};

TEST_F(ControllerUpdateTest, EachMaskBitCopiesItsFieldIntoTheSource)
{
    int clones = 0;
    const uint64_t size = 640ull | (480ull << 32);
    const uint64_t modified = 1111, created = 2222;
    struct Case
    {
        const char* name;
        uint32_t mask;
        std::function<void(IImageUpdate&)> fill;
        std::function<bool(IImageSource&, CImageItem&)> check;
    };
    const Case cases[] = {
        {"uri", kUpdateUri, [](IImageUpdate& u) { u.SetUri(L"C:\\q\\x.jpg"); },
         [](IImageSource& s, CImageItem&) { return std::wstring(s.GetUri()) == L"C:\\q\\x.jpg"; }},
        {"location", kUpdateLocation,
         [&](IImageUpdate& u) { u.SetLocation(new CFakeLocation(L"loc", &clones)); },
         [&](IImageSource& s, CImageItem&) {
             return s.GetLocation() != nullptr && std::wstring(s.GetLocation()->GetText3()) == L"loc" &&
                    clones == 1;
         }},
        {"name clears the decrypted name", kUpdateName, [](IImageUpdate& u) { u.SetName(L"renamed.jpg"); },
         [](IImageSource& s, CImageItem&) {
             return std::wstring(s.GetName()) == L"renamed.jpg" && std::wstring(s.GetDecryptedName()).empty();
         }},
        {"format", kUpdateFormat, [](IImageUpdate& u) { u.SetFormat(L"png"); },
         [](IImageSource& s, CImageItem&) { return std::wstring(s.GetFormat()) == L"png"; }},
        {"extension resets the icon", kUpdateExtension, [](IImageUpdate& u) { u.SetExtension(L"png"); },
         [](IImageSource& s, CImageItem& i) {
             return std::wstring(s.GetExtension()) == L"png" && i.GetIconIndex() == -1;
         }},
        {"description", kUpdateDescription, [](IImageUpdate& u) { u.SetDescription(L"a view"); },
         [](IImageSource& s, CImageItem&) { return std::wstring(s.GetDescription()) == L"a view"; }},
        {"image size", kUpdateImageSize, [&](IImageUpdate& u) { u.SetImageSize(&size); },
         [](IImageSource& s, CImageItem&) { return s.GetWidth() == 640 && s.GetHeight() == 480; }},
        {"file size", kUpdateFileSize, [](IImageUpdate& u) { u.SetFileSize(123456789012ll); },
         [](IImageSource& s, CImageItem&) { return s.GetFileSize() == 123456789012ll; }},
        {"modified time", kUpdateModifiedTime, [&](IImageUpdate& u) { u.SetModifiedTime(&modified); },
         [](IImageSource& s, CImageItem&) {
             uint64_t t = 0;
             return s.GetModifiedTime(&t) && t == 1111;
         }},
        {"created time", kUpdateCreatedTime, [&](IImageUpdate& u) { u.SetCreatedTime(&created); },
         [](IImageSource& s, CImageItem&) {
             uint64_t t = 0;
             return s.GetCreatedTime(&t) && t == 2222;
         }},
        // Only the bits under the record's mask change: 0x4 goes, 0x8 comes,
        // 0x10 outside the mask stays.
        {"attribute bits", kUpdateItemFlags, [](IImageUpdate& u) { u.SetItemFlags(0x8, 0x4 | 0x8); },
         [](IImageSource& s, CImageItem&) { return s.GetItemFlags() == (0x8 | 0x10); }},
        {"frame count", kUpdateFrameCount, [](IImageUpdate& u) { u.SetFrameCount(7); },
         [](IImageSource& s, CImageItem&) { return s.GetFrameCount() == 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_controller.GetItem(1)->SetIconIndex(12);
        CKnownPtr<IImageUpdate> update = MakeUpdate(1);
        c.fill(*update);
        update->SetMask(c.mask);
        m_log.calls.clear();
        ASSERT_TRUE(m_controller.ApplyUpdate(update.Get()));
        EXPECT_TRUE(c.check(*Source(1), *m_controller.GetItem(1)));
        EXPECT_EQ(m_log.calls, std::vector<std::string>{"updated(1," + std::to_string(c.mask) + ")"});
        // The neighbours are untouched.
        EXPECT_STREQ(Source(0)->GetUri(), L"C:\\p\\a.jpg");
        EXPECT_STREQ(Source(2)->GetName(), L"name");
    }
}

TEST_F(ControllerUpdateTest, AnExtensionUpdateResetsTheIconEvenWhenTheTextIsTheSame)
{
    Source(0)->SetExtension(L"jpg");
    m_controller.GetItem(0)->SetIconIndex(5);
    CKnownPtr<IImageUpdate> update = MakeUpdate(0);
    update->SetExtension(L"jpg");
    update->SetMask(kUpdateExtension);
    ASSERT_TRUE(m_controller.ApplyUpdate(update.Get()));
    EXPECT_EQ(m_controller.GetItem(0)->GetIconIndex(), -1);
}

// Bits that name no field copy nothing, but the item is still reported
// changed with the record's whole mask.
TEST_F(ControllerUpdateTest, BitsThatNameNoFieldChangeNothingAndAreReported)
{
    const uint32_t masks[] = {0x800, 0x2000, 0x80000, 0x80000000u, 0x800 | kUpdateFileSize};
    for (uint32_t mask : masks) {
        SCOPED_TRACE(mask);
        CKnownPtr<IImageUpdate> update(new CFreeMaskUpdate(mask));
        update->SetIndex(2);
        update->SetFileSize(77);
        update->SetText7(L"ignored");
        m_log.calls.clear();
        EXPECT_TRUE(m_controller.ApplyUpdate(update.Get()));
        EXPECT_EQ(m_log.calls, std::vector<std::string>{"updated(2," + std::to_string(mask) + ")"});
        EXPECT_EQ(Source(2)->GetFileSize(), (mask & kUpdateFileSize) != 0 ? 77 : -1);
        Source(2)->SetFileSize(-1);
        EXPECT_STREQ(Source(2)->GetName(), L"name");
        EXPECT_EQ(m_controller.GetCount(), 4);
    }
}

TEST_F(ControllerUpdateTest, RecordsThatFindNoItemOrCarryNothingAreRefused)
{
    CKnownPtr<IImageUpdate> unknownUri = MakeUpdate(-1, L"C:\\p\\missing.jpg");
    unknownUri->SetName(L"x");
    unknownUri->SetMask(kUpdateName);
    CKnownPtr<IImageUpdate> outOfRange = MakeUpdate(9);
    outOfRange->SetName(L"x");
    outOfRange->SetMask(kUpdateName);
    // The index names another item than the source URI: the URI wins.
    CKnownPtr<IImageUpdate> mismatched = MakeUpdate(0, L"C:\\p\\missing.jpg");
    mismatched->SetName(L"x");
    mismatched->SetMask(kUpdateName);
    CKnownPtr<IImageUpdate> empty = MakeUpdate(1);
    for (IImageUpdate* update : {unknownUri.Get(), outOfRange.Get(), mismatched.Get(), empty.Get()})
        EXPECT_FALSE(m_controller.ApplyUpdate(update));
    EXPECT_FALSE(m_controller.ApplyUpdate(nullptr));
    EXPECT_TRUE(m_log.calls.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(Source(i)->GetName(), L"name");

    // Found by its source URI, ignoring case, when the index is unknown.
    CKnownPtr<IImageUpdate> byUri = MakeUpdate(-1, L"c:\\P\\C.JPG");
    byUri->SetName(L"found");
    byUri->SetMask(kUpdateName);
    EXPECT_TRUE(m_controller.ApplyUpdate(byUri.Get()));
    EXPECT_STREQ(Source(2)->GetName(), L"found");
}

TEST_F(ControllerUpdateTest, NestedRecordsAreMergedAndDeletedItemsLeaveOnceAtTheEnd)
{
    // Item 0 renamed, with a nested record deleting item 2 by its URI.
    CKnownPtr<IImageUpdate> update = MakeUpdate(0);
    update->SetName(L"first");
    update->SetMask(kUpdateName);
    CKnownPtr<IImageUpdate> nested = MakeUpdate(-1, L"C:\\p\\c.jpg");
    nested->SetMask(kUpdateRemoved);
    update->SetNested(nested.Detach());
    ASSERT_TRUE(m_controller.ApplyUpdate(update.Get()));
    EXPECT_STREQ(Source(0)->GetName(), L"first");
    ASSERT_EQ(m_controller.GetCount(), 3);
    EXPECT_STREQ(Source(2)->GetUri(), L"C:\\p\\d.jpg");
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"updated(0,512)", "removed(2)"}));
}

TEST_F(ControllerUpdateTest, ApplyUpdatesRemovesEveryDeletedItemInOnePass)
{
    std::vector<CKnownPtr<IImageUpdate>> updates;
    for (int index : {3, 1, 3}) {
        updates.push_back(MakeUpdate(index));
        updates.back()->SetMask(kUpdateRemoved);
    }
    updates.push_back(MakeUpdate(2));
    updates.back()->SetName(L"kept");
    updates.back()->SetMask(kUpdateName);
    updates.push_back(CKnownPtr<IImageUpdate>());
    EXPECT_TRUE(m_controller.ApplyUpdates(updates));
    ASSERT_EQ(m_controller.GetCount(), 2);
    EXPECT_STREQ(Source(0)->GetUri(), L"C:\\p\\a.jpg");
    EXPECT_STREQ(Source(1)->GetName(), L"kept");
    // One report, positions as they were before the removal.
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"updated(2,512)", "removed(1,3)"}));
}

TEST_F(ControllerUpdateTest, ABusyItemIsNeitherRemovedNorMerged)
{
    m_controller.GetItem(1)->SetTaskFlag(kTaskThumbnail, true);
    // The loader holds no job for it: the removal cannot end the task.
    CKnownPtr<IImageUpdate> update = MakeUpdate(1);
    update->SetMask(kUpdateRemoved);
    EXPECT_TRUE(m_controller.ApplyUpdate(update.Get()));
    EXPECT_EQ(m_controller.GetCount(), 4);
    EXPECT_EQ(m_controller.RemoveItem(1), -21);
    m_controller.GetItem(1)->SetTaskFlag(kTaskThumbnail, false);
    EXPECT_EQ(m_controller.RemoveItem(1), 0);
    EXPECT_EQ(m_controller.RemoveItem(7), -1);
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"removed(1)"});
}

TEST_F(ControllerUpdateTest, RemovalsShiftTheCachedImagesAboveThem)
{
    // Cached thumbnails of items 0, 2 and 3, as the loader leaves them.
    CImageData* data[4] = {};
    for (int i : {0, 2, 3}) {
        data[i] = new CImageData;
        data[i]->SetIndex(i);
        m_controller.GetThumbnailCache().Add(data[i]);
    }
    std::vector<int> removed, refused;
    m_controller.GetItem(0)->SetTaskFlag(kTaskFullImage, true);
    EXPECT_EQ(m_controller.RemoveItems({0, 1}, removed, refused), 0);
    EXPECT_EQ(removed, std::vector<int>{1});
    EXPECT_EQ(refused, std::vector<int>{0});
    EXPECT_EQ(data[0]->GetIndex(), 0);
    EXPECT_EQ(data[2]->GetIndex(), 1);
    EXPECT_EQ(data[3]->GetIndex(), 2);
    m_log.calls.clear();
    EXPECT_EQ(m_controller.RemoveItems({0}, removed, refused), -1);
    EXPECT_TRUE(m_log.calls.empty());
    m_controller.GetItem(0)->SetTaskFlag(kTaskFullImage, false);
}

} // namespace
