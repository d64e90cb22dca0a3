// A library that a test plug-in imports; it lies only in the plug-in's own
// folder.
#include "base/core/Platform.h"

extern "C" __declspec(dllexport) int TestPluginDependencyValue()
{
    return 42;
}
