#pragma once

// The bitmap resources of the modern look. Icons share some of these
// numbers (370 to 372), so bitmap ids live in a header of their own; the
// resource script includes it, so these stay plain macros.
#define IDB_VISUAL_CLOSE_BUTTON 370
#define IDB_VISUAL_TAB_MODERN 371
#define IDB_VISUAL_TOOL_BUTTON_FRAME 372
#define IDB_VISUAL_SCREEN_BAR_BACKGROUND 373
#define IDB_VISUAL_POPUP_TITLE_BAR 374
#define IDB_VISUAL_TOOL_SEPARATOR 375
#define IDB_VISUAL_SPLITTER_BACKGROUND 376
#define IDB_VISUAL_SPLITTER_GRIPPER 377
#define IDB_VISUAL_SPLITTER_ARROW 378
#define IDB_VISUAL_CHILD_TITLE_BAR 379
#define IDB_VISUAL_NAVIGATION_BACKGROUND 383
#define IDB_VISUAL_TAB_CLASSIC 385
#define IDB_VISUAL_CAROUSEL_STRIP 392
#define IDB_VISUAL_CAROUSEL_ITEM_FRAME 397
