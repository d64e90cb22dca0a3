#pragma once

// Templates and controls of the batch jobs' sheets and wizards; shared by
// their resource script and their classes.
#define IDD_BATCH_CONVERT_PAGE 2901
#define IDD_BATCH_RENAME_PAGE 2902
#define IDD_SEARCH_BY_SIZE_PAGE 2903
#define IDD_BATCH_ENCRYPT_PAGE 2904
#define IDD_CREATE_PACKAGE_PAGE 2905
#define IDD_BATCH_CONVERT_ADVANCED_PAGE 2906
#define IDD_BATCH_PRINT_OPTION 2907
#define IDD_BATCH_PASSWORD_PAGE 2908
// The size search's rule and output pages; its range page is
// IDD_SEARCH_BY_SIZE_PAGE.
#define IDD_SEARCH_BY_SIZE_RULE_PAGE 2909
#define IDD_SEARCH_BY_SIZE_OUTPUT_PAGE 2910

// Scope radio buttons, one group: every item, the selected items.
#define IDC_BATCH_SCOPE_ALL 1001
#define IDC_BATCH_SCOPE_SELECTED 1002
// The preview image's size, when a preview was given.
#define IDC_BATCH_PREVIEW 1003
// The job's own fields, in the order of their page.
#define IDC_BATCH_FIELD1 1010
#define IDC_BATCH_FIELD2 1011
#define IDC_BATCH_FIELD3 1012
#define IDC_BATCH_FIELD4 1013
#define IDC_BATCH_CHECK 1014
// The size search's rule list and list file.
#define IDC_BATCH_RULE 1015
#define IDC_BATCH_FILE 1016
// The convert sheet's conflict radios, one group, in action order (skip,
// replace, free name), its destination choices and transformation button.
#define IDC_BATCH_CONFLICT_SKIP 1017
#define IDC_BATCH_CONFLICT_REPLACE 1018
#define IDC_BATCH_CONFLICT_FREE 1019
#define IDC_BATCH_ON_LOCATION 1020
#define IDC_BATCH_KEEP_ORIGINAL 1021
#define IDC_BATCH_TRANSFORM 1022
#define IDC_BATCH_TRANSFORM_TEXT 1023
// The batch print options: the images on each page and the automatic
// orientation of pages of one image.
#define IDC_BATCH_PRINT_MULTIPLE 1114
#define IDC_BATCH_PRINT_AUTO_ORIENTATION 1081
// The empty group box the page preview covers, and the preview itself.
#define IDC_BATCH_PRINT_PREVIEW_FRAME 1108
#define IDC_BATCH_PRINT_PREVIEW_VIEW 1109
// The cell margins in whole millimetres.
#define IDC_BATCH_PRINT_MARGIN_LEFT 1154
#define IDC_BATCH_PRINT_MARGIN_RIGHT 1155
#define IDC_BATCH_PRINT_MARGIN_TOP 1156
#define IDC_BATCH_PRINT_MARGIN_BOTTOM 1157
#define IDC_BATCH_PRINT_TRANSFORM 1077
// Opens the print options over the program's print option.
#define IDC_BATCH_PRINT_OPTIONS 1115
// The encrypt wizard's type list and walk choices.
#define IDC_BATCH_TYPES 1024
#define IDC_BATCH_COUNT_FIRST 1025
#define IDC_BATCH_FAST_DECISION 1026
// The rename preview list.
#define IDC_BATCH_PREVIEW_LIST 1027
// The convert sheet's quality text and the page range of its scope group.
#define IDC_BATCH_QUALITY_TEXT 1028
#define IDC_BATCH_SCOPE_PAGES 1029
#define IDC_BATCH_PAGE_FROM 1030
#define IDC_BATCH_PAGE_TO 1031
// The rename page's switches: change the name, change the extension,
// reference the old name, and leave names the reference does not match.
#define IDC_BATCH_RENAME_NAME 1032
#define IDC_BATCH_RENAME_EXTENSION 1033
#define IDC_BATCH_RENAME_REFERENCE 1034
#define IDC_BATCH_RENAME_SKIP 1035
// The "..." button beside a folder or file field.
#define IDC_BATCH_BROWSE 1036
// The convert sheet's "..." button beside the output folder: a menu of the
// storage-folder explorers, command 44201 plus the explorer's index.
#define IDC_BATCH_DESTINATION_MENU 1036
#define ID_BATCH_FIRST_STORAGE_EXPLORER 44201
#define ID_BATCH_LAST_STORAGE_EXPLORER 44400

// The package and screen-saver wizards' pages and the package style dialog.
// IDD_CREATE_PACKAGE_PAGE is the basic page of both wizards.
#define IDD_CREATE_PACKAGE_SCOPE 2911
#define IDD_CREATE_PACKAGE_SECURITY 2912
#define IDD_CREATE_PACKAGE_OPTIONS 2913
#define IDD_CREATE_SCREENSAVER_SCOPE 2914
#define IDD_CREATE_SCREENSAVER_OPTIONS 2915
#define IDD_PACKAGE_STYLE_SETTING 180
// Basic page: output, its browse button and the file the job will write,
// title, the icon switch, file and browse button.
#define IDC_PACKAGE_OUTPUT 1120
#define IDC_PACKAGE_OUTPUT_BROWSE 1125
#define IDC_PACKAGE_TARGET 1124
#define IDC_PACKAGE_TITLE 1013
#define IDC_PACKAGE_SPECIFY_ICON 1617
#define IDC_PACKAGE_ICON 1121
#define IDC_PACKAGE_ICON_BROWSE 1126
// Screen saver: pack the browsed images, or show the configuration's.
#define IDC_PACKAGE_PACK_IMAGES 1520
#define IDC_PACKAGE_FROM_CONFIGURATION 1521
// Security page.
#define IDC_PACKAGE_PROTECT 1878
#define IDC_PACKAGE_PASSWORD 1876
#define IDC_PACKAGE_CONFIRMATION 1879
#define IDC_PACKAGE_ENCRYPT 1880
#define IDC_PACKAGE_PROTECTION_NOTE 1881
#define IDC_PACKAGE_ALLOW_SAVE 1118
#define IDC_PACKAGE_ALLOW_PRINT 1119
#define IDC_PACKAGE_ALLOW_COPY 1127
#define IDC_PACKAGE_ALLOW_WALLPAPER 1459
// Options page.
#define IDC_PACKAGE_STYLE 1122
#define IDC_PACKAGE_VIEW 1514
#define IDC_PACKAGE_TRANSITION 1457
#define IDC_PACKAGE_TRANSFORM 1077
#define IDC_PACKAGE_TRANSFORM_TEXT 1078
// Package style: the style bits' boxes, the window size radios in mode
// order, and the width and height.
#define IDC_STYLE_FULL_SCREEN 1121
#define IDC_STYLE_EXIT_FULL_SCREEN 1137
#define IDC_STYLE_TOOLBAR 1134
#define IDC_STYLE_STATUS 1135
#define IDC_STYLE_PROPERTIES 1873
#define IDC_STYLE_FULL_SCREEN_STATUS 1622
#define IDC_STYLE_FULL_SCREEN_TOOLBAR 1623
#define IDC_STYLE_FULL_SCREEN_PROPERTIES 1874
#define IDC_STYLE_MODERN 1875
#define IDC_STYLE_PLAY 1126
#define IDC_STYLE_SIZE_DEFAULT 1128
#define IDC_STYLE_SIZE_IMAGES 1129
#define IDC_STYLE_SIZE_SPECIFIED 1130
#define IDC_STYLE_WIDTH 1086
#define IDC_STYLE_HEIGHT 1087
