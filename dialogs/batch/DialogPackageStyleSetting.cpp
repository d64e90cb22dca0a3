#include "base/core/Platform.h"

#include "dialogs/batch/DialogPackageStyleSetting.h"

#include "dialogs/batch/BatchDialogIds.h"
#include "dialogs/batch/BatchDialogs.h"

#include <cwchar>

namespace {

struct CStyleBox
{
    int id;
    uint32_t bit;
};

constexpr CStyleBox kStyleBoxes[] = {
    {IDC_STYLE_FULL_SCREEN, CStartupStyle::kFullScreen},
    {IDC_STYLE_EXIT_FULL_SCREEN, CStartupStyle::kExitOnLeaveFullScreen},
    {IDC_STYLE_TOOLBAR, CStartupStyle::kToolBar},
    {IDC_STYLE_STATUS, CStartupStyle::kStatusBar},
    {IDC_STYLE_PROPERTIES, CStartupStyle::kPropertiesView},
    {IDC_STYLE_FULL_SCREEN_STATUS, CStartupStyle::kFullScreenStatusBar},
    {IDC_STYLE_FULL_SCREEN_TOOLBAR, CStartupStyle::kFullScreenToolBar},
    {IDC_STYLE_FULL_SCREEN_PROPERTIES, CStartupStyle::kFullScreenProperties},
    {IDC_STYLE_MODERN, CStartupStyle::kModernStyle},
    {IDC_STYLE_PLAY, CStartupStyle::kSlideShow},
};

constexpr int kSizeRadios[] = {IDC_STYLE_SIZE_DEFAULT, IDC_STYLE_SIZE_IMAGES, IDC_STYLE_SIZE_SPECIFIED};
constexpr int kSideTextLimit = 4;

// A whole number from 1 to the limit, blanks around it allowed.
bool ReadSide(const CString& text, int& value)
{
    const wchar_t* start = text.GetText();
    while (*start == L' ')
        ++start;
    if (*start < L'0' || *start > L'9')
        return false;
    wchar_t* end = nullptr;
    const long number = std::wcstol(start, &end, 10);
    while (end != nullptr && *end == L' ')
        ++end;
    if (end == nullptr || *end != L'\0' || number < 1 || number > CDialogPackageStyleSetting::kMaxSide)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

CDialogPackageStyleSetting::CDialogPackageStyleSetting(HWND parent, CModule* module)
    : CDialog(module != nullptr ? module : GetBatchDialogModule(), IDD_PACKAGE_STYLE_SETTING, parent)
{}

int CDialogPackageStyleSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    for (const CStyleBox& box : kStyleBoxes)
        CheckDlgButton(box.id, m_style.HasStyle(box.bit) ? BST_CHECKED : BST_UNCHECKED);
    const int mode = m_style.GetWindowSizeMode();
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kSizeRadios[i], i == mode ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {IDC_STYLE_WIDTH, IDC_STYLE_HEIGHT})
        ::SendDlgItemMessageW(m_window, id, EM_LIMITTEXT, kSideTextLimit, 0);
    ::SetDlgItemInt(m_window, IDC_STYLE_WIDTH, static_cast<UINT>(m_style.GetWindowWidth()), TRUE);
    ::SetDlgItemInt(m_window, IDC_STYLE_HEIGHT, static_cast<UINT>(m_style.GetWindowHeight()), TRUE);
    EnableControls();
    return TRUE;
}

void CDialogPackageStyleSetting::EnableControls()
{
    ::EnableWindow(::GetDlgItem(m_window, IDC_STYLE_EXIT_FULL_SCREEN),
                   IsDlgButtonChecked(IDC_STYLE_FULL_SCREEN) ? TRUE : FALSE);
    const BOOL specified = IsDlgButtonChecked(IDC_STYLE_SIZE_SPECIFIED) ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_window, IDC_STYLE_WIDTH), specified);
    ::EnableWindow(::GetDlgItem(m_window, IDC_STYLE_HEIGHT), specified);
}

bool CDialogPackageStyleSetting::Accept()
{
    int mode = CStartupStyle::kSizeFromImages;
    for (int i = 0; i < 3; ++i) {
        if (IsDlgButtonChecked(kSizeRadios[i]))
            mode = i;
    }
    int width = m_style.GetWindowWidth();
    int height = m_style.GetWindowHeight();
    if (mode == CStartupStyle::kSpecifiedSize) {
        CString widthText;
        CString heightText;
        GetDlgItemText(IDC_STYLE_WIDTH, widthText);
        GetDlgItemText(IDC_STYLE_HEIGHT, heightText);
        if (!ReadSide(widthText, width) || !ReadSide(heightText, height))
            return false;
    }
    for (const CStyleBox& box : kStyleBoxes)
        m_style.SetStyle(box.bit, IsDlgButtonChecked(box.id));
    m_style.SetWindowSizeMode(mode);
    m_style.SetWindowSize(width, height);
    return true;
}

LRESULT CDialogPackageStyleSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CDialog::HandleMessage(message, wParam, lParam);
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_STYLE_FULL_SCREEN || id == IDC_STYLE_SIZE_DEFAULT ||
                                         id == IDC_STYLE_SIZE_IMAGES || id == IDC_STYLE_SIZE_SPECIFIED)) {
        EnableControls();
        return 0;
    }
    if (id == IDOK) {
        if (Accept())
            EndDialog(m_window, IDOK);
        else
            MessageBeep(MB_ICONWARNING);
        return 0;
    }
    if (id == IDCANCEL) {
        EndDialog(m_window, IDCANCEL);
        return 0;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
