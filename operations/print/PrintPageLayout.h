#pragma once

#include "base/core/Platform.h"

#include "operations/batch/PrintPageLayout.h"

// The program's page layout for batch print, over the print placement: the
// images-per-page grid turned with the page, cells cut evenly from the area
// inside the page margins and reduced by the cell margins when several
// images share a page, the image placed in its cell by smart or custom size
// and alignment. Every device question goes through the placement's device
// metrics, so tests script the page, the resolution and the locale.
class CPrintPageLayout : public IPrintPageLayout
{
public:
    void GetGrid(const CPrintOption& option, int orientation, int& columns, int& rows) const override;
    void GetPrintableArea(HDC dc, const CPrintOption& option, RECT& area) const override;
    void GetCellRect(HDC dc, const RECT& area, const CPrintOption& option, int columns, int rows, int index,
                     RECT& cell) const override;
    int DrawImageInCell(HDC dc, const RECT& cell, IImage* image, const CPrintOption& option,
                        bool colorManaged) const override;
    SIZE GetPageSize(HDC dc) const override;
    void GetPrinterScreenRatio(HDC dc, double& x, double& y) const override;
    bool ResetPage(HDC dc, const DEVMODEW* mode) const override;
};

// The program's one layout; it keeps no state.
const CPrintPageLayout& GetPrintPageLayout();
