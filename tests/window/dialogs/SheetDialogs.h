#pragma once

// Identifiers of the dialog templates in SheetDialogs.rc: a sizable dialog
// and the pages of the property-sheet and wizard tests.
#define IDD_SIZABLE 300
#define IDD_PAGE_ONE 301
#define IDD_PAGE_TWO 302
#define IDD_PAGE_THREE 303
#define IDD_PAGE_ABSENT 399
#define IDC_STAY 3001
#define IDC_MOVE 3002
#define IDC_STRETCH 3003
#define IDC_SCALE 3004
#define IDC_PAGE_EDIT 3010
