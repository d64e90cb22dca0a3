#pragma once

// Resource and command identifiers of the panorama library (the resource
// compiler reads this header too, so it holds nothing but #defines). Each
// part's resources are a script of their own under resources/.

// "English" in the English table: each table names its own language.
#define IDS_PANORAMA_LANGUAGE_NAME 22

// The library's icon, also the viewer's.
#define IDI_PANORAMA 1
#define IDI_PANORAMA_VIEWER 108

// The service, its provider and its viewer (resources/Service.rc).
#define IDS_PANORAMA_SERVICE_NAME 1
#define IDS_PANORAMA_SERVICE_DESCRIPTION 2
#define IDS_PANORAMA_PROVIDER_NAME 3
#define IDS_PANORAMA_PROVIDER_DESCRIPTION 4
#define IDS_PANORAMA_VIEWER_NAME 18
#define IDS_PANORAMA_VIEWER_DESCRIPTION 19

// The viewer window: caption, tool tips, menu, accelerators and tool bar
// (resources/Frame.rc).
#define IDS_PANORAMA_TIP_PLAY_BACKWARD 9
#define IDS_PANORAMA_TIP_PLAY_FORWARD 10
#define IDS_PANORAMA_TIP_STOP 11
#define IDS_PANORAMA_TIP_FULL_SCREEN 15
#define IDS_PANORAMA_CAPTION 17
#define IDR_PANORAMA_ACCELERATORS 110
#define IDB_PANORAMA_TOOLBAR 111
#define IDR_PANORAMA_MENU 113

// The view's context menu and its full-screen item (resources/View.rc).
#define IDS_PANORAMA_NORMAL_WINDOW 20
#define IDS_PANORAMA_FULL_SCREEN 21
#define IDR_PANORAMA_CONTEXT_MENU 114

// Commands of the viewer window and its view.
#define ID_PANORAMA_PLAY_BACKWARD 30118
#define ID_PANORAMA_FULL_SCREEN 30119
#define ID_PANORAMA_NORMAL_WINDOW 30120
#define ID_PANORAMA_FASTER 30121
#define ID_PANORAMA_SLOWER 30122
#define ID_PANORAMA_PLAY_FORWARD 30128
#define ID_PANORAMA_STOP 30133
#define ID_PANORAMA_TOOLBAR 30134
#define ID_PANORAMA_STATUS 30135
#define ID_PANORAMA_EXIT 30136
#define ID_PANORAMA_MENU 40016
