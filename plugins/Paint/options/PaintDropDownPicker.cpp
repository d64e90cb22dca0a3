#include "base/core/Platform.h"

#include "plugins/Paint/options/PaintDropDownPicker.h"

namespace paint {

LRESULT CPaintDropDownPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        m_skin.Load();
    return CDropDownPicker::HandleMessage(message, wParam, lParam);
}

void CPaintDropDownPicker::DrawItemBackground(HDC dc, int index, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    bool pressed = false;
    bool hot = false;
    if (IsPopupOpen()) {
        const CDropDownPopupPicker& popup = GetPopup();
        pressed = index == popup.GetPressedItem();
        hot = index == popup.GetHotItem();
    } else {
        // Only the face draws while the popup is closed; its one cell stands
        // for whatever item it shows.
        const CDropDownItemPicker& face = GetFace();
        pressed = face.GetPressedItem() != -1;
        hot = face.GetHotItem() != -1;
    }
    const bool selected = index == GetSelectedItem() || pressed;
    m_skin.DrawBand(dc, rect, COptionSkin::ChooseBand(selected, hot));
}

} // namespace paint
