#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintItemPicker.h"

namespace paint {

LRESULT CPaintItemPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_skin.Load();
        break;
    case WM_PRINTCLIENT:
        // The cells as they are now, for PrintWindow; the background comes
        // through WM_ERASEBKGND when the caller asks for it.
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return CItemPicker::HandleMessage(message, wParam, lParam);
}

void CPaintItemPicker::DrawItemBackground(HDC dc, int index, RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    const bool selected = index == GetSelection() || index == GetPressedItem();
    m_skin.DrawBand(dc, rect, COptionSkin::ChooseBand(selected, index == GetHotItem()));
    InflateRect(&rect, -1, -1);
}

} // namespace paint
