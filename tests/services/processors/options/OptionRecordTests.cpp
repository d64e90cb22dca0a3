#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/options/AddImageOption.h"
#include "services/processors/options/AddTextOption.h"
#include "services/processors/options/AspectRatioOption.h"
#include "services/processors/options/BackgroundStripOption.h"
#include "services/processors/options/BorderOption.h"
#include "services/processors/options/CentredTransformOption.h"
#include "services/processors/options/ColorizeOption.h"
#include "services/processors/options/ShadowOption.h"
#include "services/processors/options/SkewOption.h"
#include "services/processors/options/SplitChannelOption.h"
#include "services/processors/options/TransformOption.h"
#include "services/processors/options/UnsharpMaskOption.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Every field of each record away from its default, then a copy, an
// assignment over a default record and an assignment to itself: all three
// must hold every changed field.
template <class TRecord, class TChange, class TCheck>
void ExpectCopiesKeepEveryField(TChange change, TCheck check)
{
    TRecord changed;
    change(changed);
    check(changed);

    const TRecord copied(changed);
    check(copied);

    TRecord assigned;
    assigned.Assign(changed);
    check(assigned);

    TRecord operatorAssigned;
    operatorAssigned = changed;
    check(operatorAssigned);

    TRecord& self = changed;
    changed.Assign(self);
    check(changed);
}

TEST(OptionRecordDefaultsTest, EveryRecordStartsAtItsDefaults)
{
    const CAddImageOption addImage;
    EXPECT_EQ(addImage.GetOpacity(), 255);
    EXPECT_TRUE(addImage.GetFileName().IsEmpty());
    EXPECT_EQ(addImage.GetHorizontalAlign(), 1);
    EXPECT_EQ(addImage.GetVerticalAlign(), 1);
    EXPECT_EQ(addImage.GetOffsets()->left, 0);

    const CAddTextOption addText;
    EXPECT_TRUE(addText.GetText().IsEmpty());
    EXPECT_EQ(addText.GetBackgroundColor(), 0x00FFFFFFu);
    EXPECT_EQ(addText.GetTextColor(), 0xFF000000u);
    EXPECT_EQ(addText.GetTextAlign(), 1);
    EXPECT_EQ(addText.GetTextAngle(), 0);
    EXPECT_EQ(addText.GetCharAngle(), 0);
    EXPECT_NE(addText.GetFont().lfFaceName[0], L'\0') << "the GUI font's face";

    const CAspectRatioOption ratio;
    EXPECT_EQ(ratio.GetHeightPart(), 1.0f);
    EXPECT_EQ(ratio.GetWidthPart(), 1.0f);

    const CBorderOption border;
    EXPECT_EQ(border.GetMargins().left, 0);
    EXPECT_EQ(border.GetMargins().bottom, 0);
    EXPECT_EQ(border.GetColor(), 0xFFFFFFFFu);

    const CColorizeOption colorize;
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(colorize.GetValue(index), 0);
    EXPECT_EQ(colorize.GetMode(), CColorizeOption::kModeRedGreenBlue);

    const CBackgroundStripOption strip;
    EXPECT_EQ(strip.GetAutoPick(), 1);
    EXPECT_EQ(strip.GetBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(strip.GetTolerance(), 0.3f);
    EXPECT_EQ(strip.GetReverseAlphaBlending(), 1);

    const CShadowOption shadow;
    EXPECT_EQ(shadow.GetAutoPick(), 1);
    EXPECT_EQ(shadow.GetBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(shadow.GetTolerance(), 0.3f);
    EXPECT_FLOAT_EQ(shadow.GetDiffusion(), 3.0f);
    EXPECT_EQ(shadow.GetShadowColor(), 0x80000000u);
    EXPECT_EQ(shadow.GetOffsetX(), 2);
    EXPECT_EQ(shadow.GetOffsetY(), 2);
    EXPECT_EQ(shadow.GetShadowOnly(), 0);

    const CSplitChannelOption split;
    EXPECT_EQ(split.GetChannel(), CSplitChannelOption::kRed);
    EXPECT_EQ(split.GetToGray(), 1);
    EXPECT_EQ(split.m_premultiply, 1);

    const CUnsharpMaskOption unsharp;
    EXPECT_FLOAT_EQ(unsharp.GetRadius(), 5.0f);
    EXPECT_FLOAT_EQ(unsharp.GetAmount(), 0.5f);
    EXPECT_EQ(unsharp.GetThreshold(), 0);

    const CCentredTransformOption centred;
    EXPECT_EQ(centred.GetInterpolation(), 2);
    EXPECT_EQ(centred.GetBackground(), 0);
    EXPECT_EQ(centred.GetKeepSize(), 0);
    EXPECT_FLOAT_EQ(centred.GetCentreX(), 0.5f);
    EXPECT_FLOAT_EQ(centred.GetCentreY(), 0.5f);

    const CSkewOption skew;
    double horizontal = 1;
    double vertical = 1;
    skew.GetAngles(horizontal, vertical);
    EXPECT_EQ(horizontal, 0.0);
    EXPECT_EQ(vertical, 0.0);
    EXPECT_EQ(skew.GetBackground(), 0);
}

TEST(OptionRecordRangesTest, TheRangesTheDialogsKeepAreDeclaredWithTheRecords)
{
    EXPECT_EQ(CAddImageOption::kMaxOpacity, 255);
    EXPECT_EQ(CAddTextOption::kMaxAngle, 359);
    EXPECT_EQ(CColorizeOption::kMinValue, -255);
    EXPECT_EQ(CColorizeOption::kMaxValue, 255);
    EXPECT_FLOAT_EQ(CShadowOption::kMaxDiffusion, 20.0f);
    EXPECT_FLOAT_EQ(CBackgroundStripOption::kMaxTolerance, 1.0f);
    EXPECT_FLOAT_EQ(CUnsharpMaskOption::kMinRadius, 0.1f);
    EXPECT_FLOAT_EQ(CUnsharpMaskOption::kMaxRadius, 20.0f);
    EXPECT_FLOAT_EQ(CUnsharpMaskOption::kMaxAmount, 1.0f);
    EXPECT_EQ(CUnsharpMaskOption::kMaxThreshold, 255);
    EXPECT_EQ(CSkewOption::kMaxAngle, 81.0);
    // Out-of-range values are the dialogs' to refuse: the records keep them.
    CColorizeOption colorize;
    colorize.SetValue(1, 400);
    EXPECT_EQ(colorize.GetValue(1), 400);
    colorize.SetValue(3, 9);
    EXPECT_EQ(colorize.GetValue(3), 0) << "there are three values";
}

TEST(OptionRecordCopyTest, CopiesAssignmentsAndSelfAssignmentKeepEveryField)
{
    ExpectCopiesKeepEveryField<CAddImageOption>(
        [](CAddImageOption& o) {
            o.SetFileName(L"C:\\pictures\\stamp.png");
            o.SetOpacity(77);
            o.SetHorizontalAlign(2);
            o.SetVerticalAlign(0);
            o.SetOffsets(RECT{1, 2, 3, 4});
        },
        [](const CAddImageOption& o) {
            EXPECT_STREQ(o.GetFileName().GetText(), L"C:\\pictures\\stamp.png");
            EXPECT_EQ(o.GetOpacity(), 77);
            EXPECT_EQ(o.GetHorizontalAlign(), 2);
            EXPECT_EQ(o.GetVerticalAlign(), 0);
            EXPECT_EQ(o.GetOffsets()->left, 1);
            EXPECT_EQ(o.GetOffsets()->bottom, 4);
        });
    ExpectCopiesKeepEveryField<CAddTextOption>(
        [](CAddTextOption& o) {
            o.SetText(L"line one\r\nline two");
            LOGFONTW font{};
            font.lfHeight = -31;
            font.lfWeight = FW_BOLD;
            font.lfItalic = TRUE;
            wcscpy_s(font.lfFaceName, L"Courier New");
            o.SetFont(font);
            o.SetBackgroundColor(0x80102030u);
            o.SetTextColor(0xFF405060u);
            o.SetTextAlign(2);
            o.SetTextAngle(45);
            o.SetCharAngle(300);
            o.SetHorizontalAlign(0);
        },
        [](const CAddTextOption& o) {
            EXPECT_STREQ(o.GetText().GetText(), L"line one\r\nline two");
            EXPECT_EQ(o.GetFont().lfHeight, -31);
            EXPECT_EQ(o.GetFont().lfWeight, FW_BOLD);
            EXPECT_EQ(o.GetFont().lfItalic, TRUE);
            EXPECT_STREQ(o.GetFont().lfFaceName, L"Courier New");
            EXPECT_EQ(o.GetBackgroundColor(), 0x80102030u);
            EXPECT_EQ(o.GetTextColor(), 0xFF405060u);
            EXPECT_EQ(o.GetTextAlign(), 2);
            EXPECT_EQ(o.GetTextAngle(), 45);
            EXPECT_EQ(o.GetCharAngle(), 300);
            EXPECT_EQ(o.GetHorizontalAlign(), 0);
        });
    ExpectCopiesKeepEveryField<CAspectRatioOption>(
        [](CAspectRatioOption& o) {
            o.SetHeightPart(9.0f);
            o.SetWidthPart(16.0f);
        },
        [](const CAspectRatioOption& o) {
            EXPECT_EQ(o.GetHeightPart(), 9.0f);
            EXPECT_EQ(o.GetWidthPart(), 16.0f);
        });
    ExpectCopiesKeepEveryField<CBorderOption>(
        [](CBorderOption& o) {
            o.SetMargins(RECT{5, -6, 7, -8});
            o.SetColor(0x11223344u);
        },
        [](const CBorderOption& o) {
            EXPECT_EQ(o.GetMargins().left, 5);
            EXPECT_EQ(o.GetMargins().top, -6);
            EXPECT_EQ(o.GetMargins().right, 7);
            EXPECT_EQ(o.GetMargins().bottom, -8);
            EXPECT_EQ(o.GetColor(), 0x11223344u);
        });
    ExpectCopiesKeepEveryField<CColorizeOption>(
        [](CColorizeOption& o) {
            o.SetValue(0, -200);
            o.SetValue(1, 17);
            o.SetValue(2, 255);
            o.SetMode(CColorizeOption::kModeHueSaturation);
        },
        [](const CColorizeOption& o) {
            EXPECT_EQ(o.GetValue(0), -200);
            EXPECT_EQ(o.GetValue(1), 17);
            EXPECT_EQ(o.GetValue(2), 255);
            EXPECT_EQ(o.GetMode(), CColorizeOption::kModeHueSaturation);
        });
    ExpectCopiesKeepEveryField<CBackgroundStripOption>(
        [](CBackgroundStripOption& o) {
            o.SetAutoPick(0);
            o.SetBackgroundColor(0xFF00FF00u);
            o.SetTolerance(0.75f);
            o.SetReverseAlphaBlending(0);
        },
        [](const CBackgroundStripOption& o) {
            EXPECT_EQ(o.GetAutoPick(), 0);
            EXPECT_EQ(o.GetBackgroundColor(), 0xFF00FF00u);
            EXPECT_EQ(o.GetTolerance(), 0.75f);
            EXPECT_EQ(o.GetReverseAlphaBlending(), 0);
        });
    ExpectCopiesKeepEveryField<CShadowOption>(
        [](CShadowOption& o) {
            o.SetAutoPick(0);
            o.SetBackgroundColor(0xFF0000FFu);
            o.SetTolerance(0.1f);
            o.SetDiffusion(12.0f);
            o.SetShadowColor(0x40FF0000u);
            o.SetOffset(-3, 9);
            o.SetShadowOnly(1);
        },
        [](const CShadowOption& o) {
            EXPECT_EQ(o.GetAutoPick(), 0);
            EXPECT_EQ(o.GetBackgroundColor(), 0xFF0000FFu);
            EXPECT_EQ(o.GetTolerance(), 0.1f);
            EXPECT_EQ(o.GetDiffusion(), 12.0f);
            EXPECT_EQ(o.GetShadowColor(), 0x40FF0000u);
            EXPECT_EQ(o.GetOffsetX(), -3);
            EXPECT_EQ(o.GetOffsetY(), 9);
            EXPECT_EQ(o.GetShadowOnly(), 1);
        });
    ExpectCopiesKeepEveryField<CSplitChannelOption>(
        [](CSplitChannelOption& o) {
            o.SetChannel(CSplitChannelOption::kAlpha);
            o.SetToGray(0);
            o.m_premultiply = 0;
        },
        [](const CSplitChannelOption& o) {
            EXPECT_EQ(o.GetChannel(), CSplitChannelOption::kAlpha);
            EXPECT_EQ(o.GetToGray(), 0);
            EXPECT_EQ(o.m_premultiply, 0);
        });
    ExpectCopiesKeepEveryField<CUnsharpMaskOption>(
        [](CUnsharpMaskOption& o) {
            o.SetRadius(0.1f);
            o.SetAmount(0.99f);
            o.SetThreshold(200);
        },
        [](const CUnsharpMaskOption& o) {
            EXPECT_EQ(o.GetRadius(), 0.1f);
            EXPECT_EQ(o.GetAmount(), 0.99f);
            EXPECT_EQ(o.GetThreshold(), 200);
        });
    ExpectCopiesKeepEveryField<CCentredTransformOption>(
        [](CCentredTransformOption& o) {
            o.SetInterpolation(1);
            o.SetBackground(6);
            o.SetKeepSize(1);
            o.SetCentre(0.25f, 0.75f);
        },
        [](const CCentredTransformOption& o) {
            EXPECT_EQ(o.GetInterpolation(), 1);
            EXPECT_EQ(o.GetBackground(), 6);
            EXPECT_EQ(o.GetKeepSize(), 1);
            EXPECT_EQ(o.GetCentreX(), 0.25f);
            EXPECT_EQ(o.GetCentreY(), 0.75f);
        });
    ExpectCopiesKeepEveryField<CSkewOption>(
        [](CSkewOption& o) {
            o.SetBackground(3);
            o.SetKeepSize(1);
            o.SetAngles(-81.0, 12.5);
        },
        [](const CSkewOption& o) {
            double horizontal = 0;
            double vertical = 0;
            o.GetAngles(horizontal, vertical);
            EXPECT_EQ(horizontal, -81.0);
            EXPECT_EQ(vertical, 12.5);
            EXPECT_EQ(o.GetBackground(), 3);
            EXPECT_EQ(o.GetKeepSize(), 1);
        });
}

TEST(OptionRecordCopyTest, ACopyIsIndependentOfItsSource)
{
    CAddTextOption source;
    source.SetText(L"first");
    CAddTextOption copy(source);
    source.SetText(L"changed");
    source.SetTextAngle(90);
    EXPECT_STREQ(copy.GetText().GetText(), L"first");
    EXPECT_EQ(copy.GetTextAngle(), 0);
}

struct CBackgroundCase
{
    int mode;
    int edgeMode;
    bool hasColor;
    uint32_t color; // for the 2 x 2 test image below
};

// The 24-bit test image's bottom-left pixel (row 0 counts from the bottom).
constexpr uint32_t kBottomLeft = 0xFF123456u;

const CBackgroundCase kBackgroundCases[] = {
    {0, 3, false, 0},  {1, 2, true, kBottomLeft}, {2, 2, true, 0xFF000000u}, {3, 2, true, 0xFFFFFFFFu},
    {4, 4, false, 0},  {5, 5, false, 0},          {6, 6, false, 0},          {7, 2, false, 0},
    {-1, 2, false, 0}, {1000, 2, false, 0},
};

TEST(TransformBackgroundTest, EachModeGivesItsEdgeModeAndFillColour)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 24));
    image.SetPixelColor(0, 0, kBottomLeft, true);
    image.SetPixelColor(1, 0, 0xFF00FF00u, true);
    image.SetPixelColor(0, 1, 0xFF0000FFu, true);
    image.SetPixelColor(1, 1, 0xFFFF0000u, true);
    for (const CBackgroundCase& c : kBackgroundCases) {
        SCOPED_TRACE(c.mode);
        CTransformOption option;
        option.SetBackground(c.mode);
        EXPECT_EQ(option.GetEdgeMode(), c.edgeMode);
        uint32_t color = 0xDEADBEEFu;
        EXPECT_EQ(option.GetBackgroundColor(&image, &color), c.hasColor);
        EXPECT_EQ(color, c.hasColor ? c.color : 0xDEADBEEFu) << "modes without a colour leave it alone";
    }
}

TEST(TransformBackgroundTest, TheSmartColourOfAnEmptyOrMissingImageIsZero)
{
    CTransformOption option;
    option.SetBackground(CTransformOption::kBackgroundSmartColor);
    CImage empty;
    uint32_t color = 0xDEADBEEFu;
    EXPECT_TRUE(option.GetBackgroundColor(&empty, &color));
    EXPECT_EQ(color, 0u);
    color = 0xDEADBEEFu;
    EXPECT_TRUE(option.GetBackgroundColor(nullptr, &color));
    EXPECT_EQ(color, 0u);
    EXPECT_TRUE(option.GetBackgroundColor(&empty, nullptr)) << "a missing out value is no crash";
}

TEST(TransformBackgroundTest, TheSmartColourOfAPaletteImageIsItsBottomLeftEntrysColour)
{
    CImage image;
    ASSERT_TRUE(image.Create(3, 2, 8));
    image.SetPaletteEntry(5, 0x10, 0x20, 0x30, 0xFF);
    image.SetPixelIndex(0, 0, 5);
    CTransformOption option;
    option.SetBackground(CTransformOption::kBackgroundSmartColor);
    uint32_t color = 0;
    ASSERT_TRUE(option.GetBackgroundColor(&image, &color));
    EXPECT_EQ(color & 0x00FFFFFFu, 0x102030u);
}

TEST(AddTextFontTest, TheAnglesBecomeTheFontsEscapementAndOrientation)
{
    struct Case
    {
        int textAngle;
        int charAngle;
    };
    for (const Case& c : {Case{90, 0}, Case{0, 0}, Case{359, 45}, Case{180, 270}}) {
        SCOPED_TRACE(c.textAngle);
        CAddTextOption option;
        option.SetTextAngle(c.textAngle);
        option.SetCharAngle(c.charAngle);
        CGdiObject<HFONT> font = option.CreateFont();
        ASSERT_TRUE(font);
        LOGFONTW made{};
        ASSERT_NE(GetObjectW(font.Get(), sizeof(made), &made), 0);
        EXPECT_EQ(made.lfEscapement, c.textAngle * 10);
        EXPECT_EQ(made.lfOrientation, c.charAngle * 10);
        EXPECT_STREQ(made.lfFaceName, option.GetFont().lfFaceName);
        EXPECT_EQ(option.GetFont().lfEscapement, 0) << "the record's own font is not turned";
    }
}

} // namespace
