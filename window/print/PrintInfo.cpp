#include "base/core/Platform.h"

#include "window/print/PrintInfo.h"

#include <new>

CPrintInfo::CPrintInfo(HWND owner)
    : m_printDialog(new (std::nothrow) CPrintDialog(false, owner, kDialogFlags))
{
    if (m_printDialog != nullptr) {
        PRINTDLGW& record = m_printDialog->GetRecord();
        record.nMinPage = 1;
        record.nMaxPage = kOpenEndedPages;
    }
}

CPrintInfo::~CPrintInfo()
{
    if (m_printDialog != nullptr && m_printDialog->GetRecord().hDC != nullptr) {
        ::DeleteDC(m_printDialog->GetRecord().hDC);
        m_printDialog->GetRecord().hDC = nullptr;
    }
}
