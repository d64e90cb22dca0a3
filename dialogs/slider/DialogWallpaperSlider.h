#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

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
