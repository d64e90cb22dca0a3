#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"
#include "appcore/viewoptions/ImageViewOption.h"

class CAppContext;

// The options dialog, opened on one of its pages (favorites are page 3).
class CDialogOptions : public CFormDialog
{
public:
    static constexpr int kPageCount = 6;
    static constexpr int kPageListId = 1001;

    // page: the page shown first; one out of range shows the first.
    CDialogOptions(HWND parent, int page = 0);

    int GetPage() const { return m_page; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    int m_page;
};

// The basic settings: the start, exit and update choices of the settings
// store, written on OK; reports whether any of them changed.
class CDialogBasicSetting : public CFormDialog
{
public:
    static constexpr int kOpenLastId = 1001;
    static constexpr int kClearHistoryId = 1002;
    static constexpr int kCheckUpdateId = 1003;

    CDialogBasicSetting(HWND parent, CAppContext& settings, const wchar_t* title = L"Basic Settings");

    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CAppContext& m_settings;
    bool m_changed = false;
};

// The view settings on a record the caller copied: OK writes the controls
// into it; the caller applies it when IsChanged tells it differs from the
// original.
class CDialogViewSetting : public CFormDialog
{
public:
    static constexpr int kLoopPlayId = 1001;
    static constexpr int kResetViewPosId = 1002;
    static constexpr int kWheelSwitchId = 1003;

    CDialogViewSetting(HWND parent, CImageViewOption& edited, const CImageViewOption& original,
                       const wchar_t* title = L"View Settings");

    bool IsChanged() const { return m_changed; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CImageViewOption& m_edited;
    const CImageViewOption& m_original;
    bool m_changed = false;
};

// The wallpaper slider's interval and order; the caller copies them into
// the slider's settings after OK.
class CDialogWallpaperSlider : public CFormDialog
{
public:
    static constexpr int kIntervalId = 1001;
    static constexpr int kRandomId = 1002;
    // Seconds the slider can run: its timer takes milliseconds in 32 bits.
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 2147483;

    explicit CDialogWallpaperSlider(HWND parent, int page = 0);

    void SetInterval(int seconds) { m_interval = seconds; }
    void SetRandom(bool random) { m_random = random; }
    int GetInterval() const { return m_interval; }
    bool IsRandom() const { return m_random; }
    int GetPage() const { return m_page; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    int m_page;
    int m_interval = 60;
    bool m_random = false;
};
