#include "base/core/Platform.h"

#include "window/drawing/Layout.h"

#include <algorithm>

namespace {

inline int Trunc(float value)
{
    return static_cast<int>(value);
}

void FitWidthOnly(float w, float cx, float cy, RECT& box, int width)
{
    if (width >= static_cast<int>(cx)) {
        box.right = box.left + static_cast<int>(cx);
        box.bottom = box.top + static_cast<int>(cy);
    } else {
        box.bottom = Trunc(w / cx * cy + static_cast<float>(box.top));
    }
}

void FitHeightOnly(float h, float cx, float cy, RECT& box, int height)
{
    if (height >= static_cast<int>(cy)) {
        box.right = box.left + static_cast<int>(cx);
        box.bottom = box.top + static_cast<int>(cy);
    } else {
        box.right = Trunc(h / cy * cx + static_cast<float>(box.left));
    }
}

} // namespace

void FitSizeToRect(SIZE image, RECT& box, int mode, float zoom)
{
    if (mode == FillView)
        return;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (image.cx == 0 || image.cy == 0) {
        box.right = box.left + image.cx;
        box.bottom = box.top + image.cy;
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float cx = static_cast<float>(image.cx);
    const float cy = static_cast<float>(image.cy);
    switch (mode) {
    case FitWidth:
        FitWidthOnly(w, cx, cy, box, width);
        return;
    case FitHeight:
        FitHeightOnly(h, cx, cy, box, height);
        return;
    case FitView:
        if (width > image.cx && height > image.cy) {
            const double dw = width, dh = height, dcx = image.cx, dcy = image.cy;
            if (dw / dh * dcy > dcx)
                box.right = box.left + static_cast<int>(dh / dcy * dcx);
            else
                box.bottom = box.top + static_cast<int>(dw / dcx * dcy);
            return;
        }
        break;
    case LimitWidth: {
        if (zoom == 0.0f) {
            FitWidthOnly(w, cx, cy, box, width);
            return;
        }
        const int zoomedWidth = Trunc(cx * zoom);
        if (width > zoomedWidth) {
            box.right = box.left + zoomedWidth;
            box.bottom = Trunc(cy * zoom + static_cast<float>(box.top));
        } else {
            box.bottom = Trunc(w / cx * cy + static_cast<float>(box.top));
        }
        return;
    }
    case LimitHeight: {
        if (zoom == 0.0f) {
            FitHeightOnly(h, cx, cy, box, height);
            return;
        }
        const int zoomedHeight = Trunc(cy * zoom);
        if (height > zoomedHeight) {
            box.right = Trunc(cx * zoom + static_cast<float>(box.left));
            box.bottom = box.top + zoomedHeight;
        } else {
            box.right = Trunc(h / cy * cx + static_cast<float>(box.left));
        }
        return;
    }
    default:
        break;
    }
    // FitPicture, and FitView when the image does not fit inside the box.
    if (width >= image.cx && height >= image.cy) {
        box.right = box.left + image.cx;
        box.bottom = box.top + image.cy;
        return;
    }
    const float sx = w / cx;
    const float sy = h / cy;
    if (sy > sx)
        box.bottom = box.top + std::min(Trunc(cy * sx), height);
    else
        box.right = box.left + std::min(Trunc(cx * sy), width);
}

void ClipRectToRect(const RECT& outer, RECT& inner)
{
    inner.right = std::min(inner.right, outer.right);
    inner.bottom = std::min(inner.bottom, outer.bottom);
}

void CenterRectInRect(const RECT& outer, RECT& inner, bool clip)
{
    const int outerWidth = outer.right - outer.left;
    const int innerWidth = inner.right - inner.left;
    const int dx = innerWidth < outerWidth ? (outerWidth - innerWidth) / 2 : 0;
    const int x = outer.left + dx;
    inner.right = x + innerWidth;
    inner.left = x;
    CenterRectVertically(outer, inner, false);
    if (clip)
        ClipRectToRect(outer, inner);
}

int CenterRectVertically(const RECT& outer, RECT& inner, bool clip)
{
    const int outerHeight = outer.bottom - outer.top;
    const int innerHeight = inner.bottom - inner.top;
    const int dy = innerHeight < outerHeight ? (outerHeight - innerHeight) / 2 : 0;
    const int y = outer.top + dy;
    inner.bottom = y + innerHeight;
    inner.top = y;
    if (clip)
        ClipRectToRect(outer, inner);
    return inner.top;
}

void AlignRectToSize(RECT& area, RECT& size, UINT flags)
{
    const int areaWidth = area.right - area.left;
    const int sizeWidth = size.right - size.left;
    if (areaWidth <= sizeWidth) {
        size.right = areaWidth;
    } else if (flags & kAlignCenterX) {
        area.left += (areaWidth - sizeWidth) / 2;
        area.right = area.left + sizeWidth;
    } else if (flags & kAlignRight) {
        area.left = area.right - sizeWidth;
    } else {
        area.right = area.left + sizeWidth;
    }
    const int areaHeight = area.bottom - area.top;
    const int sizeHeight = size.bottom - size.top;
    if (areaHeight <= sizeHeight) {
        size.bottom = areaHeight;
    } else if (flags & kAlignCenterY) {
        area.top += (areaHeight - sizeHeight) / 2;
        area.bottom = area.top + sizeHeight;
    } else if (flags & kAlignBottom) {
        area.top = area.bottom - sizeHeight;
    } else {
        area.bottom = area.top + sizeHeight;
    }
}

void GetWindowRectInParent(HWND window, RECT& rect)
{
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
}

void GetWindowRectIn(HWND window, HWND other, RECT& rect)
{
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, other, reinterpret_cast<POINT*>(&rect), 2);
}

void GetWindowRectInOffset(HWND window, HWND other, POINT offset, RECT& rect)
{
    GetWindowRectIn(window, other, rect);
    OffsetRect(&rect, offset.x, offset.y);
}

int GetDlgItemRect(HWND dialog, int id, RECT& rect)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    GetWindowRectIn(control, dialog, rect);
    return 1;
}

void ClientToScreenRect(HWND window, RECT& rect)
{
    ClientToScreen(window, reinterpret_cast<POINT*>(&rect.left));
    ClientToScreen(window, reinterpret_cast<POINT*>(&rect.right));
}

void ScreenToClientRect(HWND window, RECT& rect)
{
    ScreenToClient(window, reinterpret_cast<POINT*>(&rect.left));
    ScreenToClient(window, reinterpret_cast<POINT*>(&rect.right));
}
