#include "base/core/Platform.h"

#include "appcore/texts/TextHelpers.h"

#include "base/core/Result.h"
#include "base/files/Path.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(TextHelpers, ResultMessagesNameTheCodesAndEverythingElseIsUnknown)
{
    struct Case
    {
        int code;
        const wchar_t* text;
    };
    const Case cases[] = {
        {kResultAccessDenied, L"Access Denied"},
        {kResultPassword, L"Access Denied"},
        {kResultCreateFailed, L"Object creation failed"},
        {kResultNoWorker, L"Object creation failed"},
        {kResultFileSystem, L"File system error"},
        {kResultCannotOpen, L"File system error"},
        {kResultNoStorageProvider, L"Cannot find storage provider"},
        {kResultNoEncodeProvider, L"Cannot find encode provider"},
        {kResultNotSupported, L"Not supported"},
        {kResultNotFound, L"Not found"},
        {kResultSkipped, L"Skipped"},
        {kResultCancelled, L"Cancelled"},
        {kResultUnknownValue, L"Unknown"},
        {kResultFail, L"Unknown"},
        {kResultOk, L"Unknown"},
        {7, L"Unknown"},
        {-1000, L"Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetResultMessage(c.code).GetText(), c.text) << c.code;
}

TEST(TextHelpers, ResultLabelsExistForCodesZeroToSeven)
{
    CString text(L"keep");
    EXPECT_FALSE(LoadResultText(8, text));
    EXPECT_FALSE(LoadResultText(-1, text));
    EXPECT_STREQ(text.GetText(), L"keep");
    ASSERT_TRUE(LoadResultText(0, text));
    EXPECT_STREQ(text.GetText(), L"Location:");
    ASSERT_TRUE(LoadResultText(7, text));
    EXPECT_STREQ(text.GetText(), L"%d folder(s) or more, %d file(s) or more:");
}

TEST(TextHelpers, AttributeNamesSkipTheUnnamedIds)
{
    CString name(L"keep");
    for (int id : {27, 28, 29, 30, 34, -1})
        EXPECT_FALSE(LoadAttributeName(id, name)) << id;
    EXPECT_STREQ(name.GetText(), L"keep");
    struct Case
    {
        int id;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"Width"}, {1, L"Height"},       {8, L"Camera Model"}, {26, L"Artist"},
                          {31, L"Name"}, {32, L"Description"}, {33, L"Display Name"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadAttributeName(c.id, name)) << c.id;
        EXPECT_STREQ(name.GetText(), c.text);
    }
}

TEST(TextHelpers, GuidStringsHaveTheRegistryFormAndDiffer)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 3; ++i) {
        CString text;
        ASSERT_TRUE(CreateGuidString(text));
        std::wstring guid = text.GetText();
        ASSERT_EQ(guid.size(), 38u);
        EXPECT_EQ(guid.front(), L'{');
        EXPECT_EQ(guid.back(), L'}');
        for (size_t at : {9u, 14u, 19u, 24u})
            EXPECT_EQ(guid[at], L'-') << guid;
        for (wchar_t c : guid)
            EXPECT_TRUE(c == L'{' || c == L'}' || c == L'-' || iswdigit(c) || (c >= L'A' && c <= L'F'))
                << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(TextHelpers, FileVersionsComeFromTheVersionResourceOnly)
{
    CString system;
    ASSERT_TRUE(GetSystemFolder(system));
    CString library = system;
    library += L"\\kernel32.dll";
    CString version;
    ASSERT_TRUE(GetFileVersionString(library, version));
    unsigned parts[4] = {};
    EXPECT_EQ(swscanf(version.GetText(), L"%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]), 4)
        << version.GetText();

    test::CTempFolder folder;
    CString plain = folder / L"plain.dll";
    ASSERT_TRUE(test::CTempFolder::WriteBytes(plain, test::CTempFolder::Bytes("not a library")));
    CString text(L"keep");
    EXPECT_FALSE(GetFileVersionString(plain, text));
    EXPECT_FALSE(GetFileVersionString(CString(), text));
    EXPECT_FALSE(GetServiceVersionString(plain, text));
    EXPECT_STREQ(text.GetText(), L"keep");
    EXPECT_TRUE(GetServiceVersionString(library, text));
    EXPECT_STREQ(text.GetText(), version.GetText());
}

std::vector<std::wstring> Split(const wchar_t* text)
{
    CStringArray names;
    names.Add(CString(L"stale"));
    EXPECT_TRUE(SplitQuotedPaths(CString(text), names));
    std::vector<std::wstring> result;
    for (int i = 0; i < names.GetSize(); ++i)
        result.push_back(names[i].GetText());
    return result;
}

TEST(TextHelpers, SplitQuotedPathsTakesTheQuotedNames)
{
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(Split(L"\"C:\\a b.jpg\" \"d.png\""), (Names{L"C:\\a b.jpg", L"d.png"}));
    EXPECT_EQ(Split(L"C:\\single name.jpg"), (Names{L"C:\\single name.jpg"}));
    EXPECT_EQ(Split(L""), (Names{L""}));
    EXPECT_EQ(Split(L"\"a\" \"b"), (Names{L"a"}));
    EXPECT_EQ(Split(L"\"\" \"b\""), (Names{L"b"}));
    EXPECT_EQ(Split(L"outside \"in\" outside"), (Names{L"in"}));
}

} // namespace
