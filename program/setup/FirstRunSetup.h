#pragma once

#include "base/core/Platform.h"

#include "program/setup/SetupRequest.h"

class CAppContext;
class CSetupFileTypes;
class CSetupWriter;

// The first start of the program: runs the setup wizard (or, with "/d",
// takes its defaults without a window) and then creates the settings store
// in the chosen mode, stamps the installation, stores the choices, makes the
// shortcuts and the uninstall entry, applies the associations and commits.
// Nothing is written before the wizard finished; a cancelled wizard leaves
// everything as it was.
//
// 1 when the setup was completed, 0 when the user cancelled (or no store
// could be made). Association and commit failures are reported unless
// silent and still count as completed. Main thread, before the main window.
int RunFirstRunSetup(const CSetupRequest& request, CAppContext& settings, CSetupWriter& writer,
                     CSetupFileTypes& fileTypes);
