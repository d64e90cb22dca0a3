#include "base/core/Platform.h"

#include "sources/common/CaptureUri.h"

#include <gtest/gtest.h>

// A location with an empty name template keeps the format word as the
// format, whichever capture service it names, and the authority is kept as
// written.
TEST(CaptureUri, AnEmptyNameTemplateLeavesTheFormatWordAFormat)
{
    struct Case
    {
        const wchar_t* uri;
        const wchar_t* scheme;
        const wchar_t* authority;
        const wchar_t* nameTemplate;
        int format;
    };
    const Case cases[] = {
        {L"window:////jpg", L"window", L"", L"", 0},
        {L"Clipboard:////BMP/", L"clipboard", L"", L"", 1},
        {L"acquire://Scanner 1//png", L"acquire", L"Scanner 1", L"", 2},
        {L"acquire://Scanner 1/Scan-<00>/png/", L"acquire", L"Scanner 1", L"Scan-<00>", 2},
        {L"window://Crop/jpg", L"window", L"Crop", L"jpg", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        CString authority, path;
        ASSERT_TRUE(ParseCaptureUri(c.uri, c.scheme, &authority, &path, false));
        EXPECT_STREQ(c.authority, authority);
        CCaptureUriElements elements;
        SplitCapturePath(path, elements);
        EXPECT_STREQ(c.nameTemplate, elements.nameTemplate);
        EXPECT_EQ(c.format, elements.format);
    }
    EXPECT_FALSE(ParseCaptureUri(L"window:///", L"acquire", nullptr, nullptr, true));
    EXPECT_FALSE(ParseCaptureUri(L"windows:///", L"window", nullptr, nullptr, true));
    EXPECT_STREQ(L"crop", LowerCaseUriWord(L"CroP"));
    EXPECT_STREQ(L"", LowerCaseUriWord(nullptr));
}
