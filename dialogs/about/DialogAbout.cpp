#include "base/core/Platform.h"

#include "dialogs/about/DialogAbout.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/resources/ResourcePictures.h"
#include "base/system/FileVersionInfo.h"
#include "base/system/Module.h"
#include "dialogs/about/DialogAboutIds.h"
#include "dialogs/common/SettingDialogModule.h"
#include "window/drawing/Fills.h"
#include "window/drawing/Layout.h"
#include "window/gdi/DC.h"

namespace {

constexpr UINT kProductNameId = 1103;

CString LoadAboutText(UINT id)
{
    CString text;
    GetSettingDialogModule()->LoadString(id, text);
    return text;
}

CString ProductName()
{
    CString name;
    if (!LoadMessageText(kProductNameId, name) || name.IsEmpty())
        name = L"Pixavon";
    return name;
}

CString ProgramVersion()
{
    CFileVersionInfo info;
    wchar_t text[64] = {};
    if (info.LoadFromModule(::GetModuleHandleW(nullptr)) &&
        info.GetStringValue(CFileVersionInfo::kProductVersion, text, 64))
        return CString(text);
    return CString();
}

} // namespace

CDialogAbout::CDialogAbout(HWND parent) : CDialog(GetSettingDialogModule(), IDD_ABOUT, parent)
{
    m_version = ProgramVersion();
    LoadBitmapIntoDC(kBannerPicture, m_banner);
    // A missing logo leaves its area blank.
    LoadAboutImage(m_logo);
}

int CDialogAbout::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    const CString product = ProductName();
    wchar_t format[128] = {};
    ::GetWindowTextW(m_window, format, 128);
    CString caption;
    caption.Format(format, product.GetText());
    ::SetWindowTextW(m_window, caption);
    CString title(product);
    if (!m_version.IsEmpty()) {
        title += L" ";
        title += m_version;
    }
    SetDlgItemText(IDC_ABOUT_PRODUCT, title);
    SetDlgItemText(IDC_ABOUT_MAKER, LoadAboutText(IDS_ABOUT_MAKER));
    SetDlgItemText(IDC_ABOUT_NOTICE1, LoadAboutText(IDS_ABOUT_NOTICE1));
    SetDlgItemText(IDC_ABOUT_NOTICE2, LoadAboutText(IDS_ABOUT_NOTICE2));
    SetDlgItemText(IDC_ABOUT_NOTES, LoadAboutText(IDS_ABOUT_NOTES));

    const CString mail = LoadAboutText(IDS_ABOUT_MAIL);
    const CString web = LoadAboutText(IDS_ABOUT_WEB);
    SetDlgItemText(IDC_ABOUT_MAIL, mail);
    SetDlgItemText(IDC_ABOUT_WEB, web);
    CString mailTarget(L"mailto:");
    mailTarget += mail;
    struct
    {
        CHyperLink* link;
        int id;
        CString target;
    } links[] = {{&m_mail, IDC_ABOUT_MAIL, mailTarget}, {&m_web, IDC_ABOUT_WEB, web}};
    for (auto& entry : links) {
        if (!entry.link->SubclassDlgItem(entry.id, this))
            continue;
        entry.link->SetTarget(entry.target);
        entry.link->SetUnderlineMode(CHyperLink::kUnderlineAlways);
        // A link looks the same once visited.
        entry.link->SetColors(entry.link->GetLinkColor(), entry.link->GetLinkColor(), -1);
    }
    // OK takes the focus, so the notes are not shown all selected.
    ::SetFocus(::GetDlgItem(m_window, IDOK));
    return FALSE;
}

void CDialogAbout::Paint()
{
    gdi::CPaintDC dc(this);
    if (m_banner.IsValid())
        DrawMemDCInDlgItem(m_window, IDC_ABOUT_BANNER, dc.GetSafeHdc(), m_banner, 0);
    HWND area = ::GetDlgItem(m_window, IDC_ABOUT_LOGO);
    if (!m_logo.IsValid() || area == nullptr)
        return;
    RECT box{};
    ::GetWindowRect(area, &box);
    ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&box), 2);
    RECT fitted = box;
    FitSizeToRect(SIZE{m_logo.GetWidth(), m_logo.GetHeight()}, fitted, FitPicture);
    CenterRectInRect(box, fitted);
    m_logo.DrawInRect(dc.GetSafeHdc(), fitted, nullptr, nullptr, 0, CImage::kDrawHalftone);
}

LRESULT CDialogAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_NCDESTROY:
        m_mail.Detach();
        m_web.Detach();
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
