#include "base/core/Platform.h"

#include "app/application/Application.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    // Its result does not matter: the parts that need OLE check for it.
    ::OleInitialize(nullptr);
    int exitCode = 0;
    {
        auto application = std::make_unique<CApplication>();
        theApp = application.get();
        if (application->InitInstance(instance))
            exitCode = application->Run();
        theApp = nullptr;
    }
    ::OleUninitialize();
    return exitCode;
}
