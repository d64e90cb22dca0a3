#pragma once

#include "base/core/Platform.h"

class CRelativePosition;

// The placing controls that the prompts and the processors' option dialogs
// share: the margin edits, the alignment drop-downs and the edge-mode list.
// The controls have the same numbers in every dialog that has them (below).
// Main thread only; nothing here keeps state.

enum : int
{
    // Margin edits (in dialogs without a range group, whose first radio
    // button shares the number of the bottom margin).
    kMarginLeftId = 1154,
    kMarginRightId = 1155,
    kMarginTopId = 1156,
    kMarginBottomId = 1157,
    // Alignment drop-downs.
    kVerticalAlignId = 1111,
    kHorizontalAlignId = 1112,
    // The background (edge-mode) list of the geometric processors.
    kEdgeModeComboId = 1474,
};

// The margin edits as decimal integers (0 for empty or non-numeric text).
void GetMarginsFromDialog(HWND dialog, RECT& margins);
// Limits the margin edits to 5 characters and writes the margins.
void SetMarginsToDialog(HWND dialog, const RECT& margins);

// Left, Centered, Right (Top, Centered, Bottom) with item data 0, 1, 2.
void FillHorizontalAlignCombo(HWND combo);
void FillVerticalAlignCombo(HWND combo);
// The seven edge modes with item data 0 to 6, mode selected.
void FillEdgeModeCombo(HWND combo, int mode);

// The alignment of a point in rect by thirds and its offset from the nearest
// side: right (bottom) alignment measures from the right (bottom) edge, left
// (top) from the left (top) edge, centre has none; negative offsets are 0.
void SetRelativePositionFromPoint(const RECT& rect, POINT point, CRelativePosition& position);
// The same into position, then the alignments into the drop-downs and the
// offsets, divided by scale unless it is 0, into the margin edits.
void SetRelativePositionToDialog(HWND dialog, const RECT& rect, POINT point, double scale,
                                 CRelativePosition& position);
