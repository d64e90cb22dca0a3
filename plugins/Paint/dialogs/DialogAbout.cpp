#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogAbout.h"

#include "base/system/FileVersionInfo.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "plugins/Paint/utilities/ResourcePictures.h"

#include <cwchar>

namespace paint {

CDialogAbout::CDialogAbout(HWND parent, CImageService* imageService)
    : CDialog(kit::GetApplication(), IDD_PAINT_ABOUT, parent, false)
{
    RenderResourcePicture(IDR_PAINT_ABOUT_PICTURE, imageService, m_picture, m_pictureSize);
}

CString CDialogAbout::GetHostVersion()
{
    // The process's executable is the host program, not this library.
    CFileVersionInfo info;
    if (!info.LoadFromModule(::GetModuleHandleW(nullptr)))
        return CString();
    const VS_FIXEDFILEINFO& fixed = info.GetFixedFileInfo();
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%u.%u.%u.%u", HIWORD(fixed.dwProductVersionMS),
                  LOWORD(fixed.dwProductVersionMS), HIWORD(fixed.dwProductVersionLS),
                  LOWORD(fixed.dwProductVersionLS));
    return CString(text);
}

int CDialogAbout::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    SetDlgItemText(IDC_PAINT_ABOUT_VERSION, GetHostVersion());
    return TRUE;
}

void CDialogAbout::DrawPicture(const DRAWITEMSTRUCT& item) const
{
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!m_picture)
        return;
    const CMemoryDC source(::CreateCompatibleDC(item.hDC));
    if (!source)
        return;
    const CSelectedObject selected(source.Get(), m_picture.Get());
    if (!selected.IsSelected())
        return;
    // Centred in the control, never stretched.
    const int x = item.rcItem.left + (item.rcItem.right - item.rcItem.left - m_pictureSize.cx) / 2;
    const int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - m_pictureSize.cy) / 2;
    ::BitBlt(item.hDC, x, y, m_pictureSize.cx, m_pictureSize.cy, source.Get(), 0, 0, SRCCOPY);
}

LRESULT CDialogAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        if (wParam == IDC_PAINT_ABOUT_PICTURE && lParam != 0) {
            DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, LOWORD(wParam));
            return 0;
        }
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

} // namespace paint
