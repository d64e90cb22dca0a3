#include "base/core/Platform.h"

#include "window/dialogs/PropertyPage.h"

#include "base/system/Module.h"
#include "window/dialogs/PropertySheet.h"

#include <cstddef>

namespace {

constexpr int kBackButton = 0x3023;
constexpr int kNextButton = 0x3024;
// The second version of the record: up to and including the header subtitle.
constexpr DWORD kPageRecordSize =
    static_cast<DWORD>(offsetof(PROPSHEETPAGEW, pszHeaderSubTitle) + sizeof(LPCWSTR));
static_assert(sizeof(void*) != 8 || kPageRecordSize == 88, "the second version of the page record");

} // namespace

CPropertyPage::CPropertyPage(CModule* module, UINT templateId, HWND parent)
    : CDialog(module, templateId, parent, false)
{
    m_page.dwSize = kPageRecordSize;
    m_page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_USECALLBACK;
    m_page.hInstance = module != nullptr ? module->GetInstance() : nullptr;
    // A missing template still gives a record; the control then fails to
    // make that page.
    m_page.pResource = module != nullptr ? module->LoadDialogTemplate(templateId) : nullptr;
    m_page.pfnDlgProc = &PageDialogProc;
    m_page.lParam = reinterpret_cast<LPARAM>(this);
    m_page.pfnCallback = &PageCallback;
}

LRESULT CPropertyPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDialog::HandleMessage(message, wParam, lParam);
}

bool CPropertyPage::OnApply()
{
    return OnOK();
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

bool CPropertyPage::OnOK()
{
    return true;
}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::OnSetActive()
{
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return true;
}

bool CPropertyPage::OnQueryCancel()
{
    return true;
}

INT_PTR CPropertyPage::OnWizardBack()
{
    return 0;
}

INT_PTR CPropertyPage::OnWizardNext()
{
    return 0;
}

bool CPropertyPage::OnWizardFinish()
{
    return true;
}

bool CPropertyPage::OnPageNotify(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY || lParam == 0)
        return false;
    LONG_PTR value = 0;
    switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case PSN_SETACTIVE:
        value = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        value = OnKillActive() ? 0 : 1;
        break;
    case PSN_APPLY:
        value = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    // 0 would send the control to the neighbouring page, the very move the
    // disabled button forbids: a disabled button stays on this page.
    case PSN_WIZBACK:
        value = IsSheetButtonEnabled(kBackButton) ? MapWizardTarget(OnWizardBack()) : -1;
        break;
    case PSN_WIZNEXT:
        value = IsSheetButtonEnabled(kNextButton) ? MapWizardTarget(OnWizardNext()) : -1;
        break;
    case PSN_WIZFINISH:
        value = OnWizardFinish() ? 0 : 1;
        break;
    case PSN_QUERYCANCEL:
        value = OnQueryCancel() ? 0 : 1;
        break;
    default:
        return false;
    }
    SetWindowLongPtrW(window, DWLP_MSGRESULT, value);
    return true;
}

void CPropertyPage::SetTitle(const CString& title)
{
    if (&title != &m_title)
        m_title = title;
    m_page.pszTitle = m_title.GetText();
}

bool CPropertyPage::IsSheetButtonEnabled(int id) const
{
    HWND button = GetDlgItem(GetParent(m_window), id);
    return button != nullptr && ::IsWindowEnabled(button) != FALSE;
}

INT_PTR CPropertyPage::MapWizardTarget(INT_PTR value) const
{
    if (value == 0 || value == -1)
        return value;
    auto* sheet = dynamic_cast<CPropertySheet*>(CWindow::FromHandlePermanent(GetParent(m_window)));
    if (sheet == nullptr)
        return value;
    const int count = sheet->GetPageRecordCount();
    for (int i = 0; i < sheet->GetPageCount() && i < count; ++i) {
        if (static_cast<INT_PTR>(sheet->GetPage(i)->GetTemplateId()) == value)
            return reinterpret_cast<INT_PTR>(sheet->GetPageRecord(i)->pResource);
    }
    return value;
}

INT_PTR CALLBACK CPropertyPage::PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every page is bound before its first message, but a window that lost
    // its object (or one somebody made with this procedure) is declined
    // rather than dereferenced.
    auto* page = static_cast<CPropertyPage*>(CWindow::FromHandlePermanent(window));
    if (page == nullptr)
        return FALSE;
    return page->OnPageNotify(window, message, wParam, lParam) ? TRUE : FALSE;
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, PROPSHEETPAGEW* page)
{
    switch (message) {
    case PSPCB_CREATE:
        // The control makes the page window next: bind it to the object.
        if (page != nullptr && page->lParam != 0)
            reinterpret_cast<CPropertyPage*>(page->lParam)->BeginModal();
        return 1;
    case PSPCB_RELEASE:
        return 1;
    }
    return 0;
}
