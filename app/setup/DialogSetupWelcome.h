#pragma once

#include "base/core/Platform.h"

#include "app/setup/DialogSetupPage.h"
#include "app/setup/SetupIds.h"

// The first page: a greeting, nothing to choose.
class CDialogSetupWelcome : public CDialogSetupPage
{
public:
    explicit CDialogSetupWelcome(CModule* module) : CDialogSetupPage(module, IDD_SETUP_WELCOME) {}
};
