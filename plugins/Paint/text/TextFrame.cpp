#include "base/core/Platform.h"

#include "plugins/Paint/text/TextFrame.h"

#include "base/core/HandleOwner.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintTextFrameResources.h"
#include "plugins/Paint/text/DialogTextAngle.h"
#include "window/core/CmdUI.h"

#include <commctrl.h>

namespace paint {

namespace {

constexpr wchar_t kWidthKey[] = L"TextFrame.Width";
constexpr wchar_t kHeightKey[] = L"TextFrame.Height";
// The paint editor's accelerator table: the window answers the editor's
// keys like the editor's own windows (absent until the editor carries it).
constexpr UINT kPaintAcceleratorsId = 114;
constexpr int kVerticalLineAngle = 270;

struct STipPair
{
    UINT command;
    UINT text;
};

constexpr STipPair kTips[] = {
    {ID_TEXTFRAME_BOLD, IDS_TEXTFRAME_TIP_BOLD},
    {ID_TEXTFRAME_ITALIC, IDS_TEXTFRAME_TIP_ITALIC},
    {ID_TEXTFRAME_UNDERLINE, IDS_TEXTFRAME_TIP_UNDERLINE},
    {ID_TEXTFRAME_ALIGN_LEFT, IDS_TEXTFRAME_TIP_ALIGN_LEFT},
    {ID_TEXTFRAME_ALIGN_CENTER, IDS_TEXTFRAME_TIP_ALIGN_CENTER},
    {ID_TEXTFRAME_ALIGN_RIGHT, IDS_TEXTFRAME_TIP_ALIGN_RIGHT},
    {ID_TEXTFRAME_TEXT_ANGLE, IDS_TEXTFRAME_TIP_TEXT_ANGLE},
};

int StyleFlagOf(UINT command)
{
    switch (command) {
    case ID_TEXTFRAME_BOLD:
        return CTextAttributes::kStyleBold;
    case ID_TEXTFRAME_ITALIC:
        return CTextAttributes::kStyleItalic;
    case ID_TEXTFRAME_UNDERLINE:
        return CTextAttributes::kStyleUnderline;
    default:
        return 0;
    }
}

// -1 for a command that is no alignment.
int AlignmentOf(UINT command)
{
    switch (command) {
    case ID_TEXTFRAME_ALIGN_LEFT:
        return CTextAttributes::kAlignLeft;
    case ID_TEXTFRAME_ALIGN_CENTER:
        return CTextAttributes::kAlignCenter;
    case ID_TEXTFRAME_ALIGN_RIGHT:
        return CTextAttributes::kAlignRight;
    default:
        return -1;
    }
}

// A stored size that could not show a window (never written by the window
// itself, which only saves sizes it had) falls back to the default.
int ReadSize(const wchar_t* key, int fallback)
{
    int value = fallback;
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(key, value);
    return value > 0 ? value : fallback;
}

} // namespace

CTextFrame::CTextFrame() = default;

CTextFrame::~CTextFrame()
{
    // The bar's and the view's objects are members: the windows go first.
    if (m_window != nullptr && IsWindow(m_window))
        Close();
}

void CTextFrame::SetAttributes(const CTextAttributes& attributes)
{
    m_attributes.CopyFrom(attributes);
    if (m_window != nullptr)
        RefreshControls();
}

void CTextFrame::Close()
{
    if (m_window == nullptr)
        return;
    HWND focus = GetFocus();
    if (focus != nullptr && (focus == m_window || IsChild(m_window, focus))) {
        // The focus would otherwise fall to whatever window the system picks.
        HWND top = m_owner != nullptr ? GetTopLevelParentOf(m_owner) : nullptr;
        if (top == nullptr)
            top = m_owner;
        if (top != nullptr && IsWindow(top))
            SetFocus(top);
    }
    DestroyWindow();
}

bool CTextFrame::CreateInputWindow(HWND owner, POINT screenPoint)
{
    if (m_window != nullptr)
        return false;
    m_owner = owner;
    const int width = ReadSize(kWidthKey, kDefaultWidth);
    const int height = ReadSize(kHeightKey, kDefaultHeight);
    CString title;
    if (!kit::LoadLibraryText(IDS_TEXTFRAME_TITLE, title))
        title = L"Input Text";
    return Create(title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                  screenPoint.x + kOffset, screenPoint.y + kOffset, width, height, owner, nullptr, nullptr);
}

void CTextFrame::InitialUpdateFrame()
{
    CFrame::InitialUpdateFrame();
    if (HICON big = kit::LoadLibraryIcon(IDI_TEXTFRAME, GetSystemMetrics(SM_CXICON)))
        SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON smallIcon = kit::LoadLibraryIcon(IDI_TEXTFRAME, GetSystemMetrics(SM_CXSMICON)))
        SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    if (const kit::CApplication* application = kit::GetApplication())
        LoadAccelerators(application->GetInstance(), MAKEINTRESOURCEW(kPaintAcceleratorsId));
    SetActiveView(&m_textView, true);
    RefreshControls();
    ShowWindow(SW_SHOW);
    m_shown = 1;
}

bool CTextFrame::PreTranslateMessage(MSG* message)
{
    return CFrame::PreTranslateMessage(message);
}

LRESULT CTextFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CFrame::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        return OnCreate();
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_INITMENUPOPUP:
        return UpdatePopupMenu(reinterpret_cast<HMENU>(wParam), lParam);
    case WM_COMMAND:
        if (OnTextCommand(LOWORD(wParam), HIWORD(wParam)))
            return 0;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (lParam != 0 && OnNotify(reinterpret_cast<NMHDR*>(lParam), result))
            return result;
        break;
    }
    }
    return CFrame::HandleMessage(message, wParam, lParam);
}

int CTextFrame::OnCreate()
{
    RECT client{};
    GetClientRect(m_window, &client);
    if (!m_textBar.Create(this, this))
        return -1;
    m_textView.SetFrame(this);
    if (!m_textView.Create(this, client))
        return -1;
    OnSize();
    return 0;
}

void CTextFrame::OnClose()
{
    // The text block stays placed: only the window goes.
    Close();
}

void CTextFrame::OnDestroy()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (GetWindowPlacement(m_window, &placement)) {
        const RECT& normal = placement.rcNormalPosition;
        if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance()) {
            settings->SetInt(kWidthKey, normal.right - normal.left);
            settings->SetInt(kHeightKey, normal.bottom - normal.top);
        }
    }
    m_shown = 0;
}

void CTextFrame::OnSize()
{
    if (m_window == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    int barHeight = 0;
    if (m_textBar.GetHandle() != nullptr) {
        // The rebar keeps the width and takes the height its band needs.
        m_textBar.MoveWindow(0, 0, client.right, m_textBar.GetBarHeight());
        barHeight = m_textBar.GetBarHeight();
        m_textBar.ShowWindow(barHeight > 0 ? SW_SHOW : SW_HIDE);
    }
    if (m_textView.GetHandle() != nullptr) {
        const int viewHeight = client.bottom - barHeight;
        m_textView.MoveWindow(0, barHeight, client.right, viewHeight > 0 ? viewHeight : 0);
    }
}

bool CTextFrame::OnNotify(NMHDR* header, LRESULT& result)
{
    if (header->code != TBN_DROPDOWN)
        return false;
    const auto* dropDown = reinterpret_cast<const NMTOOLBARW*>(header);
    if (static_cast<UINT>(dropDown->iItem) != ID_TEXTFRAME_TEXT_ANGLE)
        return false;
    RECT button{};
    CTextToolBar& toolBar = m_textBar.GetToolBar();
    toolBar.GetItemRect(toolBar.CommandToIndex(ID_TEXTFRAME_TEXT_ANGLE), &button);
    CWindow::ClientToScreen(toolBar.GetHandle(), &button);
    ShowAngleMenu(button);
    result = TBDDRET_DEFAULT;
    return true;
}

void CTextFrame::ShowAngleMenu(const RECT& button)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return;
    CMenuOwner menu(application->LoadMenu(IDR_TEXTFRAME_ANGLE_MENU));
    HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
    if (popup == nullptr)
        return;
    // Its commands come back to this window: neither the window nor its
    // attributes are touched by the menu itself.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, button.left, button.bottom, 0,
                   m_window, nullptr);
}

void CTextFrame::RunAngleDialog()
{
    CDialogTextAngle dialog(m_window, m_attributes.GetLineAngle(), m_attributes.GetCharAngle());
    if (dialog.DoModal() == IDOK)
        SetAngles(dialog.GetLineAngle(), dialog.GetCharAngle());
}

void CTextFrame::SetAngles(int lineAngle, int charAngle)
{
    if (m_attributes.GetLineAngle() == lineAngle && m_attributes.GetCharAngle() == charAngle)
        return;
    m_attributes.SetLineAngle(lineAngle);
    m_attributes.SetCharAngle(charAngle);
    Notify();
}

bool CTextFrame::OnTextCommand(UINT id, UINT code)
{
    switch (id) {
    case ID_TEXTFRAME_FONT: {
        if (code != CBN_SELCHANGE || m_refreshing)
            return true;
        const CSystemFont* font = m_textBar.GetToolBar().GetFontList().GetSelectedFont();
        if (font == nullptr || font->GetName() == m_attributes.GetSystemFont().GetName())
            return true;
        m_attributes.SetSystemFont(*font);
        Notify();
        return true;
    }
    case ID_TEXTFRAME_SIZE: {
        if (code != CBN_SELCHANGE || m_refreshing)
            return true;
        const int size = m_textBar.GetToolBar().GetSizeBox().GetSize();
        // Every keystroke and Enter ask again: only a new size is news.
        if (size <= 0 || size == m_attributes.GetSize())
            return true;
        m_attributes.SetSize(size);
        Notify();
        return true;
    }
    case ID_TEXTFRAME_BOLD:
    case ID_TEXTFRAME_ITALIC:
    case ID_TEXTFRAME_UNDERLINE: {
        const int flag = StyleFlagOf(id);
        m_attributes.SetStyleFlag(flag, !m_attributes.HasStyleFlag(flag));
        if (Notify())
            UpdateButtons();
        return true;
    }
    case ID_TEXTFRAME_ALIGN_LEFT:
    case ID_TEXTFRAME_ALIGN_CENTER:
    case ID_TEXTFRAME_ALIGN_RIGHT:
        m_attributes.SetAlignment(AlignmentOf(id));
        if (Notify())
            UpdateButtons();
        return true;
    case ID_TEXTFRAME_HORIZONTAL:
        SetAngles(0, 0);
        return true;
    case ID_TEXTFRAME_VERTICAL:
        SetAngles(kVerticalLineAngle, 0);
        return true;
    case ID_TEXTFRAME_TEXT_ANGLE:
        RunAngleDialog();
        return true;
    case CTextRichEdit::kId:
        if (code == EN_CHANGE && !m_refreshing) {
            m_attributes.SetText(m_textView.GetEdit().GetText());
            Notify();
        }
        return true;
    default:
        return false;
    }
}

void CTextFrame::OnUpdateCmdUI(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case ID_TEXTFRAME_BOLD:
    case ID_TEXTFRAME_ITALIC:
    case ID_TEXTFRAME_UNDERLINE:
        commandUI->Enable(true);
        commandUI->SetCheck(m_attributes.HasStyleFlag(StyleFlagOf(commandUI->m_id)) ? 1 : 0);
        return;
    case ID_TEXTFRAME_ALIGN_LEFT:
    case ID_TEXTFRAME_ALIGN_CENTER:
    case ID_TEXTFRAME_ALIGN_RIGHT:
        commandUI->Enable(true);
        commandUI->SetCheck(m_attributes.GetAlignment() == AlignmentOf(commandUI->m_id) ? 1 : 0);
        return;
    case ID_TEXTFRAME_HORIZONTAL:
    case ID_TEXTFRAME_VERTICAL:
    case ID_TEXTFRAME_TEXT_ANGLE:
        commandUI->Enable(true);
        return;
    default:
        // The view knows no command: it disables what it is asked about.
        if (CView* view = GetActiveView())
            view->OnUpdateCmdUI(commandUI);
        else
            CPopupMenuHandler::OnUpdateCmdUI(commandUI);
        return;
    }
}

bool CTextFrame::GetToolTipText(UINT id, CString& text)
{
    for (const STipPair& pair : kTips) {
        if (pair.command != id)
            continue;
        CString loaded;
        if (!kit::LoadLibraryText(pair.text, loaded))
            return false;
        text = loaded;
        return true;
    }
    return false;
}

void CTextFrame::RefreshControls()
{
    m_refreshing = true;
    CTextToolBar& toolBar = m_textBar.GetToolBar();
    toolBar.GetFontList().SelectFace(m_attributes.GetSystemFont().GetName());
    toolBar.GetSizeBox().ShowSize(m_attributes.GetSize());
    CTextRichEdit& edit = m_textView.GetEdit();
    // Setting the same text again would move the caret to the start.
    if (edit.GetHandle() != nullptr && !(edit.GetText() == m_attributes.GetText()))
        edit.SetText(m_attributes.GetText());
    m_refreshing = false;
    UpdateButtons();
}

void CTextFrame::UpdateButtons()
{
    CTextToolBar& toolBar = m_textBar.GetToolBar();
    if (toolBar.GetHandle() != nullptr)
        toolBar.UpdateButtons(static_cast<CToolBarCmdTarget*>(this));
}

bool CTextFrame::Notify()
{
    return NotifyObservers<CTextFrameObserver>(
        [this](CTextFrameObserver* observer) { observer->OnTextChanged(this); });
}

} // namespace paint
