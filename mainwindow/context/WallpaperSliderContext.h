#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// The wallpaper slider's state kept across runs: its timing and order, and
// where in its list it stands.
class CWallpaperSliderContext
{
public:
    // Commands waiting for the slider's thread; never stored.
    enum Command
    {
        kCommandNone = 0,
        kCommandPrevious = 1,
        kCommandNext = 2,
        kCommandShowPosition = 3,
    };

    static constexpr int kMinInterval = 1;
    // Seconds; the slider's timer takes milliseconds in 32 bits.
    static constexpr int kMaxInterval = 2147483;

    int GetInterval() const { return m_interval; }
    // Values outside kMinInterval..kMaxInterval are ignored.
    void SetInterval(int seconds)
    {
        if (seconds >= kMinInterval && seconds <= kMaxInterval)
            m_interval = seconds;
    }
    int GetStyle() const { return m_style; }
    void SetStyle(int value) { m_style = value; }
    int GetRandom() const { return m_random; }
    void SetRandom(int value) { m_random = value; }
    int GetPosition() const { return m_position; }
    void SetPosition(int value) { m_position = value; }
    int GetCurrentPosition() const { return m_currentPosition; }
    void SetCurrentPosition(int value) { m_currentPosition = value; }
    const CString& GetCurrentAddress() const { return m_currentAddress; }
    void SetCurrentAddress(const wchar_t* value) { m_currentAddress = value; }
    const CString& GetCurrentStatus() const { return m_currentStatus; }
    void SetCurrentStatus(const wchar_t* value) { m_currentStatus = value; }
    int GetPaused() const { return m_paused; }
    void SetPaused(int value) { m_paused = value; }
    // -1 backwards, 1 forwards.
    int GetDirection() const { return m_direction; }
    void SetDirection(int value) { m_direction = value < 0 ? -1 : 1; }
    int GetCommand() const { return m_command; }
    void SetCommand(int value) { m_command = value; }

    virtual ~CWallpaperSliderContext() = default;

private:
    int m_interval = 60;
    int m_style = 3;
    int m_random = 0;
    int m_position = 0;
    int m_currentPosition = -1;
    CString m_currentAddress;
    CString m_currentStatus;
    int m_paused = 0;
    int m_direction = 1;
    int m_command = kCommandNone;
};
