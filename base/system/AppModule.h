#pragma once

#include "base/system/Module.h"

// The module object of a program or plug-in library. The application object
// derives from it, embeds a CResourceManager, registers its own resources
// with the manager in Initialize and overrides GetResourceInstance and
// GetLanguage to answer the manager's current module and language, so every
// resource it loads comes from the chosen language module.
class CAppModule : public CModule
{};
