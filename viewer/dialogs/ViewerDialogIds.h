#pragma once

// Resources of the image view's dialogs (ViewerDialogs.rc). The numbers are
// the ones language modules carry for these dialogs.
#define IDD_VIEWER_FIND 132
#define IDD_VIEWER_GO 137
#define IDD_VIEWER_CUSTOM_ZOOM 195
#define IDC_VIEWER_FIND_TEXT 1003
#define IDC_VIEWER_GO_POSITION 1487
#define IDC_VIEWER_ZOOM_RATIO 1084
#define IDC_VIEWER_PROMPT 1002
