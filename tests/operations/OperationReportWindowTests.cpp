#include "base/core/Platform.h"

#include "operations/report/DialogReportResult.h"
#include "operations/report/OperationReport.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <commctrl.h>

namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

COperationErrorList Errors(int count)
{
    COperationErrorList errors;
    for (int i = 0; i < count; ++i) {
        CString name;
        name.Format(L"%d.jpg", i);
        errors.push_back({name, L"Skipped"});
    }
    return errors;
}

TEST(ShowOperationReportTest, MoreThanFiveErrorsGoIntoTheListWithTheCaptionAndText)
{
    std::wstring caption;
    std::wstring text;
    int listed = -1;
    CDialogAutoCloser closer([&](HWND dialog) {
        caption = WindowText(dialog);
        text = WindowText(GetDlgItem(dialog, CDialogReportResult::kTextId));
        HWND list = GetDlgItem(dialog, CDialogReportResult::kListId);
        listed = list != nullptr ? static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ShowOperationReport(L"Delete", L"0 item(s) deleted successfully; 6 item(s) failed.", Errors(6));
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(caption, L"Delete");
    EXPECT_EQ(text, L"0 item(s) deleted successfully; 6 item(s) failed.");
    EXPECT_EQ(listed, 6);
}

TEST(ShowOperationReportTest, FiveErrorsOrFewerShowInAMessageBoxUnderTheProductName)
{
    std::wstring caption;
    bool hasList = true;
    CDialogAutoCloser closer([&](HWND dialog) {
        caption = WindowText(dialog);
        hasList = GetDlgItem(dialog, CDialogReportResult::kListId) != nullptr;
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ShowOperationReport(nullptr, L"5 failed.", Errors(5));
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(caption, L"Pixavon");
    EXPECT_FALSE(hasList);
}

std::wstring ListText(HWND list, int row, int column)
{
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int WindowHeight(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

TEST(DialogReportResultTest, OpensCollapsedListsEveryErrorAndTheBoxTogglesTheDetailArea)
{
    const COperationErrorList errors = {{L"C:\\a.jpg", L"Skipped"}, {L"C:\\b.jpg", L"File system error"}};
    struct Seen
    {
        std::wstring caption;
        std::wstring header0;
        std::vector<std::wstring> cells;
        int collapsed = 0;
        int expanded = 0;
        int again = 0;
        int unchanged = 0;
        bool listEnabledCollapsed = true;
        bool listEnabledExpanded = false;
        bool checked = true;
    } seen;
    CDialogReportResult dialog(errors, nullptr);
    dialog.SetText(L"0 image(s) copied successfully; 2 image(s) failed.");
    CDialogAutoCloser closer([&](HWND window) {
        seen.caption = WindowText(window);
        HWND list = GetDlgItem(window, CDialogReportResult::kListId);
        HWND box = GetDlgItem(window, CDialogReportResult::kDetailsId);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                seen.cells.push_back(ListText(list, row, column));
        wchar_t header[64] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = header;
        column.cchTextMax = 64;
        SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        seen.header0 = header;
        seen.checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
        seen.collapsed = WindowHeight(window);
        seen.listEnabledCollapsed = IsWindowEnabled(list) != FALSE;
        CDialogAutoCloser::Press(window, CDialogReportResult::kDetailsId);
        seen.expanded = WindowHeight(window);
        seen.listEnabledExpanded = IsWindowEnabled(list) != FALSE;
        // The same state again changes nothing.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDialogReportResult::kDetailsId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(box));
        seen.unchanged = WindowHeight(window);
        CDialogAutoCloser::Press(window, CDialogReportResult::kDetailsId);
        seen.again = WindowHeight(window);
        // Escape ends it with 2.
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(seen.caption, L"Pixavon");
    EXPECT_EQ(seen.header0, L"Address");
    EXPECT_EQ(seen.cells,
              (std::vector<std::wstring>{L"C:\\a.jpg", L"Skipped", L"C:\\b.jpg", L"File system error"}));
    EXPECT_FALSE(seen.checked);
    EXPECT_FALSE(seen.listEnabledCollapsed);
    EXPECT_TRUE(seen.listEnabledExpanded);
    EXPECT_GT(dialog.GetDetailHeight(), 0);
    EXPECT_EQ(seen.expanded - seen.collapsed, dialog.GetDetailHeight());
    EXPECT_EQ(seen.unchanged, seen.expanded);
    EXPECT_EQ(seen.again, seen.collapsed);
}

TEST(DialogReportResultTest, OkEndsItWithOne)
{
    const COperationErrorList errors;
    CDialogReportResult dialog(errors, nullptr);
    dialog.SetCaption(L"Move");
    CDialogAutoCloser closer([](HWND window) { CDialogAutoCloser::Press(window, IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
