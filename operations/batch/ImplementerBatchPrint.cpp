#include "base/core/Platform.h"

#include "operations/batch/ImplementerBatchPrint.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "browser/controller/ImageController.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/selection/ItemSelection.h"
#include "window/print/PrintFunctions.h"

#include <algorithm>
#include <cstring>

// A page printer lays the whole page out itself: one cell, the page.
class CImplementerBatchPrint::CPagePrinterLayout : public IPrintPageLayout
{
public:
    explicit CPagePrinterLayout(PagePrinter printer) : m_printer(printer) {}

    void GetGrid(const CPrintOption&, int, int& columns, int& rows) const override
    {
        columns = 1;
        rows = 1;
    }
    void GetPrintableArea(HDC dc, const CPrintOption&, RECT& area) const override
    {
        const SIZE page = GetPageSize(dc);
        area = RECT{0, 0, page.cx, page.cy};
    }
    void GetCellRect(HDC, const RECT& area, const CPrintOption&, int, int, int, RECT& cell) const override
    {
        cell = area;
    }
    int DrawImageInCell(HDC dc, const RECT&, IImage* image, const CPrintOption& option, bool) const override
    {
        return m_printer(dc, image, &option);
    }
    SIZE GetPageSize(HDC dc) const override
    {
        return SIZE{::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES)};
    }
    void GetPrinterScreenRatio(HDC, double& x, double& y) const override
    {
        x = 1.0;
        y = 1.0;
    }
    bool ResetPage(HDC, const DEVMODEW*) const override { return false; }

private:
    PagePrinter m_printer;
};

void CImplementerBatchPrint::SetDevMode(const DEVMODEW* mode)
{
    m_devMode.clear();
    if (mode == nullptr || mode->dmSize < offsetof(DEVMODEW, dmOrientation) + sizeof(mode->dmOrientation))
        return;
    const size_t size = static_cast<size_t>(mode->dmSize) + mode->dmDriverExtra;
    m_devMode.resize(std::max(size, sizeof(DEVMODEW)));
    std::memcpy(m_devMode.data(), mode, size);
}

void CImplementerBatchPrint::TakeItems(CImageController* controller, const CItemSelection& selection)
{
    const CIndexRange& range = selection.GetRange();
    if (controller == nullptr || selection.GetKind() != CItemSelection::kKindRange ||
        range.GetFirst() <= range.GetLast()) {
        CImplementerBatch::TakeItems(controller, selection);
        return;
    }
    // Turned round: from the higher item down to the lower, both ends kept
    // inside the browse.
    m_items.clear();
    const int count = controller->GetCount();
    if (count <= 0)
        return;
    const int from = std::clamp(range.GetFirst(), 0, count - 1);
    const int to = std::clamp(range.GetLast(), 0, count - 1);
    for (int index = from; index >= to; --index) {
        CItemReference item;
        if (TakeItemReference(controller, index, item))
            m_items.push_back(std::move(item));
    }
}

int CImplementerBatchPrint::Execute()
{
    const int total = static_cast<int>(m_items.size());
    SetItemCount(total);
    const CPrintFunctions& print = GetPrintFunctions();
    CPagePrinterLayout pagePrinterLayout(m_pagePrinter);
    const IPrintPageLayout* layout =
        m_layout != nullptr ? m_layout : (m_pagePrinter != nullptr ? &pagePrinterLayout : nullptr);
    if (m_dc == nullptr || layout == nullptr || print.startDoc == nullptr || print.startPage == nullptr ||
        print.endPage == nullptr || print.endDoc == nullptr)
        return kResultNotSupported;

    const auto* mode = m_devMode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(m_devMode.data());
    m_jobOrientation =
        mode != nullptr && (mode->dmFields & DM_ORIENTATION) != 0 && mode->dmOrientation == DMORIENT_LANDSCAPE
            ? DMORIENT_LANDSCAPE
            : DMORIENT_PORTRAIT;
    m_pageOrientation = m_jobOrientation;
    layout->GetGrid(m_option.layout, m_jobOrientation, m_columns, m_rows);
    m_columns = std::max(m_columns, 1);
    m_rows = std::max(m_rows, 1);

    // Clones made here belong to this thread; the option's stay the caller's.
    m_chain = m_option.transformation.processors;
    if (m_chain.GetCount() != m_option.transformation.processors.GetCount())
        return kResultOutOfMemory;

    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = m_option.documentName;
    if (print.startDoc(m_dc, &document) <= 0)
        return kResultFail;

    int result = kResultOk;
    bool pageOpen = false;
    for (int k = 0; k < total; ++k) {
        if (IsCancelled()) {
            result = kResultCancelled;
            break;
        }
        const CItemReference& item = m_items[static_cast<size_t>(k)];
        SetProgress(total, k, item.name);
        const int cell = PrintCell(*layout, k, total, pageOpen);
        if (cell == kResultFail) {
            result = kResultFail;
            break;
        }
        if (cell < 0) {
            CountFailure();
            AddError(item.name, cell);
        }
    }
    // A cancel between two cells of a page: the page holds what was drawn.
    if (result != kResultFail && pageOpen) {
        if (print.endPage(m_dc) <= 0)
            result = kResultFail;
        else
            ++m_pages;
    }
    // A failed printer, or a cancel before anything was printed, leaves
    // nothing worth sending.
    if (result == kResultFail || (result == kResultCancelled && m_pages == 0)) {
        if (print.abortDoc != nullptr)
            print.abortDoc(m_dc);
        return result;
    }
    if (print.endDoc(m_dc) <= 0)
        return kResultFail;
    if (result == kResultOk)
        SetProgress(total, total, nullptr);
    return result;
}

int CImplementerBatchPrint::PrintCell(const IPrintPageLayout& layout, int k, int total, bool& pageOpen)
{
    const CPrintFunctions& print = GetPrintFunctions();
    const int cells = m_columns * m_rows;
    const int index = k % cells;
    const bool lastCell = index == cells - 1 || k >= total - 1;

    const CItemReference& item = m_items[static_cast<size_t>(k)];
    std::unique_ptr<CImage> decoded;
    const CString path = GetItemPath(item);
    int result = path.IsEmpty() ? kResultCannotOpen : DecodeImageFile(path, false, decoded);
    if (result >= 0)
        result = TransformImage(m_option.transformation, m_chain, *decoded);
    CKnownPtr<CImageImpl> image;
    if (result >= 0) {
        image.Attach(new (std::nothrow) CImageImpl);
        if (!image)
            result = kResultOutOfMemory;
        else
            image->SetImage(decoded.release());
    }

    if (result >= 0 && !pageOpen) {
        if (cells == 1 && m_option.layout.IsAutoOrientation())
            TurnPageFor(layout, image.Get());
        if (print.startPage(m_dc) <= 0)
            return kResultFail;
        pageOpen = true;
    }
    if (result >= 0) {
        RECT area{};
        RECT cell{};
        layout.GetPrintableArea(m_dc, m_option.layout, area);
        layout.GetCellRect(m_dc, area, m_option.layout, m_columns, m_rows, index, cell);
        const int drawn = layout.DrawImageInCell(m_dc, cell, image.Get(), m_option.layout, m_colorManaged);
        // A drawing failure is the item's: the printer may still take pages.
        if (drawn < 0)
            result = drawn == kResultFail ? kResultUnavailable : drawn;
    }
    if (lastCell && pageOpen) {
        pageOpen = false;
        if (print.endPage(m_dc) <= 0)
            return kResultFail;
        ++m_pages;
    }
    return result < 0 ? result : kResultOk;
}

void CImplementerBatchPrint::TurnPageFor(const IPrintPageLayout& layout, IImage* image)
{
    if (m_devMode.empty())
        return;
    SetPageOrientation(layout, m_jobOrientation);
    int size[2] = {0, 0};
    if (image == nullptr || image->GetSize(size) != 1 || size[0] <= 0 || size[1] <= 0)
        return;
    const SIZE page = layout.GetPageSize(m_dc);
    if ((size[1] < size[0]) == (page.cy < page.cx))
        return;
    // The page as the screen would show it: does the image fit it at the
    // size it has there?
    double x = 1.0;
    double y = 1.0;
    layout.GetPrinterScreenRatio(m_dc, x, y);
    if (x > 0.0 && y > 0.0 && size[0] <= page.cx / x && size[1] <= page.cy / y)
        return;
    SetPageOrientation(layout, size[0] > size[1] ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

void CImplementerBatchPrint::SetPageOrientation(const IPrintPageLayout& layout, int orientation)
{
    if (orientation == m_pageOrientation)
        return;
    auto* mode = reinterpret_cast<DEVMODEW*>(m_devMode.data());
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = static_cast<short>(orientation);
    if (layout.ResetPage(m_dc, mode))
        m_pageOrientation = orientation;
}
