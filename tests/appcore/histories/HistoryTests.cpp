// The recent-location lists: no duplicates ignoring case, newest last, and the
// output-folder list's cap.
#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"
#include "appcore/histories/StorageFolderHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Entries(const COpenHistory& history)
{
    std::vector<std::wstring> entries;
    for (int i = 0; i < history.GetCount(); ++i) {
        CString text;
        EXPECT_TRUE(history.GetAt(i, text));
        entries.emplace_back(text.GetText());
    }
    return entries;
}

TEST(OpenHistory, AddingATextAlreadyThereMovesItToTheEndAndAnswersItsFormerPlace)
{
    COpenHistory history;
    EXPECT_EQ(history.Add(L"C:\\a"), -1);
    EXPECT_EQ(history.Add(L"C:\\b"), -1);
    EXPECT_EQ(history.Add(L"C:\\c"), -1);
    EXPECT_EQ(history.Add(L"C:\\d"), -1);
    EXPECT_EQ(history.Add(L"c:\\C"), 2);
    EXPECT_EQ(Entries(history), (std::vector<std::wstring>{L"C:\\a", L"C:\\b", L"C:\\d", L"c:\\C"}));
    EXPECT_EQ(history.Find(L"C:\\B"), 1);
    EXPECT_EQ(history.Find(L"C:\\x"), -1);
    EXPECT_EQ(history.Add(nullptr), -1);
}

TEST(OpenHistory, ThePlainHistoryNeverTrims)
{
    COpenHistory history;
    EXPECT_EQ(history.GetMaxCount(), -1);
    for (int i = 0; i < 100; ++i)
        history.Add(CString(i));
    EXPECT_EQ(history.GetCount(), 100);
}

TEST(OpenHistory, EntriesAreReadAndRemovedByPosition)
{
    COpenHistory history;
    history.Add(L"x");
    history.Add(L"y");
    CString text(L"unchanged");
    EXPECT_FALSE(history.GetAt(2, text));
    EXPECT_FALSE(history.GetAt(-1, text));
    EXPECT_EQ(std::wstring(text.GetText()), L"unchanged");
    EXPECT_TRUE(history.RemoveAt(0));
    EXPECT_FALSE(history.RemoveAt(5));
    EXPECT_EQ(Entries(history), std::vector<std::wstring>{L"y"});
    history.RemoveAll();
    EXPECT_EQ(history.GetCount(), 0);
}

TEST(StorageFolderHistory, KeepsTheNewestFiveFolders)
{
    CStorageFolderHistory history;
    EXPECT_EQ(history.GetMaxCount(), 5);
    for (const wchar_t* folder : {L"1", L"2", L"3", L"4", L"5"})
        history.Add(folder);
    EXPECT_EQ(history.Add(L"6"), -1);
    EXPECT_EQ(Entries(history), (std::vector<std::wstring>{L"2", L"3", L"4", L"5", L"6"}));
    // A folder already listed moves without dropping another.
    EXPECT_EQ(history.Add(L"3"), 1);
    EXPECT_EQ(Entries(history), (std::vector<std::wstring>{L"2", L"4", L"5", L"6", L"3"}));
    EXPECT_TRUE(history.HasEntry(4));
    EXPECT_FALSE(history.HasEntry(5));
    EXPECT_FALSE(history.HasEntry(-1));
}

TEST(StorageFolderHistory, MenusShowFoldersShortenedToFortyCharacters)
{
    struct Case
    {
        const wchar_t* path;
        bool shortened;
    };
    const Case cases[] = {
        {L"C:\\Short", false},
        {L"C:\\exactly-forty-characters-long-path-xx", false},
        {L"C:\\Users\\someone\\Pictures\\Holidays\\2023\\Summer\\Beach", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        CString text;
        ASSERT_TRUE(CStorageFolderHistory::GetDisplayText(c.path, text));
        EXPECT_LE(text.GetLength(), 40u);
        if (c.shortened)
            EXPECT_NE(std::wstring(text.GetText()), c.path);
        else
            EXPECT_EQ(std::wstring(text.GetText()), c.path);
    }
}

} // namespace
