#include "base/core/Platform.h"

#include "base/diagnostics/StageClock.h"
#include "base/system/SystemModule.h"
#include "program/application/Application.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    // Before anything can load a library by name: from here on a name is
    // looked for in the system folder only, never in the program's folder
    // (an image package may run from a downloads folder, beside anything
    // that landed there), the current folder or the path. Plug-ins and
    // language modules are loaded by their full paths and checked first.
    RestrictLibrarySearchToSystem();
    // Its result does not matter: the parts that need OLE check for it.
    ::OleInitialize(nullptr);
    // Stage timing only when PIXAVON_STAGE_TIMES names a file for the table.
    CStageClock::SwitchOnFromEnvironment();
    int exitCode = 0;
    bool servicesKept = false;
    {
        auto application = std::make_unique<CApplication>();
        theApp = application.get();
        if (application->InitInstance(instance))
            exitCode = application->Run();
        servicesKept = application->ServicesKeptLoaded();
        theApp = nullptr;
    }
    // A wallpaper slider thread that did not stop may still be running
    // plug-in code. Returning would run the static destructors, among them
    // the service manager's, which frees the plug-in libraries while that
    // thread runs; ending the process here stops every other thread first.
    if (servicesKept)
        ::ExitProcess(static_cast<UINT>(exitCode));
    ::OleUninitialize();
    return exitCode;
}
