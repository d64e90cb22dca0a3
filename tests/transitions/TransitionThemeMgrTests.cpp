#include "base/core/Platform.h"

#include "appcore/startup/StartupStyle.h"
#include "support/SettingsStore.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionProfileBorder.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CString ReadTransition(CAppContext& settings)
{
    CString key;
    settings.ReadString(nullptr, L"Transition", key);
    return key;
}

// Both stores: the registry and the XML key store of the local mode.
class TransitionThemeStoreTest : public ::testing::TestWithParam<int>
{
protected:
    TransitionThemeStoreTest() : store(L"Themes") { EXPECT_EQ(store.Settings().CreateStore(GetParam()), 1); }
    CAppContext& Settings() { return store.Settings(); }
    // A manager built on the store, as the program makes it at start.
    std::unique_ptr<CTransitionThemeMgr> Start(const CStartupStyle* startup = nullptr)
    {
        auto themes = std::make_unique<CTransitionThemeMgr>(&Settings(), startup);
        EXPECT_EQ(themes->Build(), 0);
        return themes;
    }
    void WriteTheme(const wchar_t* guid, const wchar_t* name, const wchar_t* profiles)
    {
        CString path(L"Themes\\");
        path += guid;
        if (name != nullptr)
            Settings().WriteString(path, L"Name", name);
        if (profiles != nullptr)
            Settings().WriteString(path, L"Profiles", profiles);
    }

    test::CSettingsStore store;
};

INSTANTIATE_TEST_SUITE_P(Stores, TransitionThemeStoreTest,
                         ::testing::Values(kSettingModeRegistry, kSettingModeLocal));

struct BuiltInCase
{
    const wchar_t* name;
    int kind;
    int profiles;
    const wchar_t* firstProfile;
};

// The built-in themes in their fixed order.
const BuiltInCase kBuiltIns[] = {
    {L"None", 0, 0, nullptr},
    {L"Random", 1, 0, nullptr},
    {L"Fade", 2, 1, L"Fade(Duration=500)"},
    {L"Slide Horizontal", 2, 2, L"BorderSlide(Duration=500,Bands=1,Origin=Left,Style=Push)"},
    {L"Slide Vertical", 2, 2, L"BorderSlide(Duration=500,Bands=1,Origin=Top,Style=Push)"},
    {L"Slide Open", 2, 2,
     L"SplitSlide(Duration=500,Bands=1,Motion=Outside,Orientation=Horizontal,Style=Hide)"},
    {L"Border Show", 2, 4, L"BorderShow(Duration=500,Bands=1,Origin=Left,Style=Hide)"},
    {L"Corner Show", 2, 8, L"BorderShow(Duration=500,Bands=1,Origin=TopLeft,Style=Hide)"},
    {L"Split Show", 2, 4, L"SplitShow(Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide)"},
    {L"Cross Show", 2, 4, L"SplitShow(Duration=500,Bands=1,Motion=Inside,Orientation=Both,Style=Hide)"},
    {L"Border Gradient", 2, 4, L"BorderGradient(Duration=500,Bands=1,Origin=Left,Style=Hide)"},
    {L"Corner Gradient", 2, 8, L"BorderGradient(Duration=500,Bands=1,Origin=TopLeft,Style=Hide)"},
    {L"Split Gradient", 2, 4,
     L"SplitGradient(Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide)"},
    {L"Cross Gradient", 2, 4,
     L"SplitGradient(Duration=500,Bands=1,Motion=Inside,Orientation=Both,Style=Hide)"},
    {L"Border Slide", 2, 12, L"BorderSlide(Duration=500,Bands=1,Origin=Left,Style=Hide)"},
    {L"Corner Slide", 2, 12, L"BorderSlide(Duration=500,Bands=1,Origin=TopLeft,Style=Hide)"},
    {L"Split Slide", 2, 12,
     L"SplitSlide(Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide)"},
    {L"Cross Slide", 2, 6, L"SplitSlide(Duration=500,Bands=1,Motion=Inside,Orientation=Both,Style=Hide)"},
    {L"Border Stretch", 2, 12, L"BorderStretch(Duration=500,Bands=1,Origin=Left,Style=Hide)"},
    {L"Corner Stretch", 2, 12, L"BorderStretch(Duration=500,Bands=1,Origin=TopLeft,Style=Hide)"},
    {L"Split Stretch", 2, 12,
     L"SplitStretch(Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide)"},
    {L"Cross Stretch", 2, 6, L"SplitStretch(Duration=500,Bands=1,Motion=Inside,Orientation=Both,Style=Hide)"},
};

TEST(TransitionThemeMgrTest, AFreshStoreHasTheBuiltInThemesAndNoTransition)
{
    test::CSettingsStore store(L"ThemeFresh");
    CTransitionThemeMgr themes(&store.Settings());
    ASSERT_EQ(themes.Build(), 0);
    ASSERT_EQ(themes.GetCount(), 22);
    EXPECT_EQ(themes.GetCurrentTheme(), 0);
    EXPECT_FALSE(themes.IsRandom());
    const CTransitionFactory* factory = GetTransitionFactory();
    for (int i = 0; i < 22; ++i) {
        const BuiltInCase& c = kBuiltIns[i];
        CTransitionTheme* theme = themes.GetTheme(i);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->GetName(), CString(i)) << i;
        EXPECT_EQ(theme->GetDisplayName(), CString(c.name)) << i;
        EXPECT_EQ(theme->GetKind(), c.kind) << i;
        EXPECT_TRUE(theme->IsBuiltIn()) << i;
        ASSERT_EQ(theme->GetProfileCount(), c.profiles) << i;
        if (c.firstProfile != nullptr) {
            EXPECT_EQ(factory->FormatProfile(theme->GetProfile(0)), CString(c.firstProfile)) << i;
        }
    }
    // Built-in themes are never stored.
    IPersistentKey* key = nullptr;
    EXPECT_EQ(store.Settings().OpenKey(L"Themes", kKeyAccessRead, 0, &key), 0);
}

TEST(TransitionThemeMgrTest, PairsRunTheStylesAsTheOuterLoop)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_EQ(themes.Build(), 0);
    // "Border Slide": Left, Top, Right, Bottom with Hide, then Reveal, then Push.
    const CTransitionTheme* slide = themes.GetTheme(14);
    for (int i = 0; i < 12; ++i) {
        const auto* border = dynamic_cast<const CTransitionProfileBorder*>(slide->GetProfile(i));
        ASSERT_NE(border, nullptr);
        EXPECT_EQ(border->GetOrigin(), i % 4) << i;
        EXPECT_EQ(border->GetStyle(), i / 4) << i;
    }
    EXPECT_EQ(themes.GetProfileText(6),
              CString(L"BorderShow(Duration=500,Bands=1,Origin=Left,Style=Hide);"
                      L"BorderShow(Duration=500,Bands=1,Origin=Top,Style=Hide);"
                      L"BorderShow(Duration=500,Bands=1,Origin=Right,Style=Hide);"
                      L"BorderShow(Duration=500,Bands=1,Origin=Bottom,Style=Hide);"));
    EXPECT_EQ(
        themes.GetProfileText(5),
        CString(L"SplitSlide(Duration=500,Bands=1,Motion=Outside,Orientation=Horizontal,Style=Hide);"
                L"SplitSlide(Duration=500,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Reveal);"));
}

TEST_P(TransitionThemeStoreTest, TheCurrentThemeIsStoredByNameSoItSurvivesARestart)
{
    auto themes = Start();
    ASSERT_TRUE(themes->SetCurrentTheme(8));
    EXPECT_EQ(ReadTransition(Settings()), CString(L"8"));
    EXPECT_EQ(Start()->GetCurrentTheme(), 8);
}

TEST_P(TransitionThemeStoreTest, AnIndexOutOfRangeChangesNothing)
{
    auto themes = Start();
    ASSERT_TRUE(themes->SetCurrentTheme(1));
    const CString stored = ReadTransition(Settings());
    for (int index : {-1, themes->GetCount(), 1000}) {
        EXPECT_FALSE(themes->SetCurrentTheme(index)) << index;
        EXPECT_EQ(themes->GetCurrentTheme(), 1) << index;
        EXPECT_EQ(ReadTransition(Settings()), stored) << index;
        EXPECT_TRUE(themes->GetDisplayName(index).IsEmpty()) << index;
        EXPECT_TRUE(themes->GetProfileText(index).IsEmpty()) << index;
        EXPECT_FALSE(themes->ReplaceTheme(index, CTransitionTheme())) << index;
        EXPECT_FALSE(themes->RemoveTheme(index)) << index;
    }
    EXPECT_EQ(themes->GetCount(), 22);
}

TEST_P(TransitionThemeStoreTest, AnUnknownOrFirstVersionNameSelectsTheFirstTheme)
{
    // The first version stored theme keys; they name no theme now.
    for (const wchar_t* stored : {L"NoSuchTheme", L"Slide", L"Mixed", L"fade", L"08", L" 8"}) {
        Settings().WriteString(nullptr, L"Transition", stored);
        EXPECT_EQ(Start()->GetCurrentTheme(), 0) << stored;
    }
}

TEST_P(TransitionThemeStoreTest, TheRandomFlagIsWrittenAndReadBack)
{
    for (bool random : {true, false}) {
        auto themes = Start();
        themes->SetRandom(random);
        int stored = -1;
        ASSERT_NE(Settings().ReadInt(nullptr, L"Random", &stored), 0);
        EXPECT_EQ(stored, random ? 1 : 0);
        EXPECT_EQ(Start()->IsRandom(), random);
    }
}

TEST_P(TransitionThemeStoreTest, AUserThemeKeepsItsGuidNameAndProfilesAcrossARestart)
{
    auto themes = Start();
    auto theme = std::make_unique<CTransitionTheme>();
    theme->SetDisplayName(L"Mine");
    theme->AddProfile(GetTransitionFactory()->ParseProfile(L"Fade(Duration=300)"));
    theme->AddProfile(GetTransitionFactory()->ParseProfile(L"SplitShow(Duration=700,Bands=2)"));
    ASSERT_TRUE(themes->AddUserTheme(std::move(theme)));
    ASSERT_EQ(themes->GetCount(), 23);
    const CString guid = themes->GetTheme(22)->GetName();
    EXPECT_EQ(guid.GetLength(), 38u);
    EXPECT_EQ(guid[0], L'{');
    ASSERT_TRUE(themes->SetCurrentTheme(22));
    EXPECT_EQ(ReadTransition(Settings()), guid);

    auto restarted = Start();
    ASSERT_EQ(restarted->GetCount(), 23);
    EXPECT_EQ(restarted->GetCurrentTheme(), 22);
    CTransitionTheme* read = restarted->GetTheme(22);
    EXPECT_EQ(read->GetName(), guid);
    EXPECT_EQ(read->GetDisplayName(), CString(L"Mine"));
    EXPECT_FALSE(read->IsBuiltIn());
    EXPECT_EQ(read->FormatProfiles(),
              CString(L"Fade(Duration=300);"
                      L"SplitShow(Duration=700,Bands=2,Motion=Inside,Orientation=Horizontal,Style=Hide);"));
}

TEST_P(TransitionThemeStoreTest, ReplacingAndRemovingAUserThemeReachesTheStore)
{
    auto themes = Start();
    auto theme = std::make_unique<CTransitionTheme>();
    theme->SetDisplayName(L"Before");
    theme->AddProfile(GetTransitionFactory()->ParseProfile(L"Fade(Duration=300)"));
    ASSERT_TRUE(themes->AddUserTheme(std::move(theme)));
    CTransitionTheme edited(*themes->GetTheme(22));
    edited.SetDisplayName(L"After");
    edited.AddProfile(GetTransitionFactory()->ParseProfile(L"Fade(Duration=900)"));
    ASSERT_TRUE(themes->ReplaceTheme(22, edited));
    {
        auto restarted = Start();
        ASSERT_EQ(restarted->GetCount(), 23);
        EXPECT_EQ(restarted->GetDisplayName(22), CString(L"After"));
        EXPECT_EQ(restarted->GetTheme(22)->GetProfileCount(), 2);
    }
    ASSERT_TRUE(themes->RemoveTheme(22));
    EXPECT_EQ(Start()->GetCount(), 22);
}

TEST_P(TransitionThemeStoreTest, RemovingTheCurrentThemeMakesTheFirstCurrent)
{
    auto themes = Start();
    for (const wchar_t* name : {L"One", L"Two"}) {
        auto theme = std::make_unique<CTransitionTheme>();
        theme->SetDisplayName(name);
        theme->AddProfile(GetTransitionFactory()->ParseProfile(L"Fade(Duration=300)"));
        ASSERT_TRUE(themes->AddUserTheme(std::move(theme)));
    }
    ASSERT_TRUE(themes->SetCurrentTheme(23));
    ASSERT_TRUE(themes->RemoveTheme(23));
    EXPECT_EQ(themes->GetCurrentTheme(), 0);
    EXPECT_EQ(ReadTransition(Settings()), CString(L"0"));
}

TEST_P(TransitionThemeStoreTest, RemovingAThemeBeforeTheCurrentOneKeepsTheSameThemeCurrent)
{
    auto themes = Start();
    for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
        auto theme = std::make_unique<CTransitionTheme>();
        theme->SetDisplayName(name);
        theme->AddProfile(GetTransitionFactory()->ParseProfile(L"Fade(Duration=300)"));
        ASSERT_TRUE(themes->AddUserTheme(std::move(theme)));
    }
    ASSERT_TRUE(themes->SetCurrentTheme(24));
    const CString stored = ReadTransition(Settings());
    ASSERT_TRUE(themes->RemoveTheme(22));
    EXPECT_EQ(themes->GetCurrentTheme(), 23);
    EXPECT_EQ(themes->GetDisplayName(themes->GetCurrentTheme()), CString(L"Three"));
    EXPECT_EQ(ReadTransition(Settings()), stored);
    // Removing one after it changes nothing.
    ASSERT_TRUE(themes->SetCurrentTheme(22));
    ASSERT_TRUE(themes->RemoveTheme(23));
    EXPECT_EQ(themes->GetCurrentTheme(), 22);
    EXPECT_EQ(themes->GetDisplayName(22), CString(L"Two"));
}

TEST_P(TransitionThemeStoreTest, DamagedStoredThemesAreDroppedWithoutLosingTheRest)
{
    WriteTheme(L"{00000000-0000-0000-0000-000000000001}", L"Good", L"Fade(Duration=300);");
    WriteTheme(L"{00000000-0000-0000-0000-000000000002}", L"Empty", L"");
    auto themes = Start();
    ASSERT_EQ(themes->GetCount(), 24);
    EXPECT_EQ(themes->GetTheme(23)->GetProfileCount(), 0);

    // A damaged theme ends the loading; nothing is deleted from the store.
    struct Damage
    {
        const wchar_t* name;
        const wchar_t* profiles;
    };
    const Damage damages[] = {
        {nullptr, L"Fade(Duration=300);"},
        {L"No profiles", nullptr},
        {L"Bad kind", L"Wipe(Duration=300);"},
        {L"Empty piece", L"Fade(Duration=300);;Fade(Duration=400);"},
        {L"Bad value", L"Fade(Duration=300000);"},
    };
    for (const Damage& d : damages) {
        test::CSettingsStore other(L"ThemesDamaged");
        ASSERT_EQ(other.Settings().CreateStore(GetParam()), 1);
        const auto write = [&](const wchar_t* guid, const wchar_t* name, const wchar_t* profiles) {
            CString path(L"Themes\\");
            path += guid;
            if (name != nullptr)
                other.Settings().WriteString(path, L"Name", name);
            if (profiles != nullptr)
                other.Settings().WriteString(path, L"Profiles", profiles);
        };
        write(L"{00000000-0000-0000-0000-00000000000A}", d.name, d.profiles);
        CTransitionThemeMgr damaged(&other.Settings());
        ASSERT_EQ(damaged.Build(), 0);
        EXPECT_EQ(damaged.GetCount(), 22) << (d.name != nullptr ? d.name : L"(no name)");
        CString kept;
        if (d.profiles != nullptr) {
            EXPECT_NE(other.Settings().ReadString(L"Themes\\{00000000-0000-0000-0000-00000000000A}",
                                                  L"Profiles", kept),
                      0);
        }
    }
}

TEST_P(TransitionThemeStoreTest, ThePackageThemeAndDefaultsComeFromTheStartupStyle)
{
    CStartupStyle style;
    style.SetTransitionThemeName(L"Package");
    style.SetTransitionThemeText(L"Fade(Duration=250);BorderShow(Duration=250);");
    style.SetRandomTransitions(1);
    style.SetTransitionIndex(22);
    auto themes = Start(&style);
    ASSERT_EQ(themes->GetCount(), 23);
    CTransitionTheme* package = themes->GetTheme(22);
    EXPECT_EQ(package->GetName(), CString(L"22"));
    EXPECT_EQ(package->GetDisplayName(), CString(L"Package"));
    EXPECT_TRUE(package->IsBuiltIn());
    EXPECT_EQ(package->GetProfileCount(), 2);
    EXPECT_EQ(themes->GetCurrentTheme(), 22);
    EXPECT_TRUE(themes->IsRandom());

    // An index past the end is lowered to the last theme; stored values win.
    style.SetTransitionIndex(99);
    EXPECT_EQ(Start(&style)->GetCurrentTheme(), 22);
    Settings().WriteString(nullptr, L"Transition", L"3");
    Settings().WriteInt(nullptr, L"Random", 0);
    auto stored = Start(&style);
    EXPECT_EQ(stored->GetCurrentTheme(), 3);
    EXPECT_FALSE(stored->IsRandom());
}

TEST(TransitionThemeMgrTest, ThemeNamesAreFoundExactly)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_EQ(themes.Build(), 0);
    EXPECT_EQ(themes.FindTheme(L"8"), 8);
    EXPECT_EQ(themes.FindTheme(L"21"), 21);
    for (const wchar_t* name : {L"22", L"-1", L"Split Show", L"", L"8 "})
        EXPECT_EQ(themes.FindTheme(name), 0) << name;
    EXPECT_EQ(themes.FindTheme(nullptr), 0);
}

TEST(TransitionThemeMgrTest, ALanguageChangeReloadsOnlyBuiltInNames)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_EQ(themes.Build(), 0);
    auto user = std::make_unique<CTransitionTheme>();
    user->SetDisplayName(L"Mine");
    user->SetName(L"{X}");
    // In memory only: AddTheme names it by index.
    ASSERT_TRUE(themes.AddTheme(std::move(user)));
    themes.GetTheme(22)->SetBuiltIn(false);
    themes.GetTheme(2)->SetDisplayName(L"Stale");
    themes.ResetThemeNames();
    EXPECT_EQ(themes.GetDisplayName(2), CString(L"Fade"));
    EXPECT_EQ(themes.GetDisplayName(22), CString(L"Mine"));
    for (int i = 0; i < themes.GetCount(); ++i)
        EXPECT_FALSE(themes.GetDisplayName(i).IsEmpty()) << i;
    EXPECT_FALSE(themes.AddTheme(nullptr));
    EXPECT_FALSE(themes.AddUserTheme(nullptr));
}

struct ProfilesCase
{
    const wchar_t* text;
    bool parsed;
    int profiles;
};

const ProfilesCase kProfileTexts[] = {
    {L"Fade(Duration=500);", true, 1},
    {L"Fade(Duration=500)", true, 1},
    {L"", true, 0},
    {L"Fade(Duration=500);;Fade(Duration=400);", false, 1},
    {L";", false, 0},
    {L"Fade(Duration=500);Nope(Duration=1);Fade(Duration=2);", false, 1},
    {L"Fade(Duration=500);BorderSlide(Origin=Right);", true, 2},
};

TEST(TransitionThemeTest, ProfileTextsReadPieceByPiece)
{
    for (const ProfilesCase& c : kProfileTexts) {
        CTransitionTheme theme;
        theme.AddProfile(std::make_unique<CTransitionProfile>(0));
        EXPECT_EQ(theme.ParseProfiles(c.text), c.parsed) << c.text;
        EXPECT_EQ(theme.GetProfileCount(), c.profiles) << c.text;
    }
}

TEST(TransitionThemeTest, CopiesCloneTheProfilesAndEditsKeepTheirPlace)
{
    CTransitionTheme theme;
    theme.SetDisplayName(L"Original");
    theme.SetNameId(7);
    ASSERT_TRUE(theme.ParseProfiles(L"Fade(Duration=100);Fade(Duration=200);"));
    CTransitionTheme copy(theme);
    copy = copy;
    EXPECT_EQ(copy.FormatProfiles(), theme.FormatProfiles());
    EXPECT_NE(copy.GetProfile(0), theme.GetProfile(0));
    EXPECT_EQ(copy.GetNameId(), 7u);

    EXPECT_FALSE(copy.InsertProfile(-1, std::make_unique<CTransitionProfile>(0, 1)));
    EXPECT_FALSE(copy.InsertProfile(3, std::make_unique<CTransitionProfile>(0, 1)));
    EXPECT_FALSE(copy.InsertProfile(0, nullptr));
    EXPECT_TRUE(copy.InsertProfile(2, std::make_unique<CTransitionProfile>(0, 300)));
    EXPECT_TRUE(copy.InsertProfile(0, std::make_unique<CTransitionProfile>(0, 50)));
    EXPECT_TRUE(copy.SetProfile(1, std::make_unique<CTransitionProfile>(0, 150)));
    EXPECT_FALSE(copy.SetProfile(4, std::make_unique<CTransitionProfile>(0, 1)));
    EXPECT_TRUE(copy.RemoveProfile(3));
    EXPECT_FALSE(copy.RemoveProfile(3));
    EXPECT_EQ(copy.FormatProfiles(), CString(L"Fade(Duration=50);Fade(Duration=150);Fade(Duration=200);"));
    // The original is untouched.
    EXPECT_EQ(theme.FormatProfiles(), CString(L"Fade(Duration=100);Fade(Duration=200);"));
}

} // namespace
