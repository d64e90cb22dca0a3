#pragma once

// Resources of the image view's dialogs (ViewerDialogs.rc).
#define IDD_VIEWER_GO 137
#define IDD_VIEWER_FIND 138
#define IDD_VIEWER_CUSTOM_ZOOM 139
#define IDC_VIEWER_VALUE 1001
#define IDC_VIEWER_PROMPT 1002
