#include "base/core/Platform.h"

#include "dialogs/settings/SettingDialogs.h"

#include "dialogs/settings/SettingDialogIds.h"
#include "window/colors/ColorBox.h"
#include "window/dialogs/DlgTemplate.h"

#include <commctrl.h>

#include <climits>
#include <cmath>
#include <cwchar>

namespace {

// The top byte of a background colour says whether it was specified.
constexpr COLORREF kSpecifiedFlag = 0x01000000;
constexpr COLORREF kRgbMask = 0x00FFFFFF;

bool IsSpecified(const CContrastColor& color)
{
    return color.GetColor() > kRgbMask;
}

// The zoom list's entries in their order and the fit mode each stands for;
// "Actual Size" stands for the zoom factor instead.
constexpr int kZoomEntryCount = 8;
constexpr int kActualSizeEntry = 4;
constexpr int kZoomEntryFit[kZoomEntryCount] = {0, 4, 2, 3, 0, 1, 5, 6};

// A decimal number as typed; anything that is none reads as 0.
int ReadDecimal(const CString& text)
{
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.GetText(), &end, 10);
    return value > INT_MAX || value < INT_MIN ? 0 : static_cast<int>(value);
}

} // namespace

// --- view settings ---

CViewSettingPage::CViewSettingPage(CDialogViewSetting& sheet, UINT templateId)
    : CPropertyPage(GetSettingDialogModule(), templateId), m_sheet(sheet)
{}

void CViewSettingPage::SelectEntry(int id, int index)
{
    ::SendDlgItemMessageW(m_window, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CViewSettingPage::GetSelectedEntry(int id) const
{
    const LRESULT index = ::SendDlgItemMessageW(m_window, id, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void CViewSettingPage::AddEntries(int id, std::initializer_list<const wchar_t*> entries)
{
    for (const wchar_t* entry : entries)
        ::SendDlgItemMessageW(m_window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

void CViewSettingPage::InitTrackBar(int id, int position)
{
    ::SendDlgItemMessageW(
        m_window, id, TBM_SETRANGE, FALSE,
        MAKELPARAM(CImageViewOption::kMinScrollLineLevel, CImageViewOption::kMaxScrollLineLevel));
    ::SendDlgItemMessageW(m_window, id, TBM_SETPOS, TRUE, position);
}

int CViewSettingPage::GetTrackBarPosition(int id) const
{
    return static_cast<int>(::SendDlgItemMessageW(m_window, id, TBM_GETPOS, 0, 0));
}

CDialogViewSettingGeneral::CDialogViewSettingGeneral(CDialogViewSetting& sheet)
    : CViewSettingPage(sheet, IDD_VIEW_SETTING_GENERAL)
{
    SetTitle(CString(L"General"));
}

int CDialogViewSettingGeneral::ZoomModeToIndex(const CImageViewOption& option)
{
    if (option.GetZoomModeAll() != 0)
        return kActualSizeEntry;
    for (int index = 0; index < kZoomEntryCount; ++index) {
        if (index != kActualSizeEntry && kZoomEntryFit[index] == option.GetFitModeAll())
            return index;
    }
    return 0;
}

void CDialogViewSettingGeneral::IndexToZoomMode(int index, CImageViewOption& option)
{
    if (index == kActualSizeEntry) {
        option.SetZoomModeAll(1);
        option.SetScaleAll(1.0f);
        return;
    }
    option.SetZoomModeAll(0);
    option.SetFitModeAll(index > 0 && index < kZoomEntryCount ? kZoomEntryFit[index] : 0);
}

int CDialogViewSettingGeneral::ScaleAlgorithmToIndex(int algorithm)
{
    return algorithm == 1 ? 0 : algorithm == 3 ? 2 : 1;
}

int CDialogViewSettingGeneral::IndexToScaleAlgorithm(int index)
{
    return index == 0 ? 1 : index == 2 ? 3 : 0;
}

int CDialogViewSettingGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    const CImageViewOption& option = m_sheet.GetEditedOption();
    AddEntries(IDC_VIEW_IMAGE_STYLE, {L"Slide", L"Scroll"});
    AddEntries(IDC_VIEW_SCROLL_ORIENTATION, {L"Horizontal", L"Vertical"});
    AddEntries(IDC_VIEW_ZOOM_MODE, {L"Fit Picture", L"Fit View", L"Fit Width", L"Fit Height", L"Actual Size",
                                    L"Fill View", L"Limit Width", L"Limit Height"});
    AddEntries(IDC_VIEW_SCALE_ALGORITHM,
               {L"Nearest Neighbour (Fastest)", L"Bilinear (Slower)", L"Halftone (System)"});
    SelectEntry(IDC_VIEW_IMAGE_STYLE, option.GetViewMode());
    SelectEntry(IDC_VIEW_SCROLL_ORIENTATION, option.GetScrollMode());
    SelectEntry(IDC_VIEW_ZOOM_MODE, ZoomModeToIndex(option));
    SelectEntry(IDC_VIEW_SCALE_ALGORITHM, ScaleAlgorithmToIndex(option.GetScaleAlgorithm()));
    SetCheck(IDC_VIEW_BACKGROUND_SPECIFIED, IsSpecified(option.GetWindowColor()));
    SetCheck(IDC_VIEW_SCREEN_SPECIFIED, IsSpecified(option.GetScreenColor()));
    m_windowColor.SubclassDlgItem(IDC_VIEW_BACKGROUND_COLOR, this);
    m_screenColor.SubclassDlgItem(IDC_VIEW_SCREEN_COLOR, this);
    m_windowColor.SetColorRef(option.GetWindowColor().GetColor() & kRgbMask);
    m_screenColor.SetColorRef(option.GetScreenColor().GetColor() & kRgbMask);
    EnableColorButtons();
    SetCheck(IDC_VIEW_RESET_POSITION, option.GetResetViewPos() != 0);
    SetCheck(IDC_VIEW_CHECKERBOARD, option.GetShowCheckBoard() != 0);
    SetCheck(IDC_VIEW_ZOOM_LOCK, option.GetZoomLock() != 0);
    SetDlgItemText(IDC_VIEW_SCROLL_SPAN, CString(option.GetMinimumScrollSpan()));
    return TRUE;
}

LRESULT CDialogViewSettingGeneral::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_VIEW_BACKGROUND_SPECIFIED:
        case IDC_VIEW_SCREEN_SPECIFIED:
            OnSpecifiedClicked(LOWORD(wParam));
            return 0;
        case IDC_VIEW_BACKGROUND_COLOR:
        case IDC_VIEW_SCREEN_COLOR:
            OnColorClicked(LOWORD(wParam));
            return 0;
        default:
            break;
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

void CDialogViewSettingGeneral::EnableColorButtons()
{
    const CImageViewOption& option = m_sheet.GetEditedOption();
    ::EnableWindow(::GetDlgItem(m_window, IDC_VIEW_BACKGROUND_COLOR), IsSpecified(option.GetWindowColor()));
    ::EnableWindow(::GetDlgItem(m_window, IDC_VIEW_SCREEN_COLOR), IsSpecified(option.GetScreenColor()));
}

void CDialogViewSettingGeneral::OnSpecifiedClicked(int checkId)
{
    CImageViewOption& option = m_sheet.GetEditedOption();
    const bool window = checkId == IDC_VIEW_BACKGROUND_SPECIFIED;
    CContrastColor color(window ? option.GetWindowColor() : option.GetScreenColor());
    color.SetColor((IsDlgButtonChecked(checkId) ? kSpecifiedFlag : 0) | (color.GetColor() & kRgbMask));
    if (window)
        option.SetWindowColor(color);
    else
        option.SetScreenColor(color);
    EnableColorButtons();
}

void CDialogViewSettingGeneral::OnColorClicked(int buttonId)
{
    CImageViewOption& option = m_sheet.GetEditedOption();
    const bool window = buttonId == IDC_VIEW_BACKGROUND_COLOR;
    CContrastColor color(window ? option.GetWindowColor() : option.GetScreenColor());
    COLORREF chosen = color.GetColor() & kRgbMask;
    if (CColorBox::ShowColorDialog(m_window, chosen) != 1)
        return;
    color.SetColorKeepAlpha(chosen & kRgbMask);
    if (window) {
        option.SetWindowColor(color);
        m_windowColor.SetColorRef(chosen & kRgbMask);
    } else {
        option.SetScreenColor(color);
        m_screenColor.SetColorRef(chosen & kRgbMask);
    }
}

bool CDialogViewSettingGeneral::OnOK()
{
    const CImageViewOption& initial = m_sheet.GetInitialOption();
    CImageViewOption& edited = m_sheet.GetEditedOption();
    CImageViewOption typed(edited);
    typed.SetViewMode(GetSelectedEntry(IDC_VIEW_IMAGE_STYLE) > 0 ? 1 : 0);
    typed.SetScrollMode(GetSelectedEntry(IDC_VIEW_SCROLL_ORIENTATION) > 0 ? 1 : 0);
    IndexToZoomMode(GetSelectedEntry(IDC_VIEW_ZOOM_MODE), typed);
    typed.SetScaleAlgorithm(IndexToScaleAlgorithm(GetSelectedEntry(IDC_VIEW_SCALE_ALGORITHM)));
    const int resetViewPos = IsDlgButtonChecked(IDC_VIEW_RESET_POSITION) ? 1 : 0;
    const int checkerboard = IsDlgButtonChecked(IDC_VIEW_CHECKERBOARD) ? 1 : 0;
    const int zoomLock = IsDlgButtonChecked(IDC_VIEW_ZOOM_LOCK) ? 1 : 0;
    CString span;
    GetDlgItemText(IDC_VIEW_SCROLL_SPAN, span);
    typed.SetMinimumScrollSpan(ReadDecimal(span));
    // The check boxes compare as flags, so that a stored 2 is no change.
    const bool differs =
        typed.GetViewMode() != initial.GetViewMode() || typed.GetScrollMode() != initial.GetScrollMode() ||
        typed.GetZoomModeAll() != initial.GetZoomModeAll() ||
        typed.GetFitModeAll() != initial.GetFitModeAll() || typed.GetScaleAll() != initial.GetScaleAll() ||
        typed.GetScaleAlgorithm() != initial.GetScaleAlgorithm() ||
        typed.GetWindowColor().GetColor() != initial.GetWindowColor().GetColor() ||
        typed.GetScreenColor().GetColor() != initial.GetScreenColor().GetColor() ||
        resetViewPos != (initial.GetResetViewPos() != 0 ? 1 : 0) ||
        checkerboard != (initial.GetShowCheckBoard() != 0 ? 1 : 0) ||
        zoomLock != (initial.GetZoomLock() != 0 ? 1 : 0) ||
        typed.GetMinimumScrollSpan() != initial.GetMinimumScrollSpan();
    if (!differs)
        return true;
    m_changed = 1;
    typed.SetResetViewPos(resetViewPos);
    typed.SetShowCheckBoard(checkerboard);
    typed.SetZoomLock(zoomLock);
    edited.Assign(typed);
    return true;
}

CDialogViewSettingInput::CDialogViewSettingInput(CDialogViewSetting& sheet)
    : CViewSettingPage(sheet, IDD_VIEW_SETTING_INPUT)
{
    SetTitle(CString(L"Input"));
}

int CDialogViewSettingInput::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    const CImageViewOption& option = m_sheet.GetEditedOption();
    AddEntries(IDC_VIEW_LEFT_BUTTON,
               {L"Auto (Auto choose between drag and rectangle)", L"Always drag the image",
                L"Always rectangle the image", L"Zoom switch between Fit and Actual Size"});
    AddEntries(IDC_VIEW_WHEEL, {L"Scroll Image If Needed", L"Always Switch Image", L"Zoom Image"});
    AddEntries(IDC_VIEW_MIDDLE_BUTTON, {L"Start Smooth Scrolling", L"Switch to Full Screen",
                                        L"Zoom switch between Fit and Actual Size"});
    SelectEntry(IDC_VIEW_LEFT_BUTTON, option.GetLeftButtonAction());
    SelectEntry(IDC_VIEW_WHEEL, option.GetForceWheelSwitch());
    SelectEntry(IDC_VIEW_MIDDLE_BUTTON, option.GetForceMButtonFullscreen());
    InitTrackBar(IDC_VIEW_IMAGE_SCROLL_LINE, option.GetImageScrollLineLevel());
    InitTrackBar(IDC_VIEW_THUMBNAIL_SCROLL_LINE, option.GetThumbnailScrollLineLevel());
    return TRUE;
}

bool CDialogViewSettingInput::OnOK()
{
    const CImageViewOption& initial = m_sheet.GetInitialOption();
    CImageViewOption typed(m_sheet.GetEditedOption());
    typed.SetLeftButtonAction(GetSelectedEntry(IDC_VIEW_LEFT_BUTTON));
    typed.SetForceWheelSwitch(GetSelectedEntry(IDC_VIEW_WHEEL));
    typed.SetForceMButtonFullscreen(GetSelectedEntry(IDC_VIEW_MIDDLE_BUTTON));
    typed.SetImageScrollLineLevel(GetTrackBarPosition(IDC_VIEW_IMAGE_SCROLL_LINE));
    typed.SetThumbnailScrollLineLevel(GetTrackBarPosition(IDC_VIEW_THUMBNAIL_SCROLL_LINE));
    const bool differs = typed.GetLeftButtonAction() != initial.GetLeftButtonAction() ||
                         typed.GetForceWheelSwitch() != initial.GetForceWheelSwitch() ||
                         typed.GetForceMButtonFullscreen() != initial.GetForceMButtonFullscreen() ||
                         typed.GetImageScrollLineLevel() != initial.GetImageScrollLineLevel() ||
                         typed.GetThumbnailScrollLineLevel() != initial.GetThumbnailScrollLineLevel();
    if (!differs)
        return true;
    m_changed = 1;
    m_sheet.GetEditedOption().Assign(typed);
    return true;
}

CDialogViewSettingPlaying::CDialogViewSettingPlaying(CDialogViewSetting& sheet)
    : CViewSettingPage(sheet, IDD_VIEW_SETTING_PLAYING)
{
    SetTitle(CString(L"Playing"));
}

CString CDialogViewSettingPlaying::FormatSlideInterval(int milliseconds)
{
    wchar_t text[64];
    swprintf(text, 64, L"%.02f", milliseconds / 1000.0);
    return CString(text);
}

int CDialogViewSettingPlaying::ParseSlideInterval(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    wchar_t* end = nullptr;
    const double seconds = std::wcstod(text, &end);
    if (end == text || !std::isfinite(seconds))
        return 0;
    const double milliseconds = std::trunc(seconds * 1000.0 + 1e-6);
    if (milliseconds > static_cast<double>(INT_MAX) || milliseconds < static_cast<double>(INT_MIN))
        return 0;
    return static_cast<int>(milliseconds);
}

int CDialogViewSettingPlaying::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    const CImageViewOption& option = m_sheet.GetEditedOption();
    AddEntries(IDC_VIEW_DIRECTION, {L"Play Forward", L"Play Backword"});
    SelectEntry(IDC_VIEW_DIRECTION, option.GetAutoDirection() < 1 ? 1 : 0);
    SetCheck(IDC_VIEW_LOOP_PLAY, option.GetLoopPlay() != 0);
    SetDlgItemText(IDC_VIEW_SLIDE_INTERVAL, FormatSlideInterval(option.GetAutoSlideInterval()));
    InitTrackBar(IDC_VIEW_SCROLL_SPEED, option.GetAutoSpeedLevel());
    return TRUE;
}

bool CDialogViewSettingPlaying::OnOK()
{
    const CImageViewOption& initial = m_sheet.GetInitialOption();
    CImageViewOption typed(m_sheet.GetEditedOption());
    typed.SetAutoDirection(GetSelectedEntry(IDC_VIEW_DIRECTION) > 0 ? -1 : 1);
    const int loopPlay = IsDlgButtonChecked(IDC_VIEW_LOOP_PLAY) ? 1 : 0;
    CString interval;
    GetDlgItemText(IDC_VIEW_SLIDE_INTERVAL, interval);
    typed.SetAutoSlideInterval(ParseSlideInterval(interval));
    typed.SetAutoSpeedLevel(GetTrackBarPosition(IDC_VIEW_SCROLL_SPEED));
    const bool differs = typed.GetAutoDirection() != initial.GetAutoDirection() ||
                         loopPlay != (initial.GetLoopPlay() != 0 ? 1 : 0) ||
                         typed.GetAutoSlideInterval() != initial.GetAutoSlideInterval() ||
                         typed.GetAutoSpeedLevel() != initial.GetAutoSpeedLevel();
    if (!differs)
        return true;
    m_changed = 1;
    typed.SetLoopPlay(loopPlay);
    m_sheet.GetEditedOption().Assign(typed);
    return true;
}

CDialogViewSetting::CDialogViewSetting(HWND parent, int center)
    : CPropertySheet(GetSettingDialogModule(), parent), m_center(center), m_general(*this), m_input(*this),
      m_playing(*this)
{
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    AddPage(&m_general);
    AddPage(&m_input);
    AddPage(&m_playing);
}

bool CDialogViewSetting::IsChanged() const
{
    return m_general.IsChanged() || m_input.IsChanged() || m_playing.IsChanged();
}

int CDialogViewSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CPropertySheet::OnInitDialog(wParam, lParam);
    if (m_center != 0)
        CenterWindow();
    return result;
}

int CDialogViewSetting::Run(HWND parent, int center, const wchar_t* title, CImageViewOption& option,
                            bool* changed)
{
    CDialogViewSetting sheet(parent, center);
    sheet.SetTitle(title != nullptr ? title : L"View");
    sheet.GetInitialOption().Assign(option);
    sheet.GetEditedOption().Assign(option);
    const int result = sheet.DoModal() == IDOK ? IDOK : IDCANCEL;
    if (changed != nullptr)
        *changed = result == IDOK && sheet.IsChanged();
    if (result == IDOK)
        option.Assign(sheet.GetEditedOption());
    return result;
}
