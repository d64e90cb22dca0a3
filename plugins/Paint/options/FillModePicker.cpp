#include "base/core/Platform.h"

#include "plugins/Paint/options/FillModePicker.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintOptionResources.h"

namespace paint {

namespace {

const int kFillModeValues[CFillModePicker::kModeCount] = {
    CFillModePicker::kFillOnly, CFillModePicker::kOutlineOnly, CFillModePicker::kOutlineAndFill};
const UINT kFillModeTips[CFillModePicker::kModeCount] = {IDS_OPTION_FILL_INTERIOR, IDS_OPTION_DRAW_OUTLINE,
                                                         IDS_OPTION_OUTLINE_AND_FILL};
constexpr COLORREF kFillModeGrey = RGB(128, 128, 128);
constexpr int kFillModeOutline = 2;
constexpr int kFillModeWideCell = 24;

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const COLORREF old = SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

} // namespace

CFillModePicker::CFillModePicker()
{
    SetItemCount(kModeCount);
    SelectItem(0);
}

int CFillModePicker::GetValueAt(int index)
{
    return index >= 0 && index < kModeCount ? kFillModeValues[index] : -1;
}

RECT CFillModePicker::GetShapeRect(const RECT& content, int cellWidth)
{
    const bool wide = cellWidth >= kFillModeWideCell;
    const int leading = wide ? 8 : 4;
    const int trailing = wide ? 6 : 2;
    return RECT{content.left + leading, content.top + leading, content.right - trailing,
                content.bottom - trailing};
}

int CFillModePicker::GetFillMode() const
{
    const int value = GetValueAt(GetSelection());
    return value < 0 ? kFillOnly : value;
}

void CFillModePicker::SetFillMode(int value)
{
    if (value == kOutlineAndFill)
        SelectItem(2);
    else if (value == kOutlineOnly)
        SelectItem(1);
    else
        SelectItem(0);
}

void CFillModePicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    const int value = GetValueAt(index);
    RECT content = rect;
    DrawItemBackground(dc, index, content);
    if (value < 0)
        return;
    const RECT shape = GetShapeRect(content, rect.right - rect.left);
    if (shape.right <= shape.left || shape.bottom <= shape.top)
        return;
    if (value != kOutlineOnly)
        FillSolid(dc, shape, kFillModeGrey);
    if (value != kFillOnly) {
        const int w = kFillModeOutline;
        FillSolid(dc, RECT{shape.left, shape.top, shape.right, shape.top + w}, RGB(0, 0, 0));
        FillSolid(dc, RECT{shape.left, shape.bottom - w, shape.right, shape.bottom}, RGB(0, 0, 0));
        FillSolid(dc, RECT{shape.left, shape.top, shape.left + w, shape.bottom}, RGB(0, 0, 0));
        FillSolid(dc, RECT{shape.right - w, shape.top, shape.right, shape.bottom}, RGB(0, 0, 0));
    }
}

bool CFillModePicker::GetItemToolTip(int index, CString& text)
{
    if (index < 0 || index >= kModeCount) {
        text = L"";
        return false;
    }
    return kit::LoadLibraryText(kFillModeTips[index], text);
}

} // namespace paint
