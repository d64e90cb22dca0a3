#include "base/core/Platform.h"

#include "sources/wia/AcquireUri.h"

#include <gtest/gtest.h>

TEST(AcquireUri, TheSchemeIsAcceptedInAnyCaseAndNothingElseIs)
{
    struct Case
    {
        const wchar_t* uri;
        bool accepted;
    };
    const Case cases[] = {
        {L"acquire:///", true},
        {L"ACQUIRE://Scanner 1/", true},
        {L"AcQuIrE://Camera/Shot-<00>/png", true},
        {L"acquired://Scanner/", false},
        {L"acquire", false},
        {L"window:///", false},
        {L"clipboard:///image", false},
        {L"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri != nullptr ? c.uri : L"(null)");
        EXPECT_EQ(c.accepted, IsAcquireUri(c.uri));
        CString device, path;
        EXPECT_EQ(c.accepted, ParseAcquireUri(c.uri, &device, &path, false));
    }
}

TEST(AcquireUri, TheDeviceNameKeepsItsCaseAndThePathLosesOneTrailingSlash)
{
    struct Case
    {
        const wchar_t* uri;
        const wchar_t* device;
        const wchar_t* path;
    };
    const Case cases[] = {
        {L"acquire://Scanner 1/Picture-<$starttime>-<00>/jpg", L"Scanner 1",
         L"Picture-<$starttime>-<00>/jpg"},
        {L"acquire://CAMERA/", L"CAMERA", L""},
        {L"acquire:///Scan-<0>/bmp/", L"", L"Scan-<0>/bmp"},
        {L"acquire:///", L"", L""},
        // A leading slash left is an empty name template before the format.
        {L"acquire:////jpg", L"", L"/jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        CString device(L"stale"), path(L"stale");
        ASSERT_TRUE(ParseAcquireUri(c.uri, &device, &path, false));
        EXPECT_STREQ(c.device, device);
        EXPECT_STREQ(c.path, path);
    }
    // The quick form looks at nothing more and leaves the outputs alone.
    CString device(L"kept");
    EXPECT_TRUE(ParseAcquireUri(L"acquire://Scanner/", &device, nullptr, true));
    EXPECT_STREQ(L"kept", device);
}

TEST(AcquireUri, ThePathNamesTheTemplateAndTheFormat)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* nameTemplate;
        int format;
    };
    const Case cases[] = {
        {L"Scan-<00>/bmp", L"Scan-<00>", 1},
        {L"Scan-<00>/JPEG", L"Scan-<00>", 0},
        {L"/jpg", L"", 0},
        {L"Scan/Png/ignored", L"Scan", 2},
        {L"Scan/gif", L"Scan", -1},
        {L"Scan", L"Scan", -1},
        {L"", L"", -1},
        {nullptr, L"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path != nullptr ? c.path : L"(null)");
        CCaptureUriElements elements;
        elements.format = 7;
        SplitCapturePath(c.path, elements);
        EXPECT_STREQ(c.nameTemplate, elements.nameTemplate);
        EXPECT_EQ(c.format, elements.format);
    }
}
