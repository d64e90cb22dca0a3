#include "base/core/Platform.h"

#include "dialogs/listconfig/DialogListConfigure.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::CTempFolder;

Bytes Utf16File(const wchar_t* text)
{
    Bytes bytes{0xFF, 0xFE};
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(*c >> 8));
    }
    return bytes;
}

struct CListRun
{
    const char* name;
    Bytes before; // empty: no file
    const wchar_t* shown;
    const wchar_t* typed; // null: leave the text alone
    int button;
    bool changed;
    Bytes after; // empty: no file
};

TEST(DialogListConfigureTest, OkWritesAChangedListInItsOwnEncodingAndNothingElseIsWritten)
{
    const CListRun runs[] = {
        {"utf-8 list edited", CTempFolder::Bytes("C:\\a.jpg\r\nC:\\b.jpg\r\n"), L"C:\\a.jpg\r\nC:\\b.jpg",
         L"C:\\b.jpg\r\nC:\\\u00e9.jpg", IDOK, true, CTempFolder::Bytes("C:\\b.jpg\r\nC:\\\xC3\xA9.jpg\r\n")},
        {"utf-16 list edited", Utf16File(L"C:\\a.jpg\n"), L"C:\\a.jpg", L"D:\\x.png", IDOK, true,
         Utf16File(L"D:\\x.png\r\n")},
        // Blank lines and spaces are not a change: the file keeps its bytes.
        {"same entries", CTempFolder::Bytes("C:\\a.jpg\n\nC:\\b.jpg"), L"C:\\a.jpg\r\nC:\\b.jpg",
         L" C:\\a.jpg\r\n\r\nC:\\b.jpg ", IDOK, false, CTempFolder::Bytes("C:\\a.jpg\n\nC:\\b.jpg")},
        {"cancelled", CTempFolder::Bytes("C:\\a.jpg\r\n"), L"C:\\a.jpg", L"C:\\z.jpg", IDCANCEL, false,
         CTempFolder::Bytes("C:\\a.jpg\r\n")},
        {"new list", Bytes{}, L"", L"C:\\n.gif", IDOK, true, Utf16File(L"C:\\n.gif\r\n")},
    };
    for (const CListRun& run : runs) {
        CTempFolder folder;
        const CString path = folder / L"list.txt";
        if (!run.before.empty()) {
            ASSERT_TRUE(CTempFolder::WriteBytes(path, run.before)) << run.name;
        }
        CDialogListConfigure dialog(nullptr, L"Wallpaper List Configuration", path);
        std::wstring title;
        std::wstring shown;
        CDialogAutoCloser closer([&](HWND window) {
            title = test::WindowText(window);
            shown = test::WindowText(GetDlgItem(window, CDialogListConfigure::kListId));
            if (run.typed != nullptr)
                SetDlgItemTextW(window, CDialogListConfigure::kListId, run.typed);
            CDialogAutoCloser::Press(window, run.button);
        });
        EXPECT_EQ(dialog.DoModal(), run.button) << run.name;
        EXPECT_TRUE(closer.Ran()) << run.name;
        EXPECT_EQ(title, L"Wallpaper List Configuration") << run.name;
        EXPECT_EQ(shown, run.shown) << run.name;
        EXPECT_EQ(dialog.IsListChanged(), run.changed) << run.name;
        EXPECT_EQ(CTempFolder::ReadBytes(path), run.after) << run.name;
    }
}

TEST(DialogListConfigureTest, AListThatCannotBeWrittenKeepsTheDialogOpen)
{
    CTempFolder folder;
    // The list's folder is missing: there is no list to show, and writing
    // the typed one fails.
    const CString path = folder / L"missing\\list.txt";
    CDialogListConfigure dialog(nullptr, L"List", path);
    bool stillOpen = false;
    CDialogAutoCloser closer([&](HWND window) {
        SetDlgItemTextW(window, CDialogListConfigure::kListId, L"C:\\a.jpg");
        CDialogAutoCloser::Press(window, IDOK);
        stillOpen = IsWindow(window) && IsWindowVisible(window);
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog.IsListChanged());
}

} // namespace
