#include "base/core/Platform.h"

#include "operations/print/PrintPreviewFrame.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "image/raster/Image.h"
#include "operations/print/PrintPlacement.h"
#include "window/core/CmdUI.h"
#include "window/drawing/Metrics.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {CPrintPreviewFrame::kTextCaption, L"Print Preview"},
    {CPrintPreviewFrame::kTextPrint, L"Print"},
    {CPrintPreviewFrame::kTextPrintOptions, L"Print Options"},
    {CPrintPreviewFrame::kTextZoom, L"Zoom"},
    {CPrintPreviewFrame::kTextClose, L"Close"},
    {CPrintPreviewFrame::kTextZoomPercent, L"%d%%"},
};

const wchar_t* BuiltIn(UINT id)
{
    for (const CTextEntry& entry : kEnglishTexts)
        if (entry.id == id)
            return entry.text;
    return L"";
}

} // namespace

CString CPrintPreviewFrame::LoadText(UINT id)
{
    CString text;
    if (!LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text))
        text = BuiltIn(id);
    return text;
}

CPrintPreviewFrame::CPrintPreviewFrame() = default;

CPrintPreviewFrame::~CPrintPreviewFrame()
{
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr && ::IsWindow(m_window))
        DestroyWindow();
}

bool CPrintPreviewFrame::CreateFrame()
{
    if (!RegisterWindowClasses(kGeneralClass)) {
        PostNcDestroy();
        return false;
    }
    return Create(LoadText(kTextCaption), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr);
}

void CPrintPreviewFrame::PostNcDestroy()
{
    delete this;
}

// ---- Creation and layout ----

void CPrintPreviewFrame::CreateToolBar()
{
    if (!m_toolBar.Create(this, kToolBarId, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS))
        return;
    m_toolBar.SetCmdTarget(this);
    static constexpr int kButtons[] = {
        CPrintPreview::kCmdPrint, CPrintPreview::kCmdPrintOptions, 0, CPrintPreview::kCmdZoom, 0, kCmdClose};
    ToolBitmapDesc normal;
    normal.instance = ::GetModuleHandleW(nullptr);
    normal.resource = MAKEINTRESOURCEW(kToolBitmapId);
    ToolBitmapDesc hot = normal;
    hot.resource = MAKEINTRESOURCEW(kHotToolBitmapId);
    // Without its pictures the bar still works, with empty buttons.
    m_toolBar.AddBitmapButtons(kButtons, static_cast<int>(std::size(kButtons)), kToolImageSize, normal, &hot);
    ::SendMessageW(m_toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
}

int CPrintPreviewFrame::OnCreate()
{
    CreateToolBar();
    m_view.Subscribe(this, nullptr, 0);
    m_view.SetMultiImagePreview(0);
    m_view.SetFrame(this);
    if (!m_view.Create(this, kViewId))
        return -1;
    if (m_statusBar.Create(this, kStatusBarId)) {
        const int widths[2] = {-1, kZoomPaneWidth};
        const UINT ids[2] = {0, 1};
        m_statusBar.SetPanes(2, widths, ids);
        OnZoomChanged(m_view.GetEffectiveZoom());
    }
    return 0;
}

void CPrintPreviewFrame::LoadFrameResources()
{
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const SIZE small = GetIconMetrics(true);
    HANDLE big =
        ::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    HANDLE little =
        ::LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, small.cx, small.cy, LR_SHARED);
    ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
    LoadAccelerators(instance, MAKEINTRESOURCEW(kAcceleratorsId));
}

void CPrintPreviewFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    LoadFrameResources();
    if (GetActiveView() == nullptr && m_view.GetHandle() != nullptr)
        SetActiveView(&m_view, false);
    Layout();
}

void CPrintPreviewFrame::Layout()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_window, &client);
    int top = 0;
    int bottom = client.bottom;
    if (m_toolBar.GetHandle() != nullptr) {
        if (m_toolBarVisible) {
            const int height = std::max(m_toolBar.GetButtonHeight(), 1) + 4;
            ::MoveWindow(m_toolBar, 0, 0, client.right, height, TRUE);
            ::ShowWindow(m_toolBar, SW_SHOWNA);
            top = height;
        } else {
            ::ShowWindow(m_toolBar, SW_HIDE);
        }
    }
    if (m_statusBar.GetHandle() != nullptr) {
        if (m_statusBarVisible) {
            ::ShowWindow(m_statusBar, SW_SHOWNA);
            RECT bar{};
            ::GetWindowRect(m_statusBar, &bar);
            const int height = bar.bottom - bar.top;
            ::MoveWindow(m_statusBar, 0, client.bottom - height, client.right, height, TRUE);
            ::SendMessageW(m_statusBar, WM_SIZE, 0, 0);
            bottom -= height;
        } else {
            ::ShowWindow(m_statusBar, SW_HIDE);
        }
    }
    if (m_view.GetHandle() != nullptr)
        ::MoveWindow(m_view, 0, top, client.right, std::max(0, bottom - top), TRUE);
}

// ---- Texts ----

bool CPrintPreviewFrame::GetToolTipText(UINT id, CString& text)
{
    UINT textId = 0;
    switch (id) {
    case CPrintPreview::kCmdPrint:
        textId = kTextPrint;
        break;
    case CPrintPreview::kCmdPrintOptions:
        textId = kTextPrintOptions;
        break;
    case CPrintPreview::kCmdZoom:
        textId = kTextZoom;
        break;
    case kCmdClose:
        textId = kTextClose;
        break;
    default:
        return false;
    }
    text = LoadText(textId);
    // The tool bar takes a tip of up to 79 characters into its own buffer.
    if (text.GetLength() >= kToolTipBuffer)
        text = CString(text.GetText(), 0, kToolTipBuffer - 1);
    return true;
}

void CPrintPreviewFrame::OnZoomChanged(float zoom)
{
    if (m_statusBar.GetHandle() == nullptr || m_statusBar.GetPaneCount() < 2)
        return;
    CString percent;
    percent.Format(CheckedFormat(LoadText(kTextZoomPercent), BuiltIn(kTextZoomPercent)),
                   static_cast<int>(zoom * 100.0f + 0.5f));
    m_statusBar.SetPaneText(1, percent);
    m_statusBar.SetPaneText(0, m_view.GetTitle());
}

// ---- Commands ----

void CPrintPreviewFrame::OnClose()
{
    DestroyWindow();
}

bool CPrintPreviewFrame::OnFrameCommand(UINT id)
{
    switch (id) {
    case kCmdClose:
        ::SendMessageW(m_window, WM_CLOSE, 0, 0);
        return true;
    case kCmdStatusBar:
        m_statusBarVisible = !m_statusBarVisible;
        Layout();
        return true;
    case kCmdToolBar:
        m_toolBarVisible = !m_toolBarVisible;
        Layout();
        return true;
    default:
        return false;
    }
}

void CPrintPreviewFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case kCmdClose:
        commandUI->Enable(true);
        return;
    case kCmdStatusBar:
    case kCmdToolBar:
        commandUI->Enable(true);
        commandUI->SetCheck(commandUI->m_id == kCmdStatusBar ? m_statusBarVisible : m_toolBarVisible);
        return;
    default:
        break;
    }
    if (CView* view = GetActiveView())
        view->OnUpdateCmdUI(commandUI);
    else
        commandUI->Enable(false);
}

// ---- Messages ----

bool CPrintPreviewFrame::PreTranslateMessage(MSG* message)
{
    if (m_window == nullptr || IsDestroying())
        return false;
    // The frame's keys come first, for every window inside it.
    if ((message->hwnd == m_window || ::IsChild(m_window, message->hwnd)) && TranslateAccelerator(message))
        return true;
    return CFrame::PreTranslateMessage(message);
}

LRESULT CPrintPreviewFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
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
        // The children cover the client area, but the flat tool bar has the
        // frame erase its background through this message.
        {
            HDC dc = reinterpret_cast<HDC>(wParam);
            RECT area{};
            if (::GetClipBox(dc, &area) != ERROR)
                ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
    case WM_PAINT:
        // The children cover the client area.
        ::ValidateRect(m_window, nullptr);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        m_view.Unsubscribe(this);
        break;
    case WM_COMMAND:
        if (OnFrameCommand(LOWORD(wParam)))
            return 0;
        break;
    default:
        break;
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

bool ShowPrintPreviewFrame(const CImage* image, const wchar_t* title, const CPrintOption* option)
{
    if (image == nullptr || !image->IsValid())
        return false;
    (void)GetPrintDevModeForSize(SIZE{image->GetWidth(), std::abs(image->GetHeight())});
    std::unique_ptr<CPrintPreviewFrame> frame(new (std::nothrow) CPrintPreviewFrame);
    if (!frame)
        return false;
    CPrintPreview& view = frame->GetView();
    view.SetPrintOptionSource(option);
    if (!view.SetImage(image))
        return false;
    view.SetTitle(title != nullptr ? title : L"");
    // From here on the frame deletes itself, also when it cannot be made.
    return frame.release()->CreateFrame();
}
