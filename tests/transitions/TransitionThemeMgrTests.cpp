#include "base/core/Platform.h"

#include "support/SettingsStore.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionThemeMgr.h"

#include <gtest/gtest.h>

namespace {

CString ReadTransition(CAppContext& settings)
{
    CString key;
    settings.ReadString(nullptr, L"Transition", key);
    return key;
}

TEST(TransitionThemeMgrTest, TheCurrentThemeIsStoredByKeySoItSurvivesAReload)
{
    test::CSettingsStore store(L"ThemeKey");
    CTransitionThemeMgr themes(&store.Settings());
    ASSERT_TRUE(themes.Load());
    ASSERT_GE(themes.GetCount(), 2);
    const int last = themes.GetCount() - 1;
    ASSERT_TRUE(themes.SetCurrentTheme(last));
    EXPECT_EQ(ReadTransition(store.Settings()), CString(themes.GetTheme(last)->key));

    CTransitionThemeMgr reloaded(&store.Settings());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetCurrentTheme(), last);
}

TEST(TransitionThemeMgrTest, AnIndexOutOfRangeChangesNothing)
{
    test::CSettingsStore store(L"ThemeRange");
    CTransitionThemeMgr themes(&store.Settings());
    ASSERT_TRUE(themes.Load());
    ASSERT_TRUE(themes.SetCurrentTheme(1));
    const CString stored = ReadTransition(store.Settings());
    for (int index : {-1, themes.GetCount(), 1000}) {
        EXPECT_FALSE(themes.SetCurrentTheme(index)) << index;
        EXPECT_EQ(themes.GetCurrentTheme(), 1) << index;
        EXPECT_EQ(ReadTransition(store.Settings()), stored) << index;
        EXPECT_STREQ(themes.GetName(index), L"") << index;
        EXPECT_STREQ(themes.GetProfileText(index), L"") << index;
    }
}

TEST(TransitionThemeMgrTest, AnUnknownStoredKeyFallsBackToTheFirstTheme)
{
    test::CSettingsStore store(L"ThemeUnknown");
    store.Settings().WriteString(nullptr, L"Transition", L"NoSuchTheme");
    CTransitionThemeMgr themes(&store.Settings());
    ASSERT_TRUE(themes.Load());
    EXPECT_EQ(themes.GetCurrentTheme(), 0);
}

TEST(TransitionThemeMgrTest, TheRandomFlagIsWrittenAndReadBack)
{
    test::CSettingsStore store(L"ThemeRandom");
    for (bool random : {true, false}) {
        CTransitionThemeMgr themes(&store.Settings());
        ASSERT_TRUE(themes.Load());
        themes.SetRandom(random);
        int stored = -1;
        ASSERT_NE(store.Settings().ReadInt(nullptr, L"Random", &stored), 0);
        EXPECT_EQ(stored, random ? 1 : 0);
        CTransitionThemeMgr reloaded(&store.Settings());
        ASSERT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.IsRandom(), random);
    }
}

TEST(TransitionThemeMgrTest, EveryThemeHasANameAndAProfileOfKnownKinds)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_TRUE(themes.Load());
    CTransitionFactory factory;
    for (int i = 0; i < themes.GetCount(); ++i) {
        EXPECT_NE(themes.GetName(i)[0], L'\0') << i;
        std::wstring profile = themes.GetProfileText(i);
        ASSERT_FALSE(profile.empty()) << i;
        size_t start = 0;
        while (start <= profile.size()) {
            const size_t end = std::min(profile.find(L';', start), profile.size());
            const std::wstring kind = profile.substr(start, end - start);
            EXPECT_GE(factory.FindKind(kind.c_str()), 0) << i << " " << std::string(kind.begin(), kind.end());
            start = end + 1;
        }
    }
}

TEST(TransitionThemeMgrTest, ReloadNamesRestoresEveryName)
{
    CTransitionThemeMgr themes(nullptr);
    ASSERT_TRUE(themes.Load());
    themes.ReloadNames();
    CTransitionFactory* factory = GetTransitionFactory();
    ASSERT_NE(factory, nullptr);
    factory->ReloadNames();
    for (int i = 0; i < themes.GetCount(); ++i)
        EXPECT_NE(themes.GetName(i)[0], L'\0') << i;
    for (int i = 0; i < factory->GetCount(); ++i)
        EXPECT_FALSE(factory->GetKind(i)->name.IsEmpty()) << i;
    EXPECT_EQ(factory->GetKind(-1), nullptr);
    EXPECT_EQ(factory->GetKind(factory->GetCount()), nullptr);
}

} // namespace
