#include "base/core/Platform.h"

#include "program/application/ProgramSliderControl.h"

#include "appcore/shortcuts/Shortcuts.h"
#include "program/application/Application.h"
#include "program/slider/WallpaperSlider.h"
#include "program/slider/WallpaperSliderSystem.h"

#include <algorithm>

CProgramSliderControl::CProgramSliderControl(CWallpaperSlider& slider, CApplication* application)
    : m_slider(slider), m_application(application)
{}

CProgramSliderControl::~CProgramSliderControl()
{
    if (m_observing)
        m_slider.RemoveObserver(this);
}

bool CProgramSliderControl::IsRunning()
{
    return m_slider.IsRunning();
}

bool CProgramSliderControl::IsRunningElsewhere()
{
    return m_slider.IsRunningElsewhere();
}

bool CProgramSliderControl::IsPaused()
{
    return m_slider.IsPaused();
}

int CProgramSliderControl::GetCurrentPosition()
{
    return m_slider.GetCurrentPosition();
}

CString CProgramSliderControl::GetCurrentAddress()
{
    return m_slider.GetCurrentAddress();
}

CString CProgramSliderControl::GetCurrentStatus()
{
    return m_slider.GetCurrentStatus();
}

int CProgramSliderControl::GetCount()
{
    return m_slider.GetCount();
}

bool CProgramSliderControl::Previous()
{
    return m_slider.Previous();
}

bool CProgramSliderControl::Next()
{
    return m_slider.Next();
}

bool CProgramSliderControl::JumpTo(int index)
{
    return m_slider.JumpTo(index);
}

int CProgramSliderControl::Pause()
{
    return m_slider.Pause();
}

int CProgramSliderControl::Resume()
{
    return m_slider.Resume();
}

int CProgramSliderControl::Start()
{
    // The application keeps its own running flag beside the slider's.
    if (m_application != nullptr)
        return m_application->StartWallpaperSlider();
    return m_slider.Start();
}

int CProgramSliderControl::Stop()
{
    // A slider the list's restart started is not in the application's flag.
    if (m_application != nullptr && m_application->IsWallpaperSliderRunning())
        return m_application->StopWallpaperSlider();
    return m_slider.Stop();
}

int CProgramSliderControl::SetRunAtStartup(bool enable)
{
    return ::SetRunAtStartup(enable);
}

std::vector<std::unique_ptr<CHotKeyBinding>>& CProgramSliderControl::GetHotKeyBindings()
{
    return m_slider.GetHotKeyBindings();
}

bool CProgramSliderControl::AreHotKeysEnabled()
{
    return m_slider.AreHotKeysEnabled();
}

bool CProgramSliderControl::SetHotKeysEnabled(bool enabled)
{
    return m_slider.SetHotKeysEnabled(enabled);
}

bool CProgramSliderControl::ChangeHotKey(CHotKeyBinding& binding, int hotKey)
{
    return m_slider.ChangeHotKey(binding, hotKey);
}

bool CProgramSliderControl::IsHotKeyTaken(int hotKey)
{
    UINT modifiers = 0;
    const int flags = (hotKey >> 8) & 0xFF;
    if ((flags & kHotKeyShift) != 0)
        modifiers |= MOD_SHIFT;
    if ((flags & kHotKeyControl) != 0)
        modifiers |= MOD_CONTROL;
    if ((flags & kHotKeyAlt) != 0)
        modifiers |= MOD_ALT;
    // The slider registers no bare key, so nothing can refuse one.
    if (modifiers == 0 || (hotKey & 0xFF) == 0)
        return false;
    // Registering for a moment is the only way to ask the system; the probe
    // is given back at once.
    CWallpaperSliderSystem& system = GetWallpaperSliderSystem();
    if (!system.RegisterHotKey(nullptr, kProbeHotKeyId, modifiers, static_cast<UINT>(hotKey & 0xFF)))
        return true;
    system.UnregisterHotKey(nullptr, kProbeHotKeyId);
    return false;
}

void CProgramSliderControl::AddListener(IWallpaperSliderListener* listener)
{
    if (listener == nullptr ||
        std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
    if (!m_observing)
        m_observing = m_slider.AddObserver(this);
}

void CProgramSliderControl::RemoveListener(IWallpaperSliderListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
    if (m_listeners.empty() && m_observing) {
        m_slider.RemoveObserver(this);
        m_observing = false;
    }
}

// A listener may go while it is told (its page closing): each call runs on a
// copy of the list.
int CProgramSliderControl::OnCurrentChanged(int index)
{
    const std::vector<IWallpaperSliderListener*> listeners = m_listeners;
    for (IWallpaperSliderListener* listener : listeners)
        listener->OnSliderCurrentChanged(index);
    return 0;
}

int CProgramSliderControl::OnListChanged(int count)
{
    const std::vector<IWallpaperSliderListener*> listeners = m_listeners;
    for (IWallpaperSliderListener* listener : listeners)
        listener->OnSliderListChanged(count);
    return 0;
}

int CProgramSliderControl::OnStateChanged(int state)
{
    const std::vector<IWallpaperSliderListener*> listeners = m_listeners;
    for (IWallpaperSliderListener* listener : listeners)
        listener->OnSliderStateChanged(state);
    return 0;
}
