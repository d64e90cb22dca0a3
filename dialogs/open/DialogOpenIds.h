#pragma once

// The open dialog's template and controls; shared by its resource script and
// its class.
#define IDD_OPEN 103

#define IDC_OPEN_ADDRESS 1000
#define IDC_OPEN_BROWSE 1002
#define IDC_OPEN_NEW_WINDOW 1030
#define IDC_OPEN_SEARCH_OPTIONS 1037
#define IDC_OPEN_NAME 1038
#define IDC_OPEN_SIZE_FROM 1040
#define IDC_OPEN_SIZE_TO 1041
#define IDC_OPEN_DATE_FROM 1042
#define IDC_OPEN_DATE_TO 1043
#define IDC_OPEN_SEARCH_GROUP 1046
#define IDC_OPEN_TYPE 1627
#define IDC_OPEN_APPLY_ALWAYS 1630
#define IDC_OPEN_SIZE_UNIT 1633
