#pragma once

// Templates and controls of the wallpaper slider sheet and the hot-key
// dialog; shared by their resource script and their classes.
#define IDD_SLIDER_GENERAL 157
#define IDD_SLIDER_STATUS 170
#define IDD_SLIDER_HOTKEY 203
#define IDD_CHANGE_HOTKEY 231
// The hot-key rows' picture, an icon of the program's picture set (a
// different resource type from the dialog of the same number).
#define IDI_SLIDER_HOTKEY 231

// General page. The style radio group runs in template order from 1054.
#define IDC_SLIDER_ENABLE 1060
#define IDC_SLIDER_FIT_DESKTOP 1054
#define IDC_SLIDER_FIT_PICTURE 1055
#define IDC_SLIDER_CENTER 1051
#define IDC_SLIDER_TILE 1052
#define IDC_SLIDER_STRETCH 1053
#define IDC_SLIDER_STYLE_GROUP 1061
#define IDC_SLIDER_INTERVAL_GROUP 1116
#define IDC_SLIDER_INTERVAL_LABEL 1063
#define IDC_SLIDER_HOURS 1058
#define IDC_SLIDER_HOURS_SPIN 1059
#define IDC_SLIDER_MINUTES 1064
#define IDC_SLIDER_MINUTES_SPIN 1065
#define IDC_SLIDER_SECONDS 1050
#define IDC_SLIDER_SECONDS_SPIN 1056
#define IDC_SLIDER_HOURS_UNIT 1516
#define IDC_SLIDER_MINUTES_UNIT 1517
#define IDC_SLIDER_SECONDS_UNIT 1062
#define IDC_SLIDER_LAUNCH_STARTUP 1057
#define IDC_SLIDER_RANDOM 1250

// Status page.
#define IDC_SLIDER_STATE 1187
#define IDC_SLIDER_ADDRESS 1095
#define IDC_SLIDER_RESULT 1612
#define IDC_SLIDER_POSITION 1096
#define IDC_SLIDER_COUNT 1105
#define IDC_SLIDER_PREVIOUS 1106
#define IDC_SLIDER_NEXT 1107
#define IDC_SLIDER_GO 1097
#define IDC_SLIDER_PAUSE 1103
#define IDC_SLIDER_RESUME 1104

// Hot Key page.
#define IDC_SLIDER_HOTKEY_LIST 1213
#define IDC_SLIDER_HOTKEY_CHANGE 1212
#define IDC_SLIDER_HOTKEY_ENABLE 1641

// Change Hot Key dialog.
#define IDC_HOTKEY_NAME 1214
#define IDC_HOTKEY_TEXT 1220
#define IDC_HOTKEY_CTRL 1216
#define IDC_HOTKEY_SHIFT 1217
#define IDC_HOTKEY_ALT 1218
#define IDC_HOTKEY_KEY 1219
