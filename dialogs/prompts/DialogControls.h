#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CAppContext;
class CExplorerCatalog;
class CItemSelection;
class CRelativePosition;
class IImageController;

// Controls that several dialogs share, filled from the program's values and
// read back: the folder chooser that remembers its folder, the margin boxes,
// the "which items" range group, the alignment, edge-mode, file-type and
// conflict drop-downs. The controls have the same numbers in every dialog
// that has them (below). Main thread only; nothing here keeps state.

enum : int
{
    // The range group: radio buttons "&All", "S&election", "&Pages", then the
    // "f&rom:" and "&to:" edits.
    kRangeAllId = 1157,
    kRangeSelectionId = 1158,
    kRangePagesId = 1159,
    kRangeFromId = 1160,
    kRangeToId = 1161,
    // Margin edits (in dialogs without a range group).
    kMarginLeftId = 1154,
    kMarginRightId = 1155,
    kMarginTopId = 1156,
    kMarginBottomId = 1157,
    // Alignment drop-downs.
    kVerticalAlignId = 1111,
    kHorizontalAlignId = 1112,
};

// The system folder chooser starting at folder, or at "CurrentDirectory"
// when folder is empty, with the prompt (null: "Please select a folder
// below."). On OK folder and "CurrentDirectory" take the choice and the
// answer is true; a cancelled run changes neither. settings null: the
// program's.
bool BrowseForFolder(HWND owner, CString& folder, const wchar_t* prompt, CAppContext* settings = nullptr);

// The margin edits as decimal integers (0 for empty or non-numeric text).
void GetMarginsFromDialog(HWND dialog, RECT& margins);
// Limits the margin edits to 5 characters and writes the margins.
void SetMarginsToDialog(HWND dialog, const RECT& margins);

// All items 1 to the controller's count with flag 1 (no selection choice);
// with a visible list view that has selected positions: flag 1 cleared, the
// positions ascending in the selection, and kind 1 when more than one is
// selected. controller null counts 0 items.
void InitItemSelection(IImageController* controller, CItemSelection& selection, HWND listView);
// Limits the from and to edits to 9 characters, checks the radio button of
// the kind and writes the chosen range.
void SetSelectionScopeControls(HWND dialog, const CItemSelection& selection);
// From and to enabled only while "&Pages" is checked; "S&election" disabled
// by flag 1 and "&Pages" by flag 2.
void EnableRangeControls(HWND dialog, const CItemSelection& selection);
// Reads the range group back. A page range outside the allowed range, or
// from above to, is refused with an error box (false); text that is no
// number reads as 0 and so lies outside.
bool GetRangeFromDialog(HWND dialog, CItemSelection& selection);

// Left, Centered, Right (Top, Centered, Bottom) with item data 0, 1, 2.
void FillHorizontalAlignCombo(HWND combo);
void FillVerticalAlignCombo(HWND combo);
// The seven edge modes with item data 0 to 6, mode selected.
void FillEdgeModeCombo(HWND combo, int mode);
// The descriptions of the open (save) filters of all services with item data
// 0, 1, 2 ..., empty descriptions left out; filter (may be null) receives the
// whole filter. False when the services give none. catalog null: the
// program's.
bool FillFileTypeCombo(HWND combo, bool open, CString* filter, CExplorerCatalog* catalog = nullptr);

// The conflict list shows ask (3), replace (1), skip (0) and write beside
// (2) from index 0.
int IndexToConflictAction(int index);
int ConflictActionToIndex(int action);

// The alignment of a point in rect by thirds and its offset from the nearest
// side: right (bottom) alignment measures from the right (bottom) edge, left
// (top) from the left (top) edge, centre has none; negative offsets are 0.
void SetRelativePositionFromPoint(const RECT& rect, POINT point, CRelativePosition& position);
// The same into position, then the alignments into the drop-downs and the
// offsets, divided by scale unless it is 0, into the margin edits.
void SetRelativePositionToDialog(HWND dialog, const RECT& rect, POINT point, double scale,
                                 CRelativePosition& position);
