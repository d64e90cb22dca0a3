#include "base/core/Platform.h"

#include "sources/resource/ResourceEnumerator.h"

#include "base/core/Result.h"
#include "image/codecs/ImageIcon.h"
#include "support/ByteWriter.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Bytes;

const wchar_t kLibrary[] = L"" PIXAVON_TEST_RESOURCE_LIBRARY;

CString Picture(const wchar_t* name)
{
    CString path = L"" PIXAVON_TEST_RESOURCE_FILES;
    path += L"/";
    path += name;
    return path;
}

class CRecorder final : public CResourceEnumHandler
{
public:
    bool IsCancelled() override
    {
        return cancelAfter >= 0 && static_cast<int>(queries.size()) >= cancelAfter;
    }
    int OnResource(const wchar_t* query, const wchar_t* name, const wchar_t* extension) override
    {
        queries.emplace_back(query);
        names.emplace_back(name);
        extensions.emplace_back(extension);
        return kResultOk;
    }

    int cancelAfter = -1;
    std::vector<std::wstring> queries;
    std::vector<std::wstring> names;
    std::vector<std::wstring> extensions;
};

std::vector<std::wstring> List(const wchar_t* path, const wchar_t* query, int* result = nullptr)
{
    CRecorder recorder;
    CResourceEnumerator enumerator(path, &recorder);
    const int answer = enumerator.Enumerate(query);
    if (result != nullptr)
        *result = answer;
    return recorder.queries;
}

Bytes Read(const wchar_t* path, const wchar_t* type, const wchar_t* kind, const wchar_t* value, int* result)
{
    test::CFailingStream out;
    *result = ReadResourceImage(path, type, kind, value, &out);
    return out.Contents();
}

TEST(ResourceQuery, SplitsTypeKindAndValue)
{
    struct Case
    {
        const wchar_t* query;
        bool parsed;
        const wchar_t* type;
        const wchar_t* kind;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"icon/id/101.ico", true, L"icon", L"id", L"101"},
        {L"Bitmap/NAME/Logo.bmp", true, L"bitmap", L"name", L"Logo"},
        {L"image/type/jpg", true, L"image", L"type", L"jpg"},
        {L"image", true, L"image", L"", L""},
        {L"a.b/name/x.y.png", true, L"a.b", L"name", L"x.y"},
        {L"id/101.ico", false, L"", L"", L""},
        {L"/id/101.ico", false, L"", L"", L""},
        {L"", false, L"", L"", L""},
        {nullptr, false, L"", L"", L""},
    };
    for (const Case& c : cases) {
        CString type, kind, value;
        const std::wstring what = c.query != nullptr ? c.query : L"(null)";
        ASSERT_EQ(ParseResourceQuery(c.query, type, kind, value), c.parsed) << testing::PrintToString(what);
        if (c.parsed) {
            EXPECT_STREQ(type, c.type) << testing::PrintToString(what);
            EXPECT_STREQ(kind, c.kind) << testing::PrintToString(what);
            EXPECT_STREQ(value, c.value) << testing::PrintToString(what);
        }
    }
}

TEST(ResourceEnumerator, ListsBitmapsIconsCursorsThenImagesInTheSystemsOrder)
{
    CRecorder recorder;
    CResourceEnumerator enumerator(kLibrary, &recorder);
    ASSERT_EQ(enumerator.Enumerate(L""), kResultOk);
    const std::vector<std::wstring> expected = {
        L"bitmap/name/LOGO.bmp", L"bitmap/id/3.bmp",      L"icon/name/MAIN.ico", L"icon/id/1.ico",
        L"cursor/id/2.cur",      L"image/name/PHOTO.png", L"image/id/5.png"};
    EXPECT_EQ(recorder.queries, expected);
    EXPECT_EQ(recorder.names[0], L"LOGO.bmp");
    EXPECT_EQ(recorder.names[3], L"1.ico");
    EXPECT_EQ(recorder.extensions[4], L"cur");
}

TEST(ResourceEnumerator, FiltersByTypeKindAndValue)
{
    struct Case
    {
        const wchar_t* query;
        int result;
        std::vector<std::wstring> listed;
    };
    const Case cases[] = {
        {L"icon/name/MAIN.ico", kResultOk, {L"icon/name/MAIN.ico"}},
        {L"icon/name/main.ico", kResultOk, {}},
        {L"icon/id/1.ico", kResultOk, {L"icon/id/1.ico"}},
        {L"icon/name/1.ico", kResultOk, {}},
        {L"icon/id/70000.ico", kResultFail, {}},
        {L"icon/id/x.ico", kResultFail, {}},
        {L"cursor", kResultOk, {L"cursor/id/2.cur"}},
        {L"image/type/jpg", kResultOk, {L"image/name/PHOTO.jpg", L"image/id/5.jpg"}},
        {L"IMAGE/id/5.png", kResultOk, {L"image/id/5.png"}},
        // Another named type only when it is asked for.
        {L"texture", kResultOk, {L"texture/id/1.png"}},
        // A number written as a type name is no named type.
        {L"#3", kResultOk, {}},
        {L"id/3.bmp", kResultFail, {}},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_EQ(List(kLibrary, c.query, &result), c.listed)
            << testing::PrintToString(std::wstring(c.query));
        EXPECT_EQ(result, c.result) << testing::PrintToString(std::wstring(c.query));
    }
}

TEST(ResourceEnumerator, StopsWhenCancelledAndRefusesAModuleThatDoesNotLoad)
{
    CRecorder recorder;
    recorder.cancelAfter = 2;
    CResourceEnumerator enumerator(kLibrary, &recorder);
    EXPECT_EQ(enumerator.Enumerate(nullptr), kResultOk);
    EXPECT_EQ(recorder.queries.size(), 2u);

    test::CTempFolder folder;
    const CString notAModule = folder / L"text.dll";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(notAModule, {'n', 'o', 't', ' ', 'p', 'e'}));
    int result = 0;
    EXPECT_TRUE(List(notAModule, L"", &result).empty());
    EXPECT_EQ(result, kResultFail);
    EXPECT_TRUE(List(folder / L"missing.dll", L"", &result).empty());
    EXPECT_EQ(result, kResultFail);
}

TEST(ResourceImage, GroupsRebuildAsTheIconAndCursorFilesTheyCameFrom)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t* kind;
        const wchar_t* value;
        const wchar_t* file;
    };
    // The 256-pixel PNG entry of multi.ico, the cursor's hot spots and every
    // offset come back as they were.
    const Case cases[] = {
        {L"icon", L"id", L"1", L"multi.ico"},        {L"icon", L"name", L"MAIN", L"single.ico"},
        {L"cursor", L"id", L"2", L"arrow.cur"},      {L"image", L"id", L"5", L"picture.png"},
        {L"image", L"name", L"PHOTO", L"photo.jpg"}, {L"texture", L"id", L"1", L"picture.png"},
    };
    for (const Case& c : cases) {
        int result = -99;
        const Bytes read = Read(kLibrary, c.type, c.kind, c.value, &result);
        EXPECT_EQ(result, kResultOk) << testing::PrintToString(std::wstring(c.file));
        EXPECT_TRUE(read == test::CTempFolder::ReadBytes(Picture(c.file)))
            << testing::PrintToString(std::wstring(c.file));
    }

    int result = 0;
    Bytes icon = Read(kLibrary, L"icon", L"id", L"1", &result);
    test::CFailingStream iconStream(icon);
    ASSERT_EQ(CImageIcon::GetEntryCount(&iconStream), 3);
    for (int i = 0; i < 3; ++i) {
        test::CFailingStream entry(icon);
        CImageIcon decoded;
        EXPECT_EQ(decoded.DecodeEntry(&entry, 0, i), kResultOk) << i;
    }
    Bytes cursor = Read(kLibrary, L"cursor", L"id", L"2", &result);
    test::CFailingStream cursorStream(cursor);
    int x = 0, y = 0;
    ASSERT_TRUE(CImageIcon::GetHotSpot(&cursorStream, 0, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
}

// The pixel rows of a bottom-up BMP file.
Bytes BitmapRows(const Bytes& file, size_t rowBytes, size_t height)
{
    if (file.size() < 54)
        return {};
    const size_t offset = file[10] | (file[11] << 8) | (file[12] << 16);
    if (offset + rowBytes * height > file.size())
        return {};
    return Bytes(file.begin() + offset, file.begin() + offset + rowBytes * height);
}

TEST(ResourceImage, BitmapsComeOutAsBitmapFilesOfTheSamePixels)
{
    int result = 0;
    const Bytes logo = Read(kLibrary, L"bitmap", L"name", L"LOGO", &result);
    ASSERT_EQ(result, kResultOk);
    ASSERT_GE(logo.size(), 2u);
    EXPECT_EQ(logo[0], 'B');
    EXPECT_EQ(logo[1], 'M');
    const Bytes rows = BitmapRows(logo, 60, 10);
    EXPECT_FALSE(rows.empty());
    EXPECT_TRUE(rows == BitmapRows(test::CTempFolder::ReadBytes(Picture(L"logo.bmp")), 60, 10));

    const Bytes numbered = Read(kLibrary, L"bitmap", L"id", L"3", &result);
    ASSERT_EQ(result, kResultOk);
    EXPECT_TRUE(BitmapRows(numbered, 24, 5) ==
                BitmapRows(test::CTempFolder::ReadBytes(Picture(L"numbered.bmp")), 24, 5));
}

TEST(ResourceImage, MissingOrRefusedResourcesFailAndWriteNothing)
{
    test::CTempFolder folder;
    struct Case
    {
        const wchar_t* path;
        const wchar_t* type;
        const wchar_t* kind;
        const wchar_t* value;
        int result;
    };
    const CString missingModule = folder / L"missing.dll";
    const Case cases[] = {
        {kLibrary, L"bitmap", L"id", L"99", kResultFail},
        {kLibrary, L"bitmap", L"name", L"NOPE", kResultFail},
        {kLibrary, L"icon", L"id", L"99", kResultNotFound},
        {kLibrary, L"cursor", L"name", L"NOPE", kResultNotFound},
        {kLibrary, L"icon", L"id", L"70000", kResultFail},
        {kLibrary, L"icon", L"type", L"ico", kResultFail},
        {kLibrary, L"image", L"id", L"99", kResultFail},
        {kLibrary, L"#3", L"id", L"1", kResultFail},
        {missingModule, L"icon", L"id", L"1", kResultFail},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_TRUE(Read(c.path, c.type, c.kind, c.value, &result).empty())
            << testing::PrintToString(std::wstring(c.value));
        EXPECT_EQ(result, c.result) << testing::PrintToString(std::wstring(c.value));
    }
    test::CShortStream full(100);
    EXPECT_EQ(ReadResourceImage(kLibrary, L"icon", L"id", L"1", &full), kResultFail);
}

// Icon images and groups whose numbers lie, written into a copy of the test
// library as an arbitrary executable may hold them.
Bytes InfoImage(int32_t width, int32_t height, uint16_t bits, uint32_t usedColors, size_t tableEntries,
                size_t rowBytes, uint32_t headerSize = 40)
{
    Bytes out;
    test::PutLe32(out, headerSize);
    test::PutLe32(out, static_cast<uint32_t>(width));
    test::PutLe32(out, static_cast<uint32_t>(height * 2));
    test::PutLe16(out, 1);
    test::PutLe16(out, bits);
    for (int i = 0; i < 4; ++i)
        test::PutLe32(out, 0);
    test::PutLe32(out, usedColors);
    test::PutLe32(out, 0);
    out.resize(out.size() + tableEntries * 4 + rowBytes);
    return out;
}

Bytes HotSpot(const Bytes& image)
{
    Bytes out;
    test::PutLe16(out, 1);
    test::PutLe16(out, 2);
    test::PutBytes(out, image);
    return out;
}

Bytes GroupOf(uint16_t type, uint16_t count, uint16_t itemId, uint32_t claimedBytes = 0xFFFFFF)
{
    Bytes out;
    test::PutLe16(out, 0);
    test::PutLe16(out, type);
    test::PutLe16(out, count);
    const uint8_t entry[8] = {8, 8, 0, 0, 1, 0, 32, 0};
    test::PutBytes(out, entry, sizeof entry);
    test::PutLe32(out, claimedBytes);
    test::PutLe16(out, itemId);
    return out;
}

class HostileResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = m_folder / L"hostile.dll";
        ASSERT_TRUE(::CopyFileW(kLibrary, m_module, FALSE));
        HANDLE update = ::BeginUpdateResourceW(m_module, FALSE);
        ASSERT_NE(update, nullptr);
        const auto put = [&](LPCWSTR type, UINT id, const Bytes& bytes) {
            Bytes copy = bytes;
            ASSERT_TRUE(::UpdateResourceW(
                update, type, MAKEINTRESOURCEW(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                copy.empty() ? nullptr : copy.data(), static_cast<DWORD>(copy.size())));
        };
        // 8 x 8 at 1 bit: rows and mask of 32 bytes each.
        put(RT_ICON, 201, InfoImage(8, 8, 1, 1000, 2, 64));
        put(RT_ICON, 202, InfoImage(8, 8, 8, 0, 0, 64));
        put(RT_ICON, 203, InfoImage(8, 8, 1, 2, 2, 64, 0x7FFF));
        put(RT_ICON, 204, InfoImage(0x10000, 2, 32, 0, 0, 64));
        put(RT_ICON, 205, InfoImage(8, 8, 1, 2, 2, 40));
        put(RT_ICON, 206, Bytes(12));
        put(RT_CURSOR, 301, Bytes{1, 0, 2});
        put(RT_CURSOR, 302, HotSpot(Bytes(20)));
        put(RT_CURSOR, 303, HotSpot(InfoImage(8, 8, 1, 2, 2, 40)));
        put(RT_CURSOR, 304, HotSpot(InfoImage(8, 8, 1, 2, 2, 64)));
        put(RT_GROUP_ICON, 10, GroupOf(1, 50, 201));
        put(RT_GROUP_ICON, 11, Bytes{0, 0, 1, 0});
        put(RT_GROUP_ICON, 12, GroupOf(1, 1, 299));
        for (UINT id = 202; id <= 206; ++id)
            put(RT_GROUP_ICON, id - 189, GroupOf(1, 1, static_cast<uint16_t>(id)));
        put(RT_GROUP_ICON, 19, GroupOf(1, 1, 201));
        for (UINT id = 301; id <= 304; ++id)
            put(RT_GROUP_CURSOR, id - 300 + 20, GroupOf(2, 1, static_cast<uint16_t>(id)));
        ASSERT_TRUE(::EndUpdateResourceW(update, FALSE));
    }

    test::CTempFolder m_folder;
    CString m_module;
};

TEST_F(HostileResources, LyingGroupsHeadersAndTablesGiveMinusOne)
{
    struct Case
    {
        const char* name;
        const wchar_t* type;
        const wchar_t* id;
    };
    const Case cases[] = {
        {"count of 50 with one entry", L"icon", L"10"},
        {"group cut inside its header", L"icon", L"11"},
        {"image the module lacks", L"icon", L"12"},
        {"256-colour table not there", L"icon", L"13"},
        {"header size past the image", L"icon", L"14"},
        {"rows of 65536 pixels", L"icon", L"15"},
        {"mask cut short", L"icon", L"16"},
        {"shorter than a header", L"icon", L"17"},
        {"cursor shorter than its hot spot", L"cursor", L"21"},
        {"cursor with half a header", L"cursor", L"22"},
        {"cursor whose mask is cut short", L"cursor", L"23"},
    };
    for (const Case& c : cases) {
        int result = 0;
        EXPECT_TRUE(Read(m_module, c.type, L"id", c.id, &result).empty()) << c.name;
        EXPECT_EQ(result, kResultFail) << c.name;
    }
}

TEST_F(HostileResources, ClampedTablesAndTrueSizesStillRebuild)
{
    // The used-colour count of 1000 is clamped to the two a 1-bit image has,
    // and the group's claimed 16 MiB gives way to the image's true size.
    int result = 0;
    const Bytes icon = Read(m_module, L"icon", L"id", L"19", &result);
    ASSERT_EQ(result, kResultOk);
    ASSERT_EQ(icon.size(), 22u + 112u);
    EXPECT_EQ(icon[6 + 2], 2);
    EXPECT_EQ(icon[6 + 8], 112);
    EXPECT_EQ(icon[6 + 12], 22);

    const Bytes cursor = Read(m_module, L"cursor", L"id", L"24", &result);
    ASSERT_EQ(result, kResultOk);
    ASSERT_EQ(cursor.size(), 22u + 112u);
    EXPECT_EQ(cursor[2], 2);
    EXPECT_EQ(cursor[6 + 4], 1);
    EXPECT_EQ(cursor[6 + 6], 2);
}

} // namespace
