#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "transitions/TransitionBorder.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionFade.h"
#include "transitions/TransitionSplit.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"
#include "transitions/TransitionThemePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a renderer was made from, written like its profile's parameters.
std::string Describe(const CTransition* transition)
{
    if (transition == nullptr)
        return "none";
    if (const auto* border = dynamic_cast<const CTransitionBorder*>(transition))
        return "border " + std::to_string(border->GetOrigin()) + " " + std::to_string(border->GetStyle()) +
               " " + std::to_string(border->GetDuration());
    if (const auto* split = dynamic_cast<const CTransitionSplit*>(transition))
        return "split " + std::to_string(split->GetMotion()) + " " + std::to_string(split->GetOrientation()) +
               " " + std::to_string(split->GetStyle());
    if (const auto* fade = dynamic_cast<const CTransitionFade*>(transition))
        return "fade " + std::to_string(fade->GetDuration());
    return "other";
}

std::string Next(CTransitionThemePlayer& player, int direction, int mode = 0)
{
    std::unique_ptr<CTransition> made = player.GetNextTransition(direction, mode);
    const std::string described = Describe(made.get());
    CTransitionThemePlayer::ReleaseTransition(std::move(made));
    return described;
}

class TransitionThemePlayerTest : public ::testing::Test
{
protected:
    TransitionThemePlayerTest() : themes(nullptr), player(&themes)
    {
        EXPECT_EQ(themes.Build(), 0);
        player.GetRandom() = CRandom(4242);
    }
    // A user theme of fades of 100, 200, ... ms.
    int AddFades(int count)
    {
        auto theme = std::make_unique<CTransitionTheme>();
        for (int i = 0; i < count; ++i) {
            CString text(L"Fade(Duration=");
            text += CString((i + 1) * 100);
            text += L")";
            theme->AddProfile(GetTransitionFactory()->ParseProfile(text));
        }
        themes.AddTheme(std::move(theme));
        return themes.GetCount() - 1;
    }

    CTransitionThemeMgr themes;
    CTransitionThemePlayer player;
};

TEST_F(TransitionThemePlayerTest, ATwoProfileThemeGoesByDirection)
{
    ASSERT_TRUE(themes.SetCurrentTheme(5));
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Next(player, 1), "split 0 0 1");
        EXPECT_EQ(Next(player, 2), "split 1 0 0");
    }
    EXPECT_EQ(player.GetPosition(), 0);
    // Without a direction the two are played in turn.
    EXPECT_EQ(Next(player, 0), "split 1 0 0");
    EXPECT_EQ(Next(player, 0), "split 0 0 1");
}

TEST_F(TransitionThemePlayerTest, ALongerThemePlaysInOrderWhateverTheDirection)
{
    ASSERT_TRUE(themes.SetCurrentTheme(AddFades(3)));
    const std::vector<std::string> expected = {"fade 100", "fade 200", "fade 300", "fade 100", "fade 200"};
    const int directions[] = {1, 2, 0, 2, 1};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Next(player, directions[i]), expected[i]) << i;
}

TEST_F(TransitionThemePlayerTest, APositionLeftFromALongerThemeRestartsAtTheFirstProfile)
{
    const int four = AddFades(4);
    const int three = AddFades(3);
    ASSERT_TRUE(themes.SetCurrentTheme(four));
    for (int i = 0; i < 3; ++i)
        Next(player, 1);
    EXPECT_EQ(player.GetPosition(), 3);
    ASSERT_TRUE(themes.SetCurrentTheme(three));
    EXPECT_EQ(Next(player, 1), "fade 100");
    EXPECT_EQ(player.GetPosition(), 0);
    EXPECT_EQ(Next(player, 1), "fade 100");
}

TEST_F(TransitionThemePlayerTest, TheRandomFlagPicksProfilesFromTheSeededGenerator)
{
    const int fades = AddFades(5);
    ASSERT_TRUE(themes.SetCurrentTheme(fades));
    themes.SetRandom(true);
    CRandom reference(4242);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Next(player, 1), "fade " + std::to_string((reference.NextInt(4) + 1) * 100)) << i;
    EXPECT_EQ(player.GetPosition(), 0);
}

TEST_F(TransitionThemePlayerTest, TheRandomThemePicksAmongTheListThemesAndARandomProfile)
{
    ASSERT_TRUE(themes.SetCurrentTheme(1));
    CRandom reference(4242);
    for (int i = 0; i < 40; ++i) {
        const int theme = 2 + reference.NextInt(themes.GetCount() - 3);
        ASSERT_GE(theme, 2);
        ASSERT_LT(theme, themes.GetCount());
        const int profile = reference.NextInt(themes.GetTheme(theme)->GetProfileCount() - 1);
        std::unique_ptr<CTransition> expected =
            GetTransitionFactory()->CreateTransition(themes.GetTheme(theme)->GetProfile(profile));
        EXPECT_EQ(Next(player, 1), Describe(expected.get())) << i;
    }
}

TEST_F(TransitionThemePlayerTest, SwipesPlayTheFixedSlideThemes)
{
    for (int current : {0, 2, 14}) {
        ASSERT_TRUE(themes.SetCurrentTheme(current));
        EXPECT_EQ(Next(player, 1, 1), "border 2 2 500");
        EXPECT_EQ(Next(player, 2, 1), "border 0 2 500");
        EXPECT_EQ(Next(player, 1, 2), "border 3 2 500");
        EXPECT_EQ(Next(player, 0, 2), "border 1 2 500");
        EXPECT_EQ(Next(player, 1, 7), "border 3 2 500");
    }
    EXPECT_EQ(player.GetPosition(), 0);
}

TEST_F(TransitionThemePlayerTest, NoneAndEmptyThemesGiveNoTransition)
{
    ASSERT_TRUE(themes.SetCurrentTheme(0));
    EXPECT_EQ(Next(player, 1), "none");
    ASSERT_TRUE(themes.SetCurrentTheme(AddFades(0)));
    EXPECT_EQ(Next(player, 1), "none");
    CTransitionTheme none;
    none.SetKind(CTransitionTheme::kKindNone);
    player.SetTheme(&none);
    EXPECT_EQ(Next(player, 1), "none");
}

TEST_F(TransitionThemePlayerTest, AFixedThemeIsPlayedFromItsStart)
{
    CTransitionTheme fixed;
    ASSERT_TRUE(fixed.ParseProfiles(L"Fade(Duration=700);Fade(Duration=800);Fade(Duration=900);"));
    player.SetTheme(&fixed);
    EXPECT_EQ(Next(player, 1), "fade 700");
    EXPECT_EQ(Next(player, 1), "fade 800");
    player.SetTheme(&fixed);
    EXPECT_EQ(Next(player, 1), "fade 700");
    player.SetTheme(nullptr);
    ASSERT_TRUE(themes.SetCurrentTheme(2));
    EXPECT_EQ(Next(player, 1), "fade 500");
}

TEST(TransitionThemePlayerAloneTest, MissingSlideThemesGiveNoSwipe)
{
    CTransitionThemeMgr empty(nullptr);
    CTransitionThemePlayer player(&empty);
    EXPECT_EQ(Next(player, 1, 1), "none");
    EXPECT_EQ(Next(player, 1, 0), "none");
    // The random theme with nothing to pick from.
    auto random = std::make_unique<CTransitionTheme>();
    random->SetKind(CTransitionTheme::kKindRandom);
    empty.AddTheme(std::make_unique<CTransitionTheme>());
    empty.AddTheme(std::move(random));
    ASSERT_TRUE(empty.SetCurrentTheme(1));
    EXPECT_EQ(Next(player, 1), "none");
}

} // namespace
