// The capture output dialog from the program's template: what it shows when
// it opens, the folder controls following the location radios, OK refusing a
// folder that cannot be made, and a service's settings written through it.
#include "base/core/Platform.h"

#include "sources/common/DialogOutputFormatSetting.h"

#include "appcore/texts/TextHelpers.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "base/streams/FileStream.h"
#include "sources/common/CommonIds.h"
#include "sources/common/OutputFormatSetting.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct CShownOutput
{
    std::wstring title;
    bool toFolder = false;
    bool toTemp = false;
    std::wstring folder;
    bool folderEnabled = false;
    bool browseEnabled = false;
    int format = -1;
    bool alphaVisible = false;
    bool alphaChecked = false;
    std::wstring fileTemplate;
    std::wstring folderTemplate;
};

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

CShownOutput ReadShown(HWND dialog)
{
    CShownOutput shown;
    wchar_t title[128] = {};
    GetWindowTextW(dialog, title, 128);
    shown.title = title;
    shown.toFolder = Checked(dialog, IDC_OUTPUT_SAVE_TO_FOLDER);
    shown.toTemp = Checked(dialog, IDC_OUTPUT_SAVE_TO_TEMP);
    shown.folder = Text(dialog, IDC_OUTPUT_FOLDER);
    shown.folderEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_OUTPUT_FOLDER)) != FALSE;
    shown.browseEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_OUTPUT_BROWSE)) != FALSE;
    const int formats[] = {IDC_OUTPUT_JPEG, IDC_OUTPUT_BMP, IDC_OUTPUT_PNG};
    for (int i = 0; i < 3; ++i) {
        if (Checked(dialog, formats[i]))
            shown.format = i;
    }
    shown.alphaVisible = (GetWindowLongW(GetDlgItem(dialog, IDC_OUTPUT_ALPHA), GWL_STYLE) & WS_VISIBLE) != 0;
    shown.alphaChecked = Checked(dialog, IDC_OUTPUT_ALPHA);
    shown.fileTemplate = Text(dialog, IDC_OUTPUT_FILE_TEMPLATE);
    shown.folderTemplate = Text(dialog, IDC_OUTPUT_FOLDER_TEMPLATE);
    return shown;
}

// Runs the dialog: records what it showed when it opened, lets the script
// act, then presses the button (unless the script ended the dialog).
int RunDialog(CDialogOutputFormatSetting& dialog, int button, CShownOutput& shown,
              const std::function<void(HWND)>& script = nullptr)
{
    CDialogAutoCloser closer([&](HWND window) {
        shown = ReadShown(window);
        if (script)
            script(window);
        if (button != 0)
            CDialogAutoCloser::Press(window, button);
    });
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

void Click(HWND dialog, int id)
{
    CDialogAutoCloser::Press(dialog, id);
}

TEST(DialogOutputFormatSetting, ShowsTheFieldsAndCancelGivesNothingBack)
{
    CDialogOutputFormatSetting dialog(nullptr, &test::ProgramModule());
    dialog.m_title = L"Clipboard Service";
    dialog.m_fileLocation = 0;
    dialog.m_folder = L"C:\\Shots";
    dialog.m_outputFormat = 1;
    dialog.m_showAlpha = true;
    dialog.m_transparentBitmap = 1;
    dialog.m_fileNameTemplate = L"Clip-<00>";
    dialog.m_folderNameTemplate = L"<$year>";
    CShownOutput shown;
    EXPECT_EQ(RunDialog(dialog, IDCANCEL, shown), IDCANCEL);
    EXPECT_EQ(shown.title, L"Clipboard Service Settings");
    EXPECT_TRUE(shown.toFolder);
    EXPECT_FALSE(shown.toTemp);
    EXPECT_EQ(shown.folder, L"C:\\Shots");
    EXPECT_TRUE(shown.folderEnabled);
    EXPECT_TRUE(shown.browseEnabled);
    EXPECT_EQ(shown.format, 1);
    EXPECT_TRUE(shown.alphaVisible);
    EXPECT_TRUE(shown.alphaChecked);
    EXPECT_EQ(shown.fileTemplate, L"Clip-<00>");
    EXPECT_EQ(shown.folderTemplate, L"<$year>");
    EXPECT_STREQ(dialog.m_folder, L"C:\\Shots");
    EXPECT_EQ(dialog.m_outputFormat, 1);
}

TEST(DialogOutputFormatSetting, TemporaryFilesDisableTheFolderAndOkTakesWhateverItHolds)
{
    CDialogOutputFormatSetting dialog(nullptr, &test::ProgramModule());
    dialog.m_title = L"Window";
    dialog.m_fileLocation = 1;
    dialog.m_folder = L"C:\\Shots";
    dialog.m_outputFormat = 7;
    CShownOutput shown;
    CShownOutput afterFolder;
    const int result = RunDialog(dialog, IDOK, shown, [&](HWND window) {
        // The radios switch the folder controls on and off again.
        Click(window, IDC_OUTPUT_SAVE_TO_FOLDER);
        afterFolder = ReadShown(window);
        Click(window, IDC_OUTPUT_SAVE_TO_TEMP);
        SetDlgItemTextW(window, IDC_OUTPUT_FOLDER, L"Q:\\no\\such\\drive");
        Click(window, IDC_OUTPUT_PNG);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(shown.toTemp);
    EXPECT_FALSE(shown.folderEnabled);
    EXPECT_FALSE(shown.browseEnabled);
    EXPECT_FALSE(shown.alphaVisible);
    EXPECT_EQ(shown.format, 0); // an unknown format shows as JPEG
    EXPECT_TRUE(afterFolder.folderEnabled);
    EXPECT_TRUE(afterFolder.browseEnabled);
    EXPECT_EQ(dialog.m_fileLocation, 1);
    EXPECT_STREQ(dialog.m_folder, L"C:\\Shots");
    EXPECT_EQ(dialog.m_outputFormat, 2);
}

TEST(DialogOutputFormatSetting, OkMakesTheChosenFolderOrStaysOpenWhenItCannot)
{
    test::CTempFolder temp;
    const CString wanted = temp / L"new\\deeper";
    {
        CFileStream file;
        ASSERT_TRUE(file.Open(temp / L"file.txt", GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    }
    CDialogOutputFormatSetting dialog(nullptr, &test::ProgramModule());
    dialog.m_title = L"Acquire";
    dialog.m_folder = temp.Path();
    CShownOutput shown;
    bool stayedOpen = false;
    bool stayedOnEmpty = false;
    const int result = RunDialog(dialog, 0, shown, [&](HWND window) {
        // A folder under a file cannot be made: the dialog stays.
        SetDlgItemTextW(window, IDC_OUTPUT_FOLDER, temp / L"file.txt\\sub");
        Click(window, IDOK);
        stayedOpen = IsWindow(window) && IsWindowVisible(window);
        SetDlgItemTextW(window, IDC_OUTPUT_FOLDER, L"");
        Click(window, IDOK);
        stayedOnEmpty = IsWindow(window) && IsWindowVisible(window);
        SetDlgItemTextW(window, IDC_OUTPUT_FOLDER, wanted);
        SetDlgItemTextW(window, IDC_OUTPUT_FILE_TEMPLATE, L"Scan-<00>");
        Click(window, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(stayedOnEmpty);
    EXPECT_TRUE(FolderExists(wanted));
    EXPECT_STREQ(dialog.m_folder, wanted);
    EXPECT_STREQ(dialog.m_fileNameTemplate, L"Scan-<00>");
    EXPECT_EQ(dialog.m_fileLocation, 0);
}

TEST(DialogOutputFormatSetting, AnEmptyFolderShowsMyCapturesInDocuments)
{
    CDialogOutputFormatSetting dialog(nullptr, &test::ProgramModule());
    dialog.m_defaultFolderName = L"My Captures";
    CShownOutput shown;
    EXPECT_EQ(RunDialog(dialog, IDCANCEL, shown), IDCANCEL);
    CString expected;
    ASSERT_TRUE(GetDocumentsPath(L"My Captures", expected));
    EXPECT_EQ(shown.folder, std::wstring(expected.GetText()));
}

// The service's record through its dialog: the default templates show and,
// confirmed unchanged, are stored as empty; the chosen values are written.
TEST(DialogOutputFormatSetting, ConfirmedSettingsAreWrittenWithDefaultTemplatesStoredEmpty)
{
    test::CSettingsStore store(L"OutputFormatDialog");
    test::CTempFolder temp;
    const CModule* previous = GetAppTextModule();
    SetAppTextModule(&test::ProgramModule());
    COutputFormatSetting settings(kClipboardCaptureProfile);
    settings.SetOutputPath(temp.Path());
    CShownOutput shown;
    int answer = 0;
    {
        CDialogAutoCloser closer([&](HWND window) {
            shown = ReadShown(window);
            Click(window, IDC_OUTPUT_BMP);
            Click(window, IDC_OUTPUT_ALPHA);
            Click(window, IDOK);
        });
        answer = settings.ShowDialog(store.Settings(), nullptr, L"Clipboard Service");
        EXPECT_TRUE(closer.Ran());
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(shown.fileTemplate, L"Clip-<$starttime>-<00>");
    EXPECT_EQ(shown.folderTemplate, L"<$year>-<$month>-<$day>");
    EXPECT_TRUE(shown.alphaVisible);
    EXPECT_EQ(shown.format, 2);
    EXPECT_TRUE(settings.GetStoredFileNameTemplate().IsEmpty());
    EXPECT_TRUE(settings.GetStoredFolderNameTemplate().IsEmpty());
    EXPECT_EQ(settings.GetOutputFormat(), 1);
    EXPECT_EQ(settings.GetTransparentBitmap(), 1);

    COutputFormatSetting read(kClipboardCaptureProfile);
    read.Load(store.Settings());
    EXPECT_EQ(read.GetOutputFormat(), 1);
    EXPECT_EQ(read.GetTransparentBitmap(), 1);
    EXPECT_STREQ(read.GetOutputPath(), temp.Path());
    EXPECT_TRUE(store.Has(L"FileNameTemplate", L"Services\\Clipboard"));

    // Cancel changes nothing.
    {
        CDialogAutoCloser closer([&](HWND window) {
            Click(window, IDC_OUTPUT_JPEG);
            Click(window, IDCANCEL);
        });
        EXPECT_EQ(settings.ShowDialog(store.Settings(), nullptr, L"Clipboard Service"), 0);
    }
    EXPECT_EQ(settings.GetOutputFormat(), 1);
    SetAppTextModule(previous);
}

} // namespace
