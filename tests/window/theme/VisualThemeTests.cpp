// The visual theme's colours, fonts and notifications, and painting a
// parent's background into a child's DC.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "support/TestCanvas.h"
#include "window/drawing/Metrics.h"
#include "window/theme/BackgroundPainterSupport.h"
#include "window/theme/VisualTheme.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CRecordingObserver : public CVisualThemeObserver
{
public:
    std::vector<int> codes;
    void OnThemeChanged(int code) override { codes.push_back(code); }
};

TEST(VisualThemeTest, ColoursFollowTheMode)
{
    CVisualTheme theme;
    EXPECT_FALSE(theme.IsDarkMode());
    EXPECT_EQ(theme.GetBackColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(theme.GetScreenBackColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(theme.GetFaceColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(theme.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
    theme.SetDarkMode(1);
    EXPECT_EQ(theme.GetBackColor(), 0x343434u);
    EXPECT_EQ(theme.GetFaceColor(), 0x343434u);
    EXPECT_EQ(theme.GetTextColor(), 0xDCDCDCu);
    EXPECT_EQ(theme.GetScreenBackColor(), 0u);
    EXPECT_EQ(theme.GetScreenTextColor(), GetContrastColor(0));
}

TEST(VisualThemeTest, OnlyAChangeIsAnnounced)
{
    CVisualTheme theme;
    CRecordingObserver first;
    CRecordingObserver second;
    ASSERT_TRUE(theme.AddThemeObserver(&first, nullptr, 0));
    ASSERT_TRUE(theme.AddThemeObserver(&second, nullptr, 0));
    EXPECT_FALSE(theme.AddThemeObserver(nullptr, nullptr, 0)) << "no empty registration";
    EXPECT_EQ(theme.SetDarkMode(0), 1);
    EXPECT_TRUE(first.codes.empty());
    theme.SetDarkMode(1);
    theme.SetDarkMode(1);
    theme.SetDarkMode(0);
    EXPECT_EQ(first.codes, (std::vector<int>{0, 0}));
    EXPECT_EQ(second.codes, (std::vector<int>{0, 0}));
    theme.RemoveThemeObserver(&first);
    EXPECT_EQ(theme.NotifyThemeObservers(7), 0);
    EXPECT_EQ(first.codes.size(), 2u);
    EXPECT_EQ(second.codes.back(), 7);
    EXPECT_EQ(theme.RemoveAllThemeObservers(), 1);
    theme.SetDarkMode(1);
    EXPECT_EQ(second.codes.size(), 3u);
}

TEST(VisualThemeTest, FontsAreMadeOnceAndTheGuiFontIsBorrowed)
{
    HFONT gui = nullptr;
    {
        CVisualTheme theme;
        HFONT bold = theme.GetBoldFont();
        ASSERT_NE(bold, nullptr);
        EXPECT_EQ(theme.GetBoldFont(), bold);
        LOGFONTW font{};
        ASSERT_EQ(GetObjectW(bold, sizeof(font), &font), static_cast<int>(sizeof(font)));
        EXPECT_GE(font.lfWeight, FW_BOLD);
        gui = theme.GetGuiFont();
        EXPECT_EQ(theme.GetTextFont(), gui);
        EXPECT_EQ(theme.GetScreenFont(), gui);
    }
    LOGFONTW font{};
    EXPECT_GT(GetObjectW(gui, sizeof(font), &font), 0) << "the theme does not delete the GUI font";
}

// Paints its whole 20 x 20 client area with one colour per column band.
class CPainter : public CBackgroundPainterSupport
{
public:
    HWND GetPainterWindow() const override { return nullptr; }
    void PaintBackground(HDC dc, const RECT& client) override
    {
        ++paints;
        RECT left{0, 0, 10, 20};
        RECT right{10, 0, 20, 20};
        CGdiObject<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
        CGdiObject<HBRUSH> blue(CreateSolidBrush(RGB(0, 0, 255)));
        FillRect(dc, &left, red);
        FillRect(dc, &right, blue);
        lastClient = client;
    }
    int paints = 0;
    RECT lastClient{};
};

TEST(BackgroundPainterTest, TheParentsPixelsLandOnTheChildAndTheClipGoes)
{
    CPainter painter;
    test::Canvas child(6, 4, 32, 0);
    // The child sits at (8, 5) in the painter's client area.
    IntersectClipRect(child.Dc(), 0, 0, 3, 4);
    EXPECT_EQ(painter.PaintBackgroundInto(child.Dc(), RECT{0, 0, 20, 20}, RECT{8, 5, 14, 9}), TRUE);
    EXPECT_EQ(child.At(0, 0), 0xFF0000u);
    EXPECT_EQ(child.At(1, 3), 0xFF0000u);
    EXPECT_EQ(child.At(3, 0), 0u) << "the clip the DC had still counted";
    CGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(GetClipRgn(child.Dc(), region), 0) << "no clip region afterwards";
    POINT origin{};
    GetViewportOrgEx(child.Dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);

    painter.PaintBackgroundInto(child.Dc(), RECT{0, 0, 20, 20}, RECT{8, 5, 14, 9});
    EXPECT_EQ(child.At(3, 0), 0x0000FFu);
    EXPECT_EQ(child.At(1, 0), 0xFF0000u);
    EXPECT_EQ(child.At(5, 3), 0x0000FFu);

    const int before = painter.paints;
    EXPECT_EQ(painter.PaintBackgroundFor(child.Dc(), RECT{4, 4, 4, 9}), 1);
    EXPECT_EQ(painter.paints, before) << "an empty area paints nothing";
}

} // namespace
