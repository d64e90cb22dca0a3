// The item records of brushes: the image source a search reports for a
// brush, the renumbering update, and the update filled after a brush or its
// set was rewritten.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "plugins/Quillset/uri/BrushItems.h"
#include "services/model/ServiceInterfaces.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillset_brush_items_tests {

using quillset::CreateBrushSource;
using quillset::FillBrushUpdate;
using quillset::MakeBrushUpdate;
using quillset::ReadBrushSetTimes;
using quillset::SBrushSetTimes;

// A source provider that only has to be someone: the records keep a plain
// pointer to their owner and never call it here.
class CBrushItemsProvider final : public ISourceProvider
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"brush items"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t*) override { return 0; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService**) override { return 0; }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

uint64_t BrushItemsTimeValue(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A set file in a fresh folder whose last-write time is a known value; the
// creation time is whatever the file system keeps (Wine on a Linux file
// system may not keep the one it is given), so it is read back from the
// system itself.
class BrushItemsTest : public testing::Test
{
protected:
    static constexpr uint64_t kWritten = 0x01D9'1234'5678'9ABCull;

    void SetUp() override
    {
        m_setPath = m_folder / L"Soft.ABR";
        ASSERT_TRUE(test::CTempFolder::WriteBytes(m_setPath, {0, 2, 0, 1}));
        {
            CKernelHandle file(::CreateFileW(m_setPath, FILE_WRITE_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                             nullptr));
            ASSERT_TRUE(file);
            FILETIME written;
            written.dwLowDateTime = static_cast<DWORD>(kWritten);
            written.dwHighDateTime = static_cast<DWORD>(kWritten >> 32);
            ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &written));
        }
        WIN32_FILE_ATTRIBUTE_DATA data;
        ASSERT_TRUE(::GetFileAttributesExW(m_setPath, GetFileExInfoStandard, &data));
        ASSERT_EQ(BrushItemsTimeValue(data.ftLastWriteTime), kWritten);
        m_created = BrushItemsTimeValue(data.ftCreationTime);
    }

    std::wstring SetPath() const { return std::wstring(m_setPath.GetText()); }

    test::CTempFolder m_folder;
    CString m_setPath;
    uint64_t m_created = 0;
};

TEST_F(BrushItemsTest, TheSetTimesAreTheFilesOrZeroWhenItCannotBeRead)
{
    const SBrushSetTimes times = ReadBrushSetTimes(m_setPath);
    EXPECT_EQ(times.modified, kWritten);
    EXPECT_EQ(times.created, m_created);
    for (const wchar_t* path : {L"", static_cast<const wchar_t*>(nullptr)}) {
        const SBrushSetTimes none = ReadBrushSetTimes(path);
        EXPECT_EQ(none.modified, 0u);
        EXPECT_EQ(none.created, 0u);
    }
    const SBrushSetTimes missing = ReadBrushSetTimes(m_folder / L"missing.abr");
    EXPECT_EQ(missing.modified, 0u);
    EXPECT_EQ(missing.created, 0u);
}

TEST_F(BrushItemsTest, ABrushSourceCarriesItsNamesTheSetTimesAndNoSize)
{
    CBrushItemsProvider provider;
    const std::wstring uri = L"quillset:///" + SetPath() + L"?3.abr";
    CKnownPtr<CImageSourceVirtualFile> source =
        CreateBrushSource(uri.c_str(), L"Soft-3.abr", L"abr", ReadBrushSetTimes(m_setPath), &provider);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetProvider(), &provider);
    EXPECT_EQ(std::wstring(source->GetUri()), uri);
    EXPECT_STREQ(source->GetName(), L"Soft-3.abr");
    EXPECT_STREQ(source->GetFormat(), L"abr");
    EXPECT_STREQ(source->GetExtension(), L"abr");
    EXPECT_EQ(source->GetFileSize(), -1);
    EXPECT_EQ(source->GetWidth(), 0);
    EXPECT_EQ(source->GetHeight(), 0);
    uint64_t time = 1;
    source->GetModifiedTime(&time);
    EXPECT_EQ(time, kWritten);
    time = 1;
    source->GetCreatedTime(&time);
    EXPECT_EQ(time, m_created);
    EXPECT_EQ(source->GetItemFlags(), 0);
    // A brush is no file of its own: nothing to show in the shell, no parent.
    EXPECT_EQ(source->GetParentUri(nullptr), 0);
}

TEST_F(BrushItemsTest, ABrushSourceOfAVanishedSetHasZeroTimes)
{
    CBrushItemsProvider provider;
    CKnownPtr<CImageSourceVirtualFile> source =
        CreateBrushSource(L"quillset:///C:\\gone.jbr?1.jbr", L"gone-1.jbr", L"jbr",
                          ReadBrushSetTimes(L"C:\\gone.jbr"), &provider);
    ASSERT_TRUE(source);
    uint64_t time = 1;
    source->GetModifiedTime(&time);
    EXPECT_EQ(time, 0u);
    time = 1;
    source->GetCreatedTime(&time);
    EXPECT_EQ(time, 0u);
    EXPECT_STREQ(source->GetFormat(), L"jbr");
}

// Renumbering after a delete: the item known by the old URI takes the new
// number's URI and name; nothing else is applied.
TEST(BrushItemsUpdateTest, ARenumberingMovesTheOldUrisItemToTheNewNumber)
{
    struct SCase
    {
        const wchar_t* setPath;
        int oldIndex;
        int newIndex;
        const wchar_t* sourceUri;
        const wchar_t* uri;
        const wchar_t* name;
    };
    const SCase cases[] = {
        {L"C:\\B\\Soft.ABR", 2, 1, L"quillset:///C:\\B\\Soft.ABR?3.abr", L"quillset:///C:\\B\\Soft.ABR?2.abr",
         L"Soft-2.abr"},
        {L"C:\\B\\Soft.abr", 1, 0, L"quillset:///C:\\B\\Soft.abr?2.abr", L"quillset:///C:\\B\\Soft.abr?1.abr",
         L"Soft-1.abr"},
        {L"D:\\a.b\\set.JBR", 10, 9, L"quillset:///D:\\a.b\\set.JBR?11.jbr",
         L"quillset:///D:\\a.b\\set.JBR?10.jbr", L"set-10.jbr"},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.setPath << L" " << entry.oldIndex);
        CKnownPtr<CImageUpdate> update = MakeBrushUpdate(entry.setPath, entry.oldIndex, entry.newIndex);
        ASSERT_TRUE(update);
        EXPECT_EQ(update->GetMask(), 0x201u);
        EXPECT_EQ(update->GetMask(), static_cast<uint32_t>(kUpdateUri | kUpdateName));
        EXPECT_STREQ(update->GetSourceUri(), entry.sourceUri);
        EXPECT_STREQ(update->GetUri(), entry.uri);
        EXPECT_STREQ(update->GetName(), entry.name);
        EXPECT_STREQ(update->GetFormat(), L"");
        EXPECT_EQ(update->GetNested(), nullptr);
    }
}

// After a rewrite: a brush's update names the brush and carries its type and
// the set's new time; the whole set's update only the time. Either way the
// host reloads image and thumbnail, and whatever mask the caller had set is
// replaced.
TEST_F(BrushItemsTest, AFilledUpdateNamesTheBrushOrOnlyTheSetsNewTime)
{
    struct SCase
    {
        int index;
        bool wholeFile;
        uint32_t mask;
        const wchar_t* uriTail;
        const wchar_t* name;
        const wchar_t* format;
        int64_t fileSize;
    };
    const SCase cases[] = {
        {0, false, 0x6F5, L"?1.abr", L"Soft-1.abr", L"abr", -1},
        {4, false, 0x6F5, L"?5.abr", L"Soft-5.abr", L"abr", -1},
        // The whole set: the caller's own fields stay as they were.
        {0, true, 0xE0, nullptr, L"caller's name", L"caller's format", 1234},
        {3, true, 0xE0, nullptr, L"caller's name", L"caller's format", 1234},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.index << (entry.wholeFile ? L" whole" : L" brush"));
        CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
        ASSERT_TRUE(update);
        update->SetUri(L"caller's uri");
        update->SetName(L"caller's name");
        update->SetFormat(L"caller's format");
        update->SetExtension(L"caller's format");
        update->SetFileSize(1234);
        ASSERT_EQ(update->SetMask(kUpdateRemoved | kUpdateImageSize | kUpdateFrameCount), 1);
        FillBrushUpdate(update.Get(), m_setPath, entry.index, entry.wholeFile);
        EXPECT_EQ(update->GetMask(), entry.mask);
        const std::wstring uri =
            entry.uriTail != nullptr ? L"quillset:///" + SetPath() + entry.uriTail : L"caller's uri";
        EXPECT_EQ(std::wstring(update->GetUri()), uri);
        EXPECT_STREQ(update->GetName(), entry.name);
        EXPECT_STREQ(update->GetFormat(), entry.format);
        EXPECT_STREQ(update->GetExtension(), entry.format);
        EXPECT_EQ(update->GetFileSize(), entry.fileSize);
        ASSERT_NE(update->GetModifiedTime(), nullptr);
        EXPECT_EQ(*update->GetModifiedTime(), kWritten);
    }
}

TEST_F(BrushItemsTest, AFilledUpdateOfAVanishedSetHasTimeZeroAndNullIsLeftAlone)
{
    CKnownPtr<CImageUpdate> update(CImageUpdate::Create());
    ASSERT_TRUE(update);
    const uint64_t earlier = 77;
    update->SetModifiedTime(&earlier);
    const CString missing = m_folder / L"missing.abr";
    FillBrushUpdate(update.Get(), missing, 1, false);
    EXPECT_EQ(update->GetMask(), 0x6F5u);
    EXPECT_EQ(*update->GetModifiedTime(), 0u);
    EXPECT_STREQ(update->GetName(), L"missing-2.abr");
    FillBrushUpdate(nullptr, m_setPath, 0, false);
    FillBrushUpdate(nullptr, m_setPath, 0, true);
}

} // namespace quillset_brush_items_tests
