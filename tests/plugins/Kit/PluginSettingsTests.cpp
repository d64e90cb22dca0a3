#include "base/core/Platform.h"

#include "plugins/Kit/FrameContext.h"
#include "plugins/Kit/PluginSettings.h"
#include "support/FakeSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit::CPaintFrameContext;
using kit::CPluginSettings;

// The test program's section (KitSettingsSection.cpp).
constexpr const wchar_t* kKitSection = L"Paint";

class PluginSettingsTest : public testing::Test
{
protected:
    void SetUp() override { Settings().SetStore(&m_facade); }
    void TearDown() override { Settings().SetStore(nullptr); }

    static CPluginSettings& Settings() { return *CPluginSettings::GetInstance(); }
    test::CFakeSettings::SSection& Section() { return m_facade.sections[kKitSection]; }

    test::CFakeSettings m_facade;
};

TEST(PluginSettingsInstanceTest, IsMadeOnceAndKeepsTheLentFacade)
{
    CPluginSettings* first = CPluginSettings::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(CPluginSettings::Exists());
    EXPECT_EQ(CPluginSettings::GetInstance(), first);

    test::CFakeSettings facade;
    first->SetStore(&facade);
    EXPECT_EQ(CPluginSettings::GetInstance()->GetStore(), &facade);
    first->SetStore(nullptr);
    EXPECT_EQ(first->GetStore(), nullptr);
}

// Before the service is initialised, and with an empty key, nothing reaches
// the facade and every caller's default stays.
TEST_F(PluginSettingsTest, WithoutStoreOrKeyAnswersZeroAndKeepsTheDefault)
{
    struct SCase
    {
        const char* name;
        bool withStore;
        const wchar_t* key;
    };
    const SCase cases[] = {
        {"no store", false, L"Zoom"},
        {"empty key", true, L""},
        {"no key", true, nullptr},
    };
    Section().ints[L"Zoom"] = 4;
    Section().strings[L"Zoom"] = L"stored";
    Section().ints[L""] = 4;
    Section().strings[L""] = L"stored";
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetStore(c.withStore ? &m_facade : nullptr);
        int value = 9;
        EXPECT_EQ(Settings().GetInt(c.key, value), 0);
        EXPECT_EQ(value, 9);
        EXPECT_EQ(Settings().GetIntPrefixed(L"Viewer", c.key, value), 0);
        EXPECT_EQ(value, 9);
        CString text(L"default");
        EXPECT_EQ(Settings().GetString(c.key, text), 0);
        EXPECT_EQ(text, L"default");
        EXPECT_EQ(Settings().IsEnabled(c.key), 1);
        EXPECT_EQ(Settings().SetInt(c.key, 1), 0);
        EXPECT_EQ(Settings().SetIntPrefixed(L"Viewer", c.key, 1), 0);
        EXPECT_EQ(Settings().SetString(c.key, L"text"), 0);
    }
    Settings().SetStore(nullptr);
    EXPECT_EQ(Settings().IsServiceEnabled(), 1);
    EXPECT_EQ(Settings().SetServiceEnabled(0), 0);
    EXPECT_TRUE(m_facade.writes.empty());
}

TEST_F(PluginSettingsTest, ReadsAndWritesTheServiceSectionOnly)
{
    m_facade.ints[L"Zoom"] = 3;
    m_facade.strings[L"Folder"] = L"root";
    int value = 9;
    EXPECT_EQ(Settings().GetInt(L"Zoom", value), 0);
    EXPECT_EQ(value, 9);
    CString text(L"default");
    EXPECT_EQ(Settings().GetString(L"Folder", text), 0);
    EXPECT_EQ(text, L"default");

    Section().ints[L"Zoom"] = 7;
    Section().strings[L"Folder"] = L"C:\\Pictures";
    EXPECT_EQ(Settings().GetInt(L"Zoom", value), 1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Settings().GetString(L"Folder", text), 1);
    EXPECT_EQ(text, L"C:\\Pictures");

    EXPECT_EQ(Settings().SetInt(L"Width", 640), 1);
    EXPECT_EQ(Settings().SetString(L"Name", L"Layer 1"), 1);
    EXPECT_EQ(Section().ints[L"Width"], 640);
    EXPECT_EQ(Section().strings[L"Name"], L"Layer 1");
    EXPECT_EQ(m_facade.ints.count(L"Width"), 0u);
    EXPECT_EQ(m_facade.strings.count(L"Name"), 0u);
}

TEST_F(PluginSettingsTest, StringsAnswerWhatTheHostDid)
{
    CString text(L"default");
    EXPECT_EQ(Settings().GetString(L"Missing", text), 0);
    EXPECT_EQ(text, L"default");

    Section().strings[L"Empty"] = L"";
    EXPECT_EQ(Settings().GetString(L"Empty", text), 1);
    EXPECT_EQ(text, L"");

    m_facade.writesBeforeFailure = 0;
    EXPECT_EQ(Settings().SetString(L"Name", L"refused"), 0);
    EXPECT_EQ(Section().strings.count(L"Name"), 0u);
    m_facade.writesBeforeFailure = -1;
    EXPECT_EQ(Settings().SetString(L"Name", L"kept"), 1);
    EXPECT_EQ(Settings().GetString(L"Name", text), 1);
    EXPECT_EQ(text, L"kept");
}

// A prefix is glued to the key without a separator; none reads the plain key.
TEST_F(PluginSettingsTest, PrefixedKeysJoinThePrefixAndTheKey)
{
    struct SCase
    {
        const wchar_t* prefix;
        const wchar_t* storedKey;
    };
    const SCase cases[] = {
        {nullptr, L"ShowMenu"},
        {L"", L"ShowMenu"},
        {L"Viewer", L"ViewerShowMenu"},
        {L"Site.", L"Site.ShowMenu"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.prefix != nullptr ? c.prefix : L"(null)"));
        m_facade.sections.clear();
        Section().ints[c.storedKey] = 5;
        int value = 9;
        EXPECT_EQ(Settings().GetIntPrefixed(c.prefix, L"ShowMenu", value), 1);
        EXPECT_EQ(value, 5);

        m_facade.sections.clear();
        EXPECT_EQ(Settings().SetIntPrefixed(c.prefix, L"ShowMenu", 2), 1);
        EXPECT_EQ(Section().ints.size(), 1u);
        EXPECT_EQ(Section().ints[c.storedKey], 2);
    }
}

TEST_F(PluginSettingsTest, EnableFlagsAreOnUnlessStoredOff)
{
    EXPECT_EQ(Settings().IsEnabled(L"DecoderEnabled"), 1);
    EXPECT_EQ(Settings().IsServiceEnabled(), 1);

    EXPECT_EQ(Settings().SetEnabled(L"DecoderEnabled", 0), 1);
    EXPECT_EQ(Settings().SetServiceEnabled(0), 1);
    EXPECT_EQ(Section().ints[L"DecoderEnabled"], 0);
    EXPECT_EQ(Section().ints[L"ServiceEnabled"], 0);
    EXPECT_EQ(Settings().IsEnabled(L"DecoderEnabled"), 0);
    EXPECT_EQ(Settings().IsServiceEnabled(), 0);
}

WINDOWPLACEMENT KitPlacement(UINT flags, UINT showCmd, RECT normal)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    placement.flags = flags;
    placement.showCmd = showCmd;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-1, -1};
    placement.rcNormalPosition = normal;
    return placement;
}

void ExpectSamePlacement(const WINDOWPLACEMENT& actual, const WINDOWPLACEMENT& expected)
{
    EXPECT_EQ(actual.flags, expected.flags);
    EXPECT_EQ(actual.showCmd, expected.showCmd);
    EXPECT_EQ(actual.rcNormalPosition.left, expected.rcNormalPosition.left);
    EXPECT_EQ(actual.rcNormalPosition.top, expected.rcNormalPosition.top);
    EXPECT_EQ(actual.rcNormalPosition.right, expected.rcNormalPosition.right);
    EXPECT_EQ(actual.rcNormalPosition.bottom, expected.rcNormalPosition.bottom);
}

TEST_F(PluginSettingsTest, PlacementNeverSavedLoadsShownNormallyWithAnEmptyRectangle)
{
    for (const bool withStore : {true, false}) {
        SCOPED_TRACE(withStore ? "store" : "no store");
        Settings().SetStore(withStore ? &m_facade : nullptr);
        WINDOWPLACEMENT placement = KitPlacement(WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED, {1, 2, 3, 4});
        placement.length = 0;
        EXPECT_EQ(Settings().LoadWindowPlacement(L"", placement), 1);
        EXPECT_EQ(placement.length, sizeof(WINDOWPLACEMENT));
        ExpectSamePlacement(placement, KitPlacement(0, SW_SHOWNORMAL, {0, 0, 0, 0}));
    }
}

TEST_F(PluginSettingsTest, PlacementRoundTripsUnderItsPrefixInTheStoredOrder)
{
    const WINDOWPLACEMENT saved = KitPlacement(WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED, {-8, 20, 1280, 990});
    EXPECT_EQ(Settings().SaveWindowPlacement(L"Viewer", saved), 1);
    const std::vector<std::wstring> order = {L"Paint\\ViewerPlacementFlags",
                                             L"Paint\\ViewerPlacementShowCmd",
                                             L"Paint\\ViewerLeft",
                                             L"Paint\\ViewerRight",
                                             L"Paint\\ViewerTop",
                                             L"Paint\\ViewerBottom"};
    EXPECT_EQ(m_facade.writes, order);
    EXPECT_EQ(Section().ints[L"ViewerLeft"], -8);
    EXPECT_EQ(Section().ints[L"ViewerBottom"], 990);

    WINDOWPLACEMENT loaded = {};
    EXPECT_EQ(Settings().LoadWindowPlacement(L"Viewer", loaded), 1);
    ExpectSamePlacement(loaded, saved);

    // The editor's own placement is another one.
    WINDOWPLACEMENT plain = {};
    EXPECT_EQ(Settings().LoadWindowPlacement(L"", plain), 1);
    ExpectSamePlacement(plain, KitPlacement(0, SW_SHOWNORMAL, {0, 0, 0, 0}));
}

// A placement written only in part must not be reported as saved, and no
// value is written after the one that failed.
TEST_F(PluginSettingsTest, PlacementSaveStopsAtTheFirstFailedWrite)
{
    const WINDOWPLACEMENT saved = KitPlacement(0, SW_SHOWMINIMIZED, {10, 20, 300, 400});
    for (int succeeding = 0; succeeding < 6; ++succeeding) {
        SCOPED_TRACE(succeeding);
        m_facade.sections.clear();
        m_facade.writes.clear();
        m_facade.writesBeforeFailure = succeeding;
        EXPECT_EQ(Settings().SaveWindowPlacement(L"", saved), 0);
        EXPECT_EQ(m_facade.writes.size(), static_cast<size_t>(succeeding + 1));
        EXPECT_EQ(Section().ints.size(), static_cast<size_t>(succeeding));
    }
    m_facade.writesBeforeFailure = 6;
    EXPECT_EQ(Settings().SaveWindowPlacement(L"", saved), 1);
}

TEST(PaintFrameContextTest, HoldsTheDefaultsAndNeverAnswersTheHistoryWindow)
{
    struct SCase
    {
        int flag;
        const wchar_t* key;
        int value;
    };
    const SCase cases[] = {
        {kit::kFrameShowMenu, L"ShowMenu", 1},
        {kit::kFrameShowToolBar, L"ShowToolBar", 1},
        {kit::kFrameShowStatus, L"ShowStatus", 1},
        {kit::kFrameShowToolBox, L"ShowToolBox", 1},
        {kit::kFrameShowColorBox, L"ShowColorBox", 1},
        {kit::kFrameShowCell, L"ShowCell", 1},
        {kit::kFrameShowCheckBoard, L"ShowCheckBoard", 1},
        {kit::kFrameShowGrid, L"ShowGrid", 0},
        {kit::kFrameTransparentBitmap, L"TransparentBitmap", 1},
        {kit::kFrameShowLayerWindow, L"ShowLayerWindow", 1},
        {kit::kFrameShowHistoryWindow, L"ShowHistoryWindow", 0},
        {kit::kFrameShowRuler, L"ShowRuler", 1},
        {kit::kFrameSelectionRenderMode, L"SelectionRenderMode", 0},
    };
    CPaintFrameContext context;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key);
        EXPECT_STREQ(CPaintFrameContext::GetKey(c.flag), c.key);
        EXPECT_EQ(context.Get(c.flag), c.value);
    }
    context.Set(kit::kFrameShowHistoryWindow, 1);
    EXPECT_EQ(context.Get(kit::kFrameShowHistoryWindow), 0);

    CPaintFrameContext copy = context;
    copy.Set(kit::kFrameShowGrid, 1);
    EXPECT_EQ(copy.Get(kit::kFrameShowGrid), 1);
    EXPECT_EQ(context.Get(kit::kFrameShowGrid), 0);

    for (const int outside : {-1, static_cast<int>(kit::kFrameFlagCount)}) {
        context.Set(outside, 1);
        EXPECT_EQ(context.Get(outside), 0);
        EXPECT_EQ(CPaintFrameContext::GetKey(outside), nullptr);
    }
}

TEST_F(PluginSettingsTest, FrameContextRoundTripsAndStoresTheHistoryWindowHidden)
{
    CPaintFrameContext saved;
    for (int flag = 0; flag < kit::kFrameFlagCount; ++flag)
        saved.Set(flag,
                  flag == kit::kFrameSelectionRenderMode ? 2 : 1 - CPaintFrameContext::GetDefault(flag));
    saved.Set(kit::kFrameShowHistoryWindow, 1);
    EXPECT_EQ(Settings().SaveFrameContext(L"Viewer", saved), 1);
    EXPECT_EQ(Section().ints.size(), static_cast<size_t>(kit::kFrameFlagCount));
    EXPECT_EQ(Section().ints[L"ViewerShowHistoryWindow"], 0);
    EXPECT_EQ(Section().ints[L"ViewerShowMenu"], 0);
    EXPECT_EQ(Section().ints[L"ViewerShowGrid"], 1);
    EXPECT_EQ(Section().ints[L"ViewerSelectionRenderMode"], 2);

    // A history window stored shown by someone else still loads hidden.
    Section().ints[L"ViewerShowHistoryWindow"] = 1;
    CPaintFrameContext loaded;
    EXPECT_EQ(Settings().LoadFrameContext(L"Viewer", loaded), 1);
    for (int flag = 0; flag < kit::kFrameFlagCount; ++flag) {
        SCOPED_TRACE(testing::Message() << CPaintFrameContext::GetKey(flag));
        EXPECT_EQ(loaded.Get(flag), saved.Get(flag));
    }

    // Nothing stored under another prefix: the defaults.
    CPaintFrameContext other = loaded;
    EXPECT_EQ(Settings().LoadFrameContext(L"", other), 1);
    for (int flag = 0; flag < kit::kFrameFlagCount; ++flag)
        EXPECT_EQ(other.Get(flag), CPaintFrameContext().Get(flag));
}

// The view flags are independent: one refused write does not keep the
// others from being stored.
TEST_F(PluginSettingsTest, FrameContextSaveWritesEveryFlagPastAFailure)
{
    m_facade.writesBeforeFailure = 3;
    EXPECT_EQ(Settings().SaveFrameContext(L"", CPaintFrameContext()), 1);
    EXPECT_EQ(m_facade.writes.size(), static_cast<size_t>(kit::kFrameFlagCount));
    EXPECT_EQ(Section().ints.size(), 3u);
}

} // namespace
