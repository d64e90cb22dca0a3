#include "base/core/Platform.h"

#include "sources/resource/DialogResourceServiceSetting.h"

#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"

#include <gtest/gtest.h>

namespace {

// The check box shows the flag it was given; OK hands back what it shows
// then, Cancel leaves the flag alone.
TEST(DialogResourceServiceSetting, OkReadsTheCheckBoxAndCancelKeepsTheFlag)
{
    struct Case
    {
        int start;
        bool toggle;
        int button;
        int result;
        int flag;
        bool shownChecked;
    };
    const Case cases[] = {
        {1, false, IDOK, IDOK, 1, true},
        {1, true, IDOK, IDOK, 0, true},
        {0, true, IDOK, IDOK, 1, false},
        {0, true, IDCANCEL, IDCANCEL, 0, false},
    };
    for (const Case& c : cases) {
        CDialogResourceServiceSetting dialog(nullptr, &test::ProgramModule());
        dialog.m_resourceAsFolder = c.start;
        bool shownChecked = false;
        CDialogAutoCloser closer([&](HWND window) {
            shownChecked =
                IsDlgButtonChecked(window, CDialogResourceServiceSetting::kAsFolderId) == BST_CHECKED;
            if (c.toggle)
                CDialogAutoCloser::Press(window, CDialogResourceServiceSetting::kAsFolderId);
            CDialogAutoCloser::Press(window, c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(shownChecked, c.shownChecked);
        EXPECT_EQ(dialog.m_resourceAsFolder, c.flag);
    }
}

} // namespace
