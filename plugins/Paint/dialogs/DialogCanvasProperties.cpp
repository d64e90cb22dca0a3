#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogCanvasProperties.h"

#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/utilities/ResourcePictures.h"

namespace paint {

CDialogCanvasProperties::CDialogCanvasProperties(HWND parent)
    : CDialogProperties(parent, IDD_PAINT_CANVAS_SIZE)
{}

int CDialogCanvasProperties::AnchorIndexFromFlags(int flags)
{
    const int horizontal = (flags & 3) == 1 ? 1 : (flags & 3) == 2 ? 2 : 0;
    const int vertical = (flags & 12) == 4 ? 1 : (flags & 12) == 8 ? 2 : 0;
    return vertical * 3 + horizontal;
}

int CDialogCanvasProperties::AnchorFlagsFromIndex(int index)
{
    if (index < 0 || index >= kAnchorCount)
        return 0;
    return (index % 3) | ((index / 3) << 2);
}

int CDialogCanvasProperties::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CDialogProperties::OnInitDialog(wParam, lParam);
    // Shared: the system's icon cache owns it.
    m_anchorIcon = LoadPluginIcon(IDI_PAINT_DIALOG_ANCHOR);
    SelectAnchor(m_selected);
    return result;
}

void CDialogCanvasProperties::SelectAnchor(int index)
{
    m_selected = index;
    for (int i = 0; i < kAnchorCount; ++i) {
        ::SendDlgItemMessageW(m_window, IDC_PAINT_ANCHOR_FIRST + i, BM_SETIMAGE, IMAGE_ICON,
                              reinterpret_cast<LPARAM>(i == index ? m_anchorIcon : nullptr));
    }
}

LRESULT CDialogCanvasProperties::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= IDC_PAINT_ANCHOR_FIRST &&
        LOWORD(wParam) <= IDC_PAINT_ANCHOR_LAST) {
        SelectAnchor(LOWORD(wParam) - IDC_PAINT_ANCHOR_FIRST);
        return 0;
    }
    return CDialogProperties::HandleMessage(message, wParam, lParam);
}

} // namespace paint
