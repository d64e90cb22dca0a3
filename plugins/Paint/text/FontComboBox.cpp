#include "base/core/Platform.h"

#include "plugins/Paint/text/FontComboBox.h"

#include "plugins/Paint/text/TextAttributes.h"
#include "window/drawing/GuiText.h"

namespace paint {

bool CFontComboBox::Create(CWindow* parent, const RECT& rect)
{
    if (!CComboBox::Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL, rect, parent, kId))
        return false;
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultGuiFont()), FALSE);
    return true;
}

void CFontComboBox::Fill(const CSystemFonts* fonts)
{
    if (m_window == nullptr)
        return;
    SendMessageW(m_window, CB_RESETCONTENT, 0, 0);
    if (fonts == nullptr)
        return;
    for (int index = 0; index < fonts->GetCount(); ++index) {
        const CSystemFont* font = fonts->GetAt(index);
        if (font == nullptr)
            continue;
        const int item = AddString(font->GetName());
        if (item < 0)
            break;
        SendMessageW(m_window, CB_SETITEMDATA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(font));
    }
}

bool CFontComboBox::SelectFace(const wchar_t* face)
{
    if (m_window == nullptr || face == nullptr)
        return false;
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const auto* font = reinterpret_cast<const CSystemFont*>(
            SendMessageW(m_window, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        if (font == nullptr || reinterpret_cast<LRESULT>(font) == CB_ERR)
            continue;
        if (_wcsicmp(font->GetName(), face) == 0) {
            if (GetCurSel() != index)
                SetCurSel(index);
            return true;
        }
    }
    return false;
}

const CSystemFont* CFontComboBox::GetSelectedFont() const
{
    if (m_window == nullptr)
        return nullptr;
    const int selected = GetCurSel();
    if (selected < 0)
        return nullptr;
    const LRESULT data = SendMessageW(m_window, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    return data == CB_ERR ? nullptr : reinterpret_cast<const CSystemFont*>(data);
}

} // namespace paint
