// The wallpaper slider sheet over a fake slider or none: what the General
// page stores from typed and chosen values, the Apply button each control
// enables, the failure boxes of a slider that does not answer, the hot keys
// the change dialog refuses, and one sheet at a time.
#include "base/core/Platform.h"

#include "dialogs/slider/DialogChangeHotKey.h"
#include "dialogs/slider/DialogWallpaperSlider.h"
#include "dialogs/slider/SliderDialogIds.h"
#include "support/DialogAutoCloser.h"
#include "support/ImageListPixels.h"
#include "support/SettingsStore.h"
#include "support/WindowText.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kSliderGeneralPage = 0;
constexpr int kSliderStatusPage = 1;
constexpr int kSliderHotKeyPage = 2;
constexpr int kSliderApplyButton = 0x3021;
constexpr int kSliderCtrlShiftP = ((kHotKeyControl | kHotKeyShift) << 8) | 'P';
constexpr int kSliderCtrlShiftS = ((kHotKeyControl | kHotKeyShift) << 8) | 'S';
constexpr int kSliderCtrlAltK = ((kHotKeyControl | kHotKeyAlt) << 8) | 'K';
constexpr int kSliderCtrlAltJ = ((kHotKeyControl | kHotKeyAlt) << 8) | 'J';

// The slider as the sheet sees it, answering from its fields and recording
// what the pages ask.
class CFakeSliderControl : public IWallpaperSliderControl
{
public:
    CFakeSliderControl()
    {
        bindings.push_back(std::make_unique<CHotKeyBinding>(0, 0, kSliderCtrlShiftP));
        bindings.push_back(std::make_unique<CHotKeyBinding>(4, 0, kSliderCtrlShiftS));
    }

    bool running = false;
    bool elsewhere = false;
    bool paused = false;
    int pauseResult = 0;
    int resumeResult = 0;
    int startResult = 0;
    int stopResult = 0;
    int starts = 0;
    int stops = 0;
    int pauses = 0;
    int resumes = 0;
    std::vector<bool> runAtStartup;
    bool hotKeysEnabled = true;
    std::set<int> takenBySystem;
    std::vector<std::pair<int, int>> changed;
    std::vector<std::unique_ptr<CHotKeyBinding>> bindings;
    std::vector<IWallpaperSliderListener*> listeners;

    bool IsRunning() override { return running; }
    bool IsRunningElsewhere() override { return elsewhere; }
    bool IsPaused() override { return paused; }
    int GetCurrentPosition() override { return running ? 2 : -1; }
    CString GetCurrentAddress() override { return CString(L"C:\\Pictures\\sea.jpg"); }
    CString GetCurrentStatus() override { return CString(L"OK"); }
    int GetCount() override { return running ? 7 : -1; }
    bool Previous() override { return running; }
    bool Next() override { return running; }
    bool JumpTo(int) override { return running; }
    int Pause() override
    {
        ++pauses;
        if (pauseResult < 0)
            return pauseResult;
        paused = true;
        Tell(1);
        return 0;
    }
    int Resume() override
    {
        ++resumes;
        if (resumeResult < 0)
            return resumeResult;
        paused = false;
        Tell(2);
        return 0;
    }
    int Start() override
    {
        ++starts;
        if (startResult >= 0)
            running = true;
        return startResult;
    }
    int Stop() override
    {
        ++stops;
        if (stopResult >= 0)
            running = false;
        return stopResult;
    }
    int SetRunAtStartup(bool enable) override
    {
        runAtStartup.push_back(enable);
        return 0;
    }
    std::vector<std::unique_ptr<CHotKeyBinding>>& GetHotKeyBindings() override { return bindings; }
    bool AreHotKeysEnabled() override { return hotKeysEnabled; }
    bool SetHotKeysEnabled(bool enabled) override
    {
        const bool change = enabled != hotKeysEnabled;
        hotKeysEnabled = enabled;
        return change;
    }
    bool ChangeHotKey(CHotKeyBinding& binding, int hotKey) override
    {
        changed.emplace_back(binding.GetCommand(), hotKey);
        binding.SetHotKey(hotKey);
        return true;
    }
    bool IsHotKeyTaken(int hotKey) override { return takenBySystem.count(hotKey) != 0; }
    void AddListener(IWallpaperSliderListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(IWallpaperSliderListener* listener) override
    {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    }

private:
    void Tell(int state)
    {
        for (IWallpaperSliderListener* listener : listeners)
            listener->OnSliderStateChanged(state);
    }
};

// A step answers false to be tried again on the next tick. A step may press
// a button that opens a modal window: the ticks go on inside that window's
// loop and run the next steps, which find and answer it.
using SliderStep = std::function<bool(HWND sheet)>;

// Runs the sheet through steps; a sheet left open after them is cancelled a
// while later and forced is set.
int RunSliderSheet(CDialogWallpaperSlider& sheet, std::vector<SliderStep> steps, bool* forced = nullptr)
{
    HWND window = nullptr;
    size_t next = 0;
    int idle = 0;
    CDialogAutoCloser closer(
        [&](HWND found) {
            if (window == nullptr)
                window = found;
            if (next < steps.size()) {
                const size_t index = next++;
                if (!steps[index](window) && next == index + 1)
                    next = index;
                return;
            }
            if (++idle > 100) {
                if (forced != nullptr)
                    *forced = true;
                PropSheet_PressButton(window, PSBTN_CANCEL);
            }
        },
        true);
    return sheet.DoModal();
}

HWND SliderPage(HWND sheet, int index)
{
    PropSheet_SetCurSel(sheet, nullptr, index);
    return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool SliderEnabled(HWND page, int id)
{
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}

// A visible dialog window of this thread other than the ones given: the
// window a step's press opened.
HWND FindSliderPopup(std::initializer_list<HWND> known)
{
    struct CSearch
    {
        std::vector<HWND> known;
        HWND found;
    } search{known, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* search = reinterpret_cast<CSearch*>(lParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window) ||
                std::find(search->known.begin(), search->known.end(), window) != search->known.end())
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every text of a window's children joined: what a message box says.
std::wstring SliderBoxText(HWND box)
{
    std::wstring text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lParam) -> BOOL {
            reinterpret_cast<std::wstring*>(lParam)->append(test::WindowText(child)).append(L"\n");
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

// A step that closes the box a press opened, keeping its text.
SliderStep CloseSliderBox(std::wstring& text, HWND* also = nullptr)
{
    return [&text, also](HWND sheet) {
        HWND box = FindSliderPopup({sheet, also != nullptr ? *also : nullptr});
        if (box == nullptr)
            return false;
        text = SliderBoxText(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    };
}

int StoredSliderValue(test::CSettingsStore& store, const wchar_t* section, const wchar_t* name, int fallback)
{
    int value = fallback;
    store.Settings().ReadInt(section, name, &value);
    return value;
}

TEST(DialogWallpaperSliderTest, WithoutASliderEveryControlIsDisabledAndOkChangesNothing)
{
    test::CSettingsStore store(L"SliderSheetNone");
    store.Settings().SetEnableWallpaperSlider(1);
    CDialogWallpaperSlider sheet(nullptr);
    sheet.SetSettings(&store.Settings());
    std::vector<int> enabledGeneral, enabledStatus, enabledHotKey;
    const int result = RunSliderSheet(
        sheet, {[&](HWND window) {
            HWND page = SliderPage(window, kSliderGeneralPage);
            for (int id : {IDC_SLIDER_ENABLE, IDC_SLIDER_FIT_DESKTOP, IDC_SLIDER_HOURS, IDC_SLIDER_MINUTES,
                           IDC_SLIDER_SECONDS, IDC_SLIDER_LAUNCH_STARTUP, IDC_SLIDER_RANDOM})
                if (SliderEnabled(page, id))
                    enabledGeneral.push_back(id);
            page = SliderPage(window, kSliderStatusPage);
            for (int id :
                 {IDC_SLIDER_PREVIOUS, IDC_SLIDER_NEXT, IDC_SLIDER_GO, IDC_SLIDER_PAUSE, IDC_SLIDER_RESUME})
                if (SliderEnabled(page, id))
                    enabledStatus.push_back(id);
            page = SliderPage(window, kSliderHotKeyPage);
            for (int id : {IDC_SLIDER_HOTKEY_LIST, IDC_SLIDER_HOTKEY_CHANGE, IDC_SLIDER_HOTKEY_ENABLE})
                if (SliderEnabled(page, id))
                    enabledHotKey.push_back(id);
            PropSheet_PressButton(window, PSBTN_OK);
            return true;
        }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(enabledGeneral.empty());
    EXPECT_TRUE(enabledStatus.empty());
    EXPECT_TRUE(enabledHotKey.empty());
    EXPECT_FALSE(store.Has(L"SlideInterval", L"WallpaperSlider"));
}

TEST(DialogWallpaperSliderTest, TheOptionsFollowTheEnableCheckAndAnotherProcessDisablesThemAll)
{
    struct CCase
    {
        bool storedOn;
        bool elsewhere;
        bool enableCheck;
        bool options;
    };
    const CCase cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, false, false},
    };
    for (const CCase& each : cases) {
        test::CSettingsStore store(L"SliderSheetEnabling");
        store.Settings().SetEnableWallpaperSlider(each.storedOn ? 1 : 0);
        CFakeSliderControl slider;
        slider.elsewhere = each.elsewhere;
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        sheet.SetSettings(&store.Settings());
        bool enableCheck = false, options = false, optionsAfterClick = false;
        RunSliderSheet(sheet, {[&](HWND window) {
                           HWND page = SliderPage(window, kSliderGeneralPage);
                           enableCheck = SliderEnabled(page, IDC_SLIDER_ENABLE);
                           options = SliderEnabled(page, IDC_SLIDER_HOURS) &&
                                     SliderEnabled(page, IDC_SLIDER_STRETCH) &&
                                     SliderEnabled(page, IDC_SLIDER_RANDOM);
                           if (enableCheck) {
                               CDialogAutoCloser::Press(page, IDC_SLIDER_ENABLE);
                               optionsAfterClick = SliderEnabled(page, IDC_SLIDER_LAUNCH_STARTUP);
                           }
                           PropSheet_PressButton(window, PSBTN_CANCEL);
                           return true;
                       }});
        EXPECT_EQ(enableCheck, each.enableCheck) << each.storedOn << each.elsewhere;
        EXPECT_EQ(options, each.options) << each.storedOn << each.elsewhere;
        if (each.enableCheck) {
            EXPECT_EQ(optionsAfterClick, !each.options);
        }
    }
}

TEST(DialogWallpaperSliderTest, TypedPartsAreSummedWithoutOverflowAndClampedToTheTimersRange)
{
    struct CCase
    {
        const wchar_t* hours;
        const wchar_t* minutes;
        const wchar_t* seconds;
        int interval;
    };
    const CCase cases[] = {
        {L"0", L"0", L"0", 1},
        {L"", L"", L"", 1},
        {L"1", L"2", L"3", 3723},
        {L"0", L"90", L"0", 5400},
        {L"999", L"0", L"0", 2147483},
        {L"596", L"31", L"23", 2147483},
        {L"596", L"31", L"24", 2147483},
        // Summed in 32 bits these wrap round to a few minutes or a negative.
        {L"1193047", L"0", L"0", 2147483},
        {L"2147483647", L"2147483647", L"2147483647", 2147483},
        {L"99999999999999999999999", L"0", L"5", 2147483},
        {L"-5", L"0", L"0", 1},
    };
    for (const CCase& each : cases)
        EXPECT_EQ(CDialogWallpaperSliderGeneral::ComposeInterval(each.hours, each.minutes, each.seconds),
                  each.interval)
            << each.hours << L":" << each.minutes << L":" << each.seconds;

    // The same typed into the page and stored by OK.
    for (const CCase& each : cases) {
        test::CSettingsStore store(L"SliderSheetInterval");
        store.Settings().SetEnableWallpaperSlider(1);
        CFakeSliderControl slider;
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        sheet.SetSettings(&store.Settings());
        const int result = RunSliderSheet(sheet, {[&](HWND window) {
                                              HWND page = SliderPage(window, kSliderGeneralPage);
                                              SetDlgItemTextW(page, IDC_SLIDER_HOURS, each.hours);
                                              SetDlgItemTextW(page, IDC_SLIDER_MINUTES, each.minutes);
                                              SetDlgItemTextW(page, IDC_SLIDER_SECONDS, each.seconds);
                                              PropSheet_PressButton(window, PSBTN_OK);
                                              return true;
                                          }});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(StoredSliderValue(store, L"WallpaperSlider", L"SlideInterval", -1), each.interval)
            << each.hours << L":" << each.minutes << L":" << each.seconds;
        EXPECT_EQ(slider.starts, 1);
    }
}

TEST(DialogWallpaperSliderTest, OkStoresTheStyleOrderAndStartupAndSwitchingOffKeepsThem)
{
    test::CSettingsStore store(L"SliderSheetChoices");
    store.Settings().SetEnableWallpaperSlider(1);
    CFakeSliderControl slider;
    slider.running = true;
    {
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        sheet.SetSettings(&store.Settings());
        std::wstring hours, minutes, seconds;
        RunSliderSheet(sheet, {[&](HWND window) {
                           HWND page = SliderPage(window, kSliderGeneralPage);
                           // No stored state: one minute, fit desktop, start with Windows.
                           hours = test::WindowText(GetDlgItem(page, IDC_SLIDER_HOURS));
                           minutes = test::WindowText(GetDlgItem(page, IDC_SLIDER_MINUTES));
                           seconds = test::WindowText(GetDlgItem(page, IDC_SLIDER_SECONDS));
                           EXPECT_EQ(IsDlgButtonChecked(page, IDC_SLIDER_FIT_DESKTOP), BST_CHECKED);
                           EXPECT_EQ(IsDlgButtonChecked(page, IDC_SLIDER_LAUNCH_STARTUP), BST_CHECKED);
                           CDialogAutoCloser::Press(page, IDC_SLIDER_TILE);
                           CDialogAutoCloser::Press(page, IDC_SLIDER_RANDOM);
                           CDialogAutoCloser::Press(page, IDC_SLIDER_LAUNCH_STARTUP);
                           PropSheet_PressButton(window, PSBTN_OK);
                           return true;
                       }});
        EXPECT_EQ(hours + L":" + minutes + L":" + seconds, L"0:1:0");
    }
    EXPECT_EQ(StoredSliderValue(store, L"WallpaperSlider", L"Style", -1), 1);
    EXPECT_EQ(StoredSliderValue(store, L"WallpaperSlider", L"Random", -1), 1);
    EXPECT_EQ(StoredSliderValue(store, nullptr, L"LauchStartup", -1), 0);
    EXPECT_EQ(slider.stops, 1);
    EXPECT_EQ(slider.starts, 1);
    EXPECT_EQ(slider.runAtStartup, std::vector<bool>{false});
    // A slider that ran before keeps its paused state in the store.
    EXPECT_FALSE(store.Has(L"Paused", L"WallpaperSlider"));

    CDialogWallpaperSlider off(nullptr);
    off.SetSlider(&slider);
    off.SetSettings(&store.Settings());
    RunSliderSheet(off, {[&](HWND window) {
                       HWND page = SliderPage(window, kSliderGeneralPage);
                       CDialogAutoCloser::Press(page, IDC_SLIDER_ENABLE);
                       CDialogAutoCloser::Press(page, IDC_SLIDER_LAUNCH_STARTUP);
                       CDialogAutoCloser::Press(page, IDC_SLIDER_CENTER);
                       PropSheet_PressButton(window, PSBTN_OK);
                       return true;
                   }});
    EXPECT_EQ(store.Settings().GetEnableWallpaperSlider(), 0);
    EXPECT_EQ(slider.stops, 2);
    EXPECT_EQ(slider.starts, 1);
    EXPECT_EQ(slider.runAtStartup, (std::vector<bool>{false, false}));
    EXPECT_EQ(StoredSliderValue(store, L"WallpaperSlider", L"Style", -1), 1);
    EXPECT_EQ(StoredSliderValue(store, nullptr, L"LauchStartup", -1), 0);
}

TEST(DialogWallpaperSliderTest, EveryOptionControlEnablesApplyTheRandomOrderIncluded)
{
    const int clicked[] = {IDC_SLIDER_ENABLE, IDC_SLIDER_FIT_PICTURE,   IDC_SLIDER_CENTER,
                           IDC_SLIDER_TILE,   IDC_SLIDER_STRETCH,       IDC_SLIDER_FIT_DESKTOP,
                           IDC_SLIDER_RANDOM, IDC_SLIDER_LAUNCH_STARTUP};
    const int typed[] = {IDC_SLIDER_HOURS, IDC_SLIDER_MINUTES, IDC_SLIDER_SECONDS};
    std::vector<std::pair<int, bool>> cases;
    for (int id : clicked)
        cases.emplace_back(id, true);
    for (int id : typed)
        cases.emplace_back(id, false);
    for (const auto& [id, click] : cases) {
        test::CSettingsStore store(L"SliderSheetApply");
        store.Settings().SetEnableWallpaperSlider(1);
        store.Settings().WriteInt(L"WallpaperSlider", L"Style", 0);
        CFakeSliderControl slider;
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        sheet.SetSettings(&store.Settings());
        bool before = true, after = false;
        RunSliderSheet(sheet, {[&, id = id, click = click](HWND window) {
                           HWND page = SliderPage(window, kSliderGeneralPage);
                           before = SliderEnabled(window, kSliderApplyButton);
                           if (click)
                               CDialogAutoCloser::Press(page, id);
                           else
                               SetDlgItemTextW(page, id, L"7");
                           after = SliderEnabled(window, kSliderApplyButton);
                           PropSheet_PressButton(window, PSBTN_CANCEL);
                           return true;
                       }});
        EXPECT_FALSE(before) << id;
        EXPECT_TRUE(after) << id;
        EXPECT_EQ(slider.starts, 0) << id;
    }
}

TEST(DialogWallpaperSliderTest, AFailedApplyShowsTheBoxAndKeepsTheSheetOpen)
{
    struct CCase
    {
        const char* name;
        bool elsewhere;
        int stopResult;
        int startResult;
    };
    const CCase cases[] = {
        {"another process", true, 0, 0},
        {"stop timed out", false, -1, 0},
        {"start failed", false, 0, -1},
    };
    for (const CCase& each : cases) {
        test::CSettingsStore store(L"SliderSheetFailure");
        store.Settings().SetEnableWallpaperSlider(1);
        CFakeSliderControl slider;
        slider.running = !each.elsewhere;
        slider.elsewhere = each.elsewhere;
        slider.stopResult = each.stopResult;
        slider.startResult = each.startResult;
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        sheet.SetSettings(&store.Settings());
        std::wstring box;
        bool stillOpen = false;
        const int result = RunSliderSheet(sheet, {[&](HWND window) {
                                                      SliderPage(window, kSliderGeneralPage);
                                                      PropSheet_PressButton(window, PSBTN_OK);
                                                      return true;
                                                  },
                                                  CloseSliderBox(box),
                                                  [&](HWND window) {
                                                      stillOpen = IsWindowVisible(window) != FALSE;
                                                      PropSheet_PressButton(window, PSBTN_CANCEL);
                                                      return true;
                                                  }});
        EXPECT_EQ(result, IDCANCEL) << each.name;
        EXPECT_TRUE(stillOpen) << each.name;
        EXPECT_NE(box.find(L"Failed to apply Wallpaper Slider settings."), std::wstring::npos) << each.name;
    }
}

TEST(DialogWallpaperSliderTest, APauseOrResumeTheSliderDoesNotTakeInTimeShowsTheBox)
{
    struct CCase
    {
        bool paused;
        int result;
        bool box;
    };
    const CCase cases[] = {{false, -1, true}, {true, -1, true}, {false, 0, false}, {true, 0, false}};
    for (const CCase& each : cases) {
        CFakeSliderControl slider;
        slider.running = true;
        slider.paused = each.paused;
        slider.pauseResult = each.result;
        slider.resumeResult = each.result;
        CDialogWallpaperSlider sheet(nullptr, kSliderStatusPage);
        sheet.SetSlider(&slider);
        std::wstring box, state;
        bool pauseEnabled = false;
        std::vector<SliderStep> steps = {[&](HWND window) {
            HWND page = SliderPage(window, kSliderStatusPage);
            pauseEnabled = SliderEnabled(page, IDC_SLIDER_PAUSE);
            CDialogAutoCloser::Press(page, each.paused ? IDC_SLIDER_RESUME : IDC_SLIDER_PAUSE);
            state = test::WindowText(GetDlgItem(page, IDC_SLIDER_STATE));
            return true;
        }};
        if (each.box)
            steps.push_back(CloseSliderBox(box));
        steps.push_back([](HWND window) {
            PropSheet_PressButton(window, PSBTN_CANCEL);
            return true;
        });
        RunSliderSheet(sheet, steps);
        EXPECT_EQ(pauseEnabled, !each.paused);
        EXPECT_EQ(slider.pauses + slider.resumes, 1);
        EXPECT_EQ(box.find(L"did not answer in time") != std::wstring::npos, each.box) << each.paused;
        const bool pausedNow = each.result < 0 ? each.paused : !each.paused;
        EXPECT_EQ(state, pausedNow ? L"Wallpaper Slider - Paused" : L"Wallpaper Slider - Running");
        // The page stops listening when it goes.
        EXPECT_TRUE(slider.listeners.empty());
    }
}

TEST(DialogWallpaperSliderTest, TheStatusPageShowsWhatTheSliderDoesAndEmptiesItWhenItDoesNotRunHere)
{
    struct CCase
    {
        bool running;
        bool paused;
        bool elsewhere;
        const wchar_t* state;
        const wchar_t* position;
        const wchar_t* count;
        std::vector<int> enabled;
    };
    const std::vector<CCase> cases = {
        {true,
         false,
         false,
         L"Wallpaper Slider - Running",
         L"3",
         L"7",
         {IDC_SLIDER_PREVIOUS, IDC_SLIDER_NEXT, IDC_SLIDER_GO, IDC_SLIDER_PAUSE}},
        {true,
         true,
         false,
         L"Wallpaper Slider - Paused",
         L"3",
         L"7",
         {IDC_SLIDER_PREVIOUS, IDC_SLIDER_NEXT, IDC_SLIDER_GO, IDC_SLIDER_RESUME}},
        {false, false, false, L"Wallpaper Slider - Stopped", L"", L"", {}},
        {false, false, true, L"Wallpaper Slider - Running by Other", L"", L"", {}},
    };
    for (const CCase& each : cases) {
        CFakeSliderControl slider;
        slider.running = each.running;
        slider.paused = each.paused;
        slider.elsewhere = each.elsewhere;
        CDialogWallpaperSlider sheet(nullptr, kSliderStatusPage);
        sheet.SetSlider(&slider);
        std::wstring state, position, count, address;
        std::vector<int> enabled;
        RunSliderSheet(sheet, {[&](HWND window) {
                           HWND page = SliderPage(window, kSliderStatusPage);
                           state = test::WindowText(GetDlgItem(page, IDC_SLIDER_STATE));
                           position = test::WindowText(GetDlgItem(page, IDC_SLIDER_POSITION));
                           count = test::WindowText(GetDlgItem(page, IDC_SLIDER_COUNT));
                           address = test::WindowText(GetDlgItem(page, IDC_SLIDER_ADDRESS));
                           for (int id : {IDC_SLIDER_PREVIOUS, IDC_SLIDER_NEXT, IDC_SLIDER_GO,
                                          IDC_SLIDER_PAUSE, IDC_SLIDER_RESUME})
                               if (SliderEnabled(page, id))
                                   enabled.push_back(id);
                           PropSheet_PressButton(window, PSBTN_CANCEL);
                           return true;
                       }});
        EXPECT_EQ(state, each.state);
        EXPECT_EQ(position, each.position) << each.state;
        EXPECT_EQ(count, each.count) << each.state;
        EXPECT_EQ(address, each.running ? L"C:\\Pictures\\sea.jpg" : L"") << each.state;
        EXPECT_EQ(enabled, each.enabled) << each.state;
    }
}

TEST(DialogWallpaperSliderTest, TheHotKeyPageShowsEachBindingsStatusAndSwitchesTheKeysAtOnce)
{
    CFakeSliderControl slider;
    slider.running = true;
    slider.bindings[0]->SetState(CHotKeyBinding::kRegistered);
    slider.bindings[1]->SetState(CHotKeyBinding::kRegistrationFailed);
    CDialogWallpaperSlider sheet(nullptr);
    sheet.SetSlider(&slider);
    std::wstring first, second, afterStop;
    bool enabledAfterClick = true;
    int rowPictures = -1, rowPicture = -1;
    uint32_t keyPixel = 0;
    bool listShared = false;
    RunSliderSheet(sheet, {[&](HWND window) {
                       HWND page = SliderPage(window, kSliderHotKeyPage);
                       HWND list = GetDlgItem(page, IDC_SLIDER_HOTKEY_LIST);
                       HIMAGELIST pictures = ListView_GetImageList(list, LVSIL_SMALL);
                       rowPictures = pictures != nullptr ? ImageList_GetImageCount(pictures) : -1;
                       keyPixel = test::ImageListPixel(pictures, 0, 8, 6, 0xFF00FF);
                       LVITEMW row{};
                       row.mask = LVIF_IMAGE;
                       row.iImage = -1;
                       if (ListView_GetItem(list, &row))
                           rowPicture = row.iImage;
                       listShared = (GetWindowLongPtrW(list, GWL_STYLE) & LVS_SHAREIMAGELISTS) != 0;
                       wchar_t text[64] = {};
                       ListView_GetItemText(list, 0, 2, text, 64);
                       first = text;
                       ListView_GetItemText(list, 1, 2, text, 64);
                       second = text;
                       EXPECT_EQ(IsDlgButtonChecked(page, IDC_SLIDER_HOTKEY_ENABLE), BST_CHECKED);
                       CDialogAutoCloser::Press(page, IDC_SLIDER_HOTKEY_ENABLE);
                       enabledAfterClick = slider.hotKeysEnabled;
                       // A stopped slider has registered nothing.
                       for (auto& binding : slider.bindings)
                           binding->SetState(CHotKeyBinding::kNotRegistered);
                       slider.running = false;
                       for (IWallpaperSliderListener* listener : slider.listeners)
                           listener->OnSliderStateChanged(3);
                       ListView_GetItemText(list, 0, 2, text, 64);
                       afterStop = text;
                       PropSheet_PressButton(window, PSBTN_CANCEL);
                       return true;
                   }});
    // Every row shows the page's one hot-key picture, the program's keyboard
    // key (its dark letter bar), which the page and not the control frees.
    EXPECT_EQ(rowPictures, 1);
    EXPECT_EQ(keyPixel, 0x1E1E1Eu);
    EXPECT_EQ(rowPicture, 0);
    EXPECT_TRUE(listShared);
    EXPECT_EQ(first, L"Enabled");
    EXPECT_EQ(second, L"Error");
    EXPECT_FALSE(enabledAfterClick);
    EXPECT_EQ(afterStop, L"");
    EXPECT_TRUE(slider.listeners.empty());
}

// Types a combination into the change dialog as a person does: a bare key
// in the control, the modifiers in the three check boxes.
void TypeSliderHotKey(HWND dialog, int hotKey)
{
    const int flags = hotKey >> 8;
    CheckDlgButton(dialog, IDC_HOTKEY_CTRL, (flags & kHotKeyControl) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_HOTKEY_SHIFT, (flags & kHotKeyShift) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_HOTKEY_ALT, (flags & kHotKeyAlt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(dialog, IDC_HOTKEY_KEY, HKM_SETHOTKEY, static_cast<WPARAM>(hotKey & 0xFF), 0);
}

TEST(DialogWallpaperSliderTest, TheHotKeyDialogRefusesAKeyAnotherCommandOrProgramHolds)
{
    struct CCase
    {
        int hotKey;
        bool accepted;
    };
    const CCase cases[] = {
        {kSliderCtrlShiftP, false}, // the pause command's
        {kSliderCtrlAltK, false},   // held by another program
        {kSliderCtrlShiftS, true},  // its own again
        {kSliderCtrlAltJ, true},
    };
    for (const CCase& each : cases) {
        CFakeSliderControl slider;
        slider.takenBySystem.insert(kSliderCtrlAltK);
        CDialogWallpaperSlider sheet(nullptr);
        sheet.SetSlider(&slider);
        HWND dialog = nullptr;
        std::wstring box, okText;
        bool cancelEnabled = false;
        bool stillOpen = false;
        std::vector<SliderStep> steps = {
            [&](HWND window) {
                HWND page = SliderPage(window, kSliderHotKeyPage);
                HWND list = GetDlgItem(page, IDC_SLIDER_HOTKEY_LIST);
                EXPECT_EQ(ListView_GetItemCount(list), 2);
                EXPECT_FALSE(SliderEnabled(page, IDC_SLIDER_HOTKEY_CHANGE));
                ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                EXPECT_TRUE(SliderEnabled(page, IDC_SLIDER_HOTKEY_CHANGE));
                CDialogAutoCloser::Press(page, IDC_SLIDER_HOTKEY_CHANGE);
                return true;
            },
            [&](HWND window) {
                dialog = FindSliderPopup({window});
                if (dialog == nullptr)
                    return false;
                TypeSliderHotKey(dialog, each.hotKey);
                CDialogAutoCloser::Press(dialog, IDOK);
                return true;
            },
        };
        if (!each.accepted) {
            steps.push_back(CloseSliderBox(box, &dialog));
            steps.push_back([&](HWND) {
                stillOpen = IsWindowVisible(dialog) != FALSE;
                CDialogAutoCloser::Press(dialog, IDCANCEL);
                return true;
            });
        }
        steps.push_back([&](HWND window) {
            if (FindSliderPopup({window}) != nullptr)
                return false;
            okText = test::WindowText(GetDlgItem(window, IDOK));
            cancelEnabled = IsWindowEnabled(GetDlgItem(window, IDCANCEL)) != FALSE;
            PropSheet_PressButton(window, PSBTN_OK);
            return true;
        });
        RunSliderSheet(sheet, steps);
        if (each.accepted) {
            ASSERT_EQ(slider.changed.size(), 1u) << each.hotKey;
            EXPECT_EQ(slider.changed[0], std::make_pair(4, each.hotKey));
            // The change is in force: nothing is left to cancel.
            EXPECT_EQ(okText, L"Close");
            EXPECT_FALSE(cancelEnabled);
        } else {
            EXPECT_TRUE(slider.changed.empty()) << each.hotKey;
            EXPECT_TRUE(stillOpen) << each.hotKey;
            EXPECT_NE(box.find(L"was already in use"), std::wstring::npos) << each.hotKey;
            EXPECT_TRUE(cancelEnabled);
        }
    }
}

// The dialog alone, started from a name and a hot key: Ctrl, Alt and Shift
// come from the check boxes, the key from the control.
class CSliderRecordingValidator : public CHotKeyValidator
{
public:
    std::vector<std::pair<int, int>> asked;
    bool IsHotKeyFree(int command, int hotKey) override
    {
        asked.emplace_back(command, hotKey);
        return true;
    }
};

TEST(DialogWallpaperSliderTest, TheChangeDialogComposesTheKeyFromTheControlAndTheChecks)
{
    CSliderRecordingValidator validator;
    CDialogChangeHotKey dialog(nullptr, &validator);
    dialog.SetName(CString(L"Next wallpaper"));
    dialog.SetHotKey(kSliderCtrlShiftS);
    std::wstring name;
    bool ctrl = false, shift = false, alt = true;
    CDialogAutoCloser closer([&](HWND window) {
        name = test::WindowText(GetDlgItem(window, IDC_HOTKEY_NAME));
        ctrl = IsDlgButtonChecked(window, IDC_HOTKEY_CTRL) == BST_CHECKED;
        shift = IsDlgButtonChecked(window, IDC_HOTKEY_SHIFT) == BST_CHECKED;
        alt = IsDlgButtonChecked(window, IDC_HOTKEY_ALT) == BST_CHECKED;
        CDialogAutoCloser::Press(window, IDC_HOTKEY_SHIFT);
        CDialogAutoCloser::Press(window, IDC_HOTKEY_ALT);
        CDialogAutoCloser::Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(name, L"Next wallpaper");
    EXPECT_TRUE(ctrl);
    EXPECT_TRUE(shift);
    EXPECT_FALSE(alt);
    EXPECT_EQ(dialog.GetHotKey(), ((kHotKeyControl | kHotKeyAlt) << 8) | 'S');
    ASSERT_EQ(validator.asked.size(), 1u);
    EXPECT_EQ(validator.asked[0], std::make_pair(0, dialog.GetHotKey()));
    EXPECT_EQ(CDialogChangeHotKey::Compose((HOTKEYF_EXT << 8) | VK_LEFT, true, false, false),
              ((kHotKeyExtended | kHotKeyControl) << 8) | VK_LEFT);
}

TEST(DialogWallpaperSliderTest, OnlyOneSheetRunsAtATime)
{
    CFakeSliderControl slider;
    CDialogWallpaperSlider sheet(nullptr);
    sheet.SetSlider(&slider);
    int second = -5;
    bool openDuring = false;
    RunSliderSheet(sheet, {[&](HWND window) {
                       openDuring = CDialogWallpaperSlider::IsOpen();
                       CDialogWallpaperSlider another(nullptr, kSliderStatusPage);
                       another.SetSlider(&slider);
                       second = another.DoModal();
                       PropSheet_PressButton(window, PSBTN_CANCEL);
                       return true;
                   }});
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(second, IDCANCEL);
    EXPECT_FALSE(CDialogWallpaperSlider::IsOpen());
}

} // namespace
