#include "base/core/Platform.h"

#include "plugins/Paint/text/DialogTextAngle.h"
#include "plugins/Paint/text/FontSizeComboBox.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct STextFrameParseCase
{
    const wchar_t* text;
    int expected;
};

TEST(TextFrameSizeBox, ReadsTheLeadingNumberOfUpToThreeDigits)
{
    const STextFrameParseCase cases[] = {
        {L"13", 13}, {L"288", 288}, {L"7pt", 7}, {L"007", 7}, {L"999", 999},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(paint::CFontSizeComboBox::ParseSize(entry.text), entry.expected) << entry.text;
}

TEST(TextFrameSizeBox, ReadsZeroForTextsThatHoldNoSize)
{
    const STextFrameParseCase cases[] = {
        {L"", 0}, {L"abc", 0}, {L"-5", 0}, {L" 12", 0}, {L"1000", 0}, {L"99999999999", 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(paint::CFontSizeComboBox::ParseSize(entry.text), entry.expected) << entry.text;
    EXPECT_EQ(paint::CFontSizeComboBox::ParseSize(nullptr), 0);
}

TEST(TextFrameSizeBox, OffersTheSizesInListOrder)
{
    const int expected[] = {5,  6,  7,  8,  9,  10, 11, 12, 14,  16,  18,  20,  22,
                            24, 26, 28, 36, 48, 72, 84, 96, 108, 144, 192, 216, 288};
    ASSERT_EQ(paint::CFontSizeComboBox::GetSizeCount(), static_cast<int>(std::size(expected)));
    for (int index = 0; index < paint::CFontSizeComboBox::GetSizeCount(); ++index)
        EXPECT_EQ(paint::CFontSizeComboBox::GetSizes()[index], expected[index]) << index;
}

TEST(TextFrameAngleDialog, TakesEachFieldModulo360)
{
    const STextFrameParseCase cases[] = {
        {L"0", 0},     {L"45", 45},  {L"359", 359}, {L"360", 0},  {L"400", 40},
        {L"999", 279}, {L"15x", 15}, {L"-30", 330}, {L"-360", 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(paint::CDialogTextAngle::ParseAngle(entry.text), entry.expected) << entry.text;
}

TEST(TextFrameAngleDialog, ReadsZeroWhenAFieldDoesNotStartWithANumber)
{
    const STextFrameParseCase cases[] = {{L"", 0}, {L"abc", 0}, {L"-", 0}, {L"x90", 0}};
    for (const auto& entry : cases)
        EXPECT_EQ(paint::CDialogTextAngle::ParseAngle(entry.text), entry.expected) << entry.text;
    EXPECT_EQ(paint::CDialogTextAngle::ParseAngle(nullptr), 0);
}

} // namespace
