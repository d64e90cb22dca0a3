#include "base/core/Platform.h"

#include "plugins/Paint/text/FontSizeEdit.h"

#include "plugins/Paint/text/FontSizeComboBox.h"

namespace paint {

void CFontSizeEdit::Prepare()
{
    if (m_window == nullptr)
        return;
    SendMessageW(m_window, EM_LIMITTEXT, kMaxDigits, 0);
    ModifyStyle(0, ES_NUMBER);
}

void CFontSizeEdit::SendSizeCommand()
{
    HWND box = m_window != nullptr ? ::GetParent(m_window) : nullptr;
    HWND boxParent = box != nullptr ? ::GetParent(box) : nullptr;
    if (boxParent == nullptr)
        return;
    SendMessageW(boxParent, WM_COMMAND, MAKEWPARAM(CFontSizeComboBox::kId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

LRESULT CFontSizeEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            SendSizeCommand();
            return 0;
        }
        break;
    case WM_CHAR: {
        const auto ch = static_cast<wchar_t>(wParam);
        // Enter was taken at its key-down. The number style refuses letters
        // already; this also holds where a control ignores a style set after
        // creation. Control characters (Backspace, Ctrl+V...) pass.
        if (ch == L'\r' || ch == L'\n')
            return 0;
        if (ch >= L' ' && (ch < L'0' || ch > L'9')) {
            MessageBeep(MB_OK);
            return 0;
        }
        break;
    }
    }
    return CEdit::HandleMessage(message, wParam, lParam);
}

} // namespace paint
