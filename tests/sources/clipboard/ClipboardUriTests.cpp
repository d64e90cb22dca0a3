#include "base/core/Platform.h"

#include "sources/clipboard/ClipboardUri.h"

#include <gtest/gtest.h>

#include <string>

namespace clipboard_uri {

struct ParseCase
{
    const wchar_t* uri;
    bool quick;
    bool full;
    const wchar_t* kind = L"";
    const wchar_t* path = L"";
};

TEST(ClipboardUri, AcceptsTheClipboardSchemeAndSplitsKindAndPath)
{
    const ParseCase cases[] = {
        {L"clipboard:///", true, true, L"", L""},
        {L"CLIPBOARD:///", true, true, L"", L""},
        {L"ClipBoard://Image/", true, true, L"image", L""},
        {L"clipboard://text/", true, true, L"text", L""},
        {L"clipboard:///Shot-<00>/bmp/non-alpha", true, true, L"", L"Shot-<00>/bmp/non-alpha"},
        // One trailing slash goes, no more; a leading one left is an empty
        // name template before the format.
        {L"clipboard:///Clip-<00>/png/", true, true, L"", L"Clip-<00>/png"},
        {L"clipboard:////x//", true, true, L"", L"/x/"},
        {L"clipboard:////png", true, true, L"", L"/png"},
        {L"clipboard://image/2024-05-01/Clip1.png", true, true, L"image", L"2024-05-01/Clip1.png"},
        // The quick test looks at the scheme only; the kind must be known.
        {L"clipboard://other/", true, false},
        // Only the scheme itself counts, not a longer word.
        {L"clipboards:///", false, false},
        {L"clipboard:", false, false},
        {L"clipboard://", false, false},
        {L"window:///", false, false},
        {L"c:\\clipboard\\a.png", false, false},
        {L"", false, false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "uri '" << c.uri << "'");
        EXPECT_EQ(ParseClipboardUri(c.uri, nullptr, nullptr, true), c.quick);
        CString kind(L"old");
        CString path(L"old");
        ASSERT_EQ(ParseClipboardUri(c.uri, &kind, &path, false), c.full);
        if (c.full) {
            EXPECT_EQ(std::wstring(kind.GetText()), c.kind);
            EXPECT_EQ(std::wstring(path.GetText()), c.path);
        }
    }
    EXPECT_FALSE(ParseClipboardUri(nullptr, nullptr, nullptr, true));
}

struct ElementsCase
{
    const wchar_t* path;
    const wchar_t* nameTemplate;
    int format;
    int alpha;
};

TEST(ClipboardUri, PathElementsChooseTemplateFormatAndAlphaOrLeaveTheSettings)
{
    const ElementsCase cases[] = {
        {L"", L"", -1, -1},
        {L"Shot-<00>/bmp/non-alpha", L"Shot-<00>", kClipboardFormatBmp, 0},
        {L"Clip-<$date>-<00>/png/alpha", L"Clip-<$date>-<00>", kClipboardFormatPng, 1},
        {L"/JPEG/ALPHA", L"", kClipboardFormatJpeg, 1},
        {L"x/jpg", L"x", kClipboardFormatJpeg, -1},
        {L"x/gif/opaque", L"x", -1, -1},
        {L"x", L"x", -1, -1},
        {L"x/png/alpha/more/elements", L"x", kClipboardFormatPng, 1},
    };
    for (const ElementsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "'");
        CClipboardUriElements elements;
        elements.format = 7;
        SplitClipboardPath(c.path, elements);
        EXPECT_EQ(std::wstring(elements.nameTemplate.GetText()), c.nameTemplate);
        EXPECT_EQ(elements.format, c.format);
        EXPECT_EQ(elements.alpha, c.alpha);
    }
}

} // namespace clipboard_uri
