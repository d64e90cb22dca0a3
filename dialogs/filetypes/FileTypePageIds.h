#pragma once

// Controls of the File Types page; resource scripts include this file too,
// so it holds plain definitions only.
#define IDC_FILETYPE_TREE 1634
#define IDC_FILETYPE_AUTO_CREATE 1635
#define IDC_FILETYPE_RESTORE 1146

// The options sheet's File Types page.
#define IDD_OPTIONS_FILE_TYPE 182

// Labels of a type's option nodes.
#define IDS_FILETYPE_SHOW_CONTEXT_MENU 22400
#define IDS_FILETYPE_DEFAULT_OPEN 22401
#define IDS_FILETYPE_ASSOCIATE_ICON 22402
