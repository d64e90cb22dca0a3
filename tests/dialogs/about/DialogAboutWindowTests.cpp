// The about dialog from its template: the caption and name line filled with
// the product's name and version, the maker's texts, and links that open
// their addresses through the shell's launch seam.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/shell/SystemUtilities.h"
#include "dialogs/about/DialogAbout.h"
#include "dialogs/about/DialogAboutIds.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowDc.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace about_dialog_tests {

struct CAboutLaunches
{
    static inline std::vector<std::wstring> files;
    static BOOL Launch(SHELLEXECUTEINFOW* info)
    {
        files.emplace_back(info != nullptr && info->lpFile != nullptr ? info->lpFile : L"");
        return TRUE;
    }
};

std::wstring AboutProductName()
{
    CString name;
    if (!LoadMessageText(1103, name) || name.IsEmpty())
        return L"Pixavon";
    return name.GetText();
}

TEST(DialogAboutTest, ShowsTheNameVersionAndMakerTextsAndClosesWithOkOrEscape)
{
    for (int button : {IDOK, IDCANCEL}) {
        CDialogAbout dialog(nullptr);
        dialog.SetVersionText(L"2.5.1");
        std::wstring caption;
        std::wstring product;
        std::vector<std::wstring> texts;
        bool logoAreaHidden = false;
        bool okFocused = false;
        CDialogAutoCloser closer([&](HWND window) {
            caption = test::WindowText(window);
            product = test::WindowText(GetDlgItem(window, IDC_ABOUT_PRODUCT));
            for (int id : {IDC_ABOUT_MAKER, IDC_ABOUT_MAIL, IDC_ABOUT_WEB, IDC_ABOUT_NOTICE1,
                           IDC_ABOUT_NOTICE2, IDC_ABOUT_NOTES})
                texts.push_back(test::WindowText(GetDlgItem(window, id)));
            logoAreaHidden = !IsWindowVisible(GetDlgItem(window, IDC_ABOUT_LOGO));
            okFocused = GetFocus() == GetDlgItem(window, IDOK);
            // Escape sends IDCANCEL even without a Cancel button.
            SendMessageW(window, WM_COMMAND, button, 0);
        });
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(caption, L"About " + AboutProductName());
        EXPECT_EQ(product, AboutProductName() + L" 2.5.1");
        ASSERT_EQ(texts.size(), 6u);
        for (const std::wstring& text : texts)
            EXPECT_FALSE(text.empty());
        EXPECT_TRUE(logoAreaHidden) << "the logo is painted over a hidden static";
        EXPECT_TRUE(okFocused) << "the notes are not shown selected";
    }
}

TEST(DialogAboutTest, TheLinksOpenTheirAddressesThroughTheLaunchSeamAndKeepTheirColour)
{
    ShellExecuteHandler previous = SetShellExecuteHandler(&CAboutLaunches::Launch);
    CAboutLaunches::files.clear();
    CDialogAbout dialog(nullptr);
    std::wstring mail;
    std::wstring web;
    COLORREF before = 0;
    COLORREF after = 1;
    CDialogAutoCloser closer([&](HWND window) {
        HWND mailLink = GetDlgItem(window, IDC_ABOUT_MAIL);
        HWND webLink = GetDlgItem(window, IDC_ABOUT_WEB);
        mail = test::WindowText(mailLink);
        web = test::WindowText(webLink);
        {
            const test::CWindowDc dc(webLink);
            SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Get()),
                         reinterpret_cast<LPARAM>(webLink));
            before = GetTextColor(dc.Get());
            SendMessageW(mailLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            SendMessageW(mailLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
            SendMessageW(webLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
            SendMessageW(webLink, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
            // Away from the link, so that the hover colour does not answer.
            SendMessageW(webLink, WM_MOUSELEAVE, 0, 0);
            SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Get()),
                         reinterpret_cast<LPARAM>(webLink));
            after = GetTextColor(dc.Get());
        }
        SendMessageW(window, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    SetShellExecuteHandler(previous);
    ASSERT_FALSE(mail.empty());
    ASSERT_FALSE(web.empty());
    EXPECT_EQ(CAboutLaunches::files, (std::vector<std::wstring>{L"mailto:" + mail, web}));
    EXPECT_EQ(after, before) << "a visited link keeps its colour";
}

} // namespace about_dialog_tests
