#pragma once

// Templates and controls of the appearance sheet's pages; shared by their
// resource script and their classes.
#define IDD_APPEARANCE_TOOLBAR 368
#define IDD_APPEARANCE_GENERAL 375

// General page.
#define IDC_APPEARANCE_SHOW_BACKGROUND 1643
#define IDC_APPEARANCE_IMAGE_LIST 1647
#define IDC_APPEARANCE_IMAGE_REFRESH 1648
#define IDC_APPEARANCE_IMAGE_LABEL 1649
#define IDC_APPEARANCE_TITLE_NAME 1652
#define IDC_APPEARANCE_TITLE_SCALE 1653

// Toolbar page.
#define IDC_APPEARANCE_SKIN_REFRESH 1645
#define IDC_APPEARANCE_SKIN_LIST 1570
#define IDC_APPEARANCE_SKIN_PREVIEW 1571
