#pragma once

// Resources of the editor frame as the plug-in's workers show it: its title,
// the question before closing, the canvas and image size failures, and the
// top bar's strip and tips (the resource compiler reads this header too, so
// it holds nothing but #defines).

#define IDS_PAINT_FRAME_TITLE 1
#define IDS_PAINT_TIP_ZOOM_OUT 4
#define IDS_PAINT_TIP_ZOOM_IN 5
#define IDS_PAINT_TIP_FIT_PICTURE 6
#define IDS_PAINT_TIP_ACTUAL_SIZE 7
#define IDS_PAINT_TIP_OK 10
#define IDS_PAINT_CONFIRM_MODIFIED 14
#define IDS_PAINT_TIP_OK_AND_SAVE 18
#define IDS_PAINT_TIP_CANVAS_SIZE 20
// Both take the new width and height.
#define IDS_PAINT_CANVAS_SIZE_FAILED 22
#define IDS_PAINT_STRETCH_FAILED 25
#define IDS_PAINT_TIP_UNDO 88
#define IDS_PAINT_TIP_REDO 89
#define IDS_PAINT_TIP_CUT 90
#define IDS_PAINT_TIP_COPY 91
#define IDS_PAINT_TIP_PASTE 92
#define IDS_PAINT_TIP_SELECT_NONE 93

// The tool bar's strip, drawn by the build in the order of the buttons
// (plugins/Kit/make_plugin_toolbar.py).
#define IDB_PAINT_TOOLBAR 111
