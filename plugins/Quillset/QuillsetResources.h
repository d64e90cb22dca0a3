#pragma once

// String identifiers of the quillset library's string tables (the resource
// compiler reads this header too, so it holds nothing but #defines).

// "English" in the English table: each table names its own language.
#define IDS_QUILLSET_LANGUAGE_NAME 9
#define IDS_QUILLSET_SERVICE_NAME 1
#define IDS_QUILLSET_SERVICE_DESCRIPTION 2

// The service's providers, filters and file type (resources/Service.rc).
#define IDS_QUILLSET_DECODE_NAME 3
#define IDS_QUILLSET_DECODE_DESCRIPTION 4
#define IDS_QUILLSET_ENCODE_NAME 5
#define IDS_QUILLSET_ENCODE_DESCRIPTION 6
#define IDS_QUILLSET_OPEN_FILTER 7
#define IDS_QUILLSET_SAVE_FILTER 8
#define IDS_QUILLSET_DATA_NAME 10
#define IDS_QUILLSET_DATA_DESCRIPTION 11
#define IDS_QUILLSET_SOURCE_NAME 12
#define IDS_QUILLSET_SOURCE_DESCRIPTION 13
#define IDS_QUILLSET_FILE_TYPE 14
#define IDS_QUILLSET_STORAGE_NAME 15
#define IDS_QUILLSET_STORAGE_DESCRIPTION 16
#define IDS_QUILLSET_MONITOR_NAME 17
#define IDS_QUILLSET_MONITOR_DESCRIPTION 18
#define IDS_QUILLSET_EXPLORER_NAME 19
#define IDS_QUILLSET_EXPLORER_DESCRIPTION 20

// The service's settings dialog and its brush colour button.
#define IDD_QUILLSET_SETTINGS 108
#define IDC_QUILLSET_BRUSH_COLOR 1004

// The New Brush explorer (resources/Explorer.rc): its texts, the size dialog
// with its width and height boxes, and its icon.
#define IDS_QUILLSET_NEW_BRUSH_NAME 21
#define IDS_QUILLSET_NEW_BRUSH_DESCRIPTION 22
#define IDS_QUILLSET_NEW_BRUSH_FAILED 23
#define IDD_QUILLSET_NEW_BRUSH 109
#define IDI_QUILLSET_NEW_BRUSH 110
#define IDC_QUILLSET_NEW_BRUSH_WIDTH 1005
#define IDC_QUILLSET_NEW_BRUSH_HEIGHT 1006

#define IDI_QUILLSET 1
