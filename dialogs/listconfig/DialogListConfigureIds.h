#pragma once

// The folder list configuration dialog's template and controls; shared by
// its resource script and its class.
#define IDD_LIST_CONFIGURE 276

#define IDC_LIST_CONFIGURE_DELETE 1005
#define IDC_LIST_CONFIGURE_ADD 1006
#define IDC_LIST_CONFIGURE_ABOUT 1007
#define IDC_LIST_CONFIGURE_LIST 1522
#define IDC_LIST_CONFIGURE_HINT 1661
#define IDC_LIST_CONFIGURE_BANNER 1890
#define IDC_LIST_CONFIGURE_LINE 1891
