#include "base/core/Platform.h"

#include "plugins/Paint/text/FontEnumerator.h"
#include "plugins/Paint/text/TextAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using paint::CSystemFont;
using paint::CSystemFonts;
using paint::CTextAttributes;

// The list the fake enumerator reports, in report order; stopAfter stops
// the enumeration (a failure) after that many fonts.
struct SAttributesFakeFonts
{
    std::vector<std::wstring> names{L"Zeta Sans", L"beta Serif", L"Alpha Mono", L"Beta Serif"};
    int stopAfter = -1;
    bool fail = false;
    int calls = 0;
};
SAttributesFakeFonts g_attributesFonts;

bool AttributesFakeEnumerator(paint::FontEnumCallback callback, void* context)
{
    ++g_attributesFonts.calls;
    if (g_attributesFonts.fail)
        return false;
    int index = 0;
    for (const std::wstring& name : g_attributesFonts.names) {
        if (index == g_attributesFonts.stopAfter)
            return false;
        LOGFONTW logFont{};
        // A face name filling the whole field without its terminator must
        // not be read past the field.
        for (size_t i = 0; i < LF_FACESIZE; ++i)
            logFont.lfFaceName[i] = i < name.size() ? name[i] : (name == L"Long" ? L'x' : L'\0');
        logFont.lfHeight = -(10 + index);
        TEXTMETRICW metrics{};
        metrics.tmHeight = 10 + index;
        if (!callback(logFont, metrics, index % 2 == 0 ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, context))
            return false;
        ++index;
    }
    return true;
}

// Installs the fake list for one test and drops the process's cached list on
// both sides.
class AttributesFontsTest : public testing::Test
{
protected:
    paint::FontEnumerator m_previous = nullptr;

    void SetUp() override
    {
        g_attributesFonts = SAttributesFakeFonts();
        m_previous = paint::SetFontEnumerator(&AttributesFakeEnumerator);
        CSystemFonts::ResetSystemFonts();
    }
    void TearDown() override
    {
        paint::SetFontEnumerator(m_previous);
        CSystemFonts::ResetSystemFonts();
    }
};

std::vector<std::wstring> AttributesFontNames(const CSystemFonts& fonts)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < fonts.GetCount(); ++i)
        names.emplace_back(static_cast<const wchar_t*>(fonts.GetAt(i)->GetName()));
    return names;
}

TEST_F(AttributesFontsTest, TheListComesThroughTheSeamSortedByFaceName)
{
    CSystemFonts* fonts = CSystemFonts::GetSystemFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(AttributesFontNames(*fonts),
              (std::vector<std::wstring>{L"Alpha Mono", L"beta Serif", L"Beta Serif", L"Zeta Sans"}));
    EXPECT_EQ(CSystemFonts::GetSystemFonts(), fonts) << "one list serves the process";
    EXPECT_EQ(g_attributesFonts.calls, 1);
    const CSystemFont* zeta = fonts->GetAt(3);
    EXPECT_EQ(zeta->GetFontType(), TRUETYPE_FONTTYPE);
    EXPECT_TRUE(zeta->IsTrueType());
    EXPECT_EQ(zeta->GetLogFont().lfHeight, -10);
    EXPECT_EQ(zeta->GetTextMetrics().tmHeight, 10);
    EXPECT_EQ(fonts->GetAt(-1), nullptr);
    EXPECT_EQ(fonts->GetAt(4), nullptr);
}

TEST_F(AttributesFontsTest, FindFontIgnoresCaseAndAnswersTheFirstMatch)
{
    CSystemFonts* fonts = CSystemFonts::GetSystemFonts();
    ASSERT_NE(fonts, nullptr);
    const struct
    {
        const wchar_t* name;
        const wchar_t* found;
    } cases[] = {{L"zeta sans", L"Zeta Sans"},
                 {L"ALPHA MONO", L"Alpha Mono"},
                 {L"BETA SERIF", L"beta Serif"},
                 {L"Zeta", nullptr},
                 {L"", nullptr},
                 {nullptr, nullptr}};
    for (const auto& c : cases) {
        const CSystemFont* font = fonts->FindFont(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(font, nullptr) << (c.name != nullptr ? c.name : L"(null)");
            continue;
        }
        ASSERT_NE(font, nullptr) << c.name;
        EXPECT_STREQ(font->GetName(), c.found);
    }
}

TEST_F(AttributesFontsTest, AFailedEnumerationAnswersNoneAndALaterCallTriesAgain)
{
    g_attributesFonts.fail = true;
    EXPECT_EQ(CSystemFonts::GetSystemFonts(), nullptr);
    g_attributesFonts.fail = false;
    g_attributesFonts.stopAfter = 2;
    EXPECT_EQ(CSystemFonts::GetSystemFonts(), nullptr) << "a font that cannot be added fails the enumeration";
    g_attributesFonts.stopAfter = -1;
    CSystemFonts* fonts = CSystemFonts::GetSystemFonts();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetCount(), 4);
    EXPECT_EQ(g_attributesFonts.calls, 3);
}

TEST_F(AttributesFontsTest, AFaceNameWithoutTerminatorIsCutAtItsField)
{
    g_attributesFonts.names = {L"Long"};
    CSystemFonts* fonts = CSystemFonts::GetSystemFonts();
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->GetCount(), 1);
    EXPECT_EQ(fonts->GetAt(0)->GetName().GetLength(), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST(TextAttributes, StartsAsTwelvePointBlackLeftAlignedTextOnNothing)
{
    const CTextAttributes attributes;
    EXPECT_FALSE(attributes.HasText());
    EXPECT_EQ(attributes.GetSize(), 12);
    EXPECT_EQ(attributes.GetStyle(), 0);
    EXPECT_EQ(attributes.GetAlignment(), CTextAttributes::kAlignLeft);
    EXPECT_EQ(attributes.GetTextColor(), 0xFF000000u);
    EXPECT_EQ(attributes.GetBackColor(), 0u);
    EXPECT_EQ(attributes.GetLineAngle(), 0);
    EXPECT_EQ(attributes.GetCharAngle(), 0);
}

TEST(TextAttributes, SizesOutsideTheSizeBoxesRangeAreBroughtInside)
{
    const struct
    {
        int set;
        int read;
    } cases[] = {{13, 13}, {0, 12}, {-5, 12}, {999, 999}, {1000, 999}, {INT_MAX, 999}, {1, 1}};
    CTextAttributes attributes;
    for (const auto& c : cases) {
        attributes.SetSize(c.set);
        EXPECT_EQ(attributes.GetSize(), c.read) << c.set;
    }
}

TEST(TextAttributes, SizeFromHeightFollowsTheScreensDotsPerInch)
{
    const int dpi = CTextAttributes::GetScreenDpi();
    const struct
    {
        int height;
    } cases[] = {{-12}, {12}, {-16}, {-96}};
    CTextAttributes attributes;
    for (const auto& c : cases) {
        attributes.SetSizeFromHeight(c.height);
        EXPECT_EQ(attributes.GetSize(), MulDiv(c.height < 0 ? -c.height : c.height, 72, dpi)) << c.height;
    }
    if (dpi == 96) {
        attributes.SetSizeFromHeight(-12);
        EXPECT_EQ(attributes.GetSize(), 9) << "a 12-pixel UI font at 96 dpi is 9 points";
    }
}

TEST(TextAttributes, StyleFlagsAndAlignmentsSetAndClear)
{
    CTextAttributes attributes;
    attributes.SetStyleFlag(CTextAttributes::kStyleBold, true);
    attributes.SetStyleFlag(CTextAttributes::kStyleUnderline, true);
    EXPECT_EQ(attributes.GetStyle(), 5);
    attributes.SetStyleFlag(CTextAttributes::kStyleBold, false);
    EXPECT_EQ(attributes.GetStyle(), 4);
    EXPECT_TRUE(attributes.HasStyleFlag(CTextAttributes::kStyleUnderline));
    const struct
    {
        int set;
        int read;
        UINT format;
    } cases[] = {{0, 0, DT_LEFT}, {1, 1, DT_CENTER}, {2, 2, DT_RIGHT}, {3, 0, DT_LEFT}, {-1, 0, DT_LEFT}};
    for (const auto& c : cases) {
        attributes.SetAlignment(c.set);
        EXPECT_EQ(attributes.GetAlignment(), c.read) << c.set;
        EXPECT_EQ(attributes.GetDrawFormat(), c.format) << c.set;
    }
}

TEST(TextAttributes, TheFontFollowsSizeStyleAndAngles)
{
    CTextAttributes attributes;
    attributes.SetSize(20);
    attributes.SetStyle(CTextAttributes::kStyleBold | CTextAttributes::kStyleItalic |
                        CTextAttributes::kStyleStrikeOut);
    attributes.SetLineAngle(30);
    attributes.SetCharAngle(15);
    HFONT font = attributes.GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(attributes.GetFont(), font) << "the handle is kept";
    LOGFONTW logFont{};
    ASSERT_EQ(GetObjectW(font, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    EXPECT_EQ(logFont.lfHeight, -MulDiv(20, CTextAttributes::GetScreenDpi(), 72));
    EXPECT_EQ(logFont.lfWidth, 0);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_TRUE(logFont.lfItalic);
    EXPECT_FALSE(logFont.lfUnderline);
    EXPECT_TRUE(logFont.lfStrikeOut);
    EXPECT_EQ(logFont.lfEscapement, 300);
    EXPECT_EQ(logFont.lfOrientation, 150);
    EXPECT_EQ(logFont.lfQuality, ANTIALIASED_QUALITY) << "a font of type 0 is no TrueType font";

    attributes.SetSize(40);
    font = attributes.GetFont();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(GetObjectW(font, sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    EXPECT_EQ(logFont.lfHeight, -MulDiv(40, CTextAttributes::GetScreenDpi(), 72))
        << "a new size makes a new font";
    attributes.SetStyleFlag(CTextAttributes::kStyleBold, false);
    ASSERT_EQ(GetObjectW(attributes.GetFont(), sizeof(logFont), &logFont), static_cast<int>(sizeof(logFont)));
    EXPECT_EQ(logFont.lfWeight, FW_NORMAL);
}

TEST(TextAttributes, CopyFromTakesEveryFieldButNotTheFontHandle)
{
    CTextAttributes source;
    source.SetText(L"two\nlines");
    LOGFONTW logFont{};
    lstrcpynW(logFont.lfFaceName, L"Some Face", LF_FACESIZE);
    source.SetSystemFont(CSystemFont(logFont, TEXTMETRICW{}, TRUETYPE_FONTTYPE));
    source.SetSize(30);
    source.SetStyle(6);
    source.SetAlignment(2);
    source.SetTextColor(0xFF112233u);
    source.SetBackColor(0x80445566u);
    source.SetLineAngle(90);
    source.SetCharAngle(45);
    HFONT sourceFont = source.GetFont();

    CTextAttributes copy;
    copy.GetFont();
    copy.CopyFrom(source);
    EXPECT_STREQ(copy.GetText(), L"two\nlines");
    EXPECT_STREQ(copy.GetSystemFont().GetName(), L"Some Face");
    EXPECT_EQ(copy.GetSystemFont().GetFontType(), TRUETYPE_FONTTYPE);
    EXPECT_EQ(copy.GetSize(), 30);
    EXPECT_EQ(copy.GetStyle(), 6);
    EXPECT_EQ(copy.GetAlignment(), 2);
    EXPECT_EQ(copy.GetTextColor(), 0xFF112233u);
    EXPECT_EQ(copy.GetBackColor(), 0x80445566u);
    EXPECT_EQ(copy.GetLineAngle(), 90);
    EXPECT_EQ(copy.GetCharAngle(), 45);
    HFONT copyFont = copy.GetFont();
    ASSERT_NE(copyFont, nullptr);
    EXPECT_NE(copyFont, sourceFont) << "each object owns its own handle";
    LOGFONTW made{};
    ASSERT_EQ(GetObjectW(copyFont, sizeof(made), &made), static_cast<int>(sizeof(made)));
    EXPECT_EQ(made.lfEscapement, 900);

    const CTextAttributes constructed(source);
    EXPECT_EQ(constructed.GetSize(), 30);
    copy.ClearText();
    EXPECT_FALSE(copy.HasText());
}

} // namespace
