#include "base/core/Platform.h"

#include "operations/print/PrintPreview.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "image/interface/ImageImpl.h"
#include "operations/print/PrintPlacement.h"
#include "window/core/CmdUI.h"
#include "window/drawing/Fills.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

int DeviceCaps(HDC dc, int index)
{
    const CDeviceMetrics& metrics = GetDeviceMetrics();
    return metrics.getDeviceCaps != nullptr ? metrics.getDeviceCaps(dc, index) : ::GetDeviceCaps(dc, index);
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

LONG Round(double value)
{
    return static_cast<LONG>(std::lround(value));
}

} // namespace

CPrintPreview::CPrintPreview() : m_separatorPen(::CreatePen(PS_DOT, 0, kSeparatorColor)) {}

CPrintPreview::~CPrintPreview()
{
    // The window must not outlive the object its procedure calls into.
    if (m_window != nullptr && ::IsWindow(m_window))
        DestroyWindow();
}

bool CPrintPreview::Create(CWindow* owner, UINT id)
{
    if (owner == nullptr || owner->GetHandle() == nullptr || m_window != nullptr)
        return false;
    m_owner = owner->GetHandle();
    if (!RegisterWindowClasses(kGeneralClass))
        return false;
    // The printer comes first: without one there is no page to show, and
    // the window is not made.
    if (!SetUpPrinter())
        return false;
    TakeOption();
    const RECT empty{0, 0, 0, 0};
    if (!CreateChild(nullptr, L"", WS_CHILD | WS_VISIBLE, empty, owner, id, nullptr))
        return false;
    ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ::UpdateWindow(m_window);
    LayOut();
    ::InvalidateRect(m_window, nullptr, TRUE);
    NotifyZoom();
    return true;
}

bool CPrintPreview::CreateOverFrame(CWindow* dialog, UINT id, int frameId)
{
    HWND frame = dialog != nullptr ? ::GetDlgItem(dialog->GetHandle(), frameId) : nullptr;
    CPrinterMgr* printers = GetPrinterMgr();
    if (frame == nullptr || printers == nullptr)
        return false;
    printers->UpdateDefaultPrinter(false);
    if (!printers->CheckPrinter(dialog->GetHandle(), false) || !Create(dialog, id))
        return false;
    RECT place{};
    ::GetWindowRect(frame, &place);
    ::MapWindowPoints(nullptr, dialog->GetHandle(), reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(m_window, frame, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOACTIVATE);
    ::ShowWindow(frame, SW_HIDE);
    // A small preview draws a small copy instead of shrinking the sample on
    // every paint.
    ReduceSampleToPreview();
    return true;
}

bool CPrintPreview::SetImage(const CImage* image)
{
    if (image == nullptr || !image->IsValid())
        return false;
    if (!m_sample.Copy(*image, true, true))
        return false;
    m_sampleSize = SIZE{m_sample.GetWidth(), std::abs(m_sample.GetHeight())};
    m_sampleReduced = 0;
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
    return true;
}

bool CPrintPreview::Subscribe(CPrintPreviewObserver* observer, void* data, int flags)
{
    return AddObserver(observer, data, flags);
}

bool CPrintPreview::Unsubscribe(CPrintPreviewObserver* observer)
{
    return RemoveObserver(observer);
}

// ---- Printer set-up and option ----

int CPrintPreview::OnPreparePrintPreview(CPrintInfo* info)
{
    if (info == nullptr)
        return 0;
    info->SetMinPage(1);
    info->SetMaxPage(1);
    return CScrollView::OnPreparePrintPreview(info);
}

bool CPrintPreview::SetUpPrinter()
{
    m_printInfo.reset();
    std::unique_ptr<CPrintInfo> info(new (std::nothrow) CPrintInfo(m_owner));
    if (!info || info->GetPrintDialog() == nullptr)
        return false;
    info->m_preview = 1;
    if (!OnPreparePrintPreview(info.get()))
        return false;
    HDC dc = info->GetRecord().hDC;
    if (dc == nullptr)
        return false;

    POINT printable{DeviceCaps(dc, HORZRES), DeviceCaps(dc, VERTRES)};
    ::DPtoLP(dc, &printable, 1);
    m_printRect = RECT{0, 0, printable.x, printable.y};
    POINT paper{DeviceCaps(dc, PHYSICALWIDTH), DeviceCaps(dc, PHYSICALHEIGHT)};
    POINT offset{DeviceCaps(dc, PHYSICALOFFSETX), DeviceCaps(dc, PHYSICALOFFSETY)};
    ::DPtoLP(dc, &paper, 1);
    ::DPtoLP(dc, &offset, 1);
    // A device that reports no paper (a display-like context) shows its
    // printable area as the paper.
    if (paper.x < printable.x || paper.y < printable.y) {
        paper = printable;
        offset = POINT{0, 0};
    }
    m_paperSize = SIZE{paper.x, paper.y};
    m_physicalOffset = offset;
    GetDpiScale(dc, m_ratioX, m_ratioY);
    if (!(m_ratioX > 0.0))
        m_ratioX = 1.0;
    if (!(m_ratioY > 0.0))
        m_ratioY = 1.0;
    m_printerDpi = GetDeviceDpi(dc);

    m_orientation = DMORIENT_PORTRAIT;
    if (DEVMODEW* mode = info->GetPrintDialog()->GetDevMode()) {
        if (mode->dmOrientation == DMORIENT_LANDSCAPE)
            m_orientation = DMORIENT_LANDSCAPE;
        ::GlobalUnlock(info->GetRecord().hDevMode);
    }
    m_printInfo = std::move(info);
    return true;
}

void CPrintPreview::TakeOption()
{
    if (m_optionSource != nullptr)
        m_option = *m_optionSource;
    m_screenMargins = RECT{};
    HDC dc = m_printInfo ? m_printInfo->GetRecord().hDC : nullptr;
    if (dc == nullptr)
        return;
    RECT device{};
    MarginsToDeviceUnits(dc, m_option.GetMargins(), device);
    m_screenMargins = RECT{Round(device.left / m_ratioX), Round(device.top / m_ratioY),
                           Round(device.right / m_ratioX), Round(device.bottom / m_ratioY)};
}

bool CPrintPreview::Refresh(bool newSetup)
{
    if (newSetup && !SetUpPrinter())
        return false;
    TakeOption();
    LayOut();
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
    return true;
}

// ---- Zoom and scrolling ----

double CPrintPreview::PaperWidth() const
{
    return m_paperSize.cx / m_ratioX;
}

double CPrintPreview::PaperHeight() const
{
    return m_paperSize.cy / m_ratioY;
}

float CPrintPreview::GetEffectiveZoom() const
{
    if (m_zoom != 0.0f)
        return m_zoom;
    if (m_window == nullptr)
        return 0.0f;
    RECT client{};
    ::GetClientRect(m_window, &client);
    const double border = 2.0 * m_border;
    auto axis = [border](double paper, double window) {
        const double room = window - border;
        return paper + border >= room ? room / (paper + border) : 1.0;
    };
    const double fit = std::min(axis(PaperWidth(), client.right), axis(PaperHeight(), client.bottom));
    return static_cast<float>(std::max(fit, 0.0));
}

void CPrintPreview::CycleZoom()
{
    if (m_sampleReduced)
        return;
    m_zoom = m_zoom == 0.0f ? 0.5f : m_zoom == 0.5f ? 1.0f : 0.0f;
    LayOut();
    if (m_window != nullptr)
        ::InvalidateRect(m_window, nullptr, TRUE);
    NotifyZoom();
}

void CPrintPreview::NotifyZoom()
{
    if (CObserver* observer = GetObserver())
        static_cast<CPrintPreviewObserver*>(observer)->OnZoomChanged(GetEffectiveZoom());
}

void CPrintPreview::LayOut()
{
    if (m_window == nullptr)
        return;
    const double zoom = GetEffectiveZoom();
    const SIZE total{Round(PaperWidth() * zoom) + 2 * m_border, Round(PaperHeight() * zoom) + 2 * m_border};
    RECT client{};
    ::GetClientRect(m_window, &client);
    const SIZE page{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    const SIZE line{std::max<LONG>(page.cx / 10, 1), std::max<LONG>(page.cy / 10, 1)};
    SetScrollSizes(MM_TEXT, total, page, line);
}

bool CPrintPreview::ReduceSampleToPreview()
{
    if (!m_sample.IsValid())
        return false;
    const double zoom = GetEffectiveZoom();
    const int width = std::max(1, static_cast<int>(m_sampleSize.cx * zoom));
    const int height = std::max(1, static_cast<int>(m_sampleSize.cy * zoom));
    if (!m_sample.Resize(width, height, 0, true, false))
        return false;
    // The zoom the sample was reduced for is the one it keeps.
    if (m_zoom == 0.0f && zoom > 0.0)
        m_zoom = static_cast<float>(zoom);
    m_sampleReduced = 1;
    return true;
}

// ---- Layout ----

bool CPrintPreview::GetLayout(CLayout& layout) const
{
    HDC dc = m_printInfo ? m_printInfo->GetRecord().hDC : nullptr;
    if (dc == nullptr)
        return false;
    const double zoom = GetEffectiveZoom();
    const double scaleX = zoom / m_ratioX;
    const double scaleY = zoom / m_ratioY;
    const int border = m_border;
    layout.extent =
        RECT{0, 0, Round(PaperWidth() * zoom) + 2 * border, Round(PaperHeight() * zoom) + 2 * border};
    layout.paper = RECT{border, border, layout.extent.right - border, layout.extent.bottom - border};
    // Printer units on the printable area to content coordinates.
    auto map = [&](const RECT& rect) {
        return RECT{layout.paper.left + Round((m_physicalOffset.x + rect.left) * scaleX),
                    layout.paper.top + Round((m_physicalOffset.y + rect.top) * scaleY),
                    layout.paper.left + Round((m_physicalOffset.x + rect.right) * scaleX),
                    layout.paper.top + Round((m_physicalOffset.y + rect.bottom) * scaleY)};
    };
    RECT area{};
    GetPrintableArea(dc, area, &m_option);
    layout.printable = map(area);

    layout.columns = 1;
    layout.rows = 1;
    layout.grid = m_multiImage != 0 && GetImagesPerPage(m_option.GetImagesPerPage()) > 1;
    if (layout.grid)
        GetImagesPerPageGrid(m_option.GetImagesPerPage(), m_orientation, layout.columns, layout.rows);
    layout.cells.clear();
    const int cellWidth = Width(area) / layout.columns;
    const int cellHeight = Height(area) / layout.rows;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            RECT cell = area;
            if (layout.grid) {
                cell = RECT{area.left + column * cellWidth, area.top + row * cellHeight,
                            area.left + (column + 1) * cellWidth, area.top + (row + 1) * cellHeight};
                RECT inner{};
                ApplyPositionOffsets(dc, cell, inner, &m_option);
                cell = inner;
            }
            RECT dest{};
            RECT source{};
            ComputePrintPlacement(dc, cell, m_sampleSize, dest, source, &m_option);
            CLayout::CCell entry;
            entry.cell = map(cell);
            entry.image = map(dest);
            entry.source = source;
            layout.cells.push_back(entry);
        }
    }
    return true;
}

// ---- Painting ----

void CPrintPreview::EraseOutside(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    const POINT origin = GetDeviceScrollPosition();
    RECT extent{0, 0, GetTotalDeviceSize().cx, GetTotalDeviceSize().cy};
    ::OffsetRect(&extent, -origin.x, -origin.y);
    FillRectExcluding(dc, client, ::GetSysColorBrush(COLOR_APPWORKSPACE), &extent, 1);
}

void CPrintPreview::Paint(HDC dc)
{
    CLayout layout;
    if (!GetLayout(layout)) {
        RECT client{};
        ::GetClientRect(m_window, &client);
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_APPWORKSPACE));
        return;
    }
    OnPrepareDC(dc);
    FillRectFrame(dc, ::GetSysColorBrush(COLOR_APPWORKSPACE), layout.extent, layout.paper);
    ::FillRect(dc, &layout.paper, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    if (layout.grid) {
        // The separators run along the cells before their margins.
        const int cellWidth = Width(layout.printable) / layout.columns;
        const int cellHeight = Height(layout.printable) / layout.rows;
        CSelectedObject pen(dc, m_separatorPen.Get());
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < layout.columns; ++column) {
                const int left = layout.printable.left + column * cellWidth;
                const int top = layout.printable.top + row * cellHeight;
                if (row < layout.rows - 1) {
                    ::MoveToEx(dc, left, top + cellHeight, nullptr);
                    ::LineTo(dc, left + cellWidth, top + cellHeight);
                }
                if (column < layout.columns - 1) {
                    ::MoveToEx(dc, left + cellWidth, top, nullptr);
                    ::LineTo(dc, left + cellWidth, top + cellHeight);
                }
            }
        }
    }
    if (!m_sample.IsValid())
        return;
    uint32_t flags = 0;
    if (CAppContext* settings = GetAppContext();
        settings != nullptr && settings->GetEnableOutputColorManagement())
        flags |= 8;
    const SIZE shown{m_sample.GetWidth(), std::abs(m_sample.GetHeight())};
    for (const CLayout::CCell& cell : layout.cells) {
        if (::IsRectEmpty(&cell.image))
            continue;
        RECT source = cell.source;
        const bool useSource = m_option.IsCustomSize() && !::IsRectEmpty(&source);
        if (useSource && m_sampleReduced && m_sampleSize.cx > 0 && m_sampleSize.cy > 0) {
            // The part was chosen on the full-size sample.
            source = RECT{::MulDiv(source.left, shown.cx, m_sampleSize.cx),
                          ::MulDiv(source.top, shown.cy, m_sampleSize.cy),
                          ::MulDiv(source.right, shown.cx, m_sampleSize.cx),
                          ::MulDiv(source.bottom, shown.cy, m_sampleSize.cy)};
        }
        m_sample.DrawInRect(dc, cell.image, useSource ? &source : nullptr, nullptr, flags);
    }
}

// ---- Printing ----

void CPrintPreview::OnPrint(HDC dc, CPrintInfo*)
{
    if (!m_sample.IsValid())
        return;
    // A borrowing wrapper: the sample stays the view's.
    CKnownPtr<CImageImpl> wrapper(new (std::nothrow) CImageImpl);
    if (!wrapper)
        return;
    wrapper->AttachImage(&m_sample);
    PrintImagePage(dc, wrapper.Get(), &m_option);
    wrapper->AttachImage(nullptr);
}

bool CPrintPreview::PrintSample()
{
    CPrintInfo info(m_window);
    if (info.GetPrintDialog() == nullptr)
        return false;
    info.SetMinPage(1);
    info.SetMaxPage(1);
    if (!OnPreparePrinting(&info))
        return false;
    info.m_documentName = m_title;
    DoPrint(&info);
    return true;
}

bool CPrintPreview::RunPrintOptions()
{
    if (!m_optionsRunner || !m_optionsRunner(m_window, m_sample, m_title, m_multiImage != 0))
        return false;
    Refresh(true);
    return true;
}

// ---- Commands and messages ----

bool CPrintPreview::OnCommand(UINT id)
{
    switch (id) {
    case kCmdZoomOut:
    case kCmdZoomIn:
    case kCmdFitPicture:
    case kCmdActualSize:
    case kCmdZoom:
        CycleZoom();
        return true;
    case kCmdPrint:
        PrintSample();
        return true;
    case kCmdPrintOptions:
        RunPrintOptions();
        return true;
    default:
        return false;
    }
}

void CPrintPreview::OnUpdateCmdUI(CCmdUI* commandUI)
{
    switch (commandUI->m_id) {
    case kCmdZoomOut:
    case kCmdZoomIn:
    case kCmdFitPicture:
    case kCmdActualSize:
    case kCmdZoom:
    case kCmdPrint:
    case kCmdPrintOptions:
        commandUI->Enable(true);
        return;
    default:
        CScrollView::OnUpdateCmdUI(commandUI);
        return;
    }
}

LRESULT CPrintPreview::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        CScrollView::HandleMessage(message, wParam, lParam);
        LayOut();
        ::InvalidateRect(m_window, nullptr, TRUE);
        NotifyZoom();
        return 0;
    case WM_ERASEBKGND:
        EraseOutside(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_window, &paint);
        if (dc != nullptr)
            Paint(dc);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int saved = ::SaveDC(dc);
        EraseOutside(dc);
        Paint(dc);
        ::RestoreDC(dc, saved);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        CycleZoom();
        return 0;
    case WM_LBUTTONDOWN: {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ClientToScreen(m_window, &point);
        m_lastPoint = point;
        m_panning = 1;
        ::SetCapture(m_window);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_panning) {
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ::ClientToScreen(m_window, &point);
            const DWORD style = GetStyle();
            const SIZE offset{(style & WS_HSCROLL) ? m_lastPoint.x - point.x : 0,
                              (style & WS_VSCROLL) ? m_lastPoint.y - point.y : 0};
            m_lastPoint = point;
            if (offset.cx != 0 || offset.cy != 0)
                ScrollBy(offset, 1);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_panning) {
            m_panning = 0;
            if (::GetCapture() == m_window)
                ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_panning = 0;
        break;
    case WM_COMMAND:
        // 0 tells the frame the command was taken.
        return OnCommand(LOWORD(wParam)) ? 0 : 1;
    default:
        break;
    }
    return CScrollView::HandleMessage(message, wParam, lParam);
}
