#pragma once

// Controls of the File Types page; resource scripts include this file too,
// so it holds plain definitions only.
#define IDC_FILETYPE_TREE 1634
#define IDC_FILETYPE_AUTO_CREATE 1635
#define IDC_FILETYPE_RESTORE 1146

// The options sheet's File Types page.
#define IDD_OPTIONS_FILE_TYPE 182
