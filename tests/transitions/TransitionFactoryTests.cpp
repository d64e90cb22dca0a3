#include "base/core/Platform.h"

#include "support/TransitionPictures.h"
#include "transitions/TransitionBorder.h"
#include "transitions/TransitionBorderGradient.h"
#include "transitions/TransitionBorderShow.h"
#include "transitions/TransitionBorderSlide.h"
#include "transitions/TransitionBorderStretch.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionFade.h"
#include "transitions/TransitionProfileBorder.h"
#include "transitions/TransitionProfileSplit.h"
#include "transitions/TransitionReg.h"
#include "transitions/TransitionRegBorder.h"
#include "transitions/TransitionRegSplit.h"
#include "transitions/TransitionSplit.h"
#include "transitions/TransitionSplitGradient.h"
#include "transitions/TransitionSplitShow.h"
#include "transitions/TransitionSplitSlide.h"
#include "transitions/TransitionSplitStretch.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

struct KindCase
{
    const wchar_t* key;
    const wchar_t* name;
    const std::type_info& renderer;
    bool twoStyles;
};

const KindCase kKinds[] = {
    {L"Fade", L"Fade", typeid(CTransitionFade), false},
    {L"BorderShow", L"Border Show", typeid(CTransitionBorderShow), true},
    {L"BorderGradient", L"Border Gradient", typeid(CTransitionBorderGradient), true},
    {L"BorderSlide", L"Border Slide", typeid(CTransitionBorderSlide), false},
    {L"BorderStretch", L"Border Stretch", typeid(CTransitionBorderStretch), false},
    {L"SplitShow", L"Split Show", typeid(CTransitionSplitShow), true},
    {L"SplitGradient", L"Split Gradient", typeid(CTransitionSplitGradient), true},
    {L"SplitSlide", L"Split Slide", typeid(CTransitionSplitSlide), false},
    {L"SplitStretch", L"Split Stretch", typeid(CTransitionSplitStretch), false},
};

TEST(TransitionFactoryTest, NineKindsAreRegisteredInTheirFixedOrder)
{
    CTransitionFactory* factory = GetTransitionFactory();
    ASSERT_EQ(factory->GetCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const KindCase& c = kKinds[i];
        CTransitionReg* reg = factory->GetReg(i);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->GetIndex(), i);
        EXPECT_STREQ(reg->GetKey(), c.key);
        EXPECT_EQ(reg->GetName(), CString(c.name));
        EXPECT_EQ(factory->FindReg(c.key), reg);
        std::unique_ptr<CTransitionProfile> profile = reg->NewProfile();
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->GetKind(), i);
        std::unique_ptr<CTransition> renderer = factory->CreateTransition(profile.get());
        ASSERT_TRUE(renderer) << i;
        EXPECT_EQ(typeid(*renderer), c.renderer) << i;
        // The events are made, so the renderer can run.
        EXPECT_NE(renderer->GetStopEvent(), nullptr);
        bool twoStyles = false;
        if (auto* border = dynamic_cast<CTransitionRegBorder*>(reg))
            twoStyles = border->HasTwoStyles();
        if (auto* split = dynamic_cast<CTransitionRegSplit*>(reg))
            twoStyles = split->HasTwoStyles();
        EXPECT_EQ(twoStyles, c.twoStyles) << i;
    }
    EXPECT_EQ(factory->GetReg(-1), nullptr);
    EXPECT_EQ(factory->GetReg(9), nullptr);
}

TEST(TransitionFactoryTest, KeysAreFoundExactly)
{
    CTransitionFactory* factory = GetTransitionFactory();
    for (const wchar_t* key : {L"fade", L"FADE", L"Fade ", L" Fade", L"Fad", L"BorderShowX", L"", L"None"})
        EXPECT_EQ(factory->FindReg(key), nullptr) << key;
    EXPECT_EQ(factory->FindReg(nullptr), nullptr);
}

struct TextCase
{
    const wchar_t* text;
    // The formatted profile that comes back; null for a refused text.
    const wchar_t* formatted;
};

const TextCase kTexts[] = {
    {L"Fade(Duration=300)", L"Fade(Duration=300)"},
    {L"Fade()", nullptr},
    {L"(Duration=300)", nullptr},
    {L"fade(Duration=300)", nullptr},
    {L"Fade", nullptr},
    {L"Fade(Duration=300", nullptr},
    {L"", nullptr},
    {L"Fade(Duration=20000)", nullptr},
    {L"Fade(Bands=2)", nullptr},
    {L"Wipe(Duration=300)", nullptr},
    {L"BorderSlide(Duration=500,Bands=2,Origin=Right,Style=Push)junk",
     L"BorderSlide(Duration=500,Bands=2,Origin=Right,Style=Push)"},
    {L"BorderShow(Duration=250)", L"BorderShow(Duration=250,Bands=1,Origin=Left,Style=Hide)"},
    {L"BorderShow(Duration=250,Origin=Middle)", nullptr},
    {L"SplitGradient(Motion=Outside,Orientation=Both,Style=Reveal)",
     L"SplitGradient(Duration=500,Bands=1,Motion=Outside,Orientation=Both,Style=Reveal)"},
    {L"SplitSlide(Duration=100,Bands=3)(more)",
     L"SplitSlide(Duration=100,Bands=3,Motion=Inside,Orientation=Horizontal,Style=Hide)"},
    {L"Split Slide(Duration=100)", nullptr},
    {L"Fade)(Duration=300)", nullptr},
};

TEST(TransitionFactoryTest, ProfileTextsReadBackToTheSameText)
{
    CTransitionFactory* factory = GetTransitionFactory();
    for (const TextCase& c : kTexts) {
        std::unique_ptr<CTransitionProfile> profile = factory->ParseProfile(c.text);
        if (c.formatted == nullptr) {
            EXPECT_FALSE(profile) << c.text;
            continue;
        }
        ASSERT_TRUE(profile) << c.text;
        const CString formatted = factory->FormatProfile(profile.get());
        EXPECT_EQ(formatted, CString(c.formatted)) << c.text;
        std::unique_ptr<CTransitionProfile> again = factory->ParseProfile(formatted);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->Equals(*profile)) << c.text;
    }
    EXPECT_FALSE(factory->ParseProfile(nullptr));
}

TEST(TransitionFactoryTest, DefaultProfilesFormatWithTheirKey)
{
    CTransitionFactory* factory = GetTransitionFactory();
    std::unique_ptr<CTransitionProfile> slide = factory->GetReg(3)->NewProfile();
    EXPECT_EQ(factory->FormatProfile(slide.get()),
              CString(L"BorderSlide(Duration=500,Bands=1,Origin=Left,Style=Hide)"));
    EXPECT_TRUE(factory->FormatProfile(nullptr).IsEmpty());
    const CTransitionProfile stray(42);
    EXPECT_TRUE(factory->FormatProfile(&stray).IsEmpty());
    EXPECT_FALSE(factory->CreateTransition(&stray));
    EXPECT_FALSE(factory->CreateTransition(nullptr));
}

TEST(TransitionFactoryTest, RenderersTakeTheProfilesParameters)
{
    CTransitionFactory* factory = GetTransitionFactory();
    const CTransitionProfileBorder border(4, 1500, 6, 5, 2);
    std::unique_ptr<CTransition> made = factory->CreateTransition(&border);
    auto* stretch = dynamic_cast<CTransitionBorderStretch*>(made.get());
    ASSERT_NE(stretch, nullptr);
    EXPECT_EQ(stretch->GetDuration(), 1500u);
    EXPECT_EQ(stretch->GetBands(), 6);
    EXPECT_EQ(stretch->GetOrigin(), 5);
    EXPECT_EQ(stretch->GetStyle(), 2);

    const CTransitionProfileSplit split(7, 250, 4, 1, 2, 1);
    made = factory->CreateTransition(&split);
    auto* slide = dynamic_cast<CTransitionSplitSlide*>(made.get());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->GetDuration(), 250u);
    EXPECT_EQ(slide->GetBands(), 4);
    EXPECT_EQ(slide->GetMotion(), 1);
    EXPECT_EQ(slide->GetOrientation(), 2);
    EXPECT_EQ(slide->GetStyle(), 1);

    // A profile of another class than the kind's makes nothing.
    const CTransitionProfile plain(5);
    EXPECT_FALSE(factory->CreateTransition(&plain));
}

TEST(TransitionFactoryTest, ALanguageChangeMakesEveryKindLoadItsNameAgain)
{
    CTransitionFactory factory;
    factory.RegisterBuiltIns();
    for (int i = 0; i < factory.GetCount(); ++i)
        EXPECT_FALSE(factory.GetReg(i)->GetName().IsEmpty());
    factory.OnLanguageChanged();
    for (int i = 0; i < factory.GetCount(); ++i)
        EXPECT_EQ(factory.GetReg(i)->GetName(), CString(kKinds[i].name));
}

TEST(TransitionFactoryTest, RegistrationsAreNumberedInOrderAndNullIsIgnored)
{
    CTransitionFactory factory;
    EXPECT_EQ(factory.GetCount(), 0);
    factory.Register(nullptr);
    EXPECT_EQ(factory.GetCount(), 0);
    factory.RegisterBuiltIns();
    EXPECT_EQ(factory.GetCount(), 9);
    factory.DeleteAll();
    EXPECT_EQ(factory.GetCount(), 0);
    EXPECT_EQ(factory.FindReg(L"Fade"), nullptr);
}

TEST(TransitionFactoryTest, EachKindRemembersTheProfileLastReadFromItsControls)
{
    CTransitionFactory factory;
    factory.RegisterBuiltIns();
    CTransitionReg* reg = factory.GetReg(3);
    std::unique_ptr<CTransitionProfile> fresh = reg->GetProfileCopy();
    EXPECT_TRUE(fresh->Equals(*reg->NewProfile()));
    // Without a dialog there are no controls to read.
    EXPECT_FALSE(reg->EditProfile(nullptr));
    EXPECT_EQ(reg->GetLastProfile(), nullptr);
}

} // namespace
