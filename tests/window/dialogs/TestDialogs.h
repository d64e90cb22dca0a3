#pragma once

// Identifiers of the dialog templates in TestDialogs.rc.
#define IDD_ITEMS 100
#define IDD_MISSING 199
#define IDC_NAME 1001
#define IDC_RADIO_A 1010
#define IDC_LABEL 1011
#define IDC_RADIO_B 1012
#define IDC_RADIO_C 1013
#define IDC_RADIO_NEXT_GROUP 1014
#define IDC_THREE_STATE 1020
#define IDC_ABSENT 1999
