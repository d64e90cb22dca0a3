#include "base/core/Platform.h"

#include "operations/print/PrintPageLayout.h"

#include "operations/options/PrintOption.h"
#include "operations/print/PrintPlacement.h"

#include <algorithm>

void CPrintPageLayout::GetGrid(const CPrintOption& option, int orientation, int& columns, int& rows) const
{
    GetImagesPerPageGrid(option.GetImagesPerPage(), orientation, columns, rows);
}

void CPrintPageLayout::GetPrintableArea(HDC dc, const CPrintOption& option, RECT& area) const
{
    ::GetPrintableArea(dc, area, &option);
}

void CPrintPageLayout::GetCellRect(HDC dc, const RECT& area, const CPrintOption& option, int columns,
                                   int rows, int index, RECT& cell) const
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    index = std::max(index, 0) % (columns * rows);
    // Integer division: the pixels left over stay at the right and bottom.
    const int width = (area.right - area.left) / columns;
    const int height = (area.bottom - area.top) / rows;
    const int column = index % columns;
    const int row = index / columns;
    const RECT whole{area.left + column * width, area.top + row * height, area.left + (column + 1) * width,
                     area.top + (row + 1) * height};
    if (columns * rows > 1)
        ApplyPositionOffsets(dc, whole, cell, &option);
    else
        cell = whole;
}

int CPrintPageLayout::DrawImageInCell(HDC dc, const RECT& cell, IImage* image, const CPrintOption& option,
                                      bool colorManaged) const
{
    return PrintImageInArea(dc, cell, image, &option, colorManaged) > 0 ? 0 : -1;
}

SIZE CPrintPageLayout::GetPageSize(HDC dc) const
{
    RECT page{};
    ::GetPrintableArea(dc, page, nullptr);
    return SIZE{page.right - page.left, page.bottom - page.top};
}

void CPrintPageLayout::GetPrinterScreenRatio(HDC dc, double& x, double& y) const
{
    GetDpiScale(dc, x, y);
}

bool CPrintPageLayout::ResetPage(HDC dc, const DEVMODEW* mode) const
{
    return mode != nullptr && ::ResetDCW(dc, mode) != nullptr;
}

const CPrintPageLayout& GetPrintPageLayout()
{
    static const CPrintPageLayout layout;
    return layout;
}
