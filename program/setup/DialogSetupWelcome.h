#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"
#include "program/setup/SetupIds.h"

// The first page: a greeting, nothing to choose.
class CDialogSetupWelcome : public CDialogSetupPage
{
public:
    explicit CDialogSetupWelcome(CModule* module) : CDialogSetupPage(module, IDD_SETUP_WELCOME) {}
};
