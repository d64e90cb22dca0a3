#include "base/core/Platform.h"

#include "plugins/Paint/options/BrushPicker.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/options/FittedImage.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <cmath>

namespace paint {

namespace {

constexpr int kBrushCellInset = 2;
constexpr int kBrushNumberChars = 3;
constexpr COLORREF kBrushNumberColor = RGB(120, 120, 120);

} // namespace

CBrushPicker::CBrushPicker()
{
    const int cell = GetSmallIconCaptionHeight();
    SetItemSize(SIZE{cell * 2, cell});
    SetMargins(RECT{2, 2, 2, 2});
    SetItemCount(0);
}

int CBrushPicker::GetColumnsFor(int count)
{
    if (count <= 0)
        return 1;
    const int columns = static_cast<int>(std::sqrt(static_cast<double>(count)));
    return columns < 1 ? 1 : columns;
}

void CBrushPicker::SetBrushes(CBrushMgr* brushes, int index)
{
    m_brushes = brushes;
    const int count = brushes != nullptr ? brushes->GetCount() : 0;
    SetItemCount(count);
    SetItemsPerLine(GetColumnsFor(count));
    SetBrush(index);
}

void CBrushPicker::SetBrush(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    SelectItem(index);
}

void CBrushPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    const CBrushTip* tip = m_brushes != nullptr ? m_brushes->GetAt(index) : nullptr;
    if (tip == nullptr)
        return;
    RECT inner = rect;
    InflateRect(&inner, -kBrushCellInset, -kBrushCellInset);
    if (inner.right <= inner.left || inner.bottom <= inner.top)
        return;
    FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const int numberWidth = GetGuiFontAveCharWidth() * kBrushNumberChars;
    RECT picture = inner;
    picture.right = inner.right - numberWidth;
    if (picture.right > picture.left)
        DrawImageFitted(dc, picture, *tip);

    RECT number = inner;
    number.left = inner.right - numberWidth;
    CString text;
    text.Format(L"%d", tip->GetWidth());
    DrawTextDefaultFont(dc, text, number, kBrushNumberColor, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace paint
