#pragma once

// A printer for the preview tests: the stand-in printer behind the printing
// table, its device answering a page size, paper, offsets and resolution the
// test sets (in front of a 96 dpi screen, US measures), and the printer
// manager following it. Everything goes back when the object goes.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "operations/print/PrintPlacement.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <memory>

// Printer units: HORZRES/VERTRES, PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y and
// LOGPIXELSX/Y.
struct CPreviewDevice
{
    SIZE printable{800, 1000};
    SIZE paper{850, 1100};
    POINT offset{25, 50};
    int dpi = 192;
};

class CPreviewPrinter
{
public:
    using Device = CPreviewDevice;

    // defaultPrinter false: the stand-in has printers but no default, and
    // every dialog is cancelled, as a machine without a printer answers.
    explicit CPreviewPrinter(bool defaultPrinter = true)
    {
        s_device = Device{};
        m_printer.m_default = defaultPrinter ? 0 : -1;
        m_previous = SetDeviceMetrics(&m_metrics);
        if (CPrinterMgr* printers = GetPrinterMgr())
            printers->UpdateDefaultPrinter(true);
    }
    ~CPreviewPrinter()
    {
        SetDeviceMetrics(m_previous);
        // The manager must not keep the stand-in's blocks for later tests.
        if (CPrinterMgr* printers = GetPrinterMgr())
            printers->SetHandles(nullptr, nullptr, true);
    }
    CPreviewPrinter(const CPreviewPrinter&) = delete;
    CPreviewPrinter& operator=(const CPreviewPrinter&) = delete;

    static Device& GetDevice() { return s_device; }
    CStandInPrinter& GetStandIn() { return m_printer; }

    static int WINAPI Caps(HDC, int index)
    {
        switch (index) {
        case HORZRES:
            return s_device.printable.cx;
        case VERTRES:
            return s_device.printable.cy;
        case PHYSICALWIDTH:
            return s_device.paper.cx;
        case PHYSICALHEIGHT:
            return s_device.paper.cy;
        case PHYSICALOFFSETX:
            return s_device.offset.x;
        case PHYSICALOFFSETY:
            return s_device.offset.y;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return s_device.dpi;
        default:
            return 0;
        }
    }
    static bool Screen(int* x, int* y)
    {
        *x = 96;
        *y = 96;
        return true;
    }
    static bool NotMetric() { return false; }

private:
    static inline Device s_device;
    CStandInPrinter m_printer;
    CDeviceMetrics m_metrics{&Caps, &Screen, &NotMetric};
    const CDeviceMetrics* m_previous = nullptr;
};

// A 24-bit picture of one colour (0xRRGGBB).
inline std::unique_ptr<CImage> MakeSolidImage(int width, int height, uint32_t color)
{
    auto image = std::make_unique<CImage>(width, height, 24);
    image->FillRect(0, 0, width, height, color);
    return image;
}
