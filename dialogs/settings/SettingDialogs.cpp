#include "base/core/Platform.h"

#include "dialogs/settings/SettingDialogs.h"

#include "appcore/settings/AppContext.h"
#include "window/dialogs/DlgTemplate.h"

#include <cwchar>

namespace {

constexpr DWORD kCheckBox = CFormDialog::kChild | WS_TABSTOP | BS_AUTOCHECKBOX;

constexpr const wchar_t* kOptionPages[CDialogOptions::kPageCount] = {
    L"General", L"Browse", L"View", L"Favorites", L"File Types", L"Advanced",
};

bool AddCheckBoxes(CDlgTemplate& dialogTemplate, std::initializer_list<std::pair<int, const wchar_t*>> boxes)
{
    short y = 7;
    for (const auto& [id, text] : boxes) {
        if (!dialogTemplate.AddItem(7, y, 206, 10, static_cast<WORD>(id), kCheckBox, CFormDialog::kButton,
                                    text))
            return false;
        y = static_cast<short>(y + 14);
    }
    return true;
}

} // namespace

CDialogOptions::CDialogOptions(HWND parent, int page)
    : CFormDialog(parent, 0, L"Options", 220, 120), m_page(page >= 0 && page < kPageCount ? page : 0)
{}

bool CDialogOptions::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 7, 206, 86, kPageListId, kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY,
                                  kListBox, L"");
}

int CDialogOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    HWND list = ::GetDlgItem(m_window, kPageListId);
    for (const wchar_t* page : kOptionPages)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_page), 0);
    return TRUE;
}

bool CDialogOptions::Accept()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, kPageListId, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR)
        m_page = static_cast<int>(selected);
    return true;
}

CDialogBasicSetting::CDialogBasicSetting(HWND parent, CAppContext& settings, const wchar_t* title)
    : CFormDialog(parent, 0, title, 220, 70), m_settings(settings)
{}

bool CDialogBasicSetting::AddControls(CDlgTemplate& dialogTemplate)
{
    return AddCheckBoxes(dialogTemplate, {{kOpenLastId, L"&Open the last location at start-up"},
                                          {kClearHistoryId, L"&Clear the history at exit"},
                                          {kCheckUpdateId, L"Check for &updates"}});
}

int CDialogBasicSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetCheck(kOpenLastId, m_settings.GetOpenLast() != 0);
    SetCheck(kClearHistoryId, m_settings.GetClearHistoryWhenExit() != 0);
    SetCheck(kCheckUpdateId, m_settings.GetCheckUpdate() != 0);
    return TRUE;
}

bool CDialogBasicSetting::Accept()
{
    const int openLast = IsDlgButtonChecked(kOpenLastId) ? 1 : 0;
    const int clearHistory = IsDlgButtonChecked(kClearHistoryId) ? 1 : 0;
    const int checkUpdate = IsDlgButtonChecked(kCheckUpdateId) ? 1 : 0;
    if (openLast != (m_settings.GetOpenLast() != 0 ? 1 : 0)) {
        m_settings.SetOpenLast(openLast);
        m_changed = true;
    }
    if (clearHistory != (m_settings.GetClearHistoryWhenExit() != 0 ? 1 : 0)) {
        m_settings.SetClearHistoryWhenExit(clearHistory);
        m_changed = true;
    }
    if (checkUpdate != (m_settings.GetCheckUpdate() != 0 ? 1 : 0)) {
        m_settings.SetCheckUpdate(checkUpdate);
        m_changed = true;
    }
    return true;
}

CDialogViewSetting::CDialogViewSetting(HWND parent, CImageViewOption& edited,
                                       const CImageViewOption& original, const wchar_t* title)
    : CFormDialog(parent, 0, title, 220, 70), m_edited(edited), m_original(original)
{}

bool CDialogViewSetting::AddControls(CDlgTemplate& dialogTemplate)
{
    return AddCheckBoxes(dialogTemplate, {{kLoopPlayId, L"&Loop the slide show"},
                                          {kResetViewPosId, L"&Reset the view position on every image"},
                                          {kWheelSwitchId, L"The &wheel switches images"}});
}

int CDialogViewSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetCheck(kLoopPlayId, m_edited.GetLoopPlay() != 0);
    SetCheck(kResetViewPosId, m_edited.GetResetViewPos() != 0);
    SetCheck(kWheelSwitchId, m_edited.GetForceWheelSwitch() != 0);
    return TRUE;
}

bool CDialogViewSetting::Accept()
{
    m_edited.SetLoopPlay(IsDlgButtonChecked(kLoopPlayId) ? 1 : 0);
    m_edited.SetResetViewPos(IsDlgButtonChecked(kResetViewPosId) ? 1 : 0);
    m_edited.SetForceWheelSwitch(IsDlgButtonChecked(kWheelSwitchId) ? 1 : 0);
    // Compared as flags: a stored 2 and a checked box mean the same.
    m_changed = (m_edited.GetLoopPlay() != 0) != (m_original.GetLoopPlay() != 0) ||
                (m_edited.GetResetViewPos() != 0) != (m_original.GetResetViewPos() != 0) ||
                (m_edited.GetForceWheelSwitch() != 0) != (m_original.GetForceWheelSwitch() != 0);
    return true;
}

CDialogWallpaperSlider::CDialogWallpaperSlider(HWND parent, int page)
    : CFormDialog(parent, 0, L"Wallpaper Slider", 220, 70), m_page(page)
{}

bool CDialogWallpaperSlider::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 9, 100, 8, 0xFFFF, kChild | SS_LEFT, kStatic, L"&Interval (seconds):") &&
           dialogTemplate.AddItem(110, 7, 60, 12, kIntervalId, kChild | WS_TABSTOP | WS_BORDER | ES_NUMBER,
                                  kEdit, L"") &&
           dialogTemplate.AddItem(7, 25, 206, 10, kRandomId, kCheckBox, kButton, L"&Random order");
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
