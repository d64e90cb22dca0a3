#include "base/core/Platform.h"

#include "dialogs/about/DialogAbout.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogAboutTest, ShowsTheNameAndVersionAndClosesWithOkOrEscape)
{
    for (int button : {IDOK, IDCANCEL}) {
        CDialogAbout dialog(nullptr);
        dialog.SetVersionText(L"Version 2.5");
        std::wstring product;
        std::wstring version;
        bool hasCancel = true;
        CDialogAutoCloser closer([&](HWND window) {
            product = test::WindowText(GetDlgItem(window, CDialogAbout::kProductId));
            version = test::WindowText(GetDlgItem(window, CDialogAbout::kVersionId));
            hasCancel = GetDlgItem(window, IDCANCEL) != nullptr;
            // Escape sends IDCANCEL even without a Cancel button.
            SendMessageW(window, WM_COMMAND, button, 0);
        });
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(product, L"Pixavon");
        EXPECT_EQ(version, L"Version 2.5");
        EXPECT_FALSE(hasCancel);
    }
}

} // namespace
