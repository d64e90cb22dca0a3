#include "base/core/Platform.h"

#include "window/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace file_dialog_system_tests {

// What the stand-ins for the system's dialogs saw, and what they answer.
struct CFileDialogSystemLog
{
    int opens = 0;
    int saves = 0;
    std::wstring offeredName;
    DWORD offeredIndex = 0;
    DWORD flags = 0;
    HWND owner = nullptr;
    // Null answers "cancelled".
    const wchar_t* chosen = nullptr;
    DWORD chosenIndex = 0;
};

CFileDialogSystemLog* g_fileDialogSystemLog = nullptr;

BOOL Answer(OPENFILENAMEW* record)
{
    CFileDialogSystemLog& log = *g_fileDialogSystemLog;
    log.offeredName = record->lpstrFile;
    log.offeredIndex = record->nFilterIndex;
    log.flags = record->Flags;
    log.owner = record->hwndOwner;
    if (log.chosen == nullptr)
        return FALSE;
    wcscpy_s(record->lpstrFile, record->nMaxFile, log.chosen);
    record->lpstrFile[wcslen(log.chosen) + 1] = L'\0';
    if (log.chosenIndex != 0)
        record->nFilterIndex = log.chosenIndex;
    return TRUE;
}

BOOL WINAPI StandInOpen(OPENFILENAMEW* record)
{
    ++g_fileDialogSystemLog->opens;
    return Answer(record);
}

BOOL WINAPI StandInSave(OPENFILENAMEW* record)
{
    ++g_fileDialogSystemLog->saves;
    return Answer(record);
}

class FileDialogSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_fileDialogSystemLog = &m_log;
        FileDialogSystem system;
        system.getOpenFileName = &StandInOpen;
        system.getSaveFileName = &StandInSave;
        m_previous = SetFileDialogSystem(system);
    }
    void TearDown() override
    {
        SetFileDialogSystem(m_previous);
        g_fileDialogSystemLog = nullptr;
    }

    CFileDialogSystemLog m_log;
    FileDialogSystem m_previous;
};

constexpr const wchar_t* kSystemTestFilter = L"PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg;*.jpeg|";

TEST_F(FileDialogSystemTest, TheSystemInPlaceBeforeAnyTestIsTheSystemsOwnDialogs)
{
    const FileDialogSystem mine = SetFileDialogSystem(m_previous);
    EXPECT_EQ(mine.getOpenFileName, &StandInOpen);
    EXPECT_EQ(mine.getSaveFileName, &StandInSave);
    EXPECT_EQ(m_previous.getOpenFileName, nullptr) << "null is the system's own";
    EXPECT_EQ(m_previous.getSaveFileName, nullptr);
    SetFileDialogSystem(mine);
}

TEST_F(FileDialogSystemTest, ASaveDialogGoesThroughTheStandInAndTakesTheChosenEntrysExtension)
{
    m_log.chosen = L"C:\\pictures\\saved";
    m_log.chosenIndex = 2;
    CString path;
    EXPECT_TRUE(ShowSaveFileDialog(nullptr, CString(L"photo.png"), CString(), CString(kSystemTestFilter),
                                   OFN_OVERWRITEPROMPT, path));
    EXPECT_EQ(m_log.saves, 1);
    EXPECT_EQ(m_log.opens, 0);
    EXPECT_EQ(m_log.offeredName, L"photo.png");
    EXPECT_EQ(m_log.offeredIndex, 1u) << "the typed name's extension picks the entry shown first";
    EXPECT_NE(m_log.flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(std::wstring(path.GetText()), L"C:\\pictures\\saved.jpg");
}

TEST_F(FileDialogSystemTest, AnOpenDialogGoesThroughTheStandIn)
{
    m_log.chosen = L"C:\\pictures\\chosen.jpg";
    CString path;
    EXPECT_TRUE(BrowseForOpenFile(nullptr, CString(kSystemTestFilter), path));
    EXPECT_EQ(m_log.opens, 1);
    EXPECT_EQ(m_log.saves, 0);
    EXPECT_EQ(std::wstring(path.GetText()), L"C:\\pictures\\chosen.jpg");
}

TEST_F(FileDialogSystemTest, ACancelledDialogLeavesThePathAsItWas)
{
    const struct
    {
        const char* name;
        bool open;
    } cases[] = {{"open", true}, {"save", false}};
    for (const auto& c : cases) {
        CString path(L"C:\\old\\picture.jpg");
        const bool chosen = c.open ? BrowseForOpenFile(nullptr, CString(kSystemTestFilter), path)
                                   : BrowseForSaveFile(nullptr, CString(kSystemTestFilter), path);
        EXPECT_FALSE(chosen) << c.name;
        EXPECT_EQ(std::wstring(path.GetText()), L"C:\\old\\picture.jpg") << c.name;
    }
    EXPECT_EQ(m_log.opens, 1);
    EXPECT_EQ(m_log.saves, 1);
}

TEST_F(FileDialogSystemTest, TheDialogObjectAnswersOkOrCancelFromTheStandIn)
{
    for (const wchar_t* chosen :
         {static_cast<const wchar_t*>(L"C:\\a.png"), static_cast<const wchar_t*>(nullptr)}) {
        m_log.chosen = chosen;
        CFileDialog dialog(false, nullptr, nullptr, 0, kSystemTestFilter, nullptr, nullptr, nullptr);
        EXPECT_EQ(dialog.DoModal(), chosen != nullptr ? IDOK : IDCANCEL);
        if (chosen != nullptr) {
            EXPECT_EQ(std::wstring(dialog.GetFileBuffer()), chosen);
        }
    }
}

TEST_F(FileDialogSystemTest, TheOlderOpenOnlySeamReplacesTheOpenEntryAlone)
{
    EXPECT_EQ(CFileDialog::SetGetOpenFileNameFunction(nullptr), &StandInOpen);
    const FileDialogSystem now = SetFileDialogSystem(FileDialogSystem{});
    EXPECT_EQ(now.getOpenFileName, nullptr);
    EXPECT_EQ(now.getSaveFileName, &StandInSave);
    EXPECT_EQ(CFileDialog::SetGetOpenFileNameFunction(&StandInOpen), nullptr)
        << "the system's own function reads as none";
}

} // namespace file_dialog_system_tests
