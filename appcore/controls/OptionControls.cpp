#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"

#include "appcore/controls/PromptTexts.h"
#include "base/text/String.h"
#include "window/images/RelativePosition.h"

#include <cstdlib>
#include <string>

namespace {

int GetItemInt(HWND dialog, int id)
{
    HWND item = ::GetDlgItem(dialog, id);
    const int length = item != nullptr ? ::GetWindowTextLengthW(item) : 0;
    if (length <= 0)
        return 0;
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(item, buffer.data(), length + 1);
    return _wtoi(buffer.c_str());
}

void SetItemInt(HWND dialog, int id, int value)
{
    CString text;
    text.Format(L"%d", value);
    ::SetDlgItemTextW(dialog, id, text);
}

void AddComboEntry(HWND combo, UINT textId, LPARAM data)
{
    const CString text = GetPromptText(textId);
    const LRESULT index = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetText()));
    if (index >= 0)
        ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

} // namespace

void GetMarginsFromDialog(HWND dialog, RECT& margins)
{
    margins.left = GetItemInt(dialog, kMarginLeftId);
    margins.top = GetItemInt(dialog, kMarginTopId);
    margins.right = GetItemInt(dialog, kMarginRightId);
    margins.bottom = GetItemInt(dialog, kMarginBottomId);
}

void SetMarginsToDialog(HWND dialog, const RECT& margins)
{
    for (int id : {kMarginLeftId, kMarginRightId, kMarginTopId, kMarginBottomId})
        ::SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, 5, 0);
    SetItemInt(dialog, kMarginLeftId, margins.left);
    SetItemInt(dialog, kMarginRightId, margins.right);
    SetItemInt(dialog, kMarginTopId, margins.top);
    SetItemInt(dialog, kMarginBottomId, margins.bottom);
}

void FillHorizontalAlignCombo(HWND combo)
{
    AddComboEntry(combo, kTextAlignLeft, 0);
    AddComboEntry(combo, kTextAlignCentered, 1);
    AddComboEntry(combo, kTextAlignRight, 2);
}

void FillVerticalAlignCombo(HWND combo)
{
    AddComboEntry(combo, kTextAlignTop, 0);
    AddComboEntry(combo, kTextAlignCentered, 1);
    AddComboEntry(combo, kTextAlignBottom, 2);
}

void FillEdgeModeCombo(HWND combo, int mode)
{
    const UINT texts[] = {kTextEdgeTransparent, kTextEdgeSmartColor, kTextEdgeBlack, kTextEdgeWhite,
                          kTextEdgeWrap,        kTextEdgeRepeat,     kTextEdgeMirror};
    for (int index = 0; index < 7; ++index)
        AddComboEntry(combo, texts[index], index);
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
}

void SetRelativePositionFromPoint(const RECT& rect, POINT point, CRelativePosition& position)
{
    const long width = rect.right - rect.left;
    const long height = rect.bottom - rect.top;
    const long x = point.x - rect.left;
    const long y = point.y - rect.top;
    // Thirds compared without dividing, so no pixel falls between them.
    const auto align = [](long at, long size) { return 3 * at > 2 * size ? 2 : (3 * at >= size ? 1 : 0); };
    const int horizontal = align(x, width);
    const int vertical = align(y, height);
    RECT offsets{};
    if (horizontal == CRelativePosition::AlignEnd)
        offsets.right = width - x;
    else if (horizontal == CRelativePosition::AlignStart)
        offsets.left = x;
    if (vertical == CRelativePosition::AlignEnd)
        offsets.bottom = height - y;
    else if (vertical == CRelativePosition::AlignStart)
        offsets.top = y;
    offsets.left = offsets.left < 0 ? 0 : offsets.left;
    offsets.top = offsets.top < 0 ? 0 : offsets.top;
    offsets.right = offsets.right < 0 ? 0 : offsets.right;
    offsets.bottom = offsets.bottom < 0 ? 0 : offsets.bottom;
    position.SetHorizontalAlign(horizontal);
    position.SetVerticalAlign(vertical);
    position.SetOffsets(offsets);
}

void SetRelativePositionToDialog(HWND dialog, const RECT& rect, POINT point, double scale,
                                 CRelativePosition& position)
{
    SetRelativePositionFromPoint(rect, point, position);
    ::SendDlgItemMessageW(dialog, kHorizontalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(position.GetHorizontalAlign()), 0);
    ::SendDlgItemMessageW(dialog, kVerticalAlignId, CB_SETCURSEL,
                          static_cast<WPARAM>(position.GetVerticalAlign()), 0);
    RECT offsets = *position.GetOffsets();
    if (scale != 0) {
        const auto scaled = [scale](long value) { return static_cast<long>(value / scale); };
        offsets = {scaled(offsets.left), scaled(offsets.top), scaled(offsets.right), scaled(offsets.bottom)};
    }
    SetMarginsToDialog(dialog, offsets);
}
