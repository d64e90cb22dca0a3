// Starting the program again with addresses: what the new instance reads from
// its command line is exactly the addresses, whatever names a plug-in made up.
#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "mainwindow/frame/NewInstance.h"
#include "mainwindow/frame/LaunchRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CStringArray MakeList(std::initializer_list<const wchar_t*> addresses)
{
    CStringArray list;
    for (const wchar_t* address : addresses)
        list.Add(CString(address));
    return list;
}

// Addresses that must reach the new instance unchanged, as one argument
// each: blanks, quotes that try to close the argument early, and
// backslashes in front of quotes and at the end.
const wchar_t* const kPassedUnchanged[] = {
    L"C:\\Pictures",
    L"C:\\My Pictures\\",
    L"C:\\a\" /u \"b",
    L"zip://C:\\x.zip\\name\" /u",
    L"C:\\a\\\\\" /f \"\\",
    L"folders:///C:\\with \\\"quote\\\\",
    L"\\\\server\\share\\dir with blank\\",
    L"-5 degrees",
};

TEST(NewInstance, EveryAddressReachesTheNewInstanceAsOneArgumentWithoutSwitches)
{
    for (const wchar_t* address : kPassedUnchanged) {
        SCOPED_TRACE(testing::Message() << std::wstring(address).c_str());
        test::CLaunchRecorder recorder;
        ASSERT_EQ(StartNewInstanceWith(nullptr, MakeList({address})), 0);
        ASSERT_EQ(recorder.launches.size(), 1u);
        bool anySwitch = true;
        const std::vector<std::wstring> read =
            test::CLaunchRecorder::ReadAddresses(recorder.launches[0], anySwitch);
        EXPECT_FALSE(anySwitch);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0], std::wstring(address));
    }
}

TEST(NewInstance, SeveralAddressesReachOneInstanceInTheirOrder)
{
    test::CLaunchRecorder recorder;
    ASSERT_EQ(StartNewInstanceWith(nullptr, MakeList({L"C:\\a b\\1.jpg", L"C:\\c\" /u \"d", L"E:\\"})), 0);
    ASSERT_EQ(recorder.launches.size(), 1u);
    CString program;
    ASSERT_TRUE(GetAppFilePath(program));
    EXPECT_EQ(recorder.launches[0].file, std::wstring(program.GetText()));
    bool anySwitch = true;
    const std::vector<std::wstring> read =
        test::CLaunchRecorder::ReadAddresses(recorder.launches[0], anySwitch);
    EXPECT_FALSE(anySwitch);
    EXPECT_EQ(read, (std::vector<std::wstring>{L"C:\\a b\\1.jpg", L"C:\\c\" /u \"d", L"E:\\"}));
}

// Nothing is started for these: no address, an address that holds a control
// character, or one the new instance would read as a switch of its own.
const wchar_t* const kRefused[] = {
    L"",           L"C:\\a\n/u", L"C:\\a\r\n", L"C:\\tab\there", L"C:\\bell\a", L"C:\\del\x7f",
    L"C:\\c1\x85", L"/u",        L"-w",        L"/h C:\\a",
};

TEST(NewInstance, UnfitAddressesStartNothing)
{
    for (const wchar_t* address : kRefused) {
        SCOPED_TRACE(testing::Message() << std::wstring(address).c_str());
        test::CLaunchRecorder recorder;
        EXPECT_EQ(StartNewInstanceWith(nullptr, MakeList({address})), -1);
        // One unfit address spoils the whole list.
        EXPECT_EQ(StartNewInstanceWith(nullptr, MakeList({L"C:\\fine", address})), -1);
        EXPECT_TRUE(recorder.launches.empty());
        EXPECT_FALSE(IsAddressFitForNewInstance(address));
    }
}

TEST(NewInstance, EmptyListsAndNullsStartNothing)
{
    test::CLaunchRecorder recorder;
    EXPECT_EQ(StartNewInstanceWith(nullptr, CStringArray()), -1);
    EXPECT_FALSE(IsAddressFitForNewInstance(nullptr));
    CString arguments(L"kept");
    EXPECT_FALSE(BuildNewInstanceArguments(CStringArray(), arguments));
    EXPECT_EQ(std::wstring(arguments.GetText()), L"kept");
    EXPECT_TRUE(recorder.launches.empty());
}

TEST(NewInstance, ARefusedStartIsAFailure)
{
    test::CLaunchRecorder recorder;
    recorder.answer = FALSE;
    EXPECT_EQ(StartNewInstanceWith(nullptr, MakeList({L"C:\\Pictures"})), -1);
    EXPECT_EQ(recorder.launches.size(), 1u);
}

} // namespace
