#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/options/BatchOptions.h"

class IImage;

// Prints one item per page on the printer context it is given, as one
// document, through the window library's print table (so a stand-in printer
// answers in tests). Items that cannot be read count as failed and take no
// page. A cancelled job aborts the document.
class CImplementerBatchPrint : public CImplementerBatch
{
public:
    // Draws one image on the page; the program gives its page layout.
    using PagePrinter = int (*)(HDC dc, IImage* image, const CPrintOption* option);

    CImplementerBatchPrint() = default;
    void SetOption(const CBatchPrintOption& option) { m_option = option; }
    const CBatchPrintOption& GetOption() const { return m_option; }
    // Lent: the print job keeps it.
    void SetPrinterDC(HDC dc) { m_dc = dc; }
    void SetPagePrinter(PagePrinter printer) { m_pagePrinter = printer; }
    int GetPageCount() const { return m_pages; }

protected:
    int Execute() override;

private:
    CBatchPrintOption m_option;
    HDC m_dc = nullptr;
    PagePrinter m_pagePrinter = nullptr;
    int m_pages = 0;
};
