#pragma once

#include "base/core/Platform.h"

// The main window's part through which services open a location and find the
// main window. The main window registers it with the service manager once it
// exists (CServiceMgr::SetOpenHandler) and clears it before it goes; every
// operation runs on the main thread.
class CServiceOpenHandler
{
public:
    // Opens the location in the main window; -1 for a null or empty URI.
    virtual int OpenLocation(const wchar_t* uri) = 0;
    virtual HWND GetMainWindow() = 0;
    // The dots per inch of the main window.
    virtual int GetDpi() = 0;

protected:
    ~CServiceOpenHandler() = default;
};
