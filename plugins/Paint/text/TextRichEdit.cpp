#include "base/core/Platform.h"

#include "plugins/Paint/text/TextRichEdit.h"

#include "window/drawing/GuiText.h"

#include <string>

namespace paint {

bool CTextRichEdit::Create(CWindow* parent, const RECT& rect)
{
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                             ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!CreateEx(0, L"EDIT", nullptr, kStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent != nullptr ? parent->GetHandle() : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr))
        return false;
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    return true;
}

void CTextRichEdit::SetText(const wchar_t* text)
{
    if (m_window == nullptr)
        return;
    // The edit breaks lines only at CR LF; the attributes keep bare line feeds.
    std::wstring converted;
    for (const wchar_t* at = text != nullptr ? text : L""; *at != 0; ++at) {
        if (*at == L'\n' && (at == text || at[-1] != L'\r'))
            converted += L'\r';
        converted += *at;
    }
    SetWindowTextW(m_window, converted.c_str());
}

CString CTextRichEdit::GetText() const
{
    CString text;
    if (m_window == nullptr || !GetWindowText(text))
        return CString();
    text.Replace(L"\r\n", L"\n");
    return text;
}

bool CTextRichEdit::PreTranslateMessage(MSG* message)
{
    // Keys typed here are text: translated and dispatched at once, they never
    // reach the accelerators of this window or of the paint editor around it.
    TranslateMessage(message);
    DispatchMessageW(message);
    return true;
}

} // namespace paint
