#pragma once

// The about dialog's template, controls and texts; shared by its resource
// script and its class.
#define IDD_ABOUT 147

#define IDC_ABOUT_LOGO 1153
#define IDC_ABOUT_PRODUCT 1171
#define IDC_ABOUT_NOTES 1636
#define IDC_ABOUT_MAIL 1725
#define IDC_ABOUT_WEB 1726
#define IDC_ABOUT_MAKER 1727
#define IDC_ABOUT_NOTICE1 1728
#define IDC_ABOUT_NOTICE2 1729
#define IDC_ABOUT_BANNER 1890

// The maker's texts: placeholders a release fills in.
#define IDS_ABOUT_MAKER 2760
#define IDS_ABOUT_MAIL 2761
#define IDS_ABOUT_WEB 2762
#define IDS_ABOUT_NOTICE1 2763
#define IDS_ABOUT_NOTICE2 2764
#define IDS_ABOUT_NOTES 2765
