#pragma once

// Identifiers of the classic templates in DlgTemplateTests.rc.
#define IDD_CLASSIC 3400
#define IDC_CLASSIC_LABEL 3401
#define IDC_CLASSIC_EDIT 3402
#define IDC_CLASSIC_ADDED 3403
