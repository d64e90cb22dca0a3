#pragma once

// Resource identifiers of the archive library (the resource compiler reads
// this header too, so it holds nothing but #defines). Each part's resources
// sit in a script of its own under resources/, included by Archive.rc.

// "English" in the English table: each table names its own language.
#define IDS_ARCHIVE_LANGUAGE_NAME 9
#define IDS_ARCHIVE_SERVICE_NAME 1
#define IDS_ARCHIVE_SERVICE_DESCRIPTION 2

// The providers, the open filter and the file types (resources/Service.rc).
#define IDS_ARCHIVE_SOURCE_NAME 3
#define IDS_ARCHIVE_SOURCE_DESCRIPTION 4
#define IDS_ARCHIVE_DATA_NAME 5
#define IDS_ARCHIVE_DATA_DESCRIPTION 6
#define IDS_ARCHIVE_OPEN_FILTER 7
#define IDS_ARCHIVE_FILE_TYPE 18
#define IDS_ARCHIVE_EXPLORER_PROVIDER_NAME 27
#define IDS_ARCHIVE_EXPLORER_PROVIDER_DESCRIPTION 28
// The pane's name, also the name of the archive tree's root.
#define IDS_ARCHIVE_EXPLORER_NAME 29
#define IDS_ARCHIVE_EXPLORER_DESCRIPTION 30
// What the service's description adds after string 2: the location format
// and the notices of the libraries the plug-in carries.
#define IDS_ARCHIVE_SERVICE_CREDITS 90

// The preview picture's labels (resources/Preview.rc).
#define IDS_ARCHIVE_LABEL_LOCATION 11
#define IDS_ARCHIVE_LABEL_SIZE 12
#define IDS_ARCHIVE_LABEL_CREATED 13
#define IDS_ARCHIVE_LABEL_UNKNOWN 14
#define IDS_ARCHIVE_LABEL_COUNTS 15
#define IDS_ARCHIVE_LABEL_STATUS 16
#define IDS_ARCHIVE_LABEL_ACCESS_FAILED 17
#define IDS_ARCHIVE_LABEL_COUNTS_MORE 19

// The settings dialog and its information levels (resources/Settings.rc).
#define IDD_ARCHIVE_SETTINGS 109
#define IDS_ARCHIVE_LEVEL_LEAST 21
#define IDS_ARCHIVE_LEVEL_OPTIMIZED 22
#define IDS_ARCHIVE_LEVEL_MOST 23
#define IDS_ARCHIVE_LEVEL_LIST 24
#define IDS_ARCHIVE_LEVEL_ICON 25
#define IDS_ARCHIVE_LEVEL_IMAGE 26
#define IDC_ARCHIVE_RECURSIVE 1007
// Only the Traditional Chinese template has this box; nothing stores it.
#define IDC_ARCHIVE_TRADITIONAL_EXTRA 1008
#define IDC_ARCHIVE_AS_FOLDER 1009
#define IDC_ARCHIVE_TRY_LAST_PASSWORD 1011
#define IDC_ARCHIVE_INFORMATION_LEVEL 1012
#define IDC_ARCHIVE_SEARCH_FOLDERS 1015
#define IDC_ARCHIVE_SEARCH_DOCUMENTS 1016

// The archive tree pane: its menu, placeholder text and item icons
// (resources/Tree.rc).
#define IDM_ARCHIVE_TREE 109
#define IDS_ARCHIVE_LOADING 31
#define IDI_ARCHIVE_FILE 277
#define IDI_ARCHIVE_FOLDER 278
#define IDI_ARCHIVE_ROOT 279
// The tree menu's commands, in menu order.
#define ID_ARCHIVE_TREE_OPEN 40004
#define ID_ARCHIVE_TREE_BROWSE 40005
#define ID_ARCHIVE_TREE_SORT 30340
#define ID_ARCHIVE_TREE_REFRESH 30329
#define ID_ARCHIVE_TREE_CLEAR_HISTORY 40006
#define ID_ARCHIVE_TREE_OPTIONS 40003

#define IDI_ARCHIVE 1
