#pragma once

#include "base/core/Platform.h"

#include "dialogs/slider/WallpaperSliderControl.h"
#include "program/slider/WallpaperSliderObserver.h"

#include <vector>

class CApplication;
class CWallpaperSlider;

// The wallpaper slider sheet's view of the process's slider: the slider's
// own calls and notifications, the application's start and stop (the
// slider's own without an application), the start-up shortcut, and the
// system's hot-key registrar asked whether another program holds a
// combination. Observes the slider while a page listens. Main thread only;
// the slider outlives it.
class CProgramSliderControl final : public IWallpaperSliderControl, private CWallpaperSliderObserver
{
public:
    // The id a probe registers for a moment; none of the slider's commands.
    static constexpr int kProbeHotKeyId = 0xBF00;

    CProgramSliderControl(CWallpaperSlider& slider, CApplication* application);
    ~CProgramSliderControl() override;

    CProgramSliderControl(const CProgramSliderControl&) = delete;
    CProgramSliderControl& operator=(const CProgramSliderControl&) = delete;

    bool IsRunning() override;
    bool IsRunningElsewhere() override;
    bool IsPaused() override;
    int GetCurrentPosition() override;
    CString GetCurrentAddress() override;
    CString GetCurrentStatus() override;
    int GetCount() override;
    bool Previous() override;
    bool Next() override;
    bool JumpTo(int index) override;
    int Pause() override;
    int Resume() override;
    int Start() override;
    int Stop() override;
    int SetRunAtStartup(bool enable) override;
    std::vector<std::unique_ptr<CHotKeyBinding>>& GetHotKeyBindings() override;
    bool AreHotKeysEnabled() override;
    bool SetHotKeysEnabled(bool enabled) override;
    bool ChangeHotKey(CHotKeyBinding& binding, int hotKey) override;
    bool IsHotKeyTaken(int hotKey) override;
    void AddListener(IWallpaperSliderListener* listener) override;
    void RemoveListener(IWallpaperSliderListener* listener) override;

private:
    int OnCurrentChanged(int index) override;
    int OnListChanged(int count) override;
    int OnStateChanged(int state) override;

    CWallpaperSlider& m_slider;
    CApplication* m_application;
    std::vector<IWallpaperSliderListener*> m_listeners;
    bool m_observing = false;
};
