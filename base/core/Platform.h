#pragma once

// The one way the project includes windows.h. UNICODE, _UNICODE and NOMINMAX
// are defined for every translation unit by the build, so the W-renaming
// macros (LoadString, LoadImage, CreateService, ...) rename declarations and
// calls alike. Include this header before anything that might pull in
// windows.h on its own.
#ifndef UNICODE
#error "UNICODE must be defined project-wide (the build does this)"
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <winsock2.h>
#include <windows.h>
