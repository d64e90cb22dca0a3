#include "base/core/Platform.h"

#include "window/print/PrintableView.h"

#include "window/print/PrintFunctions.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"

#include <algorithm>

int CPrintableView::OnPreparePrintPreview(CPrintInfo* info)
{
    return OnPreparePrinting(info);
}

int CPrintableView::OnPreparePrinting(CPrintInfo* info)
{
    if (info == nullptr || info->GetPrintDialog() == nullptr)
        return 0;
    CPrintDialog& dialog = *info->GetPrintDialog();
    PRINTDLGW& record = dialog.GetRecord();
    if (record.nMaxPage < record.nMinPage)
        record.nMaxPage = record.nMinPage;
    CPrinterMgr* manager = GetPrinterMgr();
    if (manager == nullptr)
        return 0;
    if (!info->m_preview && !info->m_previewLike) {
        record.nFromPage = record.nMinPage;
        record.nToPage = record.nMaxPage;
        if (manager->DoPrintDialog(dialog) != IDOK)
            return 0;
    } else {
        if (record.hDC == nullptr && !manager->GetDefaults(record) && manager->DoPrintDialog(dialog) != IDOK)
            return 0;
        if (record.hDC == nullptr && dialog.CreatePrinterDC() == nullptr)
            return 0;
        record.nFromPage = record.nMinPage;
        record.nToPage = record.nMaxPage;
    }
    return record.hDC != nullptr;
}

void CPrintableView::OnPrepareDC(HDC, CPrintInfo* info)
{
    if (info == nullptr)
        return;
    info->m_continuePrinting =
        !(info->GetMaxPage() == CPrintInfo::kOpenEndedPages && info->m_currentPage != 1);
}

void CPrintableView::DoPrint(CPrintInfo* info)
{
    if (info == nullptr || info->GetPrintDialog() == nullptr)
        return;
    const CPrintFunctions& f = GetPrintFunctions();
    PRINTDLGW& record = info->GetRecord();
    HDC dc = record.hDC;

    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = info->m_documentName.IsEmpty() ? L"" : info->m_documentName.GetText();

    OnBeginPrinting(dc, info);
    if (f.startDoc == nullptr || f.startDoc(dc, &document) <= 0) {
        OnEndPrinting(dc, info);
        return;
    }
    const int minimum = record.nMinPage;
    const int maximum = std::max<int>(record.nMaxPage, minimum);
    const int first = std::clamp<int>(record.nFromPage, minimum, maximum);
    const int last = std::clamp<int>(record.nToPage, minimum, maximum);
    const int step = last < first ? -1 : 1;
    const int end = last == CPrintInfo::kOpenEndedPages ? CPrintInfo::kOpenEndedPages : last + step;
    info->m_currentPage = first;

    if (info->m_currentPage == end) {
        f.endDoc(dc);
    } else {
        for (;;) {
            OnPrepareDC(dc, info);
            if (!info->m_continuePrinting) {
                f.endDoc(dc);
                break;
            }
            RECT area{0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
            DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
            info->m_drawRect = area;
            if (f.startPage(dc) > 0) {
                OnPrepareDC(dc, info);
                OnPrint(dc, info);
                if (f.endPage(dc) > 0) {
                    info->m_currentPage += step;
                    if (info->m_currentPage == end) {
                        f.endDoc(dc);
                        break;
                    }
                    continue;
                }
            }
            f.abortDoc(dc);
            break;
        }
    }
    OnEndPrinting(dc, info);
}
