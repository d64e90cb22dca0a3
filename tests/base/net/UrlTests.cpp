#include "base/core/Platform.h"

#include "base/net/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Text(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

TEST(UrlTest, NewUrlIsEmpty)
{
    CUrl url;
    EXPECT_TRUE(url.GetScheme().IsEmpty());
    EXPECT_TRUE(url.GetHostName().IsEmpty());
    EXPECT_TRUE(url.GetUserName().IsEmpty());
    EXPECT_TRUE(url.GetPassword().IsEmpty());
    EXPECT_TRUE(url.GetUrlPath().IsEmpty());
    EXPECT_TRUE(url.GetExtraInfo().IsEmpty());
    EXPECT_EQ(url.GetSchemeNumber(), 0);
    EXPECT_EQ(url.GetPort(), 0);
}

TEST(UrlTest, CracksEveryComponent)
{
    CUrl url;
    ASSERT_TRUE(url.CrackUrl(L"http://user:secret@example.com:8080/path/a.txt?x=1#frag", 0));
    EXPECT_EQ(Text(url.GetScheme()), L"http");
    EXPECT_EQ(url.GetSchemeNumber(), INTERNET_SCHEME_HTTP);
    EXPECT_EQ(Text(url.GetHostName()), L"example.com");
    EXPECT_EQ(url.GetPort(), 8080);
    EXPECT_EQ(Text(url.GetUserName()), L"user");
    EXPECT_EQ(Text(url.GetPassword()), L"secret");
    EXPECT_EQ(Text(url.GetUrlPath()), L"/path/a.txt");
    EXPECT_EQ(Text(url.GetExtraInfo()), L"?x=1#frag");
}

TEST(UrlTest, CracksTheDefaultPortsAndFileUrls)
{
    CUrl https(L"https://h/");
    EXPECT_EQ(https.GetSchemeNumber(), INTERNET_SCHEME_HTTPS);
    EXPECT_EQ(https.GetPort(), INTERNET_DEFAULT_HTTPS_PORT);
    EXPECT_EQ(Text(https.GetUrlPath()), L"/");

    // The application turns "file" URLs back into paths this way.
    CUrl file;
    ASSERT_TRUE(file.CrackUrl(L"file:///C:/a%20b/c.txt", ICU_DECODE));
    EXPECT_EQ(file.GetSchemeNumber(), INTERNET_SCHEME_FILE);
    EXPECT_TRUE(file.GetHostName().IsEmpty());
    EXPECT_EQ(Text(file.GetUrlPath()), L"C:\\a b\\c.txt");
}

TEST(UrlTest, NoTextOrEmptyTextLeavesTheComponentsAlone)
{
    CUrl url(L"http://example.com:81/x");
    EXPECT_FALSE(url.CrackUrl(nullptr, 0));
    EXPECT_FALSE(url.CrackUrl(L"", 0));
    EXPECT_EQ(Text(url.GetHostName()), L"example.com");
    EXPECT_EQ(url.GetPort(), 81);
}

TEST(UrlTest, RefusedTextFailsWithoutReadingUnwrittenBuffers)
{
    // The system leaves the lengths at the buffer sizes when it refuses a
    // text; the components must come out empty, not as buffer contents.
    CUrl url(L"http://example.com/x");
    for (const wchar_t* text : {L"nonsense", L"://", L"http://", L"%%%%%%%%:"}) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(text)));
        if (!url.CrackUrl(text, 0)) {
            EXPECT_EQ(url.GetScheme().GetLength(), wcslen(url.GetScheme().GetText()));
            EXPECT_LE(url.GetHostName().GetLength(), wcslen(text));
        }
    }
    EXPECT_FALSE(url.CrackUrl(L"nonsense", 0));
    EXPECT_TRUE(url.GetScheme().IsEmpty());
    EXPECT_TRUE(url.GetHostName().IsEmpty());
    EXPECT_TRUE(url.GetUrlPath().IsEmpty());
}

TEST(UrlTest, CracksAVeryLongAddress)
{
    std::wstring text =
        L"http://example.com/" + std::wstring(100000, L'a') + L"?q=" + std::wstring(50000, L'b');
    CUrl url;
    ASSERT_TRUE(url.CrackUrl(text.c_str(), 0));
    EXPECT_EQ(url.GetUrlPath().GetLength(), 100001u);
    EXPECT_EQ(url.GetExtraInfo().GetLength(), 50003u);
}

TEST(UrlTest, CreateRebuildsACrackedUrl)
{
    CUrl url(L"http://example.com:8080/path/a.txt?x=1");
    CString text;
    ASSERT_TRUE(url.CreateUrl(text, 0));
    EXPECT_EQ(Text(text), L"http://example.com:8080/path/a.txt?x=1");
}

TEST(UrlTest, CreateLeavesOutEmptyCredentials)
{
    CUrl url;
    url.SetScheme(L"http");
    url.SetSchemeNumber(INTERNET_SCHEME_HTTP);
    url.SetHostName(L"example.com");
    url.SetPort(8080);
    url.SetUrlPath(L"/a");
    CString text;
    ASSERT_TRUE(url.CreateUrl(text, 0));
    EXPECT_EQ(Text(text), L"http://example.com:8080/a");

    url.SetUserName(L"me");
    url.SetPassword(L"pw");
    ASSERT_TRUE(url.CreateUrl(text, 0));
    EXPECT_EQ(Text(text), L"http://me:pw@example.com:8080/a");
}

TEST(UrlTest, CreateBuildsAUrlLongerThanTheFirstBuffer)
{
    const std::wstring path = L"/" + std::wstring(400, L'p');
    CUrl url;
    url.SetScheme(L"http");
    url.SetSchemeNumber(INTERNET_SCHEME_HTTP);
    url.SetHostName(L"example.com");
    url.SetPort(80);
    url.SetUrlPath(path.c_str());
    CString text;
    ASSERT_TRUE(url.CreateUrl(text, 0));
    EXPECT_EQ(Text(text), L"http://example.com" + path);
}

TEST(UrlTest, SettersCopyAndSelfAssignmentKeepsTheText)
{
    CUrl url;
    CString host(L"example.org");
    url.SetHostName(host);
    host.Assign(L"changed");
    EXPECT_EQ(Text(url.GetHostName()), L"example.org");
    url.SetHostName(url.GetHostName());
    EXPECT_EQ(Text(url.GetHostName()), L"example.org");
    url.SetPort(443);
    url.SetSchemeNumber(INTERNET_SCHEME_HTTPS);
    EXPECT_EQ(url.GetPort(), 443);
    EXPECT_EQ(url.GetSchemeNumber(), INTERNET_SCHEME_HTTPS);
}

struct EscapeCase
{
    const wchar_t* source;
    int mode;
    const wchar_t* expected;
};

TEST(UrlTest, EscapeFollowsTheModeTable)
{
    const EscapeCase cases[] = {
        {L"a b/\u00FC", 0, L"a%20b%2F%C3%BC"},
        {L"x=1&y=2", 0, L"x%3D1%26y%3D2"},
        {L"x=1&y=2", 1, L"x=1&y=2"},
        {L"x=1&y=2", 2, L"x%3D1%26y%3D2"},
        {L"x=1&y=2", 3, L"x=1%26y=2"},
        {L"!$&'()*+,;=", 0, L"%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {L"!$&'()*+,;=", 1, L"!$&'()*+,;="},
        {L"!$&'()*+,;=", 2, L"!$%26'()*%2B,;%3D"},
        {L"!$&'()*+,;=", 3, L"!$%26'()*%2B,;="},
        // Always escaped, whatever the mode.
        {L"#%/:?@[]", 1, L"%23%25%2F%3A%3F%40%5B%5D"},
        {L"\" <>\\^`{|}\x7F\t", 1, L"%22%20%3C%3E%5C%5E%60%7B%7C%7D%7F%09"},
        // Never escaped.
        {L"AZaz09-._~", 0, L"AZaz09-._~"},
        // Two-, three- and four-byte forms.
        {L"\u00E9\u20AC\U0001F600", 1, L"%C3%A9%E2%82%AC%F0%9F%98%80"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " source " << testing::PrintToString(std::wstring(c.source)));
        CString out(L"old");
        ASSERT_TRUE(CUrl::Escape(c.source, out, c.mode));
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST(UrlTest, EscapeOfAnEmbeddedZeroIsAnEscape)
{
    const wchar_t units[] = {L'a', 0, L'b'};
    CString source(units, 0, 3);
    CString out;
    ASSERT_TRUE(CUrl::Escape(source, out, 0));
    EXPECT_EQ(Text(out), L"a%00b");
}

TEST(UrlTest, EscapeWithAnUnknownModeFails)
{
    for (int mode : {-1, 4, 100}) {
        CString out(L"unchanged");
        EXPECT_FALSE(CUrl::Escape(L"a b", out, mode)) << mode;
        EXPECT_EQ(Text(out), L"unchanged");
    }
    // An empty source is answered before the mode is looked at.
    CString out(L"old");
    EXPECT_TRUE(CUrl::Escape(L"", out, 7));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(UrlTest, EscapeOfALoneSurrogateGivesValidEscapes)
{
    // Whatever the converter makes of an unpaired surrogate, only escapes
    // of whole sequences may come out.
    const wchar_t units[] = {L'a', 0xD800, L'b', 0xDC00};
    CString out;
    ASSERT_TRUE(CUrl::Escape(CString(units, 0, 4), out, 0));
    const std::wstring text = Text(out);
    EXPECT_EQ(text.substr(0, 1), L"a");
    for (wchar_t ch : text)
        EXPECT_LT(ch, 128);
}

struct Utf8Case
{
    const char* bytes;
    size_t count;
    const wchar_t* expected;
};

TEST(UrlTest, EscapeUtf8HandlesBrokenSequences)
{
    const Utf8Case cases[] = {
        // A stray continuation byte and bytes no form uses are dropped.
        {"a\x80"
         "b",
         3, L"ab"},
        {"a\xF8\xFF"
         "b",
         4, L"ab"},
        // A sequence cut off by the end ends the output before it.
        {"ab\xC3", 3, L"ab"},
        {"ab\xE2\x82", 4, L"ab"},
        {"ab\xF0\x9F\x98", 5, L"ab"},
        // A lead byte takes the bytes its form announces, whatever they are,
        // and all of them come out escaped.
        {"\xC3"
         "a",
         2, L"%C3%61"},
        {"\xE2"
         "ab"
         "c",
         4, L"%E2%61%62c"},
        {"x\xC3\xBC"
         "y",
         4, L"x%C3%BCy"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bytes " << testing::PrintToString(std::string(c.bytes, c.count)));
        CString out(L"old");
        ASSERT_TRUE(CUrl::EscapeUtf8(c.bytes, c.count, out, 0));
        EXPECT_EQ(Text(out), c.expected);
    }
}

struct UnescapeCase
{
    const wchar_t* source;
    const wchar_t* expected;
};

TEST(UrlTest, UnescapeDecodesEscapesAndKeepsInvalidOnes)
{
    const UnescapeCase cases[] = {
        {L"a%20b", L"a b"},
        {L"%2Fx%25", L"/x%"},
        {L"a+b", L"a+b"},
        // Escapes that are not two hexadecimal digits stay as they are.
        {L"%zz", L"%zz"},
        {L"%4", L"%4"},
        {L"ab%", L"ab%"},
        {L"50%", L"50%"},
        // Each escape is one character of that value, not a UTF-8 byte.
        {L"a%C3%BCb", L"a\u00C3\u00BCb"},
        // A URL is canonicalised as well.
        {L"http://h/a%20b/../c?x=%41", L"http://h/c?x=A"},
    };
    for (const UnescapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << testing::PrintToString(std::wstring(c.source)));
        CString out(L"old");
        ASSERT_TRUE(CUrl::Unescape(c.source, out));
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST(UrlTest, UnescapeCopiesTextsShorterThanTwoCharacters)
{
    for (const wchar_t* source : {L"", L"%", L"a"}) {
        CString out(L"old");
        ASSERT_TRUE(CUrl::Unescape(source, out));
        EXPECT_EQ(Text(out), source);
    }
}

TEST(UrlTest, UnescapeToNothingFailsAndLeavesTheOutputAlone)
{
    CString out(L"unchanged");
    EXPECT_FALSE(CUrl::Unescape(L"%00x", out));
    EXPECT_EQ(Text(out), L"unchanged");
}

TEST(UrlTest, UnescapeOfALongTextDoesNotCutIt)
{
    std::wstring source;
    for (int i = 0; i < 5000; ++i)
        source += L"ab%20";
    CString out;
    ASSERT_TRUE(CUrl::Unescape(source.c_str(), out));
    EXPECT_EQ(out.GetLength(), 15000u);
    EXPECT_EQ(Text(out).substr(0, 6), L"ab ab ");
}

TEST(UrlTest, UnescapeIntoItsOwnSource)
{
    CString text(L"a%20b");
    ASSERT_TRUE(CUrl::Unescape(text, text));
    EXPECT_EQ(Text(text), L"a b");
}

} // namespace
