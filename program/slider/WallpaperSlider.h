#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/system/Random.h"
#include "base/text/String.h"
#include "base/text/StringArray.h"
#include "base/threads/CriticalSection.h"
#include "mainwindow/context/HotKeyBinding.h"
#include "mainwindow/context/WallpaperSliderContext.h"
#include "program/slider/WallpaperSliderObserver.h"
#include "program/slider/WallpaperSliderSearcher.h"
#include "services/model/ImageSourceArray.h"
#include "window/core/ThreadMultiObserverTarget.h"

#include <atomic>
#include <memory>
#include <vector>

class CWallpaperSliderSystem;

// Changes the desktop wallpaper at a fixed interval, stepping through the
// images of the wallpaper list file, on a thread of its own. One slider per
// process (GetWallpaperSlider) and one running slider per user session: the
// running slider holds the named mutex "PXQTID", and a slider of another
// process then refuses to start. While it runs it offers nine system-wide
// hot keys, registered against the main window.
//
// Threading: every public operation runs on the main thread, which also
// receives the three posted events and the state changes. The slider's
// thread loads the list, changes the wallpaper and takes the main thread's
// pause, resume and commands through auto-reset events, acknowledging each.
// The lock guards the list and the context. Every wait of the main thread on
// the slider's thread is bounded (kWaitMs); the thread's search and decode
// are cancelled by a stop.
class CWallpaperSlider : public CThreadMultiObserverTarget
{
public:
    // How long the main thread waits for the slider's thread.
    static constexpr DWORD kWaitMs = 5000;
    static constexpr int kHotKeyCount = 9;
    // The hot-key commands, also the ids registered with the system.
    enum HotKeyCommand
    {
        kHotKeyPauseResume = 0,
        kHotKeyBackwards = 1,
        kHotKeyForwards = 2,
        kHotKeyOpenCurrent = 3,
        kHotKeySettings = 4,
        kHotKeyStatus = 5,
        kHotKeyShowHide = 6,
        kHotKeyPrevious = 7,
        kHotKeyNext = 8,
    };

    // The event kinds the thread posts, each the address of an object of its
    // own: payload the index just set, the list's count, a state.
    static int CurrentChanged();
    static int ListChanged();
    static int StateChanged();

    ~CWallpaperSlider() override;

    CWallpaperSlider(const CWallpaperSlider&) = delete;
    CWallpaperSlider& operator=(const CWallpaperSlider&) = delete;

    using CObserverTarget::AddObserver;
    using CObserverTarget::RemoveObserver;
    bool AddObserver(CWallpaperSliderObserver* observer, void* data = nullptr, int flags = 0);
    bool RemoveObserver(CWallpaperSliderObserver* observer);
    // The three posted kinds, delivered to the observers; -4 for another.
    int OnMessage(int kind, LPARAM data) override;

    // Binds the message service, subscribes the three kinds, makes the five
    // events and the nine bindings, reads "EnableHotkey". -1 when an event
    // cannot be made.
    int Initialize();

    // 0; -1 when running already, when another process runs a slider (the
    // mutex exists), or when the mutex or the thread cannot be made.
    int Start();
    // 0 with the thread joined, the mutex released, the positions and the
    // paused flag saved, the hot keys unregistered and state 3 reported. -1
    // when not running, or when the thread did not end within kWaitMs (the
    // slider then still counts as running, its thread told to end).
    int Stop();
    // At program exit: a thread still running is stopped first (bounded,
    // nothing saved), then the handles are closed, the kinds unsubscribed
    // and the list released. True when no thread is left; a thread that did
    // not end keeps the handles and the object, which it may still use.
    bool Shutdown();

    // -1 when not running or already paused, or when the thread did not take
    // the pause in time (the request is then withdrawn).
    int Pause();
    // -1 when not running or not paused, or not taken in time.
    int Resume();
    // Whether the thread took the command within kWaitMs; false when not
    // running. The command stays stored: a thread that is late runs it.
    bool Previous();
    bool Next();
    // The image at index next, at once.
    bool JumpTo(int index);
    // -1 backwards, anything else forwards.
    void SetDirection(int direction);
    // Searches each non-empty path (a searcher per call, outside the lock)
    // and appends what it finds to the list, emptied first with replace;
    // then posts ListChanged. The new count.
    int AddItems(bool replace, const CStringArray& paths);

    bool IsRunning() const { return m_running.load() != 0; }
    bool IsRunningElsewhere() const;

    // For the Status page, each a copy taken under the lock.
    int GetCurrentPosition();
    int GetNextPosition();
    CString GetCurrentAddress();
    CString GetCurrentStatus();
    int GetDirection();
    int GetCount();
    // False outside the list.
    bool GetItem(int index, CString& uri, CString& extension);
    bool IsPaused();
    CWallpaperSliderContext GetContext();

    // Not running: reloaded from the settings first, every state 0.
    std::vector<std::unique_ptr<CHotKeyBinding>>& GetHotKeyBindings();
    bool AreHotKeysEnabled() const { return m_hotKeysEnabled != 0; }
    // False when unchanged; else registers or unregisters all while running
    // and writes "EnableHotkey".
    bool SetHotKeysEnabled(bool enabled);
    // Sets, writes and (running with hot keys on) registers again. True.
    bool ChangeHotKey(CHotKeyBinding& binding, int hotKey);
    // A WM_HOTKEY of the main window; the id is the command. 0 when not
    // running; 1, or the settings sheet's result for 4 and 5.
    int OnHotKey(int command);
    // The current wallpaper's address opened in the main window.
    void OpenCurrentInMainWindow();

private:
    friend CWallpaperSlider* GetWallpaperSlider();
    friend CWallpaperSlider* FindWallpaperSlider();
    friend void DeleteWallpaperSlider();

    // Request flags of the pause and resume handshakes: the thread takes a
    // request by clearing its flag, the main thread withdraws one it gave up
    // waiting for the same way, so exactly one of them has it.
    class CRequest
    {
    public:
        void Give() { m_flag.store(1); }
        bool Take() { return m_flag.exchange(0) != 0; }

    private:
        std::atomic<int> m_flag{0};
    };

    CWallpaperSlider();

    static DWORD WINAPI ThreadProc(void* parameter);
    void Run();
    void LoadList();
    bool WaitWhilePaused();
    void ExecuteCommand();
    void ShowNext();
    int ApplyWallpaper(const CString& uri, const CString& type);
    // Also takes the next position: random, or one step in the direction.
    void SetCurrent(int index, int count, const CString& uri, const CString& status);
    bool SendCommand(int command);
    // Waits for the acknowledgement of a request; withdraws it when none
    // comes in time. True when the thread took it.
    bool Handshake(HANDLE event, CRequest& request);
    // Tells the thread to end and waits kWaitMs for it; true when it ended
    // (the thread handle is then closed).
    bool EndThread();
    void CancelWork();
    void LoadHotKeys();
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void RegisterHotKey(CHotKeyBinding& binding);
    void UnregisterHotKey(CHotKeyBinding& binding);
    void NotifyState(int state);
    CWallpaperSliderSystem& System();

    CKernelHandle m_acknowledged;
    CKernelHandle m_stopEvent;
    CKernelHandle m_thread;
    CKernelHandle m_mutex;
    CKernelHandle m_pauseEvent;
    CKernelHandle m_resumeEvent;
    CKernelHandle m_commandEvent;
    std::atomic<int> m_running{0};
    std::atomic<int> m_stopRequested{0};
    CRequest m_pauseRequest;
    CRequest m_resumeRequest;
    CImageSourceArray m_list;
    CWallpaperSliderContext m_context;
    CCriticalSection m_lock;
    CWallpaperSliderSearcher m_searcher{&m_stopRequested};
    int m_hotKeysEnabled = 1;
    std::vector<std::unique_ptr<CHotKeyBinding>> m_bindings;
    CRandom m_random;
    bool m_subscribed = false;
    // Set by a Shutdown whose thread did not end: the object stays.
    bool m_abandoned = false;
    // The load of the thread's current change, cancelled by a stop.
    class CLoadController;
    std::unique_ptr<CLoadController> m_loadController;
};

// The slider, made and initialised on first call; null when initialisation
// failed (tried again on the next call).
CWallpaperSlider* GetWallpaperSlider();
// The slider when one exists, without making one.
CWallpaperSlider* FindWallpaperSlider();
// Deletes the slider now (tests, and the end of the process): a slider whose
// thread outlived Shutdown is left alone.
void DeleteWallpaperSlider();

// These treat a slider that cannot be made as stopped: callers need no null
// test.
// A mutex named "PXQTID" exists.
bool IsWallpaperSliderMutexPresent();
bool IsWallpaperSliderRunning();
// False exactly when another process runs the slider.
bool IsWallpaperSliderAvailable();
// The main window's WM_HOTKEY; 0 without a slider.
int HandleWallpaperSliderHotKey(int command);
// "PixavonWallpapers.lst" in the roaming application-data folder; empty
// when it cannot be named.
CString GetWallpaperListPath();
// "LauchStartup" at the root of the settings, default 1.
bool IsLaunchAtStartup();
void SetLaunchAtStartup(bool launch);
