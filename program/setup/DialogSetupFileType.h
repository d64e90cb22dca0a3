#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"
#include "program/setup/SetupIds.h"

// The File Types page the wizard shows when the association engine gives it
// none (the engine's own page carries the type tree and its working list).
class CDialogSetupFileType : public CDialogSetupPage
{
public:
    explicit CDialogSetupFileType(CModule* module) : CDialogSetupPage(module, IDD_SETUP_FILE_TYPE) {}
};
