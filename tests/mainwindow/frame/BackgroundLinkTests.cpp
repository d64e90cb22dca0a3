#include "base/core/Platform.h"

#include "mainwindow/frame/BackgroundLink.h"

#include "mainwindow/frame/LaunchRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The link comes from the update feed: only web addresses may reach the
// shell, whatever else a hostile feed puts there.
TEST(BackgroundLink, OnlyWebAddressesAreOpened)
{
    struct Case
    {
        const wchar_t* link;
        bool opened;
    };
    const Case cases[] = {
        {L"http://pixavon.example/offer", true},
        {L"https://pixavon.example/offer?a=1", true},
        {L"HTTP://PIXAVON.EXAMPLE/", true},
        {L"hTTpS://pixavon.example/", true},
        {L"file:///C:/Windows/System32/calc.exe", false},
        {L"C:\\Windows\\System32\\calc.exe", false},
        {L"calc.exe", false},
        {L"\\\\server\\share\\setup.exe", false},
        {L"javascript:alert(1)", false},
        {L"ms-settings:", false},
        {L"mailto:someone@pixavon.example", false},
        {L"httpx://pixavon.example/", false},
        {L"http.evil:pixavon.example", false},
        {L"https-x://pixavon.example/", false},
        {L"ttp://pixavon.example/", false},
        {L" http://pixavon.example/", false},
        {L"\"http://pixavon.example/\"", false},
        {L"http", false},
        {L"https", false},
        {L"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link != nullptr ? c.link : L"(null)");
        test::CLaunchRecorder recorder;
        EXPECT_EQ(OpenBackgroundLink(nullptr, c.link), c.opened);
        EXPECT_EQ(IsWebLink(c.link), c.opened);
        if (c.opened) {
            ASSERT_EQ(recorder.launches.size(), 1u);
            EXPECT_EQ(recorder.launches[0].file, std::wstring(c.link));
            EXPECT_EQ(recorder.launches[0].verb, L"open");
        } else {
            EXPECT_TRUE(recorder.launches.empty());
        }
    }
}

TEST(BackgroundLink, AShellThatRefusesIsReported)
{
    test::CLaunchRecorder recorder;
    recorder.answer = FALSE;
    EXPECT_FALSE(OpenBackgroundLink(nullptr, L"https://pixavon.example/"));
    EXPECT_EQ(recorder.launches.size(), 1u);
}

} // namespace
