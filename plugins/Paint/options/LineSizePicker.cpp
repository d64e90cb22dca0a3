#include "base/core/Platform.h"

#include "plugins/Paint/options/LineSizePicker.h"

#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

namespace paint {

namespace {

constexpr int kLineSizeInset = 4;
constexpr int kLineSizeNumberChars = 4;
constexpr COLORREF kLineSizeNumberColor = RGB(120, 120, 120);

} // namespace

CLineSizePicker::CLineSizePicker()
{
    const int cell = GetSmallIconCaptionHeight();
    SetItemSize(SIZE{cell * 3, cell});
    SetMargins(RECT{2, 2, 2, 2});
    SetItemCount(kWidthCount);
    SelectItem(0);
}

int CLineSizePicker::GetWidthAt(int index)
{
    return index >= 0 && index < kWidthCount ? kWidths[index] : 0;
}

int CLineSizePicker::GetLineSize() const
{
    const int width = GetWidthAt(GetSelectedItem());
    return width > 0 ? width : kWidths[0];
}

void CLineSizePicker::SetLineSize(int width)
{
    int index = 0;
    for (int i = 0; i < kWidthCount; ++i) {
        if (kWidths[i] == width) {
            index = i;
            break;
        }
    }
    SelectItem(index);
}

void CLineSizePicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    const int width = GetWidthAt(index);
    if (width <= 0)
        return;
    RECT inner = rect;
    InflateRect(&inner, -kLineSizeInset, -kLineSizeInset);
    if (inner.right <= inner.left || inner.bottom <= inner.top)
        return;
    const int numberWidth = GetGuiFontAveCharWidth() * kLineSizeNumberChars;

    RECT bar = inner;
    bar.right = inner.right - numberWidth;
    const int height = inner.bottom - inner.top;
    if (width < height) {
        bar.top = inner.top + (height - width) / 2;
        bar.bottom = bar.top + width;
    }
    if (bar.right > bar.left)
        FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));

    RECT number = inner;
    number.left = inner.right - numberWidth;
    CString text;
    text.Format(L"%d", width);
    DrawTextDefaultFont(dc, text, number, kLineSizeNumberColor, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace paint
