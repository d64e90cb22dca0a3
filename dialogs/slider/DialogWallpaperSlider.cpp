#include "base/core/Platform.h"

#include "dialogs/slider/DialogWallpaperSlider.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/system/Module.h"
#include "dialogs/common/ListNotifications.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/slider/DialogChangeHotKey.h"
#include "dialogs/slider/SliderDialogIds.h"
#include "mainwindow/context/WallpaperSliderContext.h"
#include "viewer/dialogs/DialogGo.h"
#include "window/controls/WindowDpi.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

// The style radio buttons in template order and the slider's style values.
constexpr int kStyleRadios[] = {IDC_SLIDER_FIT_DESKTOP, IDC_SLIDER_FIT_PICTURE, IDC_SLIDER_CENTER,
                                IDC_SLIDER_TILE, IDC_SLIDER_STRETCH};
constexpr int kStyleValues[] = {3, 4, 0, 1, 2};
constexpr int kStyleCount = 5;

// What the enabled flag switches on and off.
constexpr int kOptionControls[] = {
    IDC_SLIDER_STYLE_GROUP,  IDC_SLIDER_INTERVAL_GROUP, IDC_SLIDER_FIT_DESKTOP, IDC_SLIDER_FIT_PICTURE,
    IDC_SLIDER_CENTER,       IDC_SLIDER_TILE,           IDC_SLIDER_STRETCH,     IDC_SLIDER_INTERVAL_LABEL,
    IDC_SLIDER_HOURS,        IDC_SLIDER_HOURS_SPIN,     IDC_SLIDER_MINUTES,     IDC_SLIDER_MINUTES_SPIN,
    IDC_SLIDER_SECONDS,      IDC_SLIDER_SECONDS_SPIN,   IDC_SLIDER_HOURS_UNIT,  IDC_SLIDER_MINUTES_UNIT,
    IDC_SLIDER_SECONDS_UNIT, IDC_SLIDER_LAUNCH_STARTUP, IDC_SLIDER_RANDOM,
};

constexpr int kStatusButtons[] = {IDC_SLIDER_PREVIOUS, IDC_SLIDER_NEXT, IDC_SLIDER_GO, IDC_SLIDER_PAUSE,
                                  IDC_SLIDER_RESUME};

// Far beyond any interval, yet small enough that hours x 3600 plus the rest
// stays well inside 64 bits.
constexpr long long kPartLimit = 1000000000000LL;

const wchar_t kApplyFailedText[] = L"Failed to apply Wallpaper Slider settings. Please confirm the Wallpaper "
                                   L"Slider hasn't already been running "
                                   L"and try again.";
const wchar_t kNoAnswerText[] = L"The Wallpaper Slider did not answer in time. Please try again.";

// A decimal number as an edit holds it: leading blanks and a sign allowed,
// reading stops at the first other character, empty text is 0. Saturates at
// kPartLimit instead of overflowing.
long long ReadDecimalPart(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    while (*text == L' ' || *text == L'\t')
        ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+')
        negative = *text++ == L'-';
    long long value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        if (value > kPartLimit)
            value = kPartLimit;
    }
    return negative ? -value : value;
}

void EnableControl(HWND dialog, int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

CString DecimalOrEmpty(int value)
{
    CString text;
    if (value >= 0)
        text.Format(L"%d", value);
    return text;
}

} // namespace

// --- General ---

CDialogWallpaperSliderGeneral::CDialogWallpaperSliderGeneral(CDialogWallpaperSlider& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_SLIDER_GENERAL), m_sheet(sheet)
{
    SetTitle(CString(L"General"));
}

int CDialogWallpaperSliderGeneral::ComposeInterval(const wchar_t* hours, const wchar_t* minutes,
                                                   const wchar_t* seconds)
{
    const long long total =
        ReadDecimalPart(hours) * 3600 + ReadDecimalPart(minutes) * 60 + ReadDecimalPart(seconds);
    if (total < CDialogWallpaperSlider::kMinInterval)
        return CDialogWallpaperSlider::kMinInterval;
    if (total > CDialogWallpaperSlider::kMaxInterval)
        return CDialogWallpaperSlider::kMaxInterval;
    return static_cast<int>(total);
}

int CDialogWallpaperSliderGeneral::IndexToStyle(int index)
{
    return index >= 0 && index < kStyleCount ? kStyleValues[index] : kStyleValues[0];
}

int CDialogWallpaperSliderGeneral::StyleToIndex(int style)
{
    for (int index = 0; index < kStyleCount; ++index) {
        if (kStyleValues[index] == style)
            return index;
    }
    return 0;
}

bool CDialogWallpaperSliderGeneral::IsAvailable() const
{
    return m_sheet.GetSlider() != nullptr && m_sheet.GetSettings() != nullptr;
}

int CDialogWallpaperSliderGeneral::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    if (CAppContext* settings = m_sheet.GetSettings()) {
        m_enabled = settings->GetEnableWallpaperSlider() != 0 ? 1 : 0;
        int launch = 1;
        settings->ReadInt(nullptr, L"LauchStartup", &launch);
        m_launchAtStartup = launch != 0 ? 1 : 0;
        CWallpaperSliderContext context;
        settings->LoadWallpaperSliderSettings(context);
        m_interval = context.GetInterval();
        m_random = context.GetRandom() != 0 ? 1 : 0;
        m_styleIndex = StyleToIndex(context.GetStyle());
    }
    CheckDlgButton(IDC_SLIDER_ENABLE, m_enabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    ExchangeRadioGroup(IDC_SLIDER_FIT_DESKTOP, 0, m_styleIndex);
    ::SendDlgItemMessageW(m_window, IDC_SLIDER_HOURS_SPIN, UDM_SETRANGE32, 0, 576);
    ::SendDlgItemMessageW(m_window, IDC_SLIDER_MINUTES_SPIN, UDM_SETRANGE32, 0, 59);
    ::SendDlgItemMessageW(m_window, IDC_SLIDER_SECONDS_SPIN, UDM_SETRANGE32, 0, 59);
    CString text;
    text.Format(L"%d", m_interval / 3600);
    SetDlgItemText(IDC_SLIDER_HOURS, text);
    text.Format(L"%d", m_interval % 3600 / 60);
    SetDlgItemText(IDC_SLIDER_MINUTES, text);
    text.Format(L"%d", m_interval % 60);
    SetDlgItemText(IDC_SLIDER_SECONDS, text);
    CheckDlgButton(IDC_SLIDER_LAUNCH_STARTUP, m_launchAtStartup != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SLIDER_RANDOM, m_random != 0 ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnabling();
    m_filling = false;
    return TRUE;
}

void CDialogWallpaperSliderGeneral::ReadControls()
{
    m_enabled = IsDlgButtonChecked(IDC_SLIDER_ENABLE) ? 1 : 0;
    int index = 0;
    ExchangeRadioGroup(IDC_SLIDER_FIT_DESKTOP, 1, index);
    m_styleIndex = index >= 0 && index < kStyleCount ? index : 0;
    CString hours, minutes, seconds;
    GetDlgItemText(IDC_SLIDER_HOURS, hours);
    GetDlgItemText(IDC_SLIDER_MINUTES, minutes);
    GetDlgItemText(IDC_SLIDER_SECONDS, seconds);
    m_interval = ComposeInterval(hours.GetText(), minutes.GetText(), seconds.GetText());
    m_launchAtStartup = IsDlgButtonChecked(IDC_SLIDER_LAUNCH_STARTUP) ? 1 : 0;
    m_random = IsDlgButtonChecked(IDC_SLIDER_RANDOM) ? 1 : 0;
}

void CDialogWallpaperSliderGeneral::UpdateEnabling()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    const bool usable = IsAvailable() && !slider->IsRunningElsewhere();
    EnableControl(m_window, IDC_SLIDER_ENABLE, usable);
    const bool options = usable && IsDlgButtonChecked(IDC_SLIDER_ENABLE);
    for (int id : kOptionControls)
        EnableControl(m_window, id, options);
}

void CDialogWallpaperSliderGeneral::MarkChanged()
{
    if (!m_filling)
        PropSheet_Changed(::GetParent(m_window), m_window);
}

LRESULT CDialogWallpaperSliderGeneral::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        switch (id) {
        case IDC_SLIDER_ENABLE:
            if (code == BN_CLICKED) {
                ReadControls();
                UpdateEnabling();
                MarkChanged();
                return 0;
            }
            break;
        case IDC_SLIDER_FIT_DESKTOP:
        case IDC_SLIDER_FIT_PICTURE:
        case IDC_SLIDER_CENTER:
        case IDC_SLIDER_TILE:
        case IDC_SLIDER_STRETCH:
        case IDC_SLIDER_LAUNCH_STARTUP:
        case IDC_SLIDER_RANDOM:
            if (code == BN_CLICKED) {
                MarkChanged();
                return 0;
            }
            break;
        case IDC_SLIDER_HOURS:
        case IDC_SLIDER_MINUTES:
        case IDC_SLIDER_SECONDS:
            if (code == EN_CHANGE) {
                MarkChanged();
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

bool CDialogWallpaperSliderGeneral::Apply()
{
    ReadControls();
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    CAppContext* settings = m_sheet.GetSettings();
    // Without a slider nothing could be edited, so there is nothing to apply.
    if (slider == nullptr || settings == nullptr)
        return true;
    if (slider->IsRunningElsewhere())
        return false;
    settings->SetEnableWallpaperSlider(m_enabled);
    const bool wasRunning = slider->IsRunning();
    if (wasRunning && slider->Stop() < 0)
        return false;
    // Switched off, the stored choices stay for the next time it is on.
    if (m_enabled == 0)
        return slider->SetRunAtStartup(false) >= 0;
    settings->WriteInt(nullptr, L"LauchStartup", m_launchAtStartup);
    if (slider->SetRunAtStartup(m_launchAtStartup != 0) < 0)
        return false;
    CWallpaperSliderContext context;
    context.SetInterval(m_interval);
    context.SetRandom(m_random);
    context.SetStyle(IndexToStyle(m_styleIndex));
    context.SetPaused(0);
    if (!settings->SaveWallpaperSliderSettings(context, 0, wasRunning ? 0 : 1))
        return false;
    return slider->Start() >= 0;
}

bool CDialogWallpaperSliderGeneral::OnOK()
{
    if (Apply())
        return true;
    ShowErrorMessage(kApplyFailedText);
    return false;
}

// --- Status ---

CDialogWallpaperSliderMonitor::CDialogWallpaperSliderMonitor(CDialogWallpaperSlider& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_SLIDER_STATUS), m_sheet(sheet)
{
    SetTitle(CString(L"Status"));
}

int CDialogWallpaperSliderMonitor::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    RefreshCurrent();
    RefreshCount();
    RefreshState();
    if (IWallpaperSliderControl* slider = m_sheet.GetSlider()) {
        slider->AddListener(this);
        m_listening = true;
    }
    UpdateButtons();
    return TRUE;
}

void CDialogWallpaperSliderMonitor::RefreshCurrent()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider == nullptr)
        return;
    SetDlgItemText(IDC_SLIDER_ADDRESS, slider->GetCurrentAddress());
    const int position = slider->GetCurrentPosition();
    SetDlgItemText(IDC_SLIDER_POSITION, position >= 0 ? DecimalOrEmpty(position + 1) : CString());
    SetDlgItemText(IDC_SLIDER_RESULT, slider->GetCurrentStatus());
}

void CDialogWallpaperSliderMonitor::RefreshCount()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider != nullptr)
        SetDlgItemText(IDC_SLIDER_COUNT, DecimalOrEmpty(slider->GetCount()));
}

void CDialogWallpaperSliderMonitor::RefreshState()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    const wchar_t* word = L"Unavailable";
    bool runningHere = false;
    if (slider != nullptr) {
        runningHere = slider->IsRunning();
        if (runningHere)
            word = slider->IsPaused() ? L"Paused" : L"Running";
        else
            word = slider->IsRunningElsewhere() ? L"Running by Other" : L"Stopped";
    }
    if (!runningHere) {
        SetDlgItemText(IDC_SLIDER_ADDRESS, CString());
        SetDlgItemText(IDC_SLIDER_POSITION, CString());
        SetDlgItemText(IDC_SLIDER_COUNT, CString());
    }
    CString line;
    line.Format(L"Wallpaper Slider - %s", word);
    SetDlgItemText(IDC_SLIDER_STATE, line);
    UpdateButtons();
}

void CDialogWallpaperSliderMonitor::UpdateButtons()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    const bool running = slider != nullptr && slider->IsRunning();
    const bool paused = running && slider->IsPaused();
    EnableControl(m_window, IDC_SLIDER_PREVIOUS, running);
    EnableControl(m_window, IDC_SLIDER_NEXT, running);
    EnableControl(m_window, IDC_SLIDER_GO, running);
    EnableControl(m_window, IDC_SLIDER_PAUSE, running && !paused);
    EnableControl(m_window, IDC_SLIDER_RESUME, paused);
}

void CDialogWallpaperSliderMonitor::OnSliderCurrentChanged(int)
{
    RefreshCurrent();
}

void CDialogWallpaperSliderMonitor::OnSliderListChanged(int)
{
    RefreshCount();
}

void CDialogWallpaperSliderMonitor::OnSliderStateChanged(int)
{
    RefreshCurrent();
    RefreshCount();
    RefreshState();
}

void CDialogWallpaperSliderMonitor::ReportFailedRequest(int result)
{
    if (result < 0)
        ShowErrorMessage(kNoAnswerText);
    UpdateButtons();
}

void CDialogWallpaperSliderMonitor::OnGo()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider == nullptr)
        return;
    const int index = slider->GetCurrentPosition();
    CDialogGo dialog(nullptr);
    dialog.SetPosition(index >= 0 ? index + 1 : 1);
    if (dialog.DoModal() != IDOK)
        return;
    const int number = dialog.GetPosition();
    if (number >= 1 && number - 1 < slider->GetCount())
        slider->JumpTo(number - 1);
}

LRESULT CDialogWallpaperSliderMonitor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_listening) {
        if (IWallpaperSliderControl* slider = m_sheet.GetSlider())
            slider->RemoveListener(this);
        m_listening = false;
    }
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && slider != nullptr) {
        switch (LOWORD(wParam)) {
        case IDC_SLIDER_PREVIOUS:
            slider->Previous();
            return 0;
        case IDC_SLIDER_NEXT:
            slider->Next();
            return 0;
        case IDC_SLIDER_GO:
            OnGo();
            return 0;
        case IDC_SLIDER_PAUSE:
            ReportFailedRequest(slider->Pause());
            return 0;
        case IDC_SLIDER_RESUME:
            ReportFailedRequest(slider->Resume());
            return 0;
        default:
            break;
        }
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

// --- Hot Key ---

CDialogWallpaperSliderHotKey::CDialogWallpaperSliderHotKey(CDialogWallpaperSlider& sheet)
    : CPropertyPage(GetSettingDialogModule(), IDD_SLIDER_HOTKEY), m_sheet(sheet)
{
    SetTitle(CString(L"Hot Key"));
}

HWND CDialogWallpaperSliderHotKey::List() const
{
    return ::GetDlgItem(m_window, IDC_SLIDER_HOTKEY_LIST);
}

int CDialogWallpaperSliderHotKey::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage::OnInitDialog(wParam, lParam);
    HWND list = List();
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const SIZE size = GetIconMetrics(true);
    if (m_images.GetHandle() == nullptr && m_images.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 0)) {
        CModule* module = GetSettingDialogModule();
        const int added = module != nullptr
                              ? ImageListAddResourceIcon(module->GetInstance(), IDI_SLIDER_HOTKEY, size.cx,
                                                         m_images.GetHandle())
                              : -1;
        // A build without the picture still gives its rows one; the shared
        // system icon needs no owner.
        if (added < 0)
            ImageList_AddIcon(m_images.GetHandle(), ::LoadIconW(nullptr, IDI_APPLICATION));
    }
    // The page owns the list: the control must not destroy it as well.
    ::SetWindowLongPtrW(list, GWL_STYLE, ::GetWindowLongPtrW(list, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    ListView_SetImageList(list, m_images.GetHandle(), LVSIL_SMALL);
    struct CColumn
    {
        const wchar_t* title;
        int width;
    };
    const CColumn columns[] = {{L"Name", 180}, {L"Hot Key", 110}, {L"Status", 80}};
    int index = 0;
    for (const CColumn& column : columns) {
        LVCOLUMNW record{};
        record.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        record.fmt = LVCFMT_LEFT;
        record.cx = ScaleByWindowDpi(m_window, column.width);
        record.pszText = const_cast<wchar_t*>(column.title);
        ListView_InsertColumn(list, index++, &record);
    }
    FillList();
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    CheckDlgButton(IDC_SLIDER_HOTKEY_ENABLE,
                   slider != nullptr && slider->AreHotKeysEnabled() ? BST_CHECKED : BST_UNCHECKED);
    EnableControl(m_window, IDC_SLIDER_HOTKEY_ENABLE, slider != nullptr);
    EnableControl(m_window, IDC_SLIDER_HOTKEY_LIST, slider != nullptr);
    if (slider != nullptr) {
        slider->AddListener(this);
        m_listening = true;
    }
    UpdateButton();
    return TRUE;
}

void CDialogWallpaperSliderHotKey::WriteRow(int row, const CHotKeyBinding& binding)
{
    HWND list = List();
    CString name = binding.GetDescription();
    CString hotKey = binding.GetHotKeyText();
    CString status;
    if (binding.GetState() == CHotKeyBinding::kRegistered)
        status = L"Enabled";
    else if (binding.GetState() == CHotKeyBinding::kRegistrationFailed)
        status = L"Error";
    ListView_SetItemText(list, row, 0, const_cast<wchar_t*>(name.GetText()));
    ListView_SetItemText(list, row, 1, const_cast<wchar_t*>(hotKey.GetText()));
    ListView_SetItemText(list, row, 2, const_cast<wchar_t*>(status.GetText()));
}

void CDialogWallpaperSliderHotKey::FillList()
{
    HWND list = List();
    ListView_DeleteAllItems(list);
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider == nullptr)
        return;
    int row = 0;
    for (const std::unique_ptr<CHotKeyBinding>& binding : slider->GetHotKeyBindings()) {
        if (!binding)
            continue;
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(L"");
        item.iImage = 0;
        item.lParam = reinterpret_cast<LPARAM>(binding.get());
        const int inserted = ListView_InsertItem(list, &item);
        if (inserted < 0)
            continue;
        WriteRow(inserted, *binding);
        row = inserted + 1;
    }
}

CHotKeyBinding* CDialogWallpaperSliderHotKey::GetSelectedBinding() const
{
    HWND list = List();
    const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (row < 0)
        return nullptr;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!ListView_GetItem(list, &item))
        return nullptr;
    return reinterpret_cast<CHotKeyBinding*>(item.lParam);
}

void CDialogWallpaperSliderHotKey::UpdateButton()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    const bool enable = slider != nullptr && ListView_GetNextItem(List(), -1, LVNI_SELECTED) >= 0 &&
                        !slider->IsRunningElsewhere();
    EnableControl(m_window, IDC_SLIDER_HOTKEY_CHANGE, enable);
}

void CDialogWallpaperSliderHotKey::OnChange()
{
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider == nullptr || slider->IsRunningElsewhere())
        return;
    const int row = ListView_GetNextItem(List(), -1, LVNI_SELECTED);
    CHotKeyBinding* binding = GetSelectedBinding();
    if (binding == nullptr)
        return;
    CDialogChangeHotKey dialog(m_window, this);
    dialog.SetBinding(binding);
    if (dialog.DoModal() != IDOK)
        return;
    slider->ChangeHotKey(*binding, dialog.GetHotKey());
    WriteRow(row, *binding);
    // The new key is in force already: nothing is left to cancel.
    PropSheet_CancelToClose(::GetParent(m_window));
}

void CDialogWallpaperSliderHotKey::OnSliderStateChanged(int state)
{
    if (state == 0 || state == 3) {
        FillList();
        UpdateButton();
    }
}

bool CDialogWallpaperSliderHotKey::IsHotKeyFree(int command, int hotKey)
{
    if (hotKey == 0)
        return true;
    IWallpaperSliderControl* slider = m_sheet.GetSlider();
    if (slider == nullptr)
        return false;
    const CHotKeyBinding* own = nullptr;
    for (const std::unique_ptr<CHotKeyBinding>& binding : slider->GetHotKeyBindings()) {
        if (!binding)
            continue;
        if (binding->GetCommand() == command)
            own = binding.get();
        else if (binding->GetHotKey() == hotKey)
            return false;
    }
    // The command's own combination may be held by the slider itself.
    if (own != nullptr && own->GetHotKey() == hotKey)
        return true;
    return !slider->IsHotKeyTaken(hotKey);
}

LRESULT CDialogWallpaperSliderHotKey::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        if (m_listening) {
            if (IWallpaperSliderControl* slider = m_sheet.GetSlider())
                slider->RemoveListener(this);
            m_listening = false;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header == nullptr || header->idFrom != IDC_SLIDER_HOTKEY_LIST)
            break;
        if (header->code == LVN_ITEMCHANGED) {
            if (IsSelectionChange(lParam))
                UpdateButton();
            return 0;
        }
        if (header->code == NM_DBLCLK) {
            OnChange();
            return 0;
        }
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        if (LOWORD(wParam) == IDC_SLIDER_HOTKEY_CHANGE) {
            OnChange();
            return 0;
        }
        if (LOWORD(wParam) == IDC_SLIDER_HOTKEY_ENABLE) {
            IWallpaperSliderControl* slider = m_sheet.GetSlider();
            if (slider != nullptr &&
                slider->SetHotKeysEnabled(IsDlgButtonChecked(IDC_SLIDER_HOTKEY_ENABLE)) &&
                slider->IsRunning())
                FillList();
            UpdateButton();
            return 0;
        }
        break;
    default:
        break;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

// --- the sheet ---

CDialogWallpaperSlider::CDialogWallpaperSlider(HWND parent, int page)
    : CPropertySheet(GetSettingDialogModule(), parent), m_page(page), m_general(*this), m_monitor(*this),
      m_hotKey(*this)
{
    m_header.dwFlags |= PSH_NOCONTEXTHELP;
    SetTitle(CString(L"Wallpaper Slider"));
    AddPage(&m_general);
    AddPage(&m_monitor);
    AddPage(&m_hotKey);
    SetActivePage(page == 1 ? 1 : 0);
}

int CDialogWallpaperSlider::DoModal()
{
    // The main window, the tray and the hot keys may all ask for the sheet.
    if (s_open)
        return IDCANCEL;
    s_open = true;
    const int result = CPropertySheet::DoModal();
    s_open = false;
    return result;
}
