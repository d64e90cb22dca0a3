#include "base/core/Platform.h"

#include "mainwindow/wizard/WizardPage.h"

namespace {

CWizardPage::PicturePainter g_painter = nullptr;

} // namespace

void CWizardPage::SetPicturePainter(PicturePainter painter)
{
    g_painter = painter;
}

CWizardPage::PicturePainter CWizardPage::GetPicturePainter()
{
    return g_painter;
}

CWizardPage::CWizardPage(CModule* module, UINT templateId, HWND parent)
    : CPropertyPage(module, templateId, parent)
{}

CWizardPage::~CWizardPage() = default;

LRESULT CWizardPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && m_window != nullptr) {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(m_window, &paint);
        if (dc != nullptr)
            PaintBanner(dc);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    return CPropertyPage::HandleMessage(message, wParam, lParam);
}

void CWizardPage::PaintBanner(HDC dc)
{
    PaintPicture(dc, kBannerControl, kBannerPicture);
}

bool CWizardPage::PaintPicture(HDC dc, int controlId, UINT pictureId)
{
    HWND control = ::GetDlgItem(m_window, controlId);
    if (control == nullptr || g_painter == nullptr)
        return false;
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    return g_painter(pictureId, dc, rect);
}
