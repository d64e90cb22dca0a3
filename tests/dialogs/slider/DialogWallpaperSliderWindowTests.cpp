#include "base/core/Platform.h"

#include "dialogs/slider/DialogWallpaperSlider.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

int RunDialog(CDialog& dialog, const std::function<void(HWND)>& script)
{
    CDialogAutoCloser closer(script);
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return result;
}

TEST(DialogWallpaperSliderTest, AnIntervalTheSliderCannotRunKeepsTheDialogOpen)
{
    struct CCase
    {
        const wchar_t* typed;
        bool accepted;
        int interval;
    };
    const CCase cases[] = {
        {L"30", true, 30},
        {L"0", false, 60},
        {L"", false, 60},
        {L"99999999999", false, 60},
    };
    for (const CCase& each : cases) {
        CDialogWallpaperSlider dialog(nullptr);
        dialog.SetInterval(60);
        std::wstring shown;
        bool stillOpen = false;
        const int result = RunDialog(dialog, [&](HWND window) {
            shown = test::WindowText(GetDlgItem(window, CDialogWallpaperSlider::kIntervalId));
            SetDlgItemTextW(window, CDialogWallpaperSlider::kIntervalId, each.typed);
            CDialogAutoCloser::Press(window, CDialogWallpaperSlider::kRandomId);
            CDialogAutoCloser::Press(window, IDOK);
            stillOpen = IsWindowVisible(window) != FALSE;
            if (stillOpen)
                CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(shown, L"60");
        EXPECT_EQ(result, each.accepted ? IDOK : IDCANCEL) << each.typed;
        EXPECT_EQ(stillOpen, !each.accepted) << each.typed;
        EXPECT_EQ(dialog.GetInterval(), each.interval) << each.typed;
        // A refused entry takes nothing, the order included.
        EXPECT_EQ(dialog.IsRandom(), each.accepted) << each.typed;
    }
}

} // namespace
