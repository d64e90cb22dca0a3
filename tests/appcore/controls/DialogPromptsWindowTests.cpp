#include "base/core/Platform.h"

#include "appcore/controls/DialogPrompts.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ChooseColorTest, OkTakesTheColourAndCancelKeepsIt)
{
    struct Case
    {
        int button;
        bool chosen;
    };
    for (const Case& c : {Case{IDOK, true}, Case{IDCANCEL, false}}) {
        SCOPED_TRACE(c.button);
        std::wstring title;
        CDialogAutoCloser closer([&](HWND dialog) {
            wchar_t text[64] = {};
            GetWindowTextW(dialog, text, 64);
            title = text;
            PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
        });
        uint32_t color = 0xFF336699u;
        EXPECT_EQ(ChooseColor(nullptr, color, 0), c.chosen);
        EXPECT_EQ(color, 0xFF336699u);
        EXPECT_EQ(title, L"Choose Color");
    }
}

} // namespace
