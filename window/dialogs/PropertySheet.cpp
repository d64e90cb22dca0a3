#include "base/core/Platform.h"

#include "window/dialogs/PropertySheet.h"

#include "base/system/Module.h"

#include <cstddef>
#include <cstring>

namespace {

// The second version of the header: up to and including the header bitmap.
constexpr DWORD kHeaderSize = static_cast<DWORD>(offsetof(PROPSHEETHEADERW, hbmHeader) + sizeof(HBITMAP));
static_assert(sizeof(void*) != 8 || kHeaderSize == 96, "the second version of the sheet header");

} // namespace

CPropertySheet::CPropertySheet(CModule* module, HWND parent) : CDialog(module, 0, parent, false)
{
    m_header.dwSize = kHeaderSize;
    m_header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_header.hInstance = module != nullptr ? module->GetInstance() : nullptr;
    m_header.nStartPage = 0;
    m_header.pfnCallback = &SheetCallback;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT, LPARAM)
{
    return 0;
}

LRESULT CPropertySheet::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDialog::HandleMessage(message, wParam, lParam);
}

bool CPropertySheet::BuildPageRecords()
{
    m_records.clear();
    m_recordCount = 0;
    if (m_pages.empty())
        return false;
    size_t total = 0;
    for (const CPropertyPage* page : m_pages) {
        if (page == nullptr)
            return false;
        total += page->GetPageRecord().dwSize;
    }
    m_records.resize(total);
    size_t offset = 0;
    for (const CPropertyPage* page : m_pages) {
        const PROPSHEETPAGEW& record = page->GetPageRecord();
        std::memcpy(m_records.data() + offset, &record, record.dwSize);
        offset += record.dwSize;
    }
    m_recordCount = static_cast<int>(m_pages.size());
    return true;
}

const PROPSHEETPAGEW* CPropertySheet::GetPageRecord(int index) const
{
    if (index < 0 || index >= m_recordCount)
        return nullptr;
    size_t offset = 0;
    for (int i = 0; i < index; ++i)
        offset += reinterpret_cast<const PROPSHEETPAGEW*>(m_records.data() + offset)->dwSize;
    return reinterpret_cast<const PROPSHEETPAGEW*>(m_records.data() + offset);
}

int CPropertySheet::DoModal()
{
    m_header.hwndParent = m_parent;
    m_header.pszCaption = m_caption.GetText();
    if (!BuildPageRecords()) {
        m_header.ppsp = nullptr;
        m_header.nPages = 0;
        return IDCANCEL;
    }
    m_header.ppsp = reinterpret_cast<const PROPSHEETPAGEW*>(m_records.data());
    m_header.nPages = static_cast<UINT>(m_recordCount);
    // The sheet's frame is the first window made from here on.
    BeginModal();
    const INT_PTR result = PropertySheetW(&m_header);
    EndModal();
    return result == 0 ? IDCANCEL : static_cast<int>(result);
}

bool CPropertySheet::AddPage(CPropertyPage* page)
{
    if (page == nullptr)
        return false;
    m_pages.push_back(page);
    return true;
}

void CPropertySheet::SetTitle(const CString& title)
{
    if (&title != &m_caption)
        m_caption = title;
}

LRESULT CPropertySheet::SetTitleEx(const wchar_t* text, UINT flags)
{
    if (m_window != nullptr)
        return SendMessageW(m_window, PSM_SETTITLEW, flags, reinterpret_cast<LPARAM>(text));
    m_caption = text;
    m_header.dwFlags = (m_header.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE)) | flags;
    m_header.pszCaption = m_caption.GetText();
    return 0;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page)
            return static_cast<int>(i);
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_window == nullptr)
        return static_cast<int>(m_header.nStartPage);
    HWND tab = reinterpret_cast<HWND>(SendMessageW(m_window, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
}

LRESULT CPropertySheet::SetActivePage(int index)
{
    if (m_window != nullptr)
        return SendMessageW(m_window, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    m_header.nStartPage = static_cast<UINT>(index);
    return 1;
}

LRESULT CPropertySheet::SetActivePageOf(const CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

LRESULT CPropertySheet::SetFinishText(const wchar_t* text)
{
    return SendMessageW(m_window, PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(text));
}

bool CPropertySheet::IsWizard() const
{
    return (m_header.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0;
}
