#pragma once
// Resources of the text input window (its title, tool tips, angle menu and
// dialog, tool bar pictures and icon) and its command ids. windres reads
// this header too, so it holds nothing but #defines.

#define IDS_TEXTFRAME_TITLE 23
#define IDS_TEXTFRAME_TIP_BOLD 50
#define IDS_TEXTFRAME_TIP_ITALIC 51
#define IDS_TEXTFRAME_TIP_UNDERLINE 52
#define IDS_TEXTFRAME_TIP_ALIGN_LEFT 53
#define IDS_TEXTFRAME_TIP_ALIGN_CENTER 54
#define IDS_TEXTFRAME_TIP_ALIGN_RIGHT 55
#define IDS_TEXTFRAME_TIP_TEXT_ANGLE 56

#define IDR_TEXTFRAME_ANGLE_MENU 128
#define IDI_TEXTFRAME 155
// Seven 16 x 16 pictures side by side, white where transparent: Bold,
// Italic, Underline, Align Left, Align Center, Align Right, Text Angle.
#define IDB_TEXTFRAME_TOOLBAR 156
#define IDD_TEXTFRAME_ANGLE 159

// Commands of the window.
#define ID_TEXTFRAME_FONT 30000
#define ID_TEXTFRAME_SIZE 30001
#define ID_TEXTFRAME_BOLD 30146
#define ID_TEXTFRAME_ITALIC 30147
#define ID_TEXTFRAME_UNDERLINE 30148
#define ID_TEXTFRAME_ALIGN_LEFT 30149
#define ID_TEXTFRAME_ALIGN_CENTER 30150
#define ID_TEXTFRAME_ALIGN_RIGHT 30151
#define ID_TEXTFRAME_HORIZONTAL 40044
#define ID_TEXTFRAME_VERTICAL 40045
#define ID_TEXTFRAME_TEXT_ANGLE 40047

// Controls of the text angle dialog.
#define IDC_TEXTFRAME_LINE_ANGLE 1049
#define IDC_TEXTFRAME_CHAR_ANGLE 1050
#define IDC_TEXTFRAME_LINE_SPIN 1052
#define IDC_TEXTFRAME_CHAR_SPIN 1053
