#include "base/core/Platform.h"

#include "transitions/TransitionProfile.h"
#include "transitions/TransitionProfileBand.h"
#include "transitions/TransitionProfileBorder.h"
#include "transitions/TransitionProfileSplit.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

constexpr int kFadeKind = 0;
constexpr int kBorderKind = 3;
constexpr int kSplitKind = 7;

enum class Class
{
    Fade,
    Band,
    Border,
    Split,
};

std::unique_ptr<CTransitionProfile> Make(Class type)
{
    switch (type) {
    case Class::Fade:
        return std::make_unique<CTransitionProfile>(kFadeKind);
    case Class::Band:
        return std::make_unique<CTransitionProfileBand>(kBorderKind);
    case Class::Border:
        return std::make_unique<CTransitionProfileBorder>(kBorderKind);
    case Class::Split:
        return std::make_unique<CTransitionProfileSplit>(kSplitKind);
    }
    return nullptr;
}

struct ParseCase
{
    Class type;
    const wchar_t* text;
    bool accepted;
    // The parameter list the profile formats to afterwards.
    const wchar_t* formatted;
};

// Parsing applies the pieces before a failing one; the formatted text shows
// exactly which parameters were taken.
const ParseCase kParseCases[] = {
    {Class::Fade, L"", true, L"Duration=500"},
    {Class::Fade, L"Duration=10000", true, L"Duration=10000"},
    {Class::Fade, L"Duration=0", true, L"Duration=0"},
    {Class::Fade, L"Duration=10001", false, L"Duration=500"},
    {Class::Fade, L"Duration=-1", false, L"Duration=500"},
    {Class::Fade, L"Duration=99999999999999999999", false, L"Duration=500"},
    {Class::Fade, L"Duration=abc", true, L"Duration=0"},
    {Class::Fade, L"Duration= 42", true, L"Duration=42"},
    {Class::Fade, L"Duration=300,", true, L"Duration=300"},
    {Class::Fade, L"Duration=300,Duration=700", true, L"Duration=700"},
    {Class::Fade, L"duration=300", false, L"Duration=500"},
    {Class::Fade, L"Duration =300", false, L"Duration=500"},
    {Class::Fade, L"Duration", false, L"Duration=500"},
    {Class::Fade, L"Duration=", false, L"Duration=500"},
    {Class::Fade, L"=300", false, L"Duration=500"},
    {Class::Fade, L",Duration=300", false, L"Duration=500"},
    {Class::Fade, L"Bands=2", false, L"Duration=500"},
    {Class::Fade, L"Speed=3", false, L"Duration=500"},
    {Class::Band, L"Duration=300,Bands=25", true, L"Duration=300,Bands=1"},
    {Class::Band, L"Bands=0", true, L"Duration=500,Bands=1"},
    {Class::Band, L"Bands=20", true, L"Duration=500,Bands=20"},
    {Class::Band, L"Bands=-3", true, L"Duration=500,Bands=1"},
    {Class::Band, L"Bands=x", true, L"Duration=500,Bands=1"},
    {Class::Band, L"Duration=500,,Bands=2", false, L"Duration=500,Bands=1"},
    {Class::Band, L"Duration=250,Speed=3,Bands=4", false, L"Duration=250,Bands=1"},
    {Class::Border, L"Duration=500,Origin=left", false, L"Duration=500,Bands=1,Origin=Left,Style=Hide"},
    {Class::Border, L"Origin=TopLeft", true, L"Duration=500,Bands=1,Origin=TopLeft,Style=Hide"},
    {Class::Border, L"Origin=BottomRight,Style=Push,Bands=3", true,
     L"Duration=500,Bands=3,Origin=BottomRight,Style=Push"},
    {Class::Border, L"Style=Reveal ", false, L"Duration=500,Bands=1,Origin=Left,Style=Hide"},
    {Class::Border, L"Motion=Inside", false, L"Duration=500,Bands=1,Origin=Left,Style=Hide"},
    {Class::Border, L"Origin=Top=Left", false, L"Duration=500,Bands=1,Origin=Left,Style=Hide"},
    {Class::Split, L"Motion=Outside,Orientation=Both,Style=Push", true,
     L"Duration=500,Bands=1,Motion=Outside,Orientation=Both,Style=Push"},
    {Class::Split, L"Orientation=Vertical,Origin=Top", false,
     L"Duration=500,Bands=1,Motion=Inside,Orientation=Vertical,Style=Hide"},
    {Class::Split, L"Motion=outside", false,
     L"Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide"},
    {Class::Split, L"Style=Reveal,Style=Hide", true,
     L"Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide"},
};

TEST(TransitionProfileTest, ParsingTakesExactNamesAndValidValuesPieceByPiece)
{
    for (const ParseCase& c : kParseCases) {
        std::unique_ptr<CTransitionProfile> profile = Make(c.type);
        EXPECT_EQ(profile->Parse(c.text), c.accepted) << c.text;
        EXPECT_EQ(profile->Format(), CString(c.formatted)) << c.text;
    }
}

TEST(TransitionProfileTest, EveryFormattedProfileParsesBackEqual)
{
    const CTransitionProfileBorder border(kBorderKind, 1234, 7, 6, 1);
    const CTransitionProfileSplit split(kSplitKind, 10000, 20, 1, 2, 2);
    const CTransitionProfileBand band(kBorderKind, 0, 13);
    const CTransitionProfile fade(kFadeKind, 40);
    for (const CTransitionProfile* original :
         std::initializer_list<const CTransitionProfile*>{&border, &split, &band, &fade}) {
        std::unique_ptr<CTransitionProfile> copy = original->Clone();
        std::unique_ptr<CTransitionProfile> read = copy->Clone();
        // Start the reading profile from values that differ everywhere.
        read->Parse(L"Duration=1");
        ASSERT_TRUE(read->Parse(original->Format())) << original->Format().GetText();
        EXPECT_TRUE(read->Equals(*original)) << original->Format().GetText();
        EXPECT_TRUE(copy->Equals(*original));
    }
}

TEST(TransitionProfileTest, EqualityLooksAtTheKindAndEveryParameter)
{
    const CTransitionProfileSplit base(kSplitKind, 500, 2, 1, 1, 1);
    struct Case
    {
        CTransitionProfileSplit other;
        bool equal;
    };
    const Case cases[] = {
        {CTransitionProfileSplit(kSplitKind, 500, 2, 1, 1, 1), true},
        {CTransitionProfileSplit(kSplitKind + 1, 500, 2, 1, 1, 1), false},
        {CTransitionProfileSplit(kSplitKind, 501, 2, 1, 1, 1), false},
        {CTransitionProfileSplit(kSplitKind, 500, 3, 1, 1, 1), false},
        {CTransitionProfileSplit(kSplitKind, 500, 2, 0, 1, 1), false},
        {CTransitionProfileSplit(kSplitKind, 500, 2, 1, 2, 1), false},
        {CTransitionProfileSplit(kSplitKind, 500, 2, 1, 1, 2), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.Equals(c.other), c.equal) << c.other.Format().GetText();
    const CTransitionProfileBorder border(kBorderKind, 500, 1, 2, 0);
    EXPECT_FALSE(border.Equals(CTransitionProfileBorder(kBorderKind, 500, 1, 3, 0)));
    EXPECT_FALSE(border.Equals(CTransitionProfileBorder(kBorderKind, 500, 1, 2, 1)));
}

TEST(TransitionProfileTest, OutOfRangeValuesFallBackToTheirDefaults)
{
    // An enumeration read from a list with nothing selected (-1) or from a
    // damaged value must still name a value that has frames.
    const auto kept = [](int value, int count) { return value >= 0 && value < count ? value : 0; };
    for (int value : {-1, 0, 1, 2, 3, 7, 8, 1000, INT_MIN}) {
        CTransitionProfileSplit split(kSplitKind);
        split.SetMotion(value);
        split.SetOrientation(value);
        split.SetStyle(value);
        EXPECT_EQ(split.GetMotion(), kept(value, 2)) << value;
        EXPECT_EQ(split.GetOrientation(), kept(value, 3)) << value;
        EXPECT_EQ(split.GetStyle(), kept(value, 3)) << value;
        CTransitionProfileBorder border(kBorderKind);
        border.SetOrigin(value);
        border.SetStyle(value);
        EXPECT_EQ(border.GetOrigin(), kept(value, 8)) << value;
        EXPECT_EQ(border.GetStyle(), kept(value, 3)) << value;
    }
    CTransitionProfileBand band(kBorderKind, 20000, 21);
    EXPECT_EQ(band.GetDuration(), 500u);
    EXPECT_EQ(band.GetBands(), 1);
    band.SetDuration(10000);
    band.SetBands(0);
    EXPECT_EQ(band.GetDuration(), 10000u);
    EXPECT_EQ(band.GetBands(), 1);
}

TEST(TransitionProfileTest, DescriptionsUseDisplayLabelsAndValues)
{
    struct Case
    {
        std::unique_ptr<CTransitionProfile> profile;
        const wchar_t* described;
    };
    Case cases[] = {
        {std::make_unique<CTransitionProfile>(kFadeKind, 300), L"Duration=300"},
        {std::make_unique<CTransitionProfileBorder>(kBorderKind, 500, 1, 4, 0),
         L"Duration=500,Bands=1,Origin=Top Left,Style=Hide"},
        {std::make_unique<CTransitionProfileBorder>(kBorderKind, 250, 3, 7, 2),
         L"Duration=250,Bands=3,Origin=Bottom Right,Style=Push"},
        {std::make_unique<CTransitionProfileSplit>(kSplitKind, 1000, 2, 1, 2, 1),
         L"Duration=1000,Bands=2,Motion=Outside,Orientation=Both,Style=Reveal"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.profile->Describe(), CString(c.described)) << c.described;
}

TEST(TransitionProfileTest, TheKindNameComesFromTheFactory)
{
    EXPECT_EQ(CTransitionProfile(kFadeKind).GetKindName(), CString(L"Fade"));
    EXPECT_EQ(CTransitionProfileBorder(kBorderKind).GetKindName(), CString(L"Border Slide"));
    EXPECT_EQ(CTransitionProfileSplit(kSplitKind).GetKindName(), CString(L"Split Slide"));
    EXPECT_TRUE(CTransitionProfile(9).GetKindName().IsEmpty());
    EXPECT_TRUE(CTransitionProfile(-1).GetKindName().IsEmpty());
}

} // namespace
