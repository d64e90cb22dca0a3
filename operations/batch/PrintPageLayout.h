#pragma once

#include "base/core/Platform.h"

class CPrintOption;
class IImage;

// How batch print lays out a page: the grid of cells, where a cell lies, how
// an image is drawn in it and what the printer context measures. The page
// arithmetic lives with the print placement, which links this library, so
// the program hands its layout to the job; tests give their own. Device sizes
// are logical units of the printer context.
//
// Threading: called on the job's worker only; an implementation keeps no
// state between calls.
class IPrintPageLayout
{
public:
    virtual ~IPrintPageLayout() = default;

    // Columns and rows of the option's images per page on a page of the
    // orientation (DMORIENT_PORTRAIT or DMORIENT_LANDSCAPE).
    virtual void GetGrid(const CPrintOption& option, int orientation, int& columns, int& rows) const = 0;
    // The page less the option's page margins; never inverted.
    virtual void GetPrintableArea(HDC dc, const CPrintOption& option, RECT& area) const = 0;
    // Cell index (left to right, then top to bottom) of a columns x rows
    // grid over the area; with more than one cell, less the option's cell
    // margins.
    virtual void GetCellRect(HDC dc, const RECT& area, const CPrintOption& option, int columns, int rows,
                             int index, RECT& cell) const = 0;
    // Places the image in the cell by the option (smart or custom size,
    // alignment) and draws it; colorManaged asks the image to match the
    // printer's colours. Negative on failure.
    virtual int DrawImageInCell(HDC dc, const RECT& cell, IImage* image, const CPrintOption& option,
                                bool colorManaged) const = 0;
    // The whole page (HORZRES x VERTRES).
    virtual SIZE GetPageSize(HDC dc) const = 0;
    // The printer's resolution over the screen's, on each axis.
    virtual void GetPrinterScreenRatio(HDC dc, double& x, double& y) const = 0;
    // Turns the context's pages to the orientation of the device mode
    // (DEVMODEW, may be null); false when the context could not be reset,
    // and the page keeps the orientation it had.
    virtual bool ResetPage(HDC dc, const DEVMODEW* mode) const = 0;
};
