// The list configuration dialog run for real over list files in a temporary
// folder: rows read from both line ends, rows added by the folder browser and
// by WM_DROPFILES with the subfolder question answered by a recorded box,
// rows deleted, and what OK leaves on disk, read back by the program's list
// reader and by the list source's parser.
#include "base/core/Platform.h"

#include "appcore/lists/ListFile.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/FileReplacer.h"
#include "base/files/Path.h"
#include "dialogs/listconfig/DialogListConfigure.h"
#include "dialogs/listconfig/DialogListConfigureIds.h"
#include "sources/list/ListFileParser.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"
#include "window/dialogs/FolderDialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

namespace list_configure_tests {

using Bytes = std::vector<uint8_t>;
using test::CTempFolder;

Bytes Utf16ListFile(const wchar_t* text)
{
    Bytes bytes{0xFF, 0xFE};
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(*c >> 8));
    }
    return bytes;
}

std::vector<std::wstring> ListRows(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_LIST_CONFIGURE_LIST);
    std::vector<std::wstring> rows;
    const int count = ListView_GetItemCount(list);
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH * 2] = {};
        ListView_GetItemText(list, i, 0, text, MAX_PATH * 2);
        rows.emplace_back(text);
    }
    return rows;
}

std::vector<int> SelectedRows(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_LIST_CONFIGURE_LIST);
    std::vector<int> rows;
    for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(list, i, LVNI_SELECTED))
        rows.push_back(i);
    return rows;
}

void SelectRows(HWND dialog, std::initializer_list<int> rows)
{
    HWND list = GetDlgItem(dialog, IDC_LIST_CONFIGURE_LIST);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows)
        ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
}

bool DeleteEnabled(HWND dialog)
{
    return IsWindowEnabled(GetDlgItem(dialog, IDC_LIST_CONFIGURE_DELETE)) != FALSE;
}

// A drop as the shell hands it: the DROPFILES header and the wide paths,
// each ended by a null and the whole by another. The window that gets it
// finishes it.
HDROP MakeListDrop(const std::vector<CString>& paths)
{
    std::vector<wchar_t> names;
    for (const CString& path : paths) {
        names.insert(names.end(), path.GetText(), path.GetText() + path.GetLength());
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (memory == nullptr)
        return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    memcpy(reinterpret_cast<uint8_t*>(header) + sizeof(DROPFILES), names.data(),
           names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// The boxes the dialog shows, answered from the test's script.
struct CListBoxes
{
    static inline std::vector<std::wstring> texts;
    static inline int answer = IDYES;
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        texts.emplace_back(text != nullptr ? text : L"");
        return answer;
    }
};

// The folder the browser answers with, as a shell item the dialog frees.
struct CListBrowse
{
    static inline CString folder;
    static inline int calls = 0;
    static PIDLIST_ABSOLUTE WINAPI Browse(BROWSEINFOW*)
    {
        ++calls;
        return folder.IsEmpty() ? nullptr : ILCreateFromPathW(folder);
    }
};

// A writer whose last step fails: the list never takes the new file's place.
class CFailingListReplacer : public CFileReplacer
{
protected:
    bool MoveOnto(const wchar_t*, const wchar_t*) override { return false; }
};

class CListParserRecorder : public CListFileParserHandler
{
public:
    int IsCancelled() override { return 0; }
    int OnLine(const CString& line) override
    {
        lines.emplace_back(line.GetText());
        return 0;
    }
    std::vector<std::wstring> lines;
};

std::vector<std::wstring> Texts(const std::vector<CString>& entries)
{
    std::vector<std::wstring> texts;
    for (const CString& entry : entries)
        texts.emplace_back(entry.GetText());
    return texts;
}

class DialogListConfigureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        MessageBoxSystem system;
        system.messageBox = &CListBoxes::Box;
        m_previousBoxes = SetMessageBoxSystem(system);
        CListBoxes::texts.clear();
        CListBoxes::answer = IDYES;
        m_previousBrowse = CFolderDialog::SetBrowseFunction(&CListBrowse::Browse);
        CListBrowse::calls = 0;
        CListBrowse::folder = CString();
        path = folder / L"list.lst";
    }
    void TearDown() override
    {
        CFolderDialog::SetBrowseFunction(m_previousBrowse);
        SetMessageBoxSystem(m_previousBoxes);
    }

    // Runs the dialog over the list file with the script, which ends it.
    int Run(CDialogListConfigure& dialog, const std::function<void(HWND)>& script)
    {
        CDialogAutoCloser closer(script);
        const int result = dialog.DoModal();
        EXPECT_TRUE(closer.Ran());
        return result;
    }

    CString MakeSubfolder(const wchar_t* name)
    {
        const CString made = folder / name;
        EXPECT_TRUE(CreateDirectoryW(made, nullptr));
        return made;
    }

    CString MakeFile(const wchar_t* name)
    {
        const CString made = folder / name;
        EXPECT_TRUE(CTempFolder::WriteBytes(made, CTempFolder::Bytes("picture")));
        return made;
    }

    CTempFolder folder;
    CString path;
    MessageBoxSystem m_previousBoxes;
    CFolderDialog::BrowseFunction m_previousBrowse = nullptr;
};

TEST_F(DialogListConfigureTest, RowsComeFromListsWithEitherLineEndAndTheTemplateShowsTheCaller)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"LF", CTempFolder::Bytes("C:\\a.jpg\n\nD:\\b\tnote\n")},
        {"CRLF", CTempFolder::Bytes("C:\\a.jpg\r\n\r\nD:\\b\tnote\r\n")},
        {"UTF-16 CRLF", Utf16ListFile(L"C:\\a.jpg\r\n\r\nD:\\b\tnote\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, c.bytes));
        for (bool showAbout : {false, true}) {
            CDialogListConfigure dialog(nullptr, showAbout ? L"" : L"Wallpaper List Configuration", path,
                                        showAbout);
            std::vector<std::wstring> rows;
            std::wstring caption;
            bool aboutVisible = !showAbout;
            bool deleteEnabled = true;
            EXPECT_EQ(Run(dialog,
                          [&](HWND window) {
                              rows = ListRows(window);
                              caption = test::WindowText(window);
                              aboutVisible = IsWindowVisible(GetDlgItem(window, IDC_LIST_CONFIGURE_ABOUT));
                              deleteEnabled = DeleteEnabled(window);
                              CDialogAutoCloser::Press(window, IDOK);
                          }),
                      IDOK);
            EXPECT_EQ(rows, (std::vector<std::wstring>{L"C:\\a.jpg", L"D:\\b"}));
            // An empty title keeps the template's.
            EXPECT_EQ(caption, showAbout ? L"Configuration" : L"Wallpaper List Configuration");
            EXPECT_EQ(aboutVisible, showAbout);
            EXPECT_FALSE(deleteEnabled) << "nothing is selected yet";
            EXPECT_FALSE(dialog.IsModified());
            EXPECT_FALSE(dialog.IsListChanged());
            EXPECT_EQ(CTempFolder::ReadBytes(path), c.bytes) << "an untouched list keeps its bytes";
        }
    }
}

TEST_F(DialogListConfigureTest, DroppedPathsAskTheSubfolderQuestionOnceAndOkWritesWhatTheReadersRead)
{
    const CString pictures = MakeSubfolder(L"pictures");
    const CString first = MakeFile(L"one.jpg");
    const CString second = MakeFile(L"two.png");
    struct Case
    {
        int answer;
        const wchar_t* scheme; // null: nothing is added
    };
    const Case cases[] = {{IDYES, L"folders:///"}, {IDNO, L"files:///"}, {IDCANCEL, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("C:\\kept.jpg\n")));
        CListBoxes::texts.clear();
        CListBoxes::answer = c.answer;
        CDialogListConfigure dialog(nullptr, L"List", path);
        std::vector<std::wstring> rows;
        std::vector<int> selected;
        bool deleteEnabled = false;
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          HDROP drop = MakeListDrop({first, pictures, second});
                          ASSERT_NE(drop, nullptr);
                          SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
                          rows = ListRows(window);
                          selected = SelectedRows(window);
                          deleteEnabled = DeleteEnabled(window);
                          CDialogAutoCloser::Press(window, IDOK);
                      }),
                  IDOK);
        ASSERT_EQ(CListBoxes::texts.size(), 1u);
        EXPECT_EQ(CListBoxes::texts[0], kListSubfolderQuestion);
        if (c.scheme == nullptr) {
            EXPECT_EQ(rows, (std::vector<std::wstring>{L"C:\\kept.jpg"}));
            EXPECT_FALSE(dialog.IsModified());
            EXPECT_EQ(CTempFolder::ReadBytes(path), CTempFolder::Bytes("C:\\kept.jpg\n"));
            continue;
        }
        const std::wstring folderEntry = std::wstring(c.scheme) + pictures.GetText();
        const std::vector<std::wstring> expected{L"C:\\kept.jpg", first.GetText(), folderEntry,
                                                 second.GetText()};
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(selected, std::vector<int>{3}) << "the last dropped row";
        EXPECT_TRUE(deleteEnabled);
        EXPECT_TRUE(dialog.IsModified());
        EXPECT_TRUE(dialog.IsListChanged());

        std::vector<CString> read;
        bool utf16 = false;
        ASSERT_TRUE(ReadListFile(path, read, utf16));
        EXPECT_EQ(Texts(read), expected);
        EXPECT_FALSE(utf16) << "the list keeps the encoding it was read in";
        CListParserRecorder recorder;
        CListFileParser parser(&recorder);
        EXPECT_EQ(parser.Parse(path), 0);
        EXPECT_EQ(recorder.lines, expected);
    }

    // Files alone are kept as they are without a question; a new list is
    // UTF-16.
    CListBoxes::texts.clear();
    const CString fresh = folder / L"fresh.lst";
    CDialogListConfigure dialog(nullptr, L"List", fresh);
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeListDrop({first})), 0);
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(CListBoxes::texts.empty());
    const std::wstring expected = std::wstring(first.GetText()) + L"\r\n";
    EXPECT_EQ(CTempFolder::ReadBytes(fresh), Utf16ListFile(expected.c_str()));
}

TEST_F(DialogListConfigureTest, AddBrowsesForAFolderAndAsksAboutItsSubfolders)
{
    const CString pictures = MakeSubfolder(L"albums");
    CListBrowse::folder = pictures;
    struct Case
    {
        int answer;
        std::wstring row; // empty: nothing is added
    };
    const Case cases[] = {{IDYES, std::wstring(L"folders:///") + pictures.GetText()},
                          {IDNO, std::wstring(L"files:///") + pictures.GetText()},
                          {IDCANCEL, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CListBoxes::answer = c.answer;
        CDialogListConfigure dialog(nullptr, L"List", path);
        std::vector<std::wstring> rows;
        EXPECT_EQ(Run(dialog,
                      [&](HWND window) {
                          CDialogAutoCloser::Press(window, IDC_LIST_CONFIGURE_ADD);
                          rows = ListRows(window);
                          CDialogAutoCloser::Press(window, IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_EQ(rows, c.row.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.row});
        EXPECT_EQ(dialog.IsModified(), !c.row.empty());
        EXPECT_FALSE(dialog.IsListChanged()) << "cancel writes nothing";
        EXPECT_FALSE(FileExists(path));
    }

    // A cancelled browser asks nothing and adds nothing.
    CListBrowse::folder = CString();
    CListBoxes::texts.clear();
    CDialogListConfigure dialog(nullptr, L"List", path);
    std::vector<std::wstring> rows{L"x"};
    Run(dialog, [&](HWND window) {
        CDialogAutoCloser::Press(window, IDC_LIST_CONFIGURE_ADD);
        rows = ListRows(window);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(CListBoxes::texts.empty());
}

TEST_F(DialogListConfigureTest, DeleteSelectsTheNextRowAndAnEmptiedListDeletesTheFile)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("a\r\nb\r\nc\r\nd\r\ne\r\n")));
    CDialogListConfigure dialog(nullptr, L"List", path);
    std::vector<std::wstring> afterTail;
    std::vector<int> selectedAfterTail;
    std::vector<std::wstring> afterMiddle;
    std::vector<int> selectedAfterMiddle;
    bool enabledWithSelection = false;
    bool enabledWhenEmpty = true;
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      SelectRows(window, {3, 4});
                      enabledWithSelection = DeleteEnabled(window);
                      CDialogAutoCloser::Press(window, IDC_LIST_CONFIGURE_DELETE);
                      afterTail = ListRows(window);
                      selectedAfterTail = SelectedRows(window);
                      SelectRows(window, {0, 2});
                      CDialogAutoCloser::Press(window, IDC_LIST_CONFIGURE_DELETE);
                      afterMiddle = ListRows(window);
                      selectedAfterMiddle = SelectedRows(window);
                      SelectRows(window, {0});
                      CDialogAutoCloser::Press(window, IDC_LIST_CONFIGURE_DELETE);
                      enabledWhenEmpty = DeleteEnabled(window);
                      CDialogAutoCloser::Press(window, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(enabledWithSelection);
    EXPECT_EQ(afterTail, (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(selectedAfterTail, std::vector<int>{2}) << "the new last row";
    EXPECT_EQ(afterMiddle, std::vector<std::wstring>{L"b"});
    EXPECT_EQ(selectedAfterMiddle, std::vector<int>{0});
    EXPECT_FALSE(enabledWhenEmpty);
    EXPECT_TRUE(dialog.GetEntries().empty());
    EXPECT_TRUE(dialog.IsListChanged());
    EXPECT_FALSE(FileExists(path)) << "no entry is no list, not an empty file";
}

TEST_F(DialogListConfigureTest, AListThatCannotBeWrittenWholeKeepsTheDialogOpenAndTheOldFile)
{
    const Bytes before = CTempFolder::Bytes("C:\\old.jpg\r\n");
    const CString added = MakeFile(L"new.jpg");
    ASSERT_TRUE(CTempFolder::WriteBytes(path, before));
    CFailingListReplacer failing;
    CDialogListConfigure dialog(nullptr, L"List", path);
    dialog.SetFileReplacer(&failing);
    bool stillOpen = false;
    EXPECT_EQ(Run(dialog,
                  [&](HWND window) {
                      SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeListDrop({added})), 0);
                      CDialogAutoCloser::Press(window, IDOK);
                      stillOpen = IsWindow(window) && IsWindowVisible(window);
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog.IsListChanged());
    EXPECT_EQ(CTempFolder::ReadBytes(path), before);

    // Nor does a list whose folder went away get written, or the dialog close.
    const CString gone = folder / L"missing\\list.lst";
    CDialogListConfigure orphan(nullptr, L"List", gone);
    stillOpen = false;
    EXPECT_EQ(Run(orphan,
                  [&](HWND window) {
                      SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeListDrop({added})), 0);
                      CDialogAutoCloser::Press(window, IDOK);
                      stillOpen = IsWindow(window) && IsWindowVisible(window);
                      CDialogAutoCloser::Press(window, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(FileExists(gone));
}

TEST_F(DialogListConfigureTest, TheDialogWillNotShrinkBelowItsMinimumAndTheListGrowsWithIt)
{
    CDialogListConfigure dialog(nullptr, L"List", path);
    MINMAXINFO limits{};
    RECT listBefore{};
    RECT listAfter{};
    Run(dialog, [&](HWND window) {
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        HWND list = GetDlgItem(window, IDC_LIST_CONFIGURE_LIST);
        GetWindowRect(list, &listBefore);
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 80,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetWindowRect(list, &listAfter);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(limits.ptMinTrackSize.x, CDialogListConfigure::kMinWidth);
    EXPECT_EQ(limits.ptMinTrackSize.y, CDialogListConfigure::kMinHeight);
    EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left + 120);
    EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top + 80);
}

} // namespace list_configure_tests
