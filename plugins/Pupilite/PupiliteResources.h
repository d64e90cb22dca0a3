#pragma once

// Resource and command identifiers of the pupilite library (the resource
// compiler reads this header too, so it holds nothing but #defines). Each
// part's resources are a script of their own under resources/.

// "English" in the English table: each table names its own language.
#define IDS_PUPILITE_LANGUAGE_NAME 21

// The library's icon, also the editor's.
#define IDI_PUPILITE 1
#define IDI_PUPILITE_EDITOR 112

// The service, its provider and its editor (resources/Service.rc).
#define IDS_PUPILITE_SERVICE_NAME 13
#define IDS_PUPILITE_SERVICE_DESCRIPTION 14
#define IDS_PUPILITE_PROVIDER_NAME 15
#define IDS_PUPILITE_PROVIDER_DESCRIPTION 16
#define IDS_PUPILITE_EDITOR_NAME 17
#define IDS_PUPILITE_EDITOR_DESCRIPTION 18

// The editor window: caption, status texts, tool tips, help, menu,
// accelerators and tool bar (resources/Editor.rc).
#define IDS_PUPILITE_CAPTION 1
#define IDS_PUPILITE_RED_EYE_STATUS 2
#define IDS_PUPILITE_TIP_ZOOM_OUT 4
#define IDS_PUPILITE_TIP_ZOOM_IN 5
#define IDS_PUPILITE_TIP_FIT_PICTURE 6
#define IDS_PUPILITE_TIP_ACTUAL_SIZE 7
#define IDS_PUPILITE_TIP_REMOVE_RED_EYE 8
#define IDS_PUPILITE_TIP_OK 10
#define IDS_PUPILITE_HELP_TITLE 19
#define IDS_PUPILITE_PRESS_F1 20
#define IDS_PUPILITE_TIP_OK_AND_SAVE 22
#define IDR_PUPILITE_ACCELERATORS 1
#define IDB_PUPILITE_TOOLBAR 111
#define IDR_PUPILITE_HELP 118
#define IDR_PUPILITE_MENU 119

// Commands of the editor window and its view.
#define ID_PUPILITE_ZOOM_OUT 30115
#define ID_PUPILITE_ZOOM_IN 30116
#define ID_PUPILITE_FIT_PICTURE 30117
#define ID_PUPILITE_ACTUAL_SIZE 30123
#define ID_PUPILITE_UNDO_ALL 30124
#define ID_PUPILITE_MOVE_RIGHT 30126
#define ID_PUPILITE_MOVE_UP 30127
#define ID_PUPILITE_MOVE_DOWN 30128
#define ID_PUPILITE_RIGHT_EDGE_LEFT 30129
#define ID_PUPILITE_RIGHT_EDGE_RIGHT 30130
#define ID_PUPILITE_BOTTOM_EDGE_UP 30131
#define ID_PUPILITE_BOTTOM_EDGE_DOWN 30132
#define ID_PUPILITE_MOVE_LEFT 30133
#define ID_PUPILITE_LEFT_EDGE_LEFT 30134
#define ID_PUPILITE_LEFT_EDGE_RIGHT 30135
#define ID_PUPILITE_TOP_EDGE_UP 30136
#define ID_PUPILITE_TOP_EDGE_DOWN 30137
#define ID_PUPILITE_TOOLBAR 40001
#define ID_PUPILITE_STATUS 40002
#define ID_PUPILITE_REMOVE_RED_EYE 40004
#define ID_PUPILITE_SHOW_POSITION 40006
#define ID_PUPILITE_OK 40007
#define ID_PUPILITE_HELP 40008
#define ID_PUPILITE_EXIT 40015
#define ID_PUPILITE_MENU 40016
#define ID_PUPILITE_OK_AND_SAVE 40017
