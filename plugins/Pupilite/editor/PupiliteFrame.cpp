#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/PupiliteFrame.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "controls/help/HelpWindow.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/bars/BarFrame.h"
#include "window/bars/SimpleBar.h"
#include "window/controls/WindowDpi.h"
#include "window/core/CmdUI.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

namespace pupilite {

namespace {

// The first paint of the window while it is still cloaked at its new place:
// the bar's area in the bar's colour, the view's in the workspace colour, the
// rest in the button face, so nothing flashes when it appears.
struct SFirstPaint
{
    HWND frame;
    CSimpleBar* bar;
    HWND view;
};

// A child's rectangle in the frame's window coordinates.
bool ChildRectInFrame(HWND frame, HWND child, RECT& rect)
{
    if (child == nullptr || !::IsWindowVisible(child))
        return false;
    RECT outer{};
    ::GetWindowRect(frame, &outer);
    ::GetWindowRect(child, &rect);
    ::OffsetRect(&rect, -outer.left, -outer.top);
    return true;
}

void PaintFirstFrame(void* data, HDC dc, const RECT& client)
{
    const auto* paint = static_cast<const SFirstPaint*>(data);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT rect{};
    if (paint->bar != nullptr && ChildRectInFrame(paint->frame, paint->bar->GetHandle(), rect))
        ::FillRect(dc, &rect, paint->bar->GetBackgroundBrush());
    if (ChildRectInFrame(paint->frame, paint->view, rect))
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_APPWORKSPACE));
}

bool LoadPupiliteText(UINT id, CString& text)
{
    const kit::CApplication* application = kit::GetApplication();
    return application != nullptr && application->LoadString(id, text);
}

} // namespace

CPupiliteFrame::~CPupiliteFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (IsWindowAlive())
        DestroyWindow();
}

int CPupiliteFrame::IsWindowAlive() const
{
    return m_window != nullptr && ::IsWindow(m_window) ? 1 : 0;
}

CImage* CPupiliteFrame::GetWorkingImage()
{
    CPupiliteDocument* document = GetDocumentObject();
    return document != nullptr ? document->GetWorkingImage() : nullptr;
}

bool CPupiliteFrame::HasChanges() const
{
    const CPupiliteDocument* document = GetDocumentObject();
    return document != nullptr && document->IsModified() != 0;
}

int CPupiliteFrame::Create(HWND owner, const wchar_t* title)
{
    if (m_controller == nullptr || IsWindowAlive())
        return 0;
    m_owner = owner;
    m_title = title != nullptr ? title : L"";
    m_result = kResultNone;
    if (!RegisterWindowClasses(kGeneralClass))
        return 0;
    CString caption;
    LoadPupiliteText(IDS_PUPILITE_CAPTION, caption);
    // Unowned, like the help window: the main window it stands in for is
    // hidden while it runs, and an owned window would have no task-bar
    // button then.
    return CFrame::Create(caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr)
               ? 1
               : 0;
}

int CPupiliteFrame::OpenImage(const wchar_t* path, CImage& image)
{
    CPupiliteDocument* document = GetDocumentObject();
    if (document == nullptr || !document->OpenWithImage(path, image))
        return 0;
    m_view.SetDocument(document);
    return 1;
}

// ---- Creation and layout ----

int CPupiliteFrame::OnCreate()
{
    if (CSimpleBar* bar = GetMainBar())
        CreateFrameBar(*bar, this, kBarId, this);
    if (m_statusBar.Create(this, kStatusBarId)) {
        const int percent = static_cast<int>(GetWindowDpiPercent(m_window));
        int widths[CPupiliteView::kPaneCount];
        UINT ids[CPupiliteView::kPaneCount];
        for (int pane = 0; pane < CPupiliteView::kPaneCount; ++pane) {
            // A width of 0 would be a quarter of the screen; a negative one is
            // none, and the stretch style then gives the pane the rest.
            widths[pane] = kStatusPaneWidths[pane] < 0 ? -1 : kStatusPaneWidths[pane] * percent / 100;
            ids[pane] = static_cast<UINT>(pane);
        }
        m_statusBar.SetPanes(CPupiliteView::kPaneCount, widths, ids);
        for (int pane = 0; pane < CPupiliteView::kPaneCount; ++pane)
            if (kStatusPaneWidths[pane] < 0)
                m_statusBar.SetPaneStyle(pane, m_statusBar.GetPaneStyle(pane) | CStatusBar::kStretch);
    }
    m_view.SetSite(this);
    return m_view.Create(m_window) ? 0 : -1;
}

void CPupiliteFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    const kit::CApplication* application = kit::GetApplication();
    // Icons, keys and pictures carry no text: they come from the library
    // itself, whichever language pack is chosen.
    HINSTANCE library = application != nullptr ? application->GetInstance() : GetModuleHandleW(nullptr);
    const SIZE small = GetIconMetrics(true);
    HANDLE big = LoadImageW(library, MAKEINTRESOURCEW(IDI_PUPILITE_EDITOR), IMAGE_ICON, 0, 0,
                            LR_DEFAULTSIZE | LR_SHARED);
    HANDLE little =
        LoadImageW(library, MAKEINTRESOURCEW(IDI_PUPILITE_EDITOR), IMAGE_ICON, small.cx, small.cy, LR_SHARED);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    LoadAccelerators(library, MAKEINTRESOURCEW(IDR_PUPILITE_ACCELERATORS));
    if (GetActiveView() == nullptr)
        SetActiveView(&m_view, false);
    m_context.Load();
    m_view.SetShowLabels(m_context.GetShowPosition());
    ApplyShowFlags();
    SetStatusText(CPupiliteView::kPathPane, m_title);
    TakeMainWindowPlace();
}

void CPupiliteFrame::TakeMainWindowPlace()
{
    m_handover.SetController(m_controller);
    m_handover.SetCloaking(m_cloaking);
    SFirstPaint paint{m_window, GetMainBar(), m_view.GetHandle()};
    m_handover.ShowAtMainPlacement(m_window, nullptr, &PaintFirstFrame, &paint);
    UpdateWindow(m_window);
    Layout();
    m_handover.HideMainWindow();
}

void CPupiliteFrame::ApplyShowFlags()
{
    if (CSimpleBar* bar = GetMainBar()) {
        bar->ShowMenuBand(m_context.GetShowMenu() != 0);
        bar->ShowToolBand(m_context.GetShowToolBar() != 0);
    }
    if (m_statusBar.GetHandle() != nullptr)
        ::ShowWindow(m_statusBar, m_context.GetShowStatus() != 0 ? SW_SHOW : SW_HIDE);
    Layout();
}

void CPupiliteFrame::Layout()
{
    if (m_window == nullptr)
        return;
    const RECT rest = LayoutFrameBars(m_window, GetMainBar(), &m_statusBar, m_context.GetShowStatus() != 0);
    if (m_view.GetHandle() != nullptr)
        ::MoveWindow(m_view, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top, TRUE);
}

// ---- Status ----

void CPupiliteFrame::SetStatusText(int pane, const wchar_t* text)
{
    if (m_statusBar.GetHandle() != nullptr && pane >= 0 && pane < m_statusBar.GetPaneCount())
        m_statusBar.SetPaneText(pane, CString(text != nullptr ? text : L""));
}

// ---- Closing ----

int CPupiliteFrame::EndEditing(int result)
{
    m_result = result;
    // Posted: a tool-bar button that ends the editor is still inside its own
    // click when its command arrives, and must not be destroyed under it.
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    return 1;
}

void CPupiliteFrame::OnClose()
{
    if (!CanClose())
        return;
    m_handover.GiveBackFrom(m_window);
    DestroyWindow();
}

void CPupiliteFrame::OnDestroy()
{
    m_context.SetShowPosition(m_view.GetShowLabels());
    m_context.Save();
    // A window destroyed without WM_CLOSE (its owner object going) still
    // gives the main window back, where it was.
    m_handover.GiveBack(nullptr);
    // No quit message: the editing service ends its own loop when told.
    if (m_observer != nullptr)
        m_observer->OnPupiliteFrameDestroyed();
}

// ---- Commands ----

void CPupiliteFrame::ShowHelp()
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return;
    // The resource's memory is read-only: the page goes into a stream of its
    // own.
    CMemoryStream stream(nullptr, 4096);
    const bool loaded =
        application->LoadBinaryResource(IDR_PUPILITE_HELP, &stream) && stream.Seek(0, 0, nullptr);
    CString title;
    LoadPupiliteText(IDS_PUPILITE_HELP_TITLE, title);
    CHelpWindow::ShowHelpWindow(m_window, title, IDI_PUPILITE_EDITOR, loaded ? &stream : nullptr,
                                application->GetInstance());
}

bool CPupiliteFrame::OnFrameCommand(UINT id)
{
    switch (id) {
    case ID_PUPILITE_OK:
    case ID_PUPILITE_OK_AND_SAVE:
        // The accelerators send these whatever their state: an unchanged
        // image handed back would be saved again for nothing (and re-encoded
        // with loss, for a JPEG).
        if (HasChanges())
            EndEditing(id == ID_PUPILITE_OK ? kResultOk : kResultOkAndSave);
        return true;
    case ID_PUPILITE_EXIT:
        SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case ID_PUPILITE_HELP:
        ShowHelp();
        return true;
    case ID_PUPILITE_MENU:
        m_context.SetShowMenu(!m_context.GetShowMenu());
        ApplyShowFlags();
        return true;
    case ID_PUPILITE_TOOLBAR:
        m_context.SetShowToolBar(!m_context.GetShowToolBar());
        ApplyShowFlags();
        return true;
    case ID_PUPILITE_STATUS: {
        m_context.SetShowStatus(!m_context.GetShowStatus());
        ApplyShowFlags();
        RECT client{};
        GetClientRect(m_window, &client);
        SendMessageW(m_window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        return true;
    }
    default:
        return false;
    }
}

void CPupiliteFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (m_view.GetHandle() != nullptr && m_view.UpdateCommand(commandUI))
        return;
    switch (commandUI->m_id) {
    case ID_PUPILITE_OK:
    case ID_PUPILITE_OK_AND_SAVE:
        commandUI->Enable(HasChanges());
        return;
    case ID_PUPILITE_EXIT:
    case ID_PUPILITE_HELP:
        commandUI->Enable(true);
        return;
    case ID_PUPILITE_MENU:
    case ID_PUPILITE_TOOLBAR:
    case ID_PUPILITE_STATUS: {
        const int flag = commandUI->m_id == ID_PUPILITE_MENU      ? m_context.GetShowMenu()
                         : commandUI->m_id == ID_PUPILITE_TOOLBAR ? m_context.GetShowToolBar()
                                                                  : m_context.GetShowStatus();
        commandUI->Enable(true);
        commandUI->SetCheck(flag != 0 ? 1 : 0);
        return;
    }
    default:
        commandUI->Enable(false);
        return;
    }
}

bool CPupiliteFrame::GetToolTipText(UINT id, CString& text)
{
    CSimpleBar* bar = GetMainBar();
    return bar != nullptr && bar->GetToolTipText(id, text);
}

// ---- Messages ----

bool CPupiliteFrame::PreTranslateMessage(MSG* message)
{
    return PreTranslateWithKeysFirst(message);
}

LRESULT CPupiliteFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrame::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Layout();
        break;
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT:
        // The children cover the client area.
        ValidateRect(m_window, nullptr);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_COMMAND:
        if (OnFrameCommand(LOWORD(wParam)))
            return 0;
        // Anything else goes to the active view, the red-eye view.
        break;
    case WM_NOTIFY:
        if (AnswerToolTipRequest(*this, reinterpret_cast<NMHDR*>(lParam)))
            return 0;
        break;
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_MENUCHAR:
    case WM_NCACTIVATE:
    case WM_SYSCOMMAND:
        if (CSimpleBar* bar = GetMainBar()) {
            LRESULT result = 0;
            if (ForwardMenuBarMessage(*bar, *this, message, wParam, lParam, result))
                return result;
        }
        break;
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

} // namespace pupilite
