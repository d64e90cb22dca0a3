#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameColors.h"

#include "mainwindow/frame/MainFrame.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "browser/thumbnail/ThumbnailView.h"
#include "controls/visual/VisualManager.h"
#include "viewer/windows/ImageWindow.h"
#include "window/colors/ColorBox.h"
#include "window/colors/ColorPickerWindow.h"

namespace {

constexpr UINT kAutomaticTextId = 1897;
constexpr UINT kOtherColorsTextId = 1898;

CString LoadColorText(UINT id, const wchar_t* builtIn)
{
    CString text;
    if (!LoadMessageText(id, text) || text.IsEmpty())
        text.Assign(builtIn);
    return text;
}

} // namespace

COLORREF CMainFrameColors::GetColor(bool fullScreen) const
{
    const COLORREF stored =
        fullScreen ? m_frame.m_context.GetFullScreenColor() : m_frame.m_context.GetBackground();
    if ((stored & CMainFrameContext::kUserColor) == 0)
        return kAutomaticColor;
    return stored & 0x00FFFFFF;
}

int CMainFrameColors::ChooseColor(bool fullScreen, COLORREF request)
{
    const COLORREF stored =
        fullScreen ? m_frame.m_context.GetFullScreenColor() : m_frame.m_context.GetBackground();
    COLORREF value = 0;
    if (request == kAutomaticColor) {
        // The RGB stays, so a later "Other Colors..." starts from it.
        value = stored & 0x00FFFFFF;
    } else if (request == kAskForColor) {
        COLORREF chosen = stored & 0x00FFFFFF;
        if (!CColorBox::ShowColorDialog(m_frame.GetHandle(), chosen))
            return 0;
        value = (chosen & 0x00FFFFFF) | CMainFrameContext::kUserColor;
    } else {
        value = (request & 0x00FFFFFF) | CMainFrameContext::kUserColor;
    }
    if (fullScreen)
        SetFullScreenColor(value);
    else
        SetBackground(value);
    return 1;
}

void CMainFrameColors::SetBackground(COLORREF color)
{
    if (color == m_frame.m_context.GetBackground())
        return;
    m_frame.m_context.SetBackground(color);
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->WriteInt(nullptr, L"Background", static_cast<int>(color));
    // The manager redraws only when the window look uses this colour.
    if (CVisualManager* visual = GetVisualManager())
        visual->OnBackgroundChanged();
}

void CMainFrameColors::SetFullScreenColor(COLORREF color)
{
    if (color == m_frame.m_context.GetFullScreenColor())
        return;
    m_frame.m_context.SetFullScreenColor(color);
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->WriteInt(nullptr, L"FullScreenColor", static_cast<int>(color));
    if (CVisualManager* visual = GetVisualManager())
        visual->OnFullScreenColorChanged();
}

void CMainFrameColors::SetShowCheckBoard(int show)
{
    show = show != 0 ? 1 : 0;
    m_frame.m_context.SetShowCheckBoard(show);
    if (m_frame.m_environment.settings != nullptr)
        m_frame.m_environment.settings->WriteInt(nullptr, L"ShowCheckBoard", show);
    CImageWindow* window = m_frame.m_mainSplitter.GetImageWindow();
    if (window != nullptr) {
        window->SetShowCheckBoard(show != 0);
        if (window->GetHandle() != nullptr)
            window->Redraw();
    }
    CThumbnailView* thumbnails = m_frame.GetThumbnailView();
    if (thumbnails != nullptr && thumbnails->GetHandle() != nullptr)
        ::InvalidateRect(thumbnails->GetHandle(), nullptr, FALSE);
}

void CMainFrameColors::ShowColorDropDown()
{
    const bool fullScreen = IsHostShiftDown();
    POINT origin{0, 0};
    bool placed = false;
    CCustomizableToolBar& toolBar = m_frame.m_mainBar.GetToolBar();
    if (toolBar.GetHandle() != nullptr) {
        const int index = toolBar.CommandToIndex(kColorDropDownCommand);
        RECT button{};
        if (index >= 0) {
            toolBar.GetItemRect(index, &button);
            origin = POINT{button.left, button.bottom};
            ::ClientToScreen(toolBar.GetHandle(), &origin);
            placed = true;
        }
    }
    if (!placed)
        ::GetCursorPos(&origin);
    const CString automatic = LoadColorText(kAutomaticTextId, L"Automatic");
    const CString other = LoadColorText(kOtherColorsTextId, L"Other Colors...");
    // The popup deletes itself when its window goes; a failed Create leaves
    // it ours.
    auto picker = std::make_unique<CColorPickerWindow>(true);
    if (picker->Create(origin.x, origin.y, GetColor(fullScreen), m_frame.GetHandle(), WS_POPUP, automatic,
                       other))
        picker.release();
}

void CMainFrameColors::OnColorChosen(WPARAM kind, LPARAM color)
{
    // Previews and a close without a choice change nothing.
    if (kind != CColorPickerWindow::kNotifyChoice)
        return;
    ChooseColor(IsHostShiftDown(), static_cast<COLORREF>(color));
}
