#include "base/core/Platform.h"

#include "plugins/Paint/text/TextToolBar.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintTextFrameResources.h"
#include "plugins/Paint/text/TextAttributes.h"

#include <commctrl.h>

namespace paint {

namespace {

constexpr int kButtonIds[CTextToolBar::kButtonCount] = {0,
                                                        0,
                                                        0,
                                                        0,
                                                        ID_TEXTFRAME_BOLD,
                                                        ID_TEXTFRAME_ITALIC,
                                                        ID_TEXTFRAME_UNDERLINE,
                                                        0,
                                                        ID_TEXTFRAME_ALIGN_LEFT,
                                                        ID_TEXTFRAME_ALIGN_CENTER,
                                                        ID_TEXTFRAME_ALIGN_RIGHT,
                                                        0,
                                                        ID_TEXTFRAME_TEXT_ANGLE};
// The separators the two boxes sit over.
constexpr int kFontListIndex = 0;
constexpr int kSizeBoxIndex = 2;
constexpr SIZE kImageSize{16, 16};
constexpr int kButtonPadding = 8;

} // namespace

const int* CTextToolBar::GetButtonIds()
{
    return kButtonIds;
}

bool CTextToolBar::CreateBar(CWindow* parent, UINT id, HWND frame)
{
    m_frame = frame;
    SetButtonMargin(SIZE{kButtonPadding, kButtonPadding});
    if (!CreateEx(parent, id, WS_CHILD | WS_VISIBLE | TBSTYLE_TRANSPARENT | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS))
        return false;
    // Buttons, notices and the drop-down go to the frame, not to the rebar.
    if (frame != nullptr)
        SendMessageW(m_window, TB_SETPARENT, reinterpret_cast<WPARAM>(frame), 0);
    if (!BuildButtons() || !CreateBoxes())
        return false;
    return true;
}

bool CTextToolBar::BuildButtons()
{
    const kit::CApplication* application = kit::GetApplication();
    ToolBitmapDesc strip;
    // The pictures have no language: they always come from the library.
    strip.instance = application != nullptr ? application->GetInstance() : nullptr;
    strip.resource = MAKEINTRESOURCEW(IDB_TEXTFRAME_TOOLBAR);
    strip.mask = RGB(255, 255, 255);
    if (strip.instance == nullptr || !AddBitmapButtons(kButtonIds, kButtonCount, kImageSize, strip)) {
        // Blank buttons still work.
        if (!SetButtons(kButtonIds, kButtonCount))
            return false;
        SetSizes(SIZE{kImageSize.cx + kButtonPadding, kImageSize.cy + kButtonPadding}, kImageSize);
    }
    SetDropDown(ID_TEXTFRAME_TEXT_ANGLE, false);
    return true;
}

bool CTextToolBar::CreateBoxes()
{
    SetButtonInfo(kFontListIndex, 0, BTNS_SEP, kFontListWidth);
    SetButtonInfo(kSizeBoxIndex, 0, BTNS_SEP, kSizeBoxWidth);
    const RECT empty{0, 0, 0, kDropHeight};
    if (!m_fontList.Create(this, empty) || !m_sizeBox.Create(this, empty))
        return false;
    m_fontList.Fill(CSystemFonts::GetSystemFonts());
    PlaceBox(m_fontList, kFontListIndex, kFontListWidth);
    PlaceBox(m_sizeBox, kSizeBoxIndex, kSizeBoxWidth);
    int width = 0;
    int height = 0;
    GetIdealSize(width, height);
    return true;
}

void CTextToolBar::PlaceBox(CWindow& box, int index, int width)
{
    RECT item{};
    GetItemRect(index, &item);
    // A combo box's window height is its height when dropped.
    box.MoveWindow(item.left, item.top, width, kDropHeight);
}

void CTextToolBar::CentreBoxes(int barHeight)
{
    for (CWindow* box : {static_cast<CWindow*>(&m_fontList), static_cast<CWindow*>(&m_sizeBox)}) {
        if (box->GetHandle() == nullptr)
            continue;
        RECT shown{};
        GetWindowRect(box->GetHandle(), &shown);
        ScreenToClient(&shown);
        const int top = (barHeight - (shown.bottom - shown.top)) / 2;
        ::SetWindowPos(box->GetHandle(), nullptr, shown.left, top > 0 ? top : 0, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CTextToolBar::GetIdealSize(int& width, int& height)
{
    if (!CToolBarEx::GetIdealSize(width, height))
        return false;
    for (CWindow* box : {static_cast<CWindow*>(&m_fontList), static_cast<CWindow*>(&m_sizeBox)}) {
        if (box->GetHandle() == nullptr)
            continue;
        // The closed height: what the window rectangle shows of the box.
        RECT shown{};
        GetWindowRect(box->GetHandle(), &shown);
        if (shown.bottom - shown.top > height)
            height = shown.bottom - shown.top;
    }
    CentreBoxes(height);
    return true;
}

LRESULT CTextToolBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam != 0 && m_frame != nullptr) {
        HWND from = reinterpret_cast<HWND>(lParam);
        // The boxes' notices are the window's commands.
        if (from == m_fontList.GetHandle() || from == m_sizeBox.GetHandle()) {
            SendMessageW(m_frame, WM_COMMAND, wParam, lParam);
            return 0;
        }
    }
    return CToolBarEx::HandleMessage(message, wParam, lParam);
}

} // namespace paint
