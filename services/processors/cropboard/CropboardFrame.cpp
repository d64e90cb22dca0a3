#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardFrame.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "controls/help/HelpWindow.h"
#include "image/raster/Image.h"
#include "services/model/ExplorerInterfaces.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "services/processors/cropboard/CropboardText.h"
#include "services/processors/cropboard/DialogCustomizeCropSize.h"
#include "window/controls/WindowDpi.h"
#include "window/bars/BarFrame.h"
#include "window/bars/ToolTipText.h"
#include "window/core/CmdUI.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/IconConversions.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace {

int GuiFontLineHeight(HWND window)
{
    const CClientDC dc(window);
    if (!dc)
        return 13;
    CSelectedObject font(dc.Get(), GetDefaultGuiFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    font.Restore();
    return metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

} // namespace

CCropboardFrame::CCropboardFrame(CAppContext* settings)
    : m_settings(settings), m_view(settings), m_context(settings)
{}

CCropboardFrame::~CCropboardFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (IsWindowAlive())
        DestroyWindow();
}

CAppContext* CCropboardFrame::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

int CCropboardFrame::IsWindowAlive() const
{
    return m_window != nullptr && ::IsWindow(m_window) ? 1 : 0;
}

const CImage* CCropboardFrame::GetCroppedImage() const
{
    const CImage& image = const_cast<CCropboardFrame*>(this)->m_view.GetCurrentImage();
    return image.IsValid() ? &image : nullptr;
}

bool CCropboardFrame::Open(HWND owner, const wchar_t* name, const CImage* image)
{
    if (m_controller == nullptr || IsWindowAlive())
        return false;
    if (!m_view.LoadImage(image))
        return false;
    return OpenWindow(owner, name);
}

bool CCropboardFrame::OpenTaking(HWND owner, const wchar_t* name, CImage& image)
{
    if (m_controller == nullptr || IsWindowAlive())
        return false;
    if (!m_view.TakeImage(image))
        return false;
    return OpenWindow(owner, name);
}

bool CCropboardFrame::OpenWindow(HWND owner, const wchar_t* name)
{
    m_owner = owner;
    m_name = name != nullptr ? name : L"";
    m_result = kResultNone;
    if (!RegisterWindowClasses(kGeneralClass))
        return false;
    CString caption;
    LoadCropboardText(kCropboardCaptionText, caption);
    // Unowned, like the help window: the main window it stands in for is
    // hidden while it runs, and an owned window would have no task-bar
    // button then.
    return Create(caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, nullptr, nullptr, nullptr);
}

// ---- Creation and layout ----

int CCropboardFrame::OnCreate()
{
    m_context.Load();
    m_mainBar.SetCmdTarget(this);
    m_mainBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                         CCS_NODIVIDER,
                     RECT{0, 0, 0, 0}, this, CCropboardMainBar::kBarId);
    m_view.SetSite(this);
    m_view.SetFrame(this);
    if (!m_view.CreateCropView(m_window, kViewId, m_context.GetCropMode()))
        return -1;
    if (!m_horizontalRuler.CreateRuler(this) || !m_verticalRuler.CreateRuler(this))
        return -1;
    m_rulerThickness = GuiFontLineHeight(m_window) + 6;
    if (m_statusBar.Create(this, kStatusBarId)) {
        const int percent = static_cast<int>(GetWindowDpiPercent(m_window));
        const int widths[kStatusPaneCount] = {100, 400 * percent / 100, 100 * percent / 100,
                                              100 * percent / 100, 50 * percent / 100};
        const UINT ids[kStatusPaneCount] = {0, 1, 2, 3, 4};
        m_statusBar.SetPanes(kStatusPaneCount, widths, ids);
    }
    return 0;
}

void CCropboardFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const SIZE small = GetIconMetrics(true);
    HANDLE big = LoadImageW(instance, MAKEINTRESOURCEW(kCropboardIconId), IMAGE_ICON, 0, 0,
                            LR_DEFAULTSIZE | LR_SHARED);
    HANDLE little =
        LoadImageW(instance, MAKEINTRESOURCEW(kCropboardIconId), IMAGE_ICON, small.cx, small.cy, LR_SHARED);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    LoadAccelerators(instance, MAKEINTRESOURCEW(kCropboardAcceleratorsId));
    SetActiveView(&m_view, false);
    m_view.SetShowPosition(m_context.GetShowPosition() != 0);
    m_view.SetGrid(m_context.GetShowGrid());
    m_mainBar.ShowMenuBand(m_context.GetShowMenu() != 0);
    m_mainBar.ShowToolBand(m_context.GetShowToolBar() != 0);
    if (m_statusBar.GetHandle() != nullptr)
        ::ShowWindow(m_statusBar, m_context.GetShowStatus() != 0 ? SW_SHOW : SW_HIDE);
    SetCropStatus(0, m_name);
    Layout();
    if (m_context.GetCropWidth() > 0 && m_context.GetCropHeight() > 0)
        m_view.SetCropSize(m_context.GetCropWidth(), m_context.GetCropHeight(), true);
    m_view.UpdateStatus();
    TakeMainWindowPlace();
}

void CCropboardFrame::TakeMainWindowPlace()
{
    m_handover.SetController(m_controller);
    m_handover.SetCloaking(m_cloaking);
    m_handover.ShowAtMainPlacement(m_window, GetSysColorBrush(COLOR_BTNFACE), nullptr, nullptr);
    UpdateWindow(m_window);
    Layout();
    m_view.FitInitially();
    m_handover.HideMainWindow();
}

void CCropboardFrame::Layout()
{
    if (m_window == nullptr)
        return;
    const RECT rest = LayoutFrameBars(m_window, &m_mainBar, &m_statusBar,
                                      m_statusBar.GetHandle() != nullptr && IsWindowVisible(m_statusBar));
    RECT client{};
    GetClientRect(m_window, &client);
    int top = rest.top;
    const int bottom = rest.bottom;
    int left = 0;
    const bool rulers = m_context.GetShowRuler() != 0;
    if (rulers) {
        const int across = std::max(0, std::min(m_rulerThickness, bottom - top));
        const int down = std::max(0, std::min(m_rulerThickness, static_cast<int>(client.right)));
        ::MoveWindow(m_horizontalRuler, down, top, std::max(0, static_cast<int>(client.right) - down), across,
                     TRUE);
        ::MoveWindow(m_verticalRuler, 0, top + across, down, std::max(0, bottom - top - across), TRUE);
        top += across;
        left = down;
    }
    ::ShowWindow(m_horizontalRuler, rulers ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(m_verticalRuler, rulers ? SW_SHOWNA : SW_HIDE);
    if (m_view.GetHandle() != nullptr)
        ::MoveWindow(m_view, left, top, std::max(0, static_cast<int>(client.right) - left),
                     std::max(0, bottom - top), TRUE);
    m_view.UpdateRulers();
}

// ---- Closing ----

void CCropboardFrame::EndCropboard(int result)
{
    m_result = result == kResultOkAndSave ? kResultOkAndSave : kResultOk;
    // Posted: the command that ends the crop board is still on its way
    // through the frame and the view.
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

void CCropboardFrame::OnClose()
{
    m_handover.GiveBackFrom(m_window);
    DestroyWindow();
}

void CCropboardFrame::OnDestroy()
{
    m_context.SetShowPosition(m_view.GetShowPosition() ? 1 : 0);
    // A window destroyed without WM_CLOSE (its owner object going) still
    // gives the main window back.
    m_handover.GiveBack(nullptr);
    if (m_observer != nullptr)
        m_observer->OnCropboardFrameDestroyed();
}

// ---- Status and rulers ----

void CCropboardFrame::SetCropStatus(int pane, const CString& text)
{
    if (m_statusBar.GetHandle() != nullptr && pane >= 0 && pane < m_statusBar.GetPaneCount())
        m_statusBar.SetPaneText(pane, text);
}

CRulerWindow* CCropboardFrame::GetCropRuler(bool vertical)
{
    CRulerWindow& ruler = vertical ? m_verticalRuler : m_horizontalRuler;
    if (ruler.GetHandle() == nullptr || m_context.GetShowRuler() == 0)
        return nullptr;
    return &ruler;
}

// ---- Commands ----

bool CCropboardFrame::ApplyCropSize(int width, int height)
{
    if (!m_context.SetCropSize(width, height))
        return false;
    m_view.SetCropSize(width, height, false);
    return true;
}

void CCropboardFrame::Customize()
{
    CDialogCustomizeCropSize dialog(m_window, m_context.GetCropWidth(), m_context.GetCropHeight());
    if (dialog.DoModal() == IDOK)
        ApplyCropSize(dialog.GetWidth(), dialog.GetHeight());
}

void CCropboardFrame::ShowHelp()
{
    const CModule* module = GetAppTextModule();
    DWORD size = 0;
    const void* document = nullptr;
    if (module != nullptr)
        document = module->FindResourceData(L"Binary", MAKEINTRESOURCEW(kCropboardHelpId), &size);
    if (document == nullptr)
        document = FindModuleResourceData(GetModuleHandleW(nullptr), 0, L"Binary",
                                          MAKEINTRESOURCEW(kCropboardHelpId), &size);
    // The resource's memory is read-only: the document goes into a stream
    // of its own.
    CMemoryStream stream(nullptr, 4096);
    if (document != nullptr && size > 0 &&
        (stream.Write(document, static_cast<uint32_t>(size)) != size || !stream.Seek(0, 0, nullptr)))
        return;
    CString caption;
    LoadCropboardText(kCropboardCaptionText, caption);
    CHelpWindow::ShowHelpWindow(m_window, caption, kCropboardIconId, document != nullptr ? &stream : nullptr,
                                GetModuleHandleW(nullptr));
}

bool CCropboardFrame::OnFrameCommand(UINT id)
{
    if (id >= kCropCommandFirstPreset && id <= kCropCommandLastPreset) {
        const SIZE& preset = kPresets[id - kCropCommandFirstPreset];
        ApplyCropSize(preset.cx, preset.cy);
        return true;
    }
    switch (id) {
    case kCropCommandExit:
        SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case kCropCommandZoomView:
    case kCropCommandZoomImage: {
        const int mode = id == kCropCommandZoomImage ? 1 : 0;
        m_context.SetCropMode(mode);
        m_view.SetCropMode(mode);
        return true;
    }
    case kCropCommandCustomize:
        Customize();
        return true;
    case kCropCommandCropSize:
        if (m_context.GetCropWidth() > 0 && m_context.GetCropHeight() > 0)
            ApplyCropSize(m_context.GetCropWidth(), m_context.GetCropHeight());
        return true;
    case kCropCommandCropMode:
        return true;
    case kCropCommandMenu:
        m_context.SetShowMenu(!m_context.GetShowMenu());
        m_mainBar.ShowMenuBand(m_context.GetShowMenu() != 0);
        Layout();
        return true;
    case kCropCommandToolBar:
        m_context.SetShowToolBar(!m_context.GetShowToolBar());
        m_mainBar.ShowToolBand(m_context.GetShowToolBar() != 0);
        Layout();
        return true;
    case kCropCommandStatus:
        m_context.SetShowStatus(!m_context.GetShowStatus());
        if (m_statusBar.GetHandle() != nullptr)
            ::ShowWindow(m_statusBar, m_context.GetShowStatus() != 0 ? SW_SHOW : SW_HIDE);
        Layout();
        return true;
    case kCropCommandRulers:
        m_context.SetShowRuler(!m_context.GetShowRuler());
        Layout();
        return true;
    case kCropCommandNoGrid:
    case kCropCommandLargeGrid:
    case kCropCommandSmallGrid: {
        const int grid = id == kCropCommandNoGrid ? 0 : id == kCropCommandLargeGrid ? 1 : 2;
        m_context.SetShowGrid(grid);
        m_view.SetGrid(grid);
        return true;
    }
    case kCropCommandHelp:
        ShowHelp();
        return true;
    default:
        return false;
    }
}

void CCropboardFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (m_view.GetHandle() != nullptr && m_view.UpdateCommand(commandUI))
        return;
    const UINT id = commandUI->m_id;
    if (id >= kCropCommandFirstPreset && id <= kCropCommandLastPreset) {
        const SIZE& preset = kPresets[id - kCropCommandFirstPreset];
        commandUI->Enable(true);
        commandUI->SetCheck(
            preset.cx == m_context.GetCropWidth() && preset.cy == m_context.GetCropHeight() ? 1 : 0);
        return;
    }
    switch (id) {
    case kCropCommandExit:
    case kCropCommandCustomize:
    case kCropCommandCropSize:
    case kCropCommandCropMode:
    case kCropCommandHelp:
        commandUI->Enable(true);
        return;
    case kCropCommandZoomView:
    case kCropCommandZoomImage:
        commandUI->Enable(true);
        commandUI->SetCheck((id == kCropCommandZoomImage ? 1 : 0) == m_view.GetCropMode() ? 1 : 0);
        return;
    case kCropCommandMenu:
    case kCropCommandToolBar:
    case kCropCommandStatus:
    case kCropCommandRulers: {
        const int flag = id == kCropCommandMenu      ? m_context.GetShowMenu()
                         : id == kCropCommandToolBar ? m_context.GetShowToolBar()
                         : id == kCropCommandStatus  ? m_context.GetShowStatus()
                                                     : m_context.GetShowRuler();
        commandUI->Enable(true);
        commandUI->SetCheck(flag != 0 ? 1 : 0);
        return;
    }
    case kCropCommandNoGrid:
    case kCropCommandLargeGrid:
    case kCropCommandSmallGrid: {
        const int grid = id == kCropCommandNoGrid ? 0 : id == kCropCommandLargeGrid ? 1 : 2;
        commandUI->Enable(true);
        commandUI->SetCheck(grid == m_view.GetGrid() ? 1 : 0);
        return;
    }
    default:
        commandUI->Enable(false);
        return;
    }
}

void CCropboardFrame::RebuildCropSizeMenu(HMENU menu)
{
    int count = GetMenuItemCount(menu);
    // Everything but "Customize..." and "Swap" goes, whatever an earlier
    // opening left.
    while (count > 2) {
        DeleteMenu(menu, 0, MF_BYPOSITION);
        --count;
    }
    CString format = LoadCropboardFormat(kCropboardPresetText);
    for (int index = 0; index < kPresetCount; ++index) {
        CString text;
        text.Format(format, static_cast<int>(kPresets[index].cx), static_cast<int>(kPresets[index].cy));
        InsertMenuW(menu, static_cast<UINT>(index), MF_BYPOSITION | MF_STRING,
                    kCropCommandFirstPreset + index, text);
    }
    InsertMenuW(menu, kPresetCount, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CCropboardFrame::OnPopupMenu(HMENU menu, UINT)
{
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (GetMenuItemID(menu, index) == kCropCommandCustomize) {
            RebuildCropSizeMenu(menu);
            return;
        }
    }
}

bool CCropboardFrame::GetToolTipText(UINT id, CString& text)
{
    if (!m_mainBar.GetToolTipText(id, text))
        return false;
    // The tool bar takes a tip of up to 79 characters into its own buffer.
    if (text.GetLength() >= kToolTipBuffer)
        text = CString(text.GetText(), 0, kToolTipBuffer - 1);
    return true;
}

void CCropboardFrame::FillToolTip(tagNMTTDISPINFOW* info, const wchar_t* text)
{
    FillToolTipText(reinterpret_cast<NMTTDISPINFOW*>(info), text);
}

void CCropboardFrame::ShowDropDown(UINT command, const RECT& button)
{
    HMENU popup = m_mainBar.FindSubMenu(
        command == kCropCommandCropSize ? kCropCommandCustomize : static_cast<UINT>(kCropCommandZoomView));
    if (popup == nullptr)
        return;
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left, button.bottom,
                     m_window, nullptr);
}

bool CCropboardFrame::OnNotify(NMHDR* header, LRESULT& result)
{
    if (AnswerToolTipRequest(*this, header)) {
        result = 0;
        return true;
    }
    if (header->code == TBN_DROPDOWN) {
        const auto* tool = reinterpret_cast<const NMTOOLBARW*>(header);
        const UINT command = static_cast<UINT>(tool->iItem);
        if (command != kCropCommandCropSize && command != kCropCommandCropMode)
            return false;
        RECT button{};
        SendMessageW(header->hwndFrom, TB_GETRECT, command, reinterpret_cast<LPARAM>(&button));
        MapWindowPoints(header->hwndFrom, nullptr, reinterpret_cast<POINT*>(&button), 2);
        ShowDropDown(command, button);
        result = TBDDRET_DEFAULT;
        return true;
    }
    return false;
}

// ---- Messages ----

bool CCropboardFrame::PreTranslateMessage(MSG* message)
{
    return PreTranslateWithKeysFirst(message);
}

LRESULT CCropboardFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrame::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Layout();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        // The children cover the client area but for the corner where the
        // rulers meet.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr)
            FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_COMMAND:
        // The view first, as every frame routes; the view answers 0 for a
        // command it took.
        if (m_view.GetHandle() != nullptr && m_view.OnCommand(wParam, lParam) == 0)
            return 0;
        if (OnFrameCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header != nullptr && OnNotify(header, result))
            return result;
        break;
    }
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND: {
        LRESULT result = 0;
        if (ForwardMenuBarMessage(m_mainBar, *this, message, wParam, lParam, result))
            return result;
        break;
    }
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}
