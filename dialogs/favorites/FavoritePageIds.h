#pragma once

// Templates and controls of the options sheet's favorites and categories
// pages; shared by their resource script and their classes.
#define IDD_OPTIONS_FAVORITE 141
#define IDD_OPTIONS_CATEGORY 185

// Row pictures of the two lists.
#define IDI_OPTIONS_CATEGORY 229
#define IDI_OPTIONS_FAVORITE 245

#define IDC_OPTIONS_DELETE 1005
#define IDC_OPTIONS_ADD 1006
#define IDC_OPTIONS_EDIT 1011
#define IDC_OPTIONS_CATEGORY_LIST 1009
#define IDC_OPTIONS_FAVORITE_LIST 1458
