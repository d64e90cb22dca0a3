// The program's transformation sheet for the current image: what the sheet
// was opened with comes back unchanged when it is closed with OK, whatever
// part of the setting it holds.
#include "base/core/Platform.h"

#include "program/application/ProgramFrameOperations.h"
#include "mainwindow/transform/TransformationSetting.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>
#include <prsht.h>

namespace {

struct SheetCase
{
    const char* name;
    bool byPixels;
    int width;
    int height;
    int percent;
    int rotation;
    int bitDepth;
    bool flipHorizontal;
};

TEST(ProgramFrameSheets, TheTransformationSheetKeepsTheWholeSettingOnOk)
{
    const SheetCase cases[] = {
        {"ByPixels", true, 640, 480, 100, 90, 8, true},
        {"ByPercent", false, 0, 0, 50, 270, 24, false},
    };
    for (const SheetCase& c : cases) {
        CTransformationSetting setting;
        setting.SetResizeByPixels(c.byPixels ? 1 : 0);
        if (c.byPixels) {
            setting.SetWidth(c.width);
            setting.SetHeight(c.height);
        } else {
            setting.SetPercent(c.percent);
        }
        setting.SetRotation(c.rotation);
        setting.SetBitDepth(c.bitDepth);
        setting.SetFlipHorizontal(c.flipHorizontal ? 1 : 0);

        CProgramFrameOperations operations(nullptr);
        CDialogAutoCloser closer([](HWND sheet) { PropSheet_PressButton(sheet, PSBTN_OK); });
        ASSERT_TRUE(operations.ShowTransformationSheet(nullptr, nullptr, 0, setting)) << c.name;
        EXPECT_EQ(setting.GetResizeByPixels() != 0, c.byPixels) << c.name;
        if (c.byPixels) {
            EXPECT_EQ(setting.GetWidth(), c.width) << c.name;
            EXPECT_EQ(setting.GetHeight(), c.height) << c.name;
        } else {
            EXPECT_EQ(setting.GetPercent(), c.percent) << c.name;
        }
        EXPECT_EQ(setting.GetRotation(), c.rotation) << c.name;
        EXPECT_EQ(setting.GetBitDepth(), c.bitDepth) << c.name;
        EXPECT_EQ(setting.GetFlipHorizontal() != 0, c.flipHorizontal) << c.name;
    }
}

} // namespace
