#pragma once

#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatch.h"
#include "operations/batch/PrintPageLayout.h"
#include "operations/options/BatchOptions.h"

#include <cstdint>
#include <vector>

class IImage;

// Prints the items, each with the option's transformations applied, as one
// document on the printer context it is given,
// through the window library's print table (so a stand-in printer answers in
// tests): the option's images per page in a grid of cells, each image placed
// in its cell by the page layout. Item k goes into cell k mod (columns x
// rows) of its page.
//
// A page is started by the first of its cells whose image could be read and
// always ended at its last cell, so an item that cannot be read leaves its
// cell blank (and counts as failed) without breaking the page; a page none of
// whose items could be read is not printed. A failing StartPage or EndPage
// aborts the document with -1. A cancel ends the document with the pages
// printed so far (abandoning it when there are none) with -3.
//
// With one image per page and automatic orientation, a page whose image is
// turned the other way and would not fit at its screen size is printed in
// the image's orientation; the job's orientation comes back for the pages
// after it.
class CImplementerBatchPrint : public CImplementerBatch
{
public:
    // Draws one image on a whole page: the layout of a job given no other.
    using PagePrinter = int (*)(HDC dc, IImage* image, const CPrintOption* option);

    CImplementerBatchPrint() = default;
    void SetOption(const CBatchPrintOption& option) { m_option = option; }
    const CBatchPrintOption& GetOption() const { return m_option; }
    // Lent: the print job keeps it.
    void SetPrinterDC(HDC dc) { m_dc = dc; }
    // The job's device mode (may be null: the pages keep the context's
    // orientation); copied.
    void SetDevMode(const DEVMODEW* mode);
    // Lent; outlives the run.
    void SetPageLayout(const IPrintPageLayout* layout) { m_layout = layout; }
    // One image on each page, drawn by the function; used without a layout.
    void SetPagePrinter(PagePrinter printer) { m_pagePrinter = printer; }
    // The images are drawn matching the printer's colours.
    void SetColorManaged(bool managed) { m_colorManaged = managed; }

    // The items in print order. Hides the common one: a range given from
    // its higher end prints downwards, |last - first| + 1 items clamped to
    // the browse.
    void TakeItems(CImageController* controller, const CItemSelection& selection);

    // Pages ended.
    int GetPageCount() const { return m_pages; }

protected:
    int Execute() override;

private:
    class CPagePrinterLayout;

    // One item into cell k; kResultFail only when the printer failed (the
    // document is then aborted), another negative result when the item
    // failed.
    int PrintCell(const IPrintPageLayout& layout, int k, int total, bool& pageOpen);
    // Before a page of one image: the job's orientation, or the image's
    // when the image would not fit the page turned the other way.
    void TurnPageFor(const IPrintPageLayout& layout, IImage* image);
    void SetPageOrientation(const IPrintPageLayout& layout, int orientation);

    CBatchPrintOption m_option;
    // The run's own copies of the transformation's processors.
    CProcessorServiceArray m_chain;
    HDC m_dc = nullptr;
    std::vector<uint8_t> m_devMode;
    const IPrintPageLayout* m_layout = nullptr;
    PagePrinter m_pagePrinter = nullptr;
    bool m_colorManaged = false;
    // What the job's device mode said when the run began.
    int m_jobOrientation = DMORIENT_PORTRAIT;
    // What the context's pages are turned to now.
    int m_pageOrientation = DMORIENT_PORTRAIT;
    int m_columns = 1;
    int m_rows = 1;
    int m_pages = 0;
};
