// A library with its own copy of the window framework, the way a plug-in
// carries one: its windows are bound in its own maps and its classes are
// registered under its own instance.
#include "base/core/Platform.h"

#include "window/core/StateService.h"
#include "window/core/Window.h"

namespace {

CWindow g_window;

} // namespace

extern "C" __declspec(dllexport) HWND ModuleCreateWindow()
{
    if (!g_window.Create(L"module", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr))
        return nullptr;
    return g_window;
}

extern "C" __declspec(dllexport) bool ModuleFindsWindow(HWND window)
{
    return CWindow::FromHandlePermanent(window) != nullptr;
}

extern "C" __declspec(dllexport) HINSTANCE ModuleFrameworkInstance()
{
    return GetFrameworkInstance();
}

extern "C" __declspec(dllexport) void ModuleDestroyWindow()
{
    g_window.DestroyWindow();
}
