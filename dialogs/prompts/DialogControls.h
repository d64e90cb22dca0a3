#pragma once

#include "base/core/Platform.h"

#include "appcore/controls/OptionControls.h"
#include "base/text/String.h"
#include "dialogs/settings/ConflictActionList.h"

class CAppContext;
class CExplorerCatalog;
class CItemSelection;
class IImageController;

// Controls that several dialogs share, filled from the program's values and
// read back: the folder chooser that remembers its folder, the "which items"
// range group, the file-type and conflict drop-downs; the margin, alignment
// and edge-mode controls are the application core's (OptionControls.h). The
// controls have the same numbers in every dialog that has them (below). Main
// thread only; nothing here keeps state.

enum : int
{
    // The range group: radio buttons "&All", "S&election", "&Pages", then the
    // "f&rom:" and "&to:" edits.
    kRangeAllId = 1157,
    kRangeSelectionId = 1158,
    kRangePagesId = 1159,
    kRangeFromId = 1160,
    kRangeToId = 1161,
};

// The system folder chooser starting at folder, or at "CurrentDirectory"
// when folder is empty, with the prompt (null: "Please select a folder
// below."). On OK folder and "CurrentDirectory" take the choice and the
// answer is true; a cancelled run changes neither. settings null: the
// program's.
bool BrowseForFolder(HWND owner, CString& folder, const wchar_t* prompt, CAppContext* settings = nullptr);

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

// The descriptions of the open (save) filters of all services with item data
// 0, 1, 2 ..., empty descriptions left out; filter (may be null) receives the
// whole filter. False when the services give none. catalog null: the
// program's.
bool FillFileTypeCombo(HWND combo, bool open, CString* filter, CExplorerCatalog* catalog = nullptr);
