#include "base/core/Platform.h"

#include "operations/print/PrintPlacement.h"

#include "appcore/settings/AppContext.h"
#include "base/graphics/GdiOwners.h"
#include "image/interface/ImageInterfaces.h"
#include "operations/options/PrintOption.h"
#include "window/drawing/Layout.h"
#include "window/print/PrinterMgr.h"

#include <algorithm>

namespace {

bool SystemScreenDpi(int* x, int* y)
{
    CClientDC screen(nullptr);
    if (!screen)
        return false;
    *x = ::GetDeviceCaps(screen, LOGPIXELSX);
    *y = ::GetDeviceCaps(screen, LOGPIXELSY);
    return true;
}

bool SystemIsMetricLocale()
{
    wchar_t measure[4] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, 4) == 0)
        return false;
    return measure[0] == L'0';
}

const CDeviceMetrics kSystemMetrics{&::GetDeviceCaps, &SystemScreenDpi, &SystemIsMetricLocale};
const CDeviceMetrics* g_metrics = nullptr;

int DeviceCaps(HDC dc, int index)
{
    const CDeviceMetrics& metrics = GetDeviceMetrics();
    return (metrics.getDeviceCaps != nullptr ? metrics.getDeviceCaps : kSystemMetrics.getDeviceCaps)(dc,
                                                                                                     index);
}

POINT ScreenDpi()
{
    const CDeviceMetrics& metrics = GetDeviceMetrics();
    POINT dpi{96, 96};
    int x = 0, y = 0;
    if ((metrics.getScreenDpi != nullptr ? metrics.getScreenDpi : kSystemMetrics.getScreenDpi)(&x, &y) &&
        x > 0 && y > 0)
        dpi = POINT{x, y};
    return dpi;
}

bool IsMetric()
{
    const CDeviceMetrics& metrics = GetDeviceMetrics();
    return (metrics.isMetricLocale != nullptr ? metrics.isMetricLocale : kSystemMetrics.isMetricLocale)();
}

// The four sides shrunk by the insets; a side that would cross its opposite
// stops on it, so the result is empty rather than inverted.
void Inset(const RECT& rect, const RECT& insets, RECT& out)
{
    out.left = rect.left + insets.left;
    out.top = rect.top + insets.top;
    out.right = rect.right - insets.right;
    out.bottom = rect.bottom - insets.bottom;
    if (out.right < out.left)
        out.right = out.left;
    if (out.bottom < out.top)
        out.bottom = out.top;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

} // namespace

const CDeviceMetrics& GetSystemDeviceMetrics()
{
    return kSystemMetrics;
}

const CDeviceMetrics& GetDeviceMetrics()
{
    return g_metrics != nullptr ? *g_metrics : kSystemMetrics;
}

const CDeviceMetrics* SetDeviceMetrics(const CDeviceMetrics* metrics)
{
    const CDeviceMetrics* previous = g_metrics;
    g_metrics = metrics;
    return previous;
}

POINT GetDeviceDpi(HDC dc)
{
    POINT dpi{DeviceCaps(dc, LOGPIXELSX), DeviceCaps(dc, LOGPIXELSY)};
    ::DPtoLP(dc, &dpi, 1);
    return dpi;
}

void GetDpiScale(HDC dc, double& x, double& y)
{
    const POINT device = GetDeviceDpi(dc);
    const POINT screen = ScreenDpi();
    x = static_cast<double>(device.x) / screen.x;
    y = static_cast<double>(device.y) / screen.y;
}

SIZE InchesToDeviceUnits(HDC dc, float width, float height)
{
    const POINT dpi = GetDeviceDpi(dc);
    return SIZE{static_cast<LONG>(width * dpi.x), static_cast<LONG>(height * dpi.y)};
}

void MarginsToDeviceUnits(HDC dc, const RECT& margins, RECT& out)
{
    const POINT dpi = GetDeviceDpi(dc);
    const int perInch = IsMetric() ? 2540 : 1000;
    out.left = ::MulDiv(margins.left, dpi.x, perInch);
    out.top = ::MulDiv(margins.top, dpi.y, perInch);
    out.right = ::MulDiv(margins.right, dpi.x, perInch);
    out.bottom = ::MulDiv(margins.bottom, dpi.y, perInch);
}

CSizeF CentimetersToInches(CSizeF size)
{
    return CSizeF{size.width / 2.54f, size.height / 2.54f};
}

CSizeF InchesToCentimeters(CSizeF size)
{
    return CSizeF{size.width * 2.54f, size.height * 2.54f};
}

void GetPrintableArea(HDC dc, RECT& area, const CPrintOption* option)
{
    POINT page{DeviceCaps(dc, HORZRES), DeviceCaps(dc, VERTRES)};
    ::DPtoLP(dc, &page, 1);
    area = RECT{0, 0, page.x, page.y};
    if (option == nullptr)
        return;
    RECT margins{};
    MarginsToDeviceUnits(dc, option->GetMargins(), margins);
    const RECT page_{0, 0, page.x, page.y};
    Inset(page_, margins, area);
}

void ApplyPositionOffsets(HDC dc, const RECT& rect, RECT& out, const CRelativePosition* position)
{
    out = rect;
    if (position == nullptr)
        return;
    RECT offsets{};
    MarginsToDeviceUnits(dc, *position->GetOffsets(), offsets);
    Inset(rect, offsets, out);
}

void FitSizeInRect(const RECT& rect, SIZE size, RECT& out)
{
    out = rect;
    const int width = Width(rect);
    const int height = Height(rect);
    if (size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) {
        out.right = out.left;
        out.bottom = out.top;
        return;
    }
    if (size.cx <= width && size.cy <= height) {
        out.right = out.left + size.cx;
        out.bottom = out.top + size.cy;
        return;
    }
    const double widthRatio = static_cast<double>(width) / size.cx;
    const double heightRatio = static_cast<double>(height) / size.cy;
    if (heightRatio > widthRatio) {
        out.right = out.left + width;
        out.bottom = out.top + std::min(height, static_cast<int>(size.cy * widthRatio));
    } else {
        out.bottom = out.top + height;
        out.right = out.left + std::min(width, static_cast<int>(size.cx * heightRatio));
    }
}

void AlignRectInArea(const RECT& area, RECT& rect, const CRelativePosition* position)
{
    if (position == nullptr) {
        CenterRectInRect(area, rect);
        return;
    }
    const int spareX = Width(area) - Width(rect);
    const int spareY = Height(area) - Height(rect);
    int dx = 0;
    int dy = 0;
    if (position->GetHorizontalAlign() == CRelativePosition::AlignEnd)
        dx = std::max(spareX, 0);
    else if (position->GetHorizontalAlign() == CRelativePosition::AlignCenter && spareX > 0)
        dx = spareX / 2;
    if (position->GetVerticalAlign() == CRelativePosition::AlignEnd)
        dy = std::max(spareY, 0);
    else if (position->GetVerticalAlign() == CRelativePosition::AlignCenter && spareY > 0)
        dy = spareY / 2;
    ::OffsetRect(&rect, dx, dy);
}

void GetCenteredAspectRect(double ratio, SIZE size, RECT& out)
{
    out = RECT{0, 0, 0, 0};
    if (!(ratio > 0.0) || size.cx <= 0 || size.cy <= 0)
        return;
    if (size.cx < ratio * size.cy) {
        const int height = std::max(1, static_cast<int>(size.cx / ratio));
        const int top = (size.cy - height) / 2;
        out = RECT{0, top, size.cx, top + height};
    } else {
        const int width = std::max(1, static_cast<int>(ratio * size.cy));
        const int left = (size.cx - width) / 2;
        out = RECT{left, 0, left + width, size.cy};
    }
}

void ComputePrintPlacement(HDC dc, const RECT& area, SIZE imageSize, RECT& dest, RECT& source,
                           const CPrintOption* option)
{
    source = RECT{0, 0, 0, 0};
    if (option == nullptr || !option->IsCustomSize()) {
        double scaleX = 1.0, scaleY = 1.0;
        GetDpiScale(dc, scaleX, scaleY);
        const SIZE wanted{static_cast<LONG>(imageSize.cx * scaleX), static_cast<LONG>(imageSize.cy * scaleY)};
        FitSizeInRect(area, wanted, dest);
        AlignRectInArea(area, dest, option);
        return;
    }

    CSizeF custom{option->GetCustomWidth(), option->GetCustomHeight()};
    if (option->GetCustomUnit() == CPrintOption::kCentimeters)
        custom = CentimetersToInches(custom);
    // A negative, infinite or absurd size from a stored option must not reach
    // the float-to-int conversion.
    if (!(custom.width > 0.0f) || !(custom.height > 0.0f) || custom.width > 10000.0f ||
        custom.height > 10000.0f) {
        dest = RECT{area.left, area.top, area.left, area.top};
        return;
    }
    const SIZE size = InchesToDeviceUnits(dc, custom.width, custom.height);
    if (size.cx <= 0 || size.cy <= 0 || imageSize.cx <= 0 || imageSize.cy <= 0) {
        dest = RECT{area.left, area.top, area.left, area.top};
        return;
    }
    const int visibleWidth = std::min<int>(Width(area), size.cx);
    const int visibleHeight = std::min<int>(Height(area), size.cy);
    dest = area;
    dest.right = dest.left + visibleWidth;
    dest.bottom = dest.top + visibleHeight;
    const bool overflow = visibleWidth < size.cx || visibleHeight < size.cy;
    const bool sameRatio =
        static_cast<long long>(size.cx) * imageSize.cy == static_cast<long long>(size.cy) * imageSize.cx;
    if (!sameRatio || overflow) {
        if (!sameRatio)
            GetCenteredAspectRect(static_cast<double>(size.cx) / size.cy, imageSize, source);
        else
            source = RECT{0, 0, imageSize.cx, imageSize.cy};
        if (overflow) {
            source.right = source.left + static_cast<LONG>(static_cast<long long>(Width(source)) *
                                                           std::max(visibleWidth, 0) / size.cx);
            source.bottom = source.top + static_cast<LONG>(static_cast<long long>(Height(source)) *
                                                           std::max(visibleHeight, 0) / size.cy);
        }
    }
    AlignRectInArea(area, dest, option);
}

int PrintImageInArea(HDC dc, const RECT& area, IImage* image, const CPrintOption* option)
{
    CAppContext* settings = GetAppContext();
    return PrintImageInArea(dc, area, image, option,
                            settings != nullptr && settings->GetEnableOutputColorManagement() != 0);
}

int PrintImageInArea(HDC dc, const RECT& area, IImage* image, const CPrintOption* option, bool colorManaged)
{
    if (image == nullptr)
        return 1;
    int size[2] = {0, 0};
    image->GetSize(size);
    RECT dest{};
    RECT source{};
    ComputePrintPlacement(dc, area, SIZE{size[0], size[1]}, dest, source, option);
    if (::IsRectEmpty(&dest))
        return 1;
    const bool useSource = option != nullptr && option->IsCustomSize() && !::IsRectEmpty(&source);
    const int flags = colorManaged ? 8 : 0;
    image->Draw(dc, &dest, useSource ? &source : nullptr, nullptr, flags, 2, nullptr);
    return 1;
}

int PrintImagePage(HDC dc, IImage* image, const CPrintOption* option)
{
    RECT area{};
    GetPrintableArea(dc, area, option);
    return PrintImageInArea(dc, area, image, option);
}

void GetImagesPerPageGrid(int layout, int orientation, int& columns, int& rows)
{
    static constexpr int kGrid[6][2] = {{1, 1}, {1, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 8}};
    const int row = (layout >= 1 && layout <= 5) ? layout : 0;
    if (orientation == DMORIENT_PORTRAIT) {
        columns = kGrid[row][0];
        rows = kGrid[row][1];
    } else {
        columns = kGrid[row][1];
        rows = kGrid[row][0];
    }
}

int GetImagesPerPage(int layout)
{
    return (layout >= 1 && layout <= 5) ? (1 << layout) : 1;
}

HGLOBAL GetPrintDevModeForSize(SIZE imageSize)
{
    CPrinterMgr* printers = GetPrinterMgr();
    if (printers == nullptr)
        return nullptr;
    printers->UpdateDefaultPrinter(false);
    DEVMODEW* mode = printers->LockDevMode();
    if (mode == nullptr)
        return nullptr;
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = imageSize.cy < imageSize.cx ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    ::GlobalUnlock(printers->GetDevMode());
    return printers->GetDevMode();
}
