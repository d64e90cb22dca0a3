// The program's own explorer prompter on a real desktop: one smoke run of
// each real dialog, driven by a test-side auto-closer (the shell's folder
// browser by a stand-in, since it needs a person).
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "services/basic/explorers/ExplorerPrompter.h"
#include "controls/input/DialogInputName.h"
#include "services/basic/dialogs/BasicDialogIds.h"
#include "services/basic/dialogs/NewImageOptions.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"
#include "window/dialogs/FileDialog.h"
#include "window/dialogs/FolderDialog.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

std::wstring g_browseTitle;
std::wstring g_browseAnswer;

PIDLIST_ABSOLUTE WINAPI AnswerBrowse(BROWSEINFOW* info)
{
    g_browseTitle = info->lpszTitle != nullptr ? info->lpszTitle : L"";
    return g_browseAnswer.empty() ? nullptr : ILCreateFromPathW(g_browseAnswer.c_str());
}

class ExplorerPrompterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        m_prompter.SetSettings(&m_settings.Settings());
        m_prompter.SetResources(&test::ProgramModule());
    }
    void TearDown() override { CoUninitialize(); }

    CString MakeFile(const wchar_t* name)
    {
        const CString path = m_folder / name;
        CKernelHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        EXPECT_NE(file.Get(), INVALID_HANDLE_VALUE);
        return path;
    }

    test::CTempFolder m_folder;
    test::CSettingsStore m_settings{L"explorer-prompter"};
    CExplorerPrompter m_prompter;
};

TEST_F(ExplorerPrompterTest, TheOpenDialogAnswersTheChosenFile)
{
    const CString picture = MakeFile(L"picture.png");
    CDialogAutoCloser driver([&](HWND dialog) {
        SetDlgItemTextW(dialog, CFileDialog::kNameEdit, picture);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    std::vector<CString> paths;
    ASSERT_TRUE(m_prompter.ChooseOpenFiles(nullptr, CString(L"All Files(*.*)|*.*|"), paths));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_STREQ(paths[0], picture);
}

TEST_F(ExplorerPrompterTest, ACancelledOpenDialogAnswersNothing)
{
    CDialogAutoCloser driver([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDCANCEL); });
    std::vector<CString> paths{CString(L"kept")};
    EXPECT_FALSE(m_prompter.ChooseOpenFiles(nullptr, CString(), paths));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_STREQ(paths[0], L"kept");
}

TEST_F(ExplorerPrompterTest, TheSaveDialogStartsInTheFolderAndAddsTheFilterExtension)
{
    CDialogAutoCloser driver([](HWND dialog) {
        SetDlgItemTextW(dialog, CFileDialog::kNameEdit, L"fresh");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    CString path;
    ASSERT_TRUE(m_prompter.ChooseSaveFile(nullptr, CString(), CString(L"PNG File(*.png)|*.png|"),
                                          kExplorerSaveFlags, m_folder.Path(), path));
    EXPECT_STREQ(path, m_folder / L"fresh.png");
}

TEST_F(ExplorerPrompterTest, TheFolderChooserStartsAtTheRememberedFolderAndRemembersTheChoice)
{
    CFolderDialog::BrowseFunction previous = CFolderDialog::SetBrowseFunction(&AnswerBrowse);
    const CString chosen = m_folder / L"chosen";
    ASSERT_TRUE(CreateDirectoryW(chosen, nullptr));
    g_browseAnswer = chosen.GetText();
    CString folder;
    EXPECT_TRUE(m_prompter.ChooseFolder(nullptr, folder));
    EXPECT_STREQ(folder, chosen);
    EXPECT_EQ(g_browseTitle, L"Please select a folder below.");
    EXPECT_STREQ(m_settings.Settings().GetCurrentDirectory(), chosen);
    // A cancelled choice changes nothing.
    g_browseAnswer.clear();
    CString kept(L"kept");
    EXPECT_FALSE(m_prompter.ChooseFolder(nullptr, kept));
    EXPECT_STREQ(kept, L"kept");
    CFolderDialog::SetBrowseFunction(previous);
}

TEST_F(ExplorerPrompterTest, TheNameEntryProposesTheNameAndAnswersTheEnteredOne)
{
    std::wstring title;
    std::wstring proposed;
    CDialogAutoCloser driver([&](HWND dialog) {
        wchar_t text[128] = {};
        GetWindowTextW(dialog, text, 128);
        title = text;
        GetDlgItemTextW(dialog, CDialogInputName::kNameId, text, 128);
        proposed = text;
        SetDlgItemTextW(dialog, CDialogInputName::kNameId, L"Holiday");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    CString name(L"New Folder (2)");
    ASSERT_TRUE(m_prompter.EnterName(nullptr, CString(L"Folder Name"), name));
    EXPECT_EQ(title, L"Folder Name");
    EXPECT_EQ(proposed, L"New Folder (2)");
    EXPECT_STREQ(name, L"Holiday");

    CDialogAutoCloser cancel([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDCANCEL); });
    CString kept(L"kept");
    EXPECT_FALSE(m_prompter.EnterName(nullptr, CString(L"Folder Name"), kept));
    EXPECT_STREQ(kept, L"kept");
}

TEST_F(ExplorerPrompterTest, TheNewImageDialogAnswersTheEnteredSize)
{
    CDialogAutoCloser driver([](HWND dialog) {
        SetDlgItemInt(dialog, IDC_NEW_IMAGE_WIDTH, 12, FALSE);
        SetDlgItemInt(dialog, IDC_NEW_IMAGE_HEIGHT, 7, FALSE);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    CNewImageOptions options{0, 0, 24, 0xFFFFFFFFu};
    ASSERT_TRUE(m_prompter.ChooseNewImage(nullptr, 0, options));
    EXPECT_EQ(options.width, 12);
    EXPECT_EQ(options.height, 7);
    EXPECT_EQ(options.bitsPerPixel, 24);
    EXPECT_EQ(options.backgroundColor, 0xFFFFFFFFu);
}

TEST_F(ExplorerPrompterTest, ErrorsShowInABoxThatTheUserCloses)
{
    std::wstring shown;
    CDialogAutoCloser driver([&](HWND box) {
        EnumChildWindows(
            box,
            [](HWND child, LPARAM lParam) -> BOOL {
                wchar_t buffer[256] = {};
                GetWindowTextW(child, buffer, 256);
                if (wcsstr(buffer, L"explorer test error") != nullptr)
                    *reinterpret_cast<std::wstring*>(lParam) = buffer;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&shown));
        CDialogAutoCloser::Press(box, IDOK);
    });
    m_prompter.ShowError(nullptr, CString(L"explorer test error"));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(shown, L"explorer test error");
}

} // namespace
