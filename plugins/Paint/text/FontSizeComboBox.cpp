#include "base/core/Platform.h"

#include "plugins/Paint/text/FontSizeComboBox.h"

#include "window/drawing/GuiText.h"

#include <cwchar>
#include <iterator>

namespace paint {

namespace {

constexpr int kFontSizes[] = {5,  6,  7,  8,  9,  10, 11, 12, 14,  16,  18,  20,  22,
                              24, 26, 28, 36, 48, 72, 84, 96, 108, 144, 192, 216, 288};

} // namespace

CFontSizeComboBox::~CFontSizeComboBox()
{
    // The base would destroy the window only after m_edit is gone, and the
    // edit's last messages would reach a dead object.
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow();
}

const int* CFontSizeComboBox::GetSizes()
{
    return kFontSizes;
}

int CFontSizeComboBox::GetSizeCount()
{
    return static_cast<int>(std::size(kFontSizes));
}

int CFontSizeComboBox::ParseSize(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    int value = 0;
    int digits = 0;
    for (const wchar_t* at = text; *at >= L'0' && *at <= L'9'; ++at) {
        if (++digits > CFontSizeEdit::kMaxDigits)
            return 0;
        value = value * 10 + (*at - L'0');
    }
    return value;
}

bool CFontSizeComboBox::Create(CWindow* parent, const RECT& rect)
{
    if (!CComboBox::Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, rect, parent, kId))
        return false;
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    for (const int size : kFontSizes) {
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"%d", size);
        AddString(text);
    }
    // The edit part usually first shows itself by asking for its colours;
    // binding it now makes the limits hold before it was ever painted.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(m_window, &info) && info.hwndItem != nullptr)
        SubclassEdit(info.hwndItem);
    return true;
}

int CFontSizeComboBox::GetSize() const
{
    if (m_window == nullptr)
        return 0;
    const int selected = GetCurSel();
    if (selected >= 0)
        return ParseSize(GetLBText(selected));
    CString typed;
    if (!GetWindowText(typed))
        return 0;
    return ParseSize(typed);
}

void CFontSizeComboBox::ShowSize(int size)
{
    if (m_window == nullptr)
        return;
    for (int index = 0; index < GetSizeCount(); ++index) {
        if (kFontSizes[index] == size) {
            if (GetCurSel() != index)
                SetCurSel(index);
            return;
        }
    }
    SetCurSel(-1);
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%d", size);
    SetWindowTextW(m_window, text);
}

bool CFontSizeComboBox::SubclassEdit(HWND edit)
{
    if (m_edit.GetHandle() != nullptr)
        return true;
    if (edit == nullptr || !m_edit.SubclassWindow(edit))
        return false;
    m_edit.Prepare();
    return true;
}

LRESULT CFontSizeComboBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLOREDIT:
        SubclassEdit(reinterpret_cast<HWND>(lParam));
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && lParam != 0 &&
            reinterpret_cast<HWND>(lParam) == m_edit.GetHandle()) {
            // The box first settles its list against the typed text (a typed
            // size leaves no entry selected), then the size is read.
            const LRESULT result = CComboBox::HandleMessage(message, wParam, lParam);
            m_edit.SendSizeCommand();
            return result;
        }
        break;
    }
    return CComboBox::HandleMessage(message, wParam, lParam);
}

} // namespace paint
