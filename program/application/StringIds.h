#pragma once

// The program's own strings; the resource script includes this file too, so
// it holds plain definitions only.
#define IDS_PRODUCT_NAME 1103
#define IDS_LANGUAGE_NAME 1104
#define IDS_UNINSTALL_SUCCEEDED 1380
#define IDS_SCREEN_SAVER_CONFIGURATION 1762
#define IDS_UNINSTALL_QUESTION 1812
#define IDS_UNINSTALL_CAPTION 1817
#define IDS_ASSOCIATION_FAILURE 1891
#define IDS_SETTINGS_COMMIT_FAILURE 1935
#define IDS_UNINSTALL_SHORTCUT 1989
#define IDS_PUBLISHER 1992
