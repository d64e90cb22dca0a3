// The wallpaper slider sheet's view of the process's slider: the system's
// hot-key registrar asked whether another program holds a combination, and
// the slider's refusals passed on as they are.
#include "base/core/Platform.h"

#include "dialogs/slider/DialogWallpaperSlider.h"
#include "program/application/ProgramSliderControl.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// Refuses the combinations in taken, as when another program holds them,
// and records what is registered.
class CSliderControlSystem : public CWallpaperSliderSystem
{
public:
    CAppContext* settings = nullptr;
    std::set<std::pair<UINT, UINT>> taken;
    std::map<int, std::pair<UINT, UINT>> registered;
    std::vector<std::pair<UINT, UINT>> asked;

    CAppContext* GetSettings() override { return settings; }
    CMessageService* GetMessageService() override { return nullptr; }
    bool RegisterHotKey(HWND, int id, UINT modifiers, UINT key) override
    {
        asked.emplace_back(modifiers, key);
        if (taken.count({modifiers, key}) != 0)
            return false;
        registered[id] = {modifiers, key};
        return true;
    }
    bool UnregisterHotKey(HWND, int id) override { return registered.erase(id) == 1; }
};

class ProgramSliderControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_system.settings = &m_store.Settings();
        SetWallpaperSliderSystem(&m_system);
    }
    void TearDown() override
    {
        DeleteWallpaperSlider();
        SetWallpaperSliderSystem(nullptr);
    }

    test::CSettingsStore m_store{L"ProgramSliderControl"};
    CSliderControlSystem m_system;
};

TEST_F(ProgramSliderControlTest, ACombinationTheSystemRefusesIsTakenAndTheProbeIsGivenBack)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    ASSERT_NE(slider, nullptr);
    CProgramSliderControl control(*slider, nullptr);
    m_system.taken.insert({MOD_CONTROL | MOD_ALT, 'K'});
    struct CCase
    {
        int hotKey;
        bool taken;
        bool asked;
    };
    const CCase cases[] = {
        {((kHotKeyControl | kHotKeyAlt) << 8) | 'K', true, true},
        {((kHotKeyControl | kHotKeyAlt) << 8) | 'J', false, true},
        {((kHotKeyShift | kHotKeyControl | kHotKeyAlt) << 8) | 'K', false, true},
        // The slider registers no bare key: nothing to ask.
        {'K', false, false},
        {(kHotKeyExtended << 8) | VK_LEFT, false, false},
        {0, false, false},
    };
    for (const CCase& each : cases) {
        m_system.asked.clear();
        EXPECT_EQ(control.IsHotKeyTaken(each.hotKey), each.taken) << each.hotKey;
        EXPECT_EQ(!m_system.asked.empty(), each.asked) << each.hotKey;
        EXPECT_TRUE(m_system.registered.empty()) << each.hotKey;
    }
}

TEST_F(ProgramSliderControlTest, AStoppedSliderRefusesPauseAndResumeAndAChangedKeyIsStored)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    ASSERT_NE(slider, nullptr);
    CProgramSliderControl control(*slider, nullptr);
    EXPECT_FALSE(control.IsRunning());
    EXPECT_LT(control.Pause(), 0);
    EXPECT_LT(control.Resume(), 0);
    EXPECT_LT(control.Stop(), 0);
    EXPECT_EQ(control.GetHotKeyBindings().size(), static_cast<size_t>(CWallpaperSlider::kHotKeyCount));
    // A change goes through the slider into the store at once.
    CHotKeyBinding& binding = *control.GetHotKeyBindings()[CWallpaperSlider::kHotKeySettings];
    const int hotKey = ((kHotKeyControl | kHotKeyAlt) << 8) | 'J';
    EXPECT_TRUE(control.ChangeHotKey(binding, hotKey));
    CHotKeyBinding reread(binding.GetCommand(), 0);
    EXPECT_EQ(m_store.Settings().LoadWallpaperHotKey(reread), 1);
    EXPECT_EQ(reread.GetHotKey(), hotKey);
}

TEST_F(ProgramSliderControlTest, TheSheetsHotKeyCheckRefusesWhatTheRegistrarOrAnotherCommandHolds)
{
    CWallpaperSlider* slider = GetWallpaperSlider();
    ASSERT_NE(slider, nullptr);
    CProgramSliderControl control(*slider, nullptr);
    CDialogWallpaperSlider sheet(nullptr);
    sheet.SetSlider(&control);
    m_system.taken.insert({MOD_CONTROL | MOD_ALT, 'K'});
    auto& bindings = control.GetHotKeyBindings();
    CHotKeyBinding& pause = *bindings[CWallpaperSlider::kHotKeyPauseResume];
    CHotKeyBinding& settings = *bindings[CWallpaperSlider::kHotKeySettings];
    const int pauseKey = ((kHotKeyControl | kHotKeyShift) << 8) | 'P';
    control.ChangeHotKey(pause, pauseKey);
    const int ownKey = ((kHotKeyControl | kHotKeyAlt) << 8) | 'K';
    // The command's own combination stands even where the registrar says taken.
    control.ChangeHotKey(settings, ownKey);
    struct CCase
    {
        int hotKey;
        bool free;
    };
    const CCase cases[] = {
        {pauseKey, false},
        {ownKey, true},
        {((kHotKeyControl | kHotKeyAlt) << 8) | 'J', true},
        {0, true},
    };
    CHotKeyValidator& validator = sheet.GetHotKeyValidator();
    for (const CCase& each : cases)
        EXPECT_EQ(validator.IsHotKeyFree(settings.GetCommand(), each.hotKey), each.free) << each.hotKey;
    // Nor may another command take the combination the settings command holds.
    EXPECT_FALSE(validator.IsHotKeyFree(pause.GetCommand(), ownKey));
    control.ChangeHotKey(settings, 0);
    EXPECT_FALSE(validator.IsHotKeyFree(settings.GetCommand(), ownKey));
    EXPECT_TRUE(m_system.registered.empty());
}

} // namespace
