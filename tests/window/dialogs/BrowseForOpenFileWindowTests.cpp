#include "base/core/Platform.h"

#include "window/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// What the stand-in for the system's open dialog saw, and its answer.
struct COpenLog
{
    int calls = 0;
    std::vector<std::wstring> filter;
    std::wstring offered;
    HWND owner = nullptr;
    const wchar_t* chosen = nullptr;
};

COpenLog* g_log = nullptr;

BOOL WINAPI StandInGetOpenFileName(OPENFILENAMEW* record)
{
    ++g_log->calls;
    g_log->owner = record->hwndOwner;
    for (const wchar_t* part = record->lpstrFilter; part != nullptr && *part != L'\0';
         part += wcslen(part) + 1)
        g_log->filter.push_back(part);
    g_log->offered = record->lpstrFile;
    if (g_log->chosen == nullptr)
        return FALSE;
    wcscpy_s(record->lpstrFile, record->nMaxFile, g_log->chosen);
    record->lpstrFile[wcslen(g_log->chosen) + 1] = L'\0';
    return TRUE;
}

class BrowseForOpenFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log = &m_log;
        ASSERT_EQ(CFileDialog::SetGetOpenFileNameFunction(&StandInGetOpenFileName), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(CFileDialog::SetGetOpenFileNameFunction(nullptr), &StandInGetOpenFileName);
        g_log = nullptr;
    }

    COpenLog m_log;
};

TEST_F(BrowseForOpenFileTest, TheStandInSeesTheFilterAndTheCurrentNameAndItsChoiceIsThePath)
{
    m_log.chosen = L"C:\\pictures\\chosen.png";
    CString path(L"C:\\old\\picture.jpg");
    EXPECT_TRUE(BrowseForOpenFile(nullptr, CString(L"Images|*.png;*.jpg|All Files(*.*)|*.*|"), path));
    EXPECT_EQ(m_log.calls, 1);
    const std::vector<std::wstring> expected = {L"Images", L"*.png;*.jpg", L"All Files(*.*)", L"*.*"};
    EXPECT_EQ(m_log.filter, expected);
    EXPECT_EQ(m_log.offered, L"picture.jpg");
    EXPECT_EQ(std::wstring(path.GetText()), L"C:\\pictures\\chosen.png");
}

TEST_F(BrowseForOpenFileTest, ACancelledChoiceLeavesThePath)
{
    CString path(L"C:\\old\\picture.jpg");
    EXPECT_FALSE(BrowseForOpenFile(nullptr, CString(L"All|*.*|"), path));
    EXPECT_EQ(m_log.calls, 1);
    EXPECT_EQ(std::wstring(path.GetText()), L"C:\\old\\picture.jpg");
}

} // namespace
