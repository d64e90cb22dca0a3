#pragma once

#include "base/core/Platform.h"

#include "dialogs/slider/WallpaperSliderControl.h"
#include "mainwindow/context/HotKeyBinding.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"
#include "window/images/ImageList.h"

class CAppContext;
class CDialogWallpaperSlider;

// "General": the slider switched on or off, its wallpaper style, interval,
// order and start with Windows. Nothing changes before OK or Apply, which
// stop the slider, store the choices and start it again.
class CDialogWallpaperSliderGeneral final : public CPropertyPage
{
public:
    explicit CDialogWallpaperSliderGeneral(CDialogWallpaperSlider& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    void OnCancel() override {}

    // Hours, minutes and seconds as typed (decimal, empty as 0, not held to
    // the up-down ranges), summed without overflow and clamped to the
    // seconds the slider can run.
    static int ComposeInterval(const wchar_t* hours, const wchar_t* minutes, const wchar_t* seconds);
    // The slider's style value of a radio index and back; an unknown style
    // shows as the first button.
    static int IndexToStyle(int index);
    static int StyleToIndex(int style);

private:
    bool IsAvailable() const;
    void ReadControls();
    void UpdateEnabling();
    void MarkChanged();
    bool Apply();

    CDialogWallpaperSlider& m_sheet;
    int m_enabled = 0;
    int m_styleIndex = 0;
    int m_interval = 0;
    int m_launchAtStartup = 1;
    int m_random = 0;
    // Set until the page has filled its controls: the up-down controls and
    // the page's own writes make no edits.
    bool m_filling = true;
};

// "Status": what the slider does, with step, jump, pause and resume.
class CDialogWallpaperSliderMonitor final : public CPropertyPage, public IWallpaperSliderListener
{
public:
    explicit CDialogWallpaperSliderMonitor(CDialogWallpaperSlider& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}

    void OnSliderCurrentChanged(int index) override;
    void OnSliderListChanged(int count) override;
    void OnSliderStateChanged(int state) override;

private:
    void RefreshCurrent();
    void RefreshCount();
    void RefreshState();
    void UpdateButtons();
    void OnGo();
    // A pause or resume the slider's thread did not take in time is told.
    void ReportFailedRequest(int result);

    CDialogWallpaperSlider& m_sheet;
    bool m_listening = false;
};

// "Hot Key": the slider's system-wide hot keys, each changed at once through
// the hot-key dialog, and the switch that turns them all on or off.
class CDialogWallpaperSliderHotKey final : public CPropertyPage,
                                           public IWallpaperSliderListener,
                                           public CHotKeyValidator
{
public:
    explicit CDialogWallpaperSliderHotKey(CDialogWallpaperSlider& sheet);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}

    void OnSliderCurrentChanged(int) override {}
    void OnSliderListChanged(int) override {}
    void OnSliderStateChanged(int state) override;

    // Free when no other command's binding holds the same value and, for a
    // combination other than the command's own, the system does not refuse it.
    bool IsHotKeyFree(int command, int hotKey) override;

private:
    HWND List() const;
    void FillList();
    void WriteRow(int row, const CHotKeyBinding& binding);
    CHotKeyBinding* GetSelectedBinding() const;
    void UpdateButton();
    void OnChange();

    CDialogWallpaperSlider& m_sheet;
    CImageList m_images;
    bool m_listening = false;
};

// The wallpaper slider's property sheet: General, Status and Hot Key, with
// Apply. The pages work on the slider the opener gives (none: every control
// disabled) and on the program's settings. Only one runs at a time: a
// further DoModal while one runs answers IDCANCEL at once.
class CDialogWallpaperSlider : public CPropertySheet
{
public:
    // Seconds the slider can run: its timer takes milliseconds in 32 bits.
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 2147483;

    // page: 0 General, 1 Status.
    explicit CDialogWallpaperSlider(HWND parent, int page = 0);

    void SetSlider(IWallpaperSliderControl* slider) { m_slider = slider; }
    IWallpaperSliderControl* GetSlider() const { return m_slider; }
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    CAppContext* GetSettings() const { return m_settings; }
    int GetPage() const { return m_page; }
    static bool IsOpen() { return s_open; }
    // What the hot-key dialog asks before it takes a combination.
    CHotKeyValidator& GetHotKeyValidator() { return m_hotKey; }

    int DoModal() override;
    bool ShouldAutoCenter() override { return true; }

private:
    int m_page;
    IWallpaperSliderControl* m_slider = nullptr;
    CAppContext* m_settings = nullptr;
    CDialogWallpaperSliderGeneral m_general;
    CDialogWallpaperSliderMonitor m_monitor;
    CDialogWallpaperSliderHotKey m_hotKey;
    static inline bool s_open = false;
};
