#include "base/core/Platform.h"

#include "mainwindow/icons/IconReplacer.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Bytes;

struct IconImage
{
    uint8_t width;
    uint8_t height;
    uint16_t bitCount;
    std::string data;
    // Overrides for hostile files; 0 keeps the true value.
    uint32_t claimedSize = 0;
    uint32_t claimedOffset = 0;
};

Bytes MakeIconFile(const std::vector<IconImage>& images, uint16_t type = 1)
{
    Bytes out;
    test::PutLe16(out, 0);
    test::PutLe16(out, type);
    test::PutLe16(out, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        test::PutU8(out, image.width);
        test::PutU8(out, image.height);
        test::PutU8(out, 0);
        test::PutU8(out, 0);
        test::PutLe16(out, 1);
        test::PutLe16(out, image.bitCount);
        test::PutLe32(out,
                      image.claimedSize != 0 ? image.claimedSize : static_cast<uint32_t>(image.data.size()));
        test::PutLe32(out, image.claimedOffset != 0 ? image.claimedOffset : offset);
        offset += static_cast<uint32_t>(image.data.size());
    }
    for (const IconImage& image : images)
        test::PutText(out, image.data);
    return out;
}

struct GroupEntry
{
    int width;
    int height;
    int bitCount;
    uint32_t size;
    int id;
};

class IconReplacerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t self[MAX_PATH];
        ASSERT_NE(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
        m_target = m_folder / L"target.exe";
        ASSERT_TRUE(::CopyFileW(self, m_target, FALSE));
        m_icon = m_folder / L"user.ico";
    }

    int Replace(UINT group, const Bytes& iconFile)
    {
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_icon, iconFile));
        CIconReplacer replacer;
        replacer.SetTarget(m_target);
        return replacer.ReplaceIconGroup(group, m_icon);
    }

    // windres refuses a group whose count exceeds its entries, so the
    // lying group is written into the copy by the test.
    void AddLyingGroup(UINT id)
    {
        Bytes group;
        test::PutLe16(group, 0);
        test::PutLe16(group, 1);
        test::PutLe16(group, 9);
        const uint8_t entry[14] = {32, 32, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 103, 0};
        test::PutBytes(group, entry, sizeof(entry));
        AddRawGroup(id, group);
    }

    void AddRawGroup(UINT id, Bytes group)
    {
        HANDLE update = ::BeginUpdateResourceW(m_target, FALSE);
        ASSERT_NE(update, nullptr);
        ASSERT_TRUE(::UpdateResourceW(update, RT_GROUP_ICON, MAKEINTRESOURCEW(id),
                                      MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), group.data(),
                                      static_cast<DWORD>(group.size())));
        ASSERT_TRUE(::EndUpdateResourceW(update, FALSE));
    }

    std::string Image(int id) const
    {
        CLibraryHandle module(::LoadLibraryExW(m_target, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        HRSRC info = module ? ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON) : nullptr;
        if (info == nullptr)
            return "(none)";
        const char* data = static_cast<const char*>(::LockResource(::LoadResource(module, info)));
        return std::string(data, ::SizeofResource(module, info));
    }

    std::vector<GroupEntry> Group(int id) const
    {
        std::vector<GroupEntry> entries;
        CLibraryHandle module(::LoadLibraryExW(m_target, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        HRSRC info = module ? ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_GROUP_ICON) : nullptr;
        if (info == nullptr)
            return entries;
        const uint8_t* p = static_cast<const uint8_t*>(::LockResource(::LoadResource(module, info)));
        const int count = p[4] | (p[5] << 8);
        for (int i = 0; i < count && 6u + 14u * (i + 1) <= ::SizeofResource(module, info); ++i) {
            const uint8_t* e = p + 6 + 14 * i;
            entries.push_back({e[0], e[1], e[6] | (e[7] << 8),
                               uint32_t(e[8] | (e[9] << 8) | (e[10] << 16) | (uint32_t(e[11]) << 24)),
                               e[12] | (e[13] << 8)});
        }
        return entries;
    }

    test::CTempFolder m_folder;
    CString m_target;
    CString m_icon;
};

TEST_F(IconReplacerTest, OnlyTheSizesTheFileHasAreReplaced)
{
    ASSERT_EQ(Replace(50, MakeIconFile({{32, 32, 32, "new thirty-two"}})), kResultOk);

    EXPECT_EQ(Image(103), "new thirty-two");
    EXPECT_EQ(Image(101), "o16!");
    EXPECT_EQ(Image(102), "o24!");
    EXPECT_EQ(Image(104), "o48!");
    const std::vector<GroupEntry> group = Group(50);
    ASSERT_EQ(group.size(), 4u);
    // The replaced entry describes its new image and keeps its image id.
    EXPECT_EQ(group[2].size, 14u);
    EXPECT_EQ(group[2].id, 103);
    EXPECT_EQ(group[0].size, 4u);
    EXPECT_EQ(group[3].width, 48);
}

TEST_F(IconReplacerTest, TheLastImageOfASizeWinsWhateverItsDepth)
{
    ASSERT_EQ(Replace(50, MakeIconFile({{32, 32, 4, "four bits"}, {32, 32, 32, "thirty-two bits"}})),
              kResultOk);
    EXPECT_EQ(Image(103), "thirty-two bits");
    EXPECT_EQ(Group(50)[2].bitCount, 32);

    // An image without a bit count is no candidate.
    ASSERT_EQ(Replace(50, MakeIconFile({{16, 16, 8, "sixteen"}, {16, 16, 0, "no depth"}})), kResultOk);
    EXPECT_EQ(Image(101), "sixteen");
}

TEST_F(IconReplacerTest, RefusalsLeaveTheTargetAsItWas)
{
    AddLyingGroup(51);
    AddRawGroup(52, Bytes{0, 0, 1, 0});
    const std::vector<uint8_t> before = test::CTempFolder::ReadBytes(m_target);
    ASSERT_FALSE(before.empty());

    Bytes truncatedTable = MakeIconFile({{32, 32, 32, "x"}});
    truncatedTable.resize(12);
    Bytes shortHeader = {0, 0, 1};
    struct Case
    {
        const char* name;
        UINT group;
        Bytes file;
        int expected;
    };
    const Case cases[] = {
        {"cursor file", 50, MakeIconFile({{32, 32, 32, "cursor"}}, 2), kResultFail},
        {"group the target lacks", 77, MakeIconFile({{32, 32, 32, "x"}}), kResultNotFound},
        {"short header", 50, shortHeader, kResultFail},
        {"entry table cut short", 50, truncatedTable, kResultFail},
        {"image past the end", 50, MakeIconFile({{32, 32, 32, "abc", 0, 4000}}), kResultFail},
        {"size past the end", 50, MakeIconFile({{32, 32, 32, "abc", 400}}), kResultFail},
        {"size over 16 MiB", 50, MakeIconFile({{32, 32, 32, "abc", 17u * 1024 * 1024}}), kResultFail},
        // One good image beside a lying one: nothing is half done.
        {"good and lying images", 50, MakeIconFile({{16, 16, 32, "fine"}, {48, 48, 32, "abc", 0, 90000}}),
         kResultFail},
        {"group claiming more entries than it holds", 51, MakeIconFile({{32, 32, 32, "x"}}), kResultFail},
        {"group cut inside its header", 52, MakeIconFile({{32, 32, 32, "x"}}), kResultFail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Replace(c.group, c.file), c.expected) << c.name;
        EXPECT_TRUE(test::CTempFolder::ReadBytes(m_target) == before) << c.name;
    }
}

TEST_F(IconReplacerTest, MissingFilesAndTargetsHaveTheirOwnCodes)
{
    CIconReplacer replacer;
    replacer.SetTarget(m_target);
    EXPECT_EQ(replacer.ReplaceIconGroup(50, m_folder / L"missing.ico"), kResultNotFound);

    ASSERT_TRUE(test::CTempFolder::WriteBytes(m_icon, MakeIconFile({{32, 32, 32, "x"}})));
    const CString notProgram = m_folder / L"text.exe";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(notProgram, test::CTempFolder::Bytes("not a program")));
    replacer.SetTarget(notProgram);
    EXPECT_EQ(replacer.ReplaceIconGroup(50, m_icon), kResultCannotOpen);
    replacer.Clear();
    EXPECT_TRUE(replacer.GetTarget().IsEmpty());

    // The file operations' form answers only success or failure.
    EXPECT_EQ(ReplaceIconGroupFromFile(notProgram, 50, m_icon), kResultFail);
    EXPECT_EQ(ReplaceIconGroupFromFile(m_target, 50, m_icon), kResultOk);
    EXPECT_EQ(Image(103), "x");
}

} // namespace
