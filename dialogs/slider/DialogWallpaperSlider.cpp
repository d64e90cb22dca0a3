#include "base/core/Platform.h"

#include "dialogs/slider/DialogWallpaperSlider.h"

#include "window/dialogs/DlgTemplate.h"

#include <cwchar>

CDialogWallpaperSlider::CDialogWallpaperSlider(HWND parent, int page)
    : CFormDialog(parent, 0, L"Wallpaper Slider", 220, 70), m_page(page)
{}

bool CDialogWallpaperSlider::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 9, 100, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"&Interval (seconds):") &&
           dialogTemplate.AddItem(110, 7, 60, 12, kIntervalId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER,
                                  kEdit, L"") &&
           dialogTemplate.AddItem(7, 25, 206, 10, kRandomId, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, kButton,
                                  L"&Random order");
}

int CDialogWallpaperSlider::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetDlgItemText(kIntervalId, CString(m_interval));
    SetCheck(kRandomId, m_random);
    return TRUE;
}

bool CDialogWallpaperSlider::Accept()
{
    CString text;
    GetDlgItemText(kIntervalId, text);
    wchar_t* end = nullptr;
    const long long seconds = std::wcstoll(text.GetText(), &end, 10);
    // An interval the slider cannot run keeps the dialog open on the entry.
    if (text.IsEmpty() || end == nullptr || *end != L'\0' || seconds < kMinInterval ||
        seconds > kMaxInterval) {
        ::MessageBeep(MB_ICONWARNING);
        ::SetFocus(::GetDlgItem(m_window, kIntervalId));
        return false;
    }
    m_interval = static_cast<int>(seconds);
    m_random = IsDlgButtonChecked(kRandomId);
    return true;
}
