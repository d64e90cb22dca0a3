#include "base/core/Platform.h"

#include "base/files/File.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

using test::CTempFolder;

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

bool OpenNew(CFile& file, const wchar_t* path)
{
    return file.Open(path, kReadWrite, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

TEST(File, OpenWorksOnlyOnAClosedFileAndCloseOnlyOnAnOpenOne)
{
    CTempFolder folder;
    CString first = folder / L"first.bin";
    CString second = folder / L"second.bin";
    CFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Close());

    ASSERT_TRUE(OpenNew(file, first));
    HANDLE handle = file.GetHandle();
    EXPECT_TRUE(file.GetPath() == first);

    // A second Open neither replaces the handle nor creates the other file.
    EXPECT_FALSE(OpenNew(file, second));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetHandle(), handle);
    EXPECT_TRUE(file.GetPath() == first);
    EXPECT_EQ(::GetFileAttributesW(second), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(file.Write("abc", 3, nullptr));

    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetHandle(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(CTempFolder::ReadBytes(first), CTempFolder::Bytes("abc"));
}

TEST(File, ReadsWritesSeeksAndCuts)
{
    CTempFolder folder;
    CFile file;
    ASSERT_TRUE(OpenNew(file, folder / L"data.bin"));
    EXPECT_TRUE(file.IsEOF());

    DWORD done = 99;
    ASSERT_TRUE(file.Write("0123456789", 10, &done));
    EXPECT_EQ(done, 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition64(), 10u);
    EXPECT_TRUE(file.IsEOF());

    struct Case
    {
        int64_t offset;
        int origin;
        uint64_t position;
    };
    const Case seeks[] = {{3, FILE_BEGIN, 3}, {2, FILE_CURRENT, 5}, {-4, FILE_END, 6}, {15, FILE_BEGIN, 15}};
    for (const Case& c : seeks) {
        uint64_t position = 0;
        EXPECT_TRUE(file.Seek(c.offset, c.origin, &position)) << c.offset;
        EXPECT_EQ(position, c.position) << c.offset;
        EXPECT_EQ(file.GetPosition64(), c.position) << c.offset;
    }
    // Past the end counts as the end; before the start and unknown origins fail.
    EXPECT_TRUE(file.IsEOF());
    EXPECT_FALSE(file.Seek(-1, FILE_BEGIN, nullptr));
    EXPECT_FALSE(file.Seek(0, 3, nullptr));
    EXPECT_FALSE(file.Seek(0, -1, nullptr));
    EXPECT_EQ(file.GetPosition64(), 15u);

    char buffer[16] = {};
    ASSERT_TRUE(file.Seek(4, FILE_BEGIN, nullptr));
    EXPECT_FALSE(file.IsEOF());
    ASSERT_TRUE(file.Read(buffer, 16, &done));
    EXPECT_EQ(done, 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    // Reading at the end succeeds with nothing; the count may be left out.
    EXPECT_TRUE(file.Read(buffer, 4, &done));
    EXPECT_EQ(done, 0u);
    EXPECT_TRUE(file.Read(buffer, 4, nullptr));

    ASSERT_TRUE(file.Seek(7, FILE_BEGIN, nullptr));
    EXPECT_TRUE(file.SetEndOfFile());
    EXPECT_TRUE(file.Flush());
    DWORD high = 99;
    EXPECT_EQ(file.GetSize(&high), 7u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(file.GetPosition(&high), 7u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(file.SetFilePointer(2, nullptr, FILE_BEGIN), 2u);
    EXPECT_EQ(file.GetPosition(nullptr), 2u);
    file.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"data.bin"), CTempFolder::Bytes("0123456"));
}

TEST(File, WriteStringWritesTheCodeUnitsOnly)
{
    CTempFolder folder;
    CString path = folder / L"text.bin";
    CFile file;
    ASSERT_TRUE(OpenNew(file, path));
    EXPECT_TRUE(file.WriteString(CString()));
    EXPECT_TRUE(file.WriteString(CString(L"")));
    EXPECT_TRUE(file.WriteString(CString(L"A\u56fe")));
    file.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(path), (std::vector<uint8_t>{0x41, 0x00, 0xFE, 0x56}));
}

TEST(File, EveryOperationOnAClosedFileFails)
{
    CTempFolder folder;
    CFile file;
    ASSERT_TRUE(OpenNew(file, folder / L"closed.bin"));
    ASSERT_TRUE(file.Write("abc", 3, nullptr));
    ASSERT_TRUE(file.Close());

    char buffer[4] = {};
    DWORD done = 99;
    EXPECT_FALSE(file.Read(buffer, 4, &done));
    EXPECT_EQ(done, 0u);
    done = 99;
    EXPECT_FALSE(file.Write("x", 1, &done));
    EXPECT_EQ(done, 0u);
    EXPECT_FALSE(file.WriteString(CString(L"x")));
    EXPECT_FALSE(file.WriteString(CString()));
    EXPECT_FALSE(file.Seek(0, FILE_BEGIN, nullptr));
    EXPECT_EQ(file.SetFilePointer(0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.SetEndOfFile());
    FILETIME time = {};
    EXPECT_FALSE(file.GetFileTime(&time, nullptr, nullptr));
    EXPECT_FALSE(file.SetFileTime(&time, nullptr, nullptr));
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition64(), 0u);
    EXPECT_TRUE(file.IsEOF());
    EXPECT_EQ(CTempFolder::ReadBytes(folder / L"closed.bin"), CTempFolder::Bytes("abc"));
}

TEST(File, OpenFailuresLeaveTheFileClosedAndCreateNothing)
{
    CTempFolder folder;
    CString locked = folder / L"locked.bin";
    CString readOnly = folder / L"readonly.bin";
    ASSERT_TRUE(CTempFolder::WriteBytes(readOnly, CTempFolder::Bytes("keep")));
    ASSERT_TRUE(::SetFileAttributesW(readOnly, FILE_ATTRIBUTE_READONLY));
    CFile holder;
    ASSERT_TRUE(holder.Open(locked, kReadWrite, 0, CREATE_ALWAYS, 0));
    ASSERT_TRUE(holder.Write("held", 4, nullptr));

    CString missingDrive = CTempFolder::MissingDrive();
    missingDrive += L"\\x.bin";
    struct Case
    {
        const wchar_t* what;
        CString path;
        DWORD access;
        DWORD disposition;
    };
    const Case cases[] = {
        {L"invalid characters", folder / L"a<b>.bin", kReadWrite, CREATE_ALWAYS},
        {L"wildcard", folder / L"a*.bin", kReadWrite, CREATE_ALWAYS},
        {L"missing drive", missingDrive, kReadWrite, CREATE_ALWAYS},
        {L"missing folder", folder / L"no\\such\\x.bin", kReadWrite, CREATE_ALWAYS},
        {L"missing file", folder / L"missing.bin", GENERIC_READ, OPEN_EXISTING},
        {L"locked by another handle", locked, GENERIC_READ, OPEN_EXISTING},
        {L"locked, replaced", locked, kReadWrite, CREATE_ALWAYS},
        {L"folder", folder.Path(), GENERIC_READ, OPEN_EXISTING},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (CTempFolder::SystemRefusesWriting(readOnly)) {
        all.push_back({L"read-only, written", readOnly, kReadWrite, OPEN_EXISTING});
        all.push_back({L"read-only, replaced", readOnly, GENERIC_WRITE, CREATE_ALWAYS});
    }
    for (const Case& c : all) {
        bool existed = ::GetFileAttributesW(c.path) != INVALID_FILE_ATTRIBUTES;
        CFile file;
        EXPECT_FALSE(file.Open(c.path, c.access, FILE_SHARE_READ, c.disposition, 0)) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(file.GetHandle(), INVALID_HANDLE_VALUE) << c.what;
        EXPECT_FALSE(file.Write("x", 1, nullptr)) << c.what;
        if (!existed) {
            EXPECT_EQ(::GetFileAttributesW(c.path), INVALID_FILE_ATTRIBUTES) << c.what;
        }
    }
    CFile nameless;
    EXPECT_FALSE(nameless.Open(nullptr, GENERIC_READ, 0, OPEN_EXISTING, 0));

    holder.Close();
    EXPECT_EQ(CTempFolder::ReadBytes(locked), CTempFolder::Bytes("held"));
    EXPECT_EQ(CTempFolder::ReadBytes(readOnly), CTempFolder::Bytes("keep"));
}

TEST(File, FileTimesAreSetAndReadBack)
{
    CTempFolder folder;
    CFile file;
    ASSERT_TRUE(OpenNew(file, folder / L"times.bin"));
    FILETIME creation = {0x12345600, 0x01D00000};
    FILETIME lastWrite = {0x65432100, 0x01D10000};
    ASSERT_TRUE(file.SetFileTime(&creation, nullptr, &lastWrite));

    // Wine cannot set creation times on Unix file systems, so only the query
    // of that one is checked.
    FILETIME gotCreation = {}, gotAccess = {}, gotWrite = {};
    ASSERT_TRUE(file.GetFileTime(&gotCreation, &gotAccess, &gotWrite));
    EXPECT_EQ(CompareFileTime(&gotWrite, &lastWrite), 0);

    // Null leaves a time alone.
    FILETIME later = {0x11111100, 0x01D20000};
    ASSERT_TRUE(file.SetFileTime(nullptr, nullptr, &later));
    ASSERT_TRUE(file.GetFileTime(nullptr, nullptr, &gotWrite));
    EXPECT_EQ(CompareFileTime(&gotWrite, &later), 0);
}

TEST(File, LongAndChinesePathsOpen)
{
    CTempFolder folder;
    // Simplified and Traditional names, and a folder chain well past MAX_PATH
    // reached through the "\\?\" form.
    const wchar_t* names[] = {L"\u65b0\u5efa.jpg", L"\u5716\u7247\u8cc7\u6599.jpg"};
    for (const wchar_t* name : names) {
        CFile file;
        CString path = folder / name;
        ASSERT_TRUE(OpenNew(file, path)) << name;
        EXPECT_TRUE(file.Write("x", 1, nullptr));
        file.Close();
        EXPECT_EQ(CTempFolder::ReadBytes(path), CTempFolder::Bytes("x"));
    }

    CString deep = CTempFolder::LongForm(folder.Path());
    for (int level = 0; level < 4; ++level) {
        deep += CString(std::wstring(80, static_cast<wchar_t>(L'a' + level)).c_str());
        ASSERT_TRUE(::CreateDirectoryW(deep, nullptr));
        deep += L"\\";
    }
    deep += L"\u56fe\u7247.bin";
    ASSERT_GT(deep.GetLength(), static_cast<size_t>(MAX_PATH + 40));
    CFile file;
    ASSERT_TRUE(OpenNew(file, deep));
    EXPECT_TRUE(file.WriteString(CString(L"long")));
    EXPECT_EQ(file.GetLength(), 8u);
    file.Close();
    ASSERT_TRUE(file.Open(deep, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
    wchar_t text[5] = {};
    EXPECT_TRUE(file.Read(text, 8, nullptr));
    EXPECT_STREQ(text, L"long");
}

TEST(File, PositionsBeyond4GiBAreExact)
{
    CTempFolder folder;
    CString path = folder / L"large.bin";
    const uint64_t size = 0x100000000ull + 0x20;
    if (!CTempFolder::MakeSparseFile(path, size))
        GTEST_SKIP() << "no room for a sparse 4 GiB file";
    CFile file;
    ASSERT_TRUE(file.Open(path, kReadWrite, 0, OPEN_EXISTING, 0));
    DWORD high = 0;
    EXPECT_EQ(file.GetSize(&high), 0x20u);
    EXPECT_EQ(high, 1u);
    EXPECT_EQ(file.GetLength(), size);

    // A position whose low 32 bits are all ones is a position like any other.
    uint64_t position = 0;
    ASSERT_TRUE(file.Seek(0xFFFFFFFF, FILE_BEGIN, &position));
    EXPECT_EQ(position, 0xFFFFFFFFull);
    EXPECT_EQ(file.GetPosition(&high), 0xFFFFFFFFu);
    EXPECT_EQ(high, 0u);
    ASSERT_TRUE(file.Seek(0x1FFFFFFFFll, FILE_BEGIN, &position));
    EXPECT_EQ(position, 0x1FFFFFFFFull);
    EXPECT_TRUE(file.IsEOF());

    ASSERT_TRUE(file.Seek(-0x10, FILE_END, &position));
    EXPECT_EQ(position, size - 0x10);
    EXPECT_FALSE(file.IsEOF());
    ASSERT_TRUE(file.Write("tail", 4, nullptr));
    EXPECT_EQ(file.GetPosition64(), size - 0x0C);
    char tail[4] = {};
    ASSERT_TRUE(file.Seek(size - 0x10, FILE_BEGIN, nullptr));
    ASSERT_TRUE(file.Read(tail, 4, nullptr));
    EXPECT_EQ(memcmp(tail, "tail", 4), 0);
}

} // namespace
