#include "base/core/Platform.h"

#include "operations/geometry/ScreenGeometry.h"

#include "operations/print/PrintPlacement.h"
#include "image/raster/Image.h"
#include "window/core/Monitor.h"

#include <cstdlib>

namespace {

bool ReadDesktopWindowSize(SIZE& size)
{
    RECT rect{};
    if (!::GetWindowRect(::GetDesktopWindow(), &rect))
        return false;
    size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    return true;
}

DesktopSizeReader g_desktopSize = nullptr;

bool GetDesktopSize(SIZE& size)
{
    const bool read = (g_desktopSize != nullptr ? g_desktopSize : &ReadDesktopWindowSize)(size);
    return read && size.cx > 0 && size.cy > 0;
}

// The picture's bicubic B-spline.
constexpr int kResampleMode = 2;

} // namespace

DesktopSizeReader SetDesktopSizeReader(DesktopSizeReader reader)
{
    DesktopSizeReader previous = g_desktopSize;
    g_desktopSize = reader;
    return previous;
}

bool GetWorkArea(HWND window, RECT& area)
{
    if (window != nullptr)
        return CMonitor(window).GetWorkAreaRect(&area);
    return ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) != FALSE;
}

int GetGestureDirection(int dx, int dy)
{
    // Widened, so that INT_MIN has a magnitude.
    const long long ax = std::llabs(static_cast<long long>(dx));
    const long long ay = std::llabs(static_cast<long long>(dy));
    if (ax == 0 && ay == 0)
        return kGestureNone;
    if (ax > ay)
        return dx > 0 ? kGestureRight : kGestureLeft;
    return dy > 0 ? kGestureDown : kGestureUp;
}

bool MatchDirectionToSide(int side, int direction, bool& flag)
{
    static constexpr int kFlagDirection[5] = {0, kGestureDown, kGestureUp, kGestureRight, kGestureLeft};
    if (side < 1 || side > 4)
        return false;
    const bool vertical = side <= 2;
    const bool applies = vertical ? (direction == kGestureDown || direction == kGestureUp)
                                  : (direction == kGestureRight || direction == kGestureLeft);
    if (!applies)
        return false;
    flag = direction == kFlagDirection[side];
    return true;
}

bool CropToAspect(CImage& image, double ratio)
{
    if (!image.IsValid() || image.GetWidth() <= 0 || image.GetHeight() <= 0 || !(ratio > 0.0))
        return false;
    RECT part{};
    GetCenteredAspectRect(ratio, image.GetSize(), part);
    if (::IsRectEmpty(&part))
        return false;
    if (part.left == 0 && part.top == 0 && part.right == image.GetWidth() && part.bottom == image.GetHeight())
        return true;
    return image.Crop(part);
}

int ResizeToDesktop(CImage& image)
{
    SIZE desktop{};
    if (!GetDesktopSize(desktop))
        return -1;
    return image.Resize(desktop.cx, desktop.cy, kResampleMode, true, true) ? 0 : -1;
}

int FillDesktop(CImage& image)
{
    SIZE desktop{};
    if (!GetDesktopSize(desktop))
        return -1;
    if (!CropToAspect(image, static_cast<double>(desktop.cx) / desktop.cy))
        return 0;
    // The crop is the desktop's ratio only to a pixel (a 64 x 16 picture for
    // 320 x 200 keeps 25 of 25.6 columns); fitting that with its aspect kept
    // would leave bars 4 pixels wide. Its own proportions are the desktop's,
    // so it is stretched to the exact size.
    return image.Resize(desktop.cx, desktop.cy, kResampleMode, false, true) ? 0 : -1;
}
