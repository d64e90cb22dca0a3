// Fonts and text: every expected size comes from the same metric calls on the
// same font, since Wine substitutes fonts.
#include "base/core/Platform.h"

#include "support/TestCanvas.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/GuiText.h"

#include <gtest/gtest.h>

namespace {

LOGFONTW FontOf(HFONT font)
{
    LOGFONTW info{};
    GetObjectW(font, sizeof(info), &info);
    return info;
}

TEST(GuiFonts, TheDefaultIsTheMenuFontAndTheVariantsChangeOneField)
{
    HFONT menu = GetProcessSystemInfo().GetMenuFont();
    EXPECT_EQ(GetDefaultGuiFont(), menu != nullptr ? menu : GetStockGuiFont());
    EXPECT_NE(GetStockGuiFont(), nullptr);
    const LOGFONTW base = FontOf(GetDefaultGuiFont());

    CGdiObject<HFONT> bold = CreateBoldGuiFont();
    ASSERT_TRUE(bold);
    EXPECT_EQ(FontOf(bold).lfWeight, 700);
    EXPECT_EQ(FontOf(bold).lfHeight, base.lfHeight);

    CGdiObject<HFONT> tall = CreateGuiFontWithHeight(-31);
    ASSERT_TRUE(tall);
    EXPECT_EQ(FontOf(tall).lfHeight, -31);
    EXPECT_EQ(FontOf(tall).lfWeight, base.lfWeight);

    CGdiObject<HFONT> scaled = CreateScaledGuiFont(1.5f);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(FontOf(scaled).lfHeight, static_cast<LONG>(static_cast<float>(base.lfHeight) * 1.5f));
}

TEST(GuiText, MeasuresWithTheFontsOwnMetrics)
{
    HFONT font = GetDefaultGuiFont();
    const CString text(L"Pixavon 123");
    CMemoryDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc, font);
    SIZE expected{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(text.GetLength()), &expected);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT measured{};
    DrawTextW(dc, text, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(dc, old);

    SIZE size{};
    GetTextExtentWithFont(size, dc, font, text);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), old) << "the previous font is back";
    GetTextExtentWithFont(size, dc, font, CString());
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);

    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    EXPECT_EQ(GetFontLineHeight(dc, font), line);
    EXPECT_EQ(GetFontAveCharWidth(dc, font), metrics.tmAveCharWidth);

    for (bool vertical : {false, true}) {
        RECT rect{10, 20, 0, 0};
        ASSERT_EQ(CalcTextRect(text, rect, font, DT_SINGLELINE, vertical), 1);
        const int width = measured.right - measured.left;
        EXPECT_EQ(rect.right - rect.left, vertical ? line : width);
        EXPECT_EQ(rect.bottom - rect.top, vertical ? width : line);
        EXPECT_EQ(rect.left, 10);
    }
}

TEST(GuiText, DrawTextWithFontPutsTheColourAndFontBackEvenWhenTheColourWasBlack)
{
    test::Canvas canvas(120, 40, 32, 0xFFFFFF);
    HDC dc = canvas.Dc();
    SetTextColor(dc, RGB(0, 0, 0));
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    RECT rect{0, 0, 120, 40};
    DrawTextWithFont(dc, CString(L"WWW"), rect, RGB(255, 0, 0), GetDefaultGuiFont(), DT_SINGLELINE);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    bool red = false;
    for (uint32_t pixel : canvas.Pixels())
        red = red || pixel == 0xFF0000;
    EXPECT_TRUE(red) << "the glyphs are drawn in the colour";
}

TEST(GuiText, TheDefaultFontsExtentAndAverageWidthAreThoseOfTheScreen)
{
    CClientDC screen(nullptr);
    ASSERT_TRUE(screen);
    HGDIOBJ old = SelectObject(screen, GetDefaultGuiFont());
    const CString text(L"Brush 12");
    SIZE expected{};
    GetTextExtentPoint32W(screen, text, static_cast<int>(text.GetLength()), &expected);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);

    SIZE size{-1, -1};
    GetGuiTextExtent(size, text);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
    EXPECT_GT(size.cx, 0);
    GetGuiTextExtent(size, CString());
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    EXPECT_EQ(GetGuiFontAveCharWidth(), metrics.tmAveCharWidth);
    EXPECT_GT(GetGuiFontAveCharWidth(), 0);
}

} // namespace
