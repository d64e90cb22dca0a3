#pragma once

#include "base/core/Platform.h"

#include "services/model/ServiceInterfaces.h"

// Makes the built-in source service of a key the service manager registers
// ("List", "Clipboard", "Resource", "Window", "Icon", "Acquire",
// "ShellExtension", "ShellLink", "Self"), or null for a key this library
// does not serve yet; the manager stands a placeholder in for those.
// scannerProbe: whether the scanner interface can be reached; null asks the
// system. The program hands this function to the manager, which sits below
// the sources and cannot name them.
IService* CreateSourceService(const wchar_t* key, bool (*scannerProbe)());
