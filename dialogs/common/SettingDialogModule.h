#pragma once

#include "base/core/Platform.h"

class CModule;

// The program's module, which holds the templates of the settings dialogs.
CModule* GetSettingDialogModule();
