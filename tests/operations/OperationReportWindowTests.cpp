#include "base/core/Platform.h"

#include "operations/report/OperationReport.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <string>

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
    int listed = -1;
    CDialogAutoCloser closer([&](HWND dialog) {
        caption = WindowText(dialog);
        HWND list = FindWindowExW(dialog, nullptr, L"ListBox", nullptr);
        listed = list != nullptr ? static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)) : -1;
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ShowOperationReport(L"Delete", L"0 item(s) deleted successfully; 6 item(s) failed.", Errors(6));
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(caption, L"Delete");
    EXPECT_EQ(listed, 6);
}

TEST(ShowOperationReportTest, FiveErrorsOrFewerShowInAMessageBoxUnderTheProductName)
{
    std::wstring caption;
    bool hasList = true;
    CDialogAutoCloser closer([&](HWND dialog) {
        caption = WindowText(dialog);
        hasList = FindWindowExW(dialog, nullptr, L"ListBox", nullptr) != nullptr;
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    ShowOperationReport(nullptr, L"5 failed.", Errors(5));
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(caption, L"Pixavon");
    EXPECT_FALSE(hasList);
}

} // namespace
