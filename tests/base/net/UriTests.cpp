#include "base/core/Platform.h"

#include "base/net/Uri.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

struct ParseCase
{
    const wchar_t* text;
    const wchar_t* scheme;
    const wchar_t* authority;
    const wchar_t* path;
    const wchar_t* query;
};

TEST(UriTest, ParseSplitsLocators)
{
    const ParseCase cases[] = {
        {L"icon:///c:\\a.ico?3", L"icon", L"", L"c:\\a.ico", L"3"},
        {L"window://grab/x", L"window", L"grab", L"x", L""},
        {L"clipboard:///", L"clipboard", L"", L"", L""},
        // Only the first ":" counts.
        {L"shell:///::{GUID}", L"shell", L"", L"::{GUID}", L""},
        {L"list:///file", L"list", L"", L"file", L""},
        // The query starts at the first "?"; later ones belong to it.
        {L"icon:///a?b?c", L"icon", L"", L"a", L"b?c"},
        {L"icon:///?", L"icon", L"", L"", L""},
        {L"icon:///?q", L"icon", L"", L"", L"q"},
        {L"x://host/a/b/c", L"x", L"host", L"a/b/c", L""},
        // Not the rule's form: all path.
        {L"c:\\dir\\a.jpg", L"", L"", L"c:\\dir\\a.jpg", L""},
        {L"acquire://", L"", L"", L"acquire://", L""},
        {L"window://grab", L"", L"", L"window://grab", L""},
        {L"scheme:/single", L"", L"", L"scheme:/single", L""},
        {L"a:", L"", L"", L"a:", L""},
        {L"a:/", L"", L"", L"a:/", L""},
        {L"plain", L"", L"", L"plain", L""},
        {L"?q", L"", L"", L"?q", L""},
        {L"://x/y", L"", L"x", L"y", L""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        CUri uri;
        ASSERT_TRUE(uri.Parse(c.text));
        EXPECT_EQ(Text(uri.GetScheme()), c.scheme);
        EXPECT_EQ(Text(uri.GetAuthority()), c.authority);
        EXPECT_EQ(Text(uri.GetPath()), c.path);
        EXPECT_EQ(Text(uri.GetQuery()), c.query);
    }
}

TEST(UriTest, EmptyOrNoTextFailsAndKeepsTheParts)
{
    CUri uri(L"icon:///c:\\a.ico?3");
    EXPECT_FALSE(uri.Parse(L""));
    EXPECT_FALSE(uri.Parse(nullptr));
    EXPECT_EQ(Text(uri.GetScheme()), L"icon");
    EXPECT_EQ(Text(uri.GetPath()), L"c:\\a.ico");
    EXPECT_EQ(Text(uri.GetQuery()), L"3");
}

TEST(UriTest, ParseReplacesEveryEarlierPart)
{
    CUri uri(L"window://grab/x?y");
    ASSERT_TRUE(uri.Parse(L"c:\\a.jpg"));
    EXPECT_TRUE(uri.GetScheme().IsEmpty());
    EXPECT_TRUE(uri.GetAuthority().IsEmpty());
    EXPECT_TRUE(uri.GetQuery().IsEmpty());
    EXPECT_EQ(Text(uri.GetPath()), L"c:\\a.jpg");

    ASSERT_TRUE(uri.Parse(L"window://grab"));
    EXPECT_TRUE(uri.GetAuthority().IsEmpty());
}

TEST(UriTest, NewAndSetParts)
{
    CUri uri;
    EXPECT_TRUE(uri.GetScheme().IsEmpty());
    EXPECT_TRUE(uri.GetAuthority().IsEmpty());
    EXPECT_TRUE(uri.GetPath().IsEmpty());
    EXPECT_TRUE(uri.GetQuery().IsEmpty());

    uri.SetScheme(L"icon");
    uri.SetAuthority(L"a");
    uri.SetPath(L"p");
    uri.SetQuery(L"q");
    uri.SetPath(uri.GetPath());
    EXPECT_EQ(Text(uri.GetScheme()), L"icon");
    EXPECT_EQ(Text(uri.GetAuthority()), L"a");
    EXPECT_EQ(Text(uri.GetPath()), L"p");
    EXPECT_EQ(Text(uri.GetQuery()), L"q");
}

} // namespace
