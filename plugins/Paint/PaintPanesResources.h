#pragma once

// Resource identifiers of the paint editor's side panes: the layer and
// history windows and their tool bar (the resource compiler reads this
// header too, so it holds nothing but #defines).

// Pane titles.
#define IDS_PANES_LAYERS 59
#define IDS_PANES_HISTORY 60
// Tips of the layer tool bar's buttons, in button order.
#define IDS_PANES_NEW_LAYER 61
#define IDS_PANES_DELETE_LAYER 62
#define IDS_PANES_DUPLICATE_LAYER 63
#define IDS_PANES_MERGE_LAYER_DOWN 64
#define IDS_PANES_MOVE_LAYER_UP 65
#define IDS_PANES_MOVE_LAYER_DOWN 66
#define IDS_PANES_LAYER_PROPERTIES 67

// Drawn by pictures/make_panes_pictures.py: the seven 16 x 16 layer buttons
// in one 112 x 16 strip, the close button's three 16 x 16 states stacked
// (normal, hot, pressed), the layer rows' eye (18 x 18) and the marker of
// the current row (16 x 16).
#define IDB_PANES_LAYER_BUTTONS 158
#define IDB_PANES_CLOSE_BUTTON 161
#define IDI_PANES_LAYER_EYE 160
#define IDI_PANES_LAYER_MARKER 188
