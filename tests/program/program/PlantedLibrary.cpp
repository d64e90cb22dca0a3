// A library that has no business in the program's process, planted beside a
// copy of the program under the names of libraries the program might look
// for (version.dll, wininet.dll) and under a name the plug-in search would
// list (anything.dll). Its start-up code leaves a marker, "<own path>.ran",
// so the tests see whether it ever ran. It exports, as one stub that fails,
// every entry point the program once imported from those libraries
// (PlantedLibrary.def), so a program that still imported them would start
// with this library rather than refuse to start.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

extern "C" int PlantedStub()
{
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t path[MAX_PATH + 8] = {};
    const DWORD length = ::GetModuleFileNameW(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcatW(path, L".ran");
    // The marker's existence is all it says; the file stays empty.
    const CKernelHandle marker(
        ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return TRUE;
}
