#include "base/core/Platform.h"

#include "dialogs/open/DialogOpen.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const std::vector<CString>& lines)
{
    std::vector<std::wstring> texts;
    for (const CString& line : lines)
        texts.emplace_back(line.GetText());
    return texts;
}

TEST(SplitLinesTest, KeepsTheNonEmptyTrimmedLinesInOrder)
{
    struct CCase
    {
        const wchar_t* text;
        std::vector<std::wstring> lines;
    };
    const CCase cases[] = {
        {nullptr, {}},          {L"", {}},
        {L"C:\\a", {L"C:\\a"}}, {L"  C:\\a b \r\n\r\n\tD:\\c;d\t\nE:\\", {L"C:\\a b", L"D:\\c;d", L"E:\\"}},
        {L"\r\n \n", {}},
    };
    for (const CCase& each : cases)
        EXPECT_EQ(Texts(SplitLines(each.text)), each.lines) << (each.text ? each.text : L"(null)");
}

TEST(DialogOpenTest, OkTakesThePathsTheBoxesAndTheFilterAndCancelTakesNothing)
{
    struct CRun
    {
        int button;
        bool clickNewWindow;
        bool clickSearch;
    };
    for (const CRun& run : {CRun{IDOK, true, false}, CRun{IDOK, false, true}, CRun{IDCANCEL, true, true}}) {
        CDialogOpen dialog(nullptr);
        dialog.SetPaths({CString(L"C:\\start")});
        std::wstring shownPaths;
        std::wstring title;
        bool hasBoxes = false;
        CDialogAutoCloser closer([&](HWND window) {
            title = test::WindowText(window);
            shownPaths = test::WindowText(GetDlgItem(window, CDialogOpen::kPathsId));
            hasBoxes =
                test::WindowText(GetDlgItem(window, CDialogOpen::kNewWindowId)) == L"Open in new &window" &&
                test::WindowText(GetDlgItem(window, CDialogOpen::kSearchOptionsId)) == L"&Search options";
            SetDlgItemTextW(window, CDialogOpen::kPathsId, L"C:\\one\r\n\r\n D:\\two \r\n");
            SetDlgItemTextW(window, CDialogOpen::kNamePatternsId, L"*.png");
            if (run.clickNewWindow)
                CDialogAutoCloser::Press(window, CDialogOpen::kNewWindowId);
            if (run.clickSearch)
                CDialogAutoCloser::Press(window, CDialogOpen::kSearchOptionsId);
            CDialogAutoCloser::Press(window, run.button);
        });
        EXPECT_EQ(dialog.DoModal(), run.button);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(title, L"Open");
        EXPECT_EQ(shownPaths, L"C:\\start");
        EXPECT_TRUE(hasBoxes);
        if (run.button == IDOK) {
            EXPECT_EQ(Texts(dialog.GetPaths()), (std::vector<std::wstring>{L"C:\\one", L"D:\\two"}));
            EXPECT_EQ(dialog.IsOpenInNewWindow(), run.clickNewWindow);
            EXPECT_EQ(dialog.IsSearchOptions(), run.clickSearch);
            EXPECT_STREQ(dialog.GetFilter().GetNamePatterns().GetText(), L"*.png");
        } else {
            EXPECT_EQ(Texts(dialog.GetPaths()), (std::vector<std::wstring>{L"C:\\start"}));
            EXPECT_FALSE(dialog.IsOpenInNewWindow());
            EXPECT_FALSE(dialog.IsSearchOptions());
            EXPECT_STREQ(dialog.GetFilter().GetNamePatterns().GetText(), L"");
        }
    }
}

} // namespace
