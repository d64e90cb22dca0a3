#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"
#include "window/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Controls of the system's explorer-style dialog that the drivers use.
constexpr int kTypeCombo = 1136;
constexpr int kNameEdit = CFileDialog::kNameEdit;

const wchar_t kImageFilter[] = L"JPEG|*.jpg;*.jpeg|All images|*.jpg;*.png|All files|*.*|";
const wchar_t kSaveFilter[] = L"PNG|*.png|JPEG|*.jpg;*.jpeg|All files|*.*|";

std::wstring Text(const CString& text)
{
    return text.GetText();
}

std::wstring WindowText(HWND window)
{
    CString text;
    CWindow::GetWindowTextOf(window, text);
    return text.GetText();
}

// Chooses a file type as a user would: the selection, then the notification
// the combo box sends its dialog.
void ChooseType(HWND dialog, int index)
{
    HWND combo = GetDlgItem(dialog, kTypeCombo);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Wine's dialog acts on CBN_SELENDOK; a second type change with the name
    // already in step changes nothing.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTypeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTypeCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
}

void TypeName(HWND dialog, const wchar_t* name)
{
    SetDlgItemTextW(dialog, kNameEdit, name);
}

// A dialog that writes down which virtual calls arrived and on which window.
class CRecordingFileDialog : public CFileDialog
{
public:
    using CFileDialog::CFileDialog;

    void OnInitDone() override
    {
        m_calls.push_back("initdone");
        m_boundWindow = m_window;
        m_boundParent = GetParent(m_window);
    }
    bool OnFileNameOK() override
    {
        m_calls.push_back("fileok");
        // The first OK is refused, so the dialog stays open for a second one.
        return m_refuseFirst && m_calls.end() - std::find(m_calls.begin(), m_calls.end(), "fileok") == 1;
    }
    void OnTypeChange() override
    {
        m_calls.push_back("typechange");
        CFileDialog::OnTypeChange();
    }

    std::vector<std::string> m_calls;
    HWND m_boundWindow = nullptr;
    HWND m_boundParent = nullptr;
    bool m_refuseFirst = false;
};
} // namespace

// ---- Filters, paths and selections without a window ----

TEST(FileDialogFilter, TheExtensionSelectsTheLastEntryThatListsIt)
{
    struct Case
    {
        const wchar_t* filter;
        const wchar_t* extension;
        DWORD index;
        int count;
    } cases[] = {
        {kImageFilter, L"jpg", 2, 3},
        {kImageFilter, L"JPEG", 1, 3},
        {kImageFilter, L"png", 2, 3},
        {kImageFilter, L"gif", 1, 3},
        {kImageFilter, nullptr, 1, 3},
        // Without "|" there are no entries, and nothing for the system to read.
        {L"*.jpg", L"jpg", 1, 0},
        {L"", L"jpg", 1, 0},
        // An unclosed filter still has its one entry.
        {L"JPEG|*.jpg", L"jpg", 1, 1},
        // The last entry of a closed filter counts.
        {L"JPEG|*.jpg|PNG|*.png|", L"png", 2, 2},
    };
    for (const Case& c : cases) {
        CFileDialog dialog(true, nullptr, nullptr, 0, c.filter, c.extension, nullptr, nullptr);
        EXPECT_EQ(dialog.GetRecord().nFilterIndex, c.index)
            << c.filter << " " << (c.extension ? c.extension : L"");
        EXPECT_EQ(dialog.GetFilterCount(), c.count) << c.filter;
        if (c.count == 0) {
            EXPECT_EQ(dialog.GetRecord().lpstrFilter, nullptr) << c.filter;
        }
    }
}

TEST(FileDialogFilter, TheRecordIsTheExplorerStyleWithTheHook)
{
    CFileDialog dialog(false, nullptr, L"photo.png", OFN_OVERWRITEPROMPT, kSaveFilter, nullptr, nullptr,
                       L"C:\\pics");
    const OPENFILENAMEW& record = dialog.GetRecord();
    EXPECT_EQ(record.lStructSize, 136u);
    EXPECT_EQ(record.Flags,
              static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING));
    EXPECT_EQ(record.nMaxFile, CFileDialog::kBufferLength);
    EXPECT_EQ(std::wstring(record.lpstrFile), L"photo.png");
    EXPECT_EQ(std::wstring(record.lpstrInitialDir), L"C:\\pics");
    EXPECT_EQ(record.lpstrDefExt, nullptr);
    EXPECT_NE(record.lpfnHook, nullptr);
    // The converted filter ends in two NULs.
    const wchar_t* filter = record.lpstrFilter;
    ASSERT_NE(filter, nullptr);
    std::vector<std::wstring> parts;
    while (*filter != L'\0') {
        parts.emplace_back(filter);
        filter += parts.back().size() + 1;
    }
    EXPECT_EQ(parts,
              (std::vector<std::wstring>{L"PNG", L"*.png", L"JPEG", L"*.jpg;*.jpeg", L"All files", L"*.*"}));

    CFileDialog plain(true, nullptr, nullptr, 0, nullptr, nullptr, nullptr, L"");
    EXPECT_EQ(plain.GetRecord().lpstrInitialDir, nullptr);
    EXPECT_EQ(plain.GetFileBuffer()[0], L'\0');
}

TEST(FileDialogFilter, TheSelectedEntryGivesTheExtensionOfItsFirstPattern)
{
    CFileDialog dialog(false, nullptr, nullptr, 0, kImageFilter, nullptr, nullptr, nullptr);
    const struct
    {
        DWORD index;
        const wchar_t* extension;
    } cases[] = {{0, L""}, {1, L"jpg"}, {2, L"jpg"}, {3, L"*"}, {4, L""}};
    for (const auto& c : cases) {
        dialog.GetRecord().nFilterIndex = c.index;
        EXPECT_EQ(Text(dialog.GetFilterExtension()), c.extension) << c.index;
    }
    dialog.GetRecord().nFilterIndex = 2;
    EXPECT_TRUE(dialog.MatchesSelectedFilter(L"PNG"));
    EXPECT_FALSE(dialog.MatchesSelectedFilter(L"jpeg"));
    EXPECT_TRUE(dialog.MatchesAnyFilter(L"jpeg"));
    EXPECT_FALSE(dialog.MatchesAnyFilter(L"gif"));

    CFileDialog none(false, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(none.MatchesAnyFilter(L"jpg"));
    EXPECT_TRUE(none.GetFilterExtension().IsEmpty());
}

TEST(FileDialogFilter, WildcardsAreNoExtension)
{
    for (const wchar_t* wild : {L"*", L"jp?", L"*g", L""})
        EXPECT_FALSE(CFileDialog::IsUsableExtension(wild)) << wild;
    EXPECT_TRUE(CFileDialog::IsUsableExtension(L"jpg"));
}

TEST(FileDialogSelection, MultipleSelectionsAreSplitIntoPaths)
{
    struct Case
    {
        const wchar_t* buffer;
        size_t length;
        DWORD flags;
        std::vector<std::wstring> paths;
    } cases[] = {
        {L"C:\\Pics\0a.jpg\0b.png\0", 20, OFN_ALLOWMULTISELECT, {L"C:\\Pics\\a.jpg", L"C:\\Pics\\b.png"}},
        {L"C:\\\0a.jpg\0", 10, OFN_ALLOWMULTISELECT, {L"C:\\a.jpg"}},
        {L"C:\\Pics\\a.jpg\0", 14, OFN_ALLOWMULTISELECT, {L"C:\\Pics\\a.jpg"}},
        {L"C:\\Pics\\a.jpg\0", 14, 0, {L"C:\\Pics\\a.jpg"}},
        {L"C:/Pics/\0a.jpg\0", 15, OFN_ALLOWMULTISELECT, {L"C:/Pics/a.jpg"}},
    };
    for (const Case& c : cases) {
        CFileDialog dialog(true, nullptr, nullptr, c.flags, nullptr, nullptr, nullptr, nullptr);
        std::copy(c.buffer, c.buffer + c.length, dialog.GetRecord().lpstrFile);
        std::vector<std::wstring> paths;
        const wchar_t* position = dialog.GetFileBuffer();
        while (position != nullptr && paths.size() < 5)
            paths.push_back(Text(dialog.GetNextPathName(position)));
        EXPECT_EQ(paths, c.paths) << c.buffer;
    }

    // Without the explorer style the names are separated by blanks.
    CFileDialog old(true, nullptr, L"C:\\Pics a.jpg b.png", OFN_ALLOWMULTISELECT, nullptr, nullptr, nullptr,
                    nullptr);
    old.GetRecord().Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
    const wchar_t* position = old.GetFileBuffer();
    EXPECT_EQ(Text(old.GetNextPathName(position)), L"C:\\Pics\\a.jpg");
    EXPECT_EQ(Text(old.GetNextPathName(position)), L"C:\\Pics\\b.png");
    EXPECT_EQ(position, nullptr);
}

TEST(FileDialogSelection, SplitFilePathGivesDirectoryNameAndExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* directory;
        const wchar_t* name;
        const wchar_t* extension;
    } cases[] = {
        {L"C:\\Pics\\photo.png", L"C:\\Pics\\", L"photo", L"png"},
        {L"report.2024", L"", L"report", L"2024"},
        {L"C:photo", L"C:", L"photo", L""},
        {L"dir.d/name", L"dir.d/", L"name", L""},
        {L"archive.tar.gz", L"", L"archive.tar", L"gz"},
    };
    for (const Case& c : cases) {
        CString directory, name, extension;
        ASSERT_TRUE(SplitFilePath(c.path, directory, name, extension)) << c.path;
        EXPECT_EQ(Text(directory), c.directory) << c.path;
        EXPECT_EQ(Text(name), c.name) << c.path;
        EXPECT_EQ(Text(extension), c.extension) << c.path;
    }
    CString directory(L"kept"), name, extension;
    EXPECT_FALSE(SplitFilePath(CString(), directory, name, extension));
    EXPECT_EQ(Text(directory), L"kept");
}

// ---- Driven runs of the system's dialogs ----

class FileDialogRun : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.CreateHidden()); }

    CTestWindow m_owner;
    test::CTempFolder m_folder;
};

TEST_F(FileDialogRun, TheHookWindowIsBoundAndNotificationsReachTheVirtuals)
{
    const CString target = m_folder / L"first.txt";
    CRecordingFileDialog dialog(false, nullptr, nullptr, OFN_PATHMUSTEXIST, kSaveFilter, nullptr, m_owner,
                                nullptr);
    dialog.m_refuseFirst = true;
    HWND seen = nullptr;
    int presses = 0;
    CDialogAutoCloser driver(
        [&](HWND window) {
            seen = window;
            TypeName(window, target.GetText());
            ++presses;
            CDialogAutoCloser::Press(window, IDOK);
        },
        true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(presses, 2);
    ASSERT_FALSE(dialog.m_calls.empty());
    EXPECT_EQ(dialog.m_calls.front(), "initdone");
    EXPECT_EQ(std::count(dialog.m_calls.begin(), dialog.m_calls.end(), "fileok"), 2);
    // The object's window is the hook's child dialog inside the visible one.
    ASSERT_NE(dialog.m_boundWindow, nullptr);
    EXPECT_EQ(dialog.m_boundParent, seen);
    EXPECT_EQ(Text(CString(dialog.GetFileBuffer())), Text(target));
    // The window is gone and unbound once the run is over.
    EXPECT_EQ(dialog.GetHandle(), nullptr);
}

TEST_F(FileDialogRun, TheTypedExtensionFollowsTheChosenType)
{
    struct Case
    {
        const wchar_t* typed;
        int type; // combo index of the chosen entry
        const wchar_t* result;
    } cases[] = {
        {L"photo.png", 1, L"photo.jpg"},
        {L"report.2024", 1, L"report.2024.jpg"},
        {L"photo.jpeg", 1, L"photo.jpeg"},
        {L"photo.jpg", 0, L"photo.png"},
        // The "*.*" entry has no extension to swap in: no "photo.*".
        {L"photo.png", 2, L"photo.png"},
        {L"photo", 2, L"photo"},
    };
    for (const Case& c : cases) {
        CRecordingFileDialog dialog(false, nullptr, nullptr, 0, kSaveFilter, nullptr, m_owner, nullptr);
        std::wstring shown;
        CDialogAutoCloser driver([&](HWND window) {
            TypeName(window, c.typed);
            ChooseType(window, c.type);
            shown = WindowText(GetDlgItem(window, kNameEdit));
            CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(driver.Ran());
        EXPECT_NE(std::find(dialog.m_calls.begin(), dialog.m_calls.end(), "typechange"), dialog.m_calls.end())
            << c.typed;
        EXPECT_EQ(shown, c.result) << c.typed << " type " << c.type;
    }
}

TEST_F(FileDialogRun, CancellingLeavesTheCallersPathAsItWas)
{
    CString path(L"C:\\kept\\me.jpg");
    CDialogAutoCloser driver([](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); });
    EXPECT_FALSE(BrowseForOpenFile(m_owner, kImageFilter, path));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(Text(path), L"C:\\kept\\me.jpg");

    CDialogAutoCloser saveDriver([](HWND window) { CDialogAutoCloser::Press(window, IDCANCEL); });
    EXPECT_FALSE(ShowSaveFileDialog(m_owner, L"name", L"png", kSaveFilter, 0, path));
    EXPECT_EQ(Text(path), L"C:\\kept\\me.jpg");
}

TEST_F(FileDialogRun, OpeningGivesTheChosenFileAndStartsWithTheCurrentName)
{
    const CString existing = m_folder / L"picture.png";
    HANDLE file = CreateFileW(existing.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    CString path(L"C:\\elsewhere\\picture.png");
    std::wstring initialName;
    LRESULT initialType = -1;
    CDialogAutoCloser driver([&](HWND window) {
        initialName = WindowText(GetDlgItem(window, kNameEdit));
        initialType = SendMessageW(GetDlgItem(window, kTypeCombo), CB_GETCURSEL, 0, 0);
        TypeName(window, existing.GetText());
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_TRUE(BrowseForOpenFile(m_owner, kImageFilter, path));
    EXPECT_EQ(initialName, L"picture.png");
    EXPECT_EQ(initialType, 1); // "All images", the entry listing png
    EXPECT_EQ(Text(path), Text(existing));
}

TEST_F(FileDialogRun, SavingAppendsTheChosenEntrysExtensionButNeverAWildcard)
{
    struct Case
    {
        int type;
        const wchar_t* typed;
        const wchar_t* saved;
    } cases[] = {
        {0, L"photo", L"photo.png"},
        {1, L"photo", L"photo.jpg"},
        {2, L"photo", L"photo"},
        {0, L"photo.gif", L"photo.gif"},
    };
    for (const Case& c : cases) {
        const CString typed = m_folder / c.typed;
        CDialogAutoCloser driver([&](HWND window) {
            ChooseType(window, c.type);
            TypeName(window, typed.GetText());
            CDialogAutoCloser::Press(window, IDOK);
        });
        CString path(L"unchanged");
        EXPECT_TRUE(BrowseForSaveFile(m_owner, kSaveFilter, path)) << c.typed;
        EXPECT_EQ(Text(path), Text(m_folder / c.saved)) << c.typed << " type " << c.type;
    }
}

TEST_F(FileDialogRun, TheSaveDialogPreselectsTheGivenExtensionAndProposesAValidName)
{
    struct Case
    {
        const wchar_t* initialName;
        const wchar_t* select;
        LRESULT type;
        const wchar_t* saved;
    } cases[] = {
        {L"", L"jpg", 1, L"shot.jpg"},
        {L"a:b?c.png", L"", 0, L"shot.png"},
        {L"holiday.jpeg", L"", 1, L"shot.jpg"},
        // "*" selects the entry of "*.*", which gives no extension: no "shot.*".
        {L"", L"*", 2, L"shot"},
    };
    for (const Case& c : cases) {
        std::wstring proposed;
        LRESULT type = -1;
        const CString typed = m_folder / L"shot";
        CDialogAutoCloser driver([&](HWND window) {
            proposed = WindowText(GetDlgItem(window, kNameEdit));
            type = SendMessageW(GetDlgItem(window, kTypeCombo), CB_GETCURSEL, 0, 0);
            TypeName(window, typed.GetText());
            CDialogAutoCloser::Press(window, IDOK);
        });
        CString path;
        EXPECT_TRUE(ShowSaveFileDialogEx(m_owner, c.initialName, c.select, kSaveFilter, OFN_PATHMUSTEXIST,
                                         m_folder.Path(), path))
            << c.initialName;
        CString expectedName(c.initialName);
        expectedName.MakeValidFileName();
        EXPECT_EQ(proposed, Text(expectedName)) << c.initialName;
        EXPECT_EQ(type, c.type) << c.initialName << " " << c.select;
        EXPECT_EQ(Text(path), Text(m_folder / c.saved)) << c.initialName;
    }
}
