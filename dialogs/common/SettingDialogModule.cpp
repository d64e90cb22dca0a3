#include "base/core/Platform.h"

#include "dialogs/common/SettingDialogModule.h"

#include "base/system/Module.h"

CModule* GetSettingDialogModule()
{
    static CModule module;
    static const bool initialised = module.Initialize(GetModuleHandleW(nullptr));
    (void)initialised;
    return &module;
}
