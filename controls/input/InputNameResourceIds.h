#pragma once

// Resources of the name-entry dialog (DialogInputName.rc).
#define IDD_INPUT_NAME 142
#define IDC_INPUT_NAME_EDIT 1010
#define IDC_INPUT_NAME_PROMPT 1548
