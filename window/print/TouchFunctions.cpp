#include "base/core/Platform.h"

#include "window/print/TouchFunctions.h"

#include "base/system/SystemModule.h"

namespace {

const CTouchFunctions* g_installed = nullptr;

CTouchFunctions LookUpSystemFunctions()
{
    CTouchFunctions functions;
    // USER32 is loaded in every process with windows; it is taken as loaded.
    static CLibraryHandle user32Loaded;
    HMODULE user32 = FindSystemModule(L"user32.dll", user32Loaded);
    FindProc(user32, "GetGestureInfo", functions.getGestureInfo);
    FindProc(user32, "CloseGestureInfoHandle", functions.closeGestureInfoHandle);
    FindProc(user32, "SetGestureConfig", functions.setGestureConfig);
    FindProc(user32, "GetGestureConfig", functions.getGestureConfig);
    if (functions.HasGestures()) {
        FindProc(user32, "RegisterTouchWindow", functions.registerTouchWindow);
        FindProc(user32, "UnregisterTouchWindow", functions.unregisterTouchWindow);
    } else {
        functions.getGestureInfo = nullptr;
        functions.closeGestureInfoHandle = nullptr;
        functions.setGestureConfig = nullptr;
        functions.getGestureConfig = nullptr;
    }
    // Only the system directory's UxTheme: a file of that name beside the
    // program, where plug-ins and language modules live, is never loaded.
    // The library stays loaded for the life of the process.
    static CLibraryHandle uxthemeLoaded;
    HMODULE uxtheme = FindSystemModule(L"uxtheme.dll", uxthemeLoaded);
    FindProc(uxtheme, "BeginPanningFeedback", functions.beginPanningFeedback);
    FindProc(uxtheme, "UpdatePanningFeedback", functions.updatePanningFeedback);
    FindProc(uxtheme, "EndPanningFeedback", functions.endPanningFeedback);
    if (!functions.HasPanningFeedback()) {
        functions.beginPanningFeedback = nullptr;
        functions.updatePanningFeedback = nullptr;
        functions.endPanningFeedback = nullptr;
    }
    return functions;
}

DWORD BlockFor(bool enable)
{
    return enable ? 0 : 1;
}

} // namespace

const CTouchFunctions& GetSystemTouchFunctions()
{
    static const CTouchFunctions functions = LookUpSystemFunctions();
    return functions;
}

const CTouchFunctions& GetTouchFunctions()
{
    return g_installed != nullptr ? *g_installed : GetSystemTouchFunctions();
}

const CTouchFunctions* SetTouchFunctions(const CTouchFunctions* functions)
{
    const CTouchFunctions* previous = g_installed;
    g_installed = functions;
    return previous;
}

BOOL TryGetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() ? f.getGestureInfo(handle, info) : FALSE;
}

BOOL TryCloseGestureInfoHandle(HGESTUREINFO handle)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() ? f.closeGestureInfoHandle(handle) : FALSE;
}

BOOL TrySetGestureConfig(HWND window, DWORD reserved, UINT count, GESTURECONFIG* configs, UINT size)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() ? f.setGestureConfig(window, reserved, count, configs, size) : FALSE;
}

BOOL TryGetGestureConfig(HWND window, DWORD reserved, DWORD flags, UINT* count, GESTURECONFIG* configs,
                         UINT size)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() ? f.getGestureConfig(window, reserved, flags, count, configs, size) : FALSE;
}

BOOL TryRegisterTouchWindow(HWND window, ULONG flags)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() && f.registerTouchWindow != nullptr ? f.registerTouchWindow(window, flags) : FALSE;
}

BOOL TryUnregisterTouchWindow(HWND window)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasGestures() && f.unregisterTouchWindow != nullptr ? f.unregisterTouchWindow(window) : FALSE;
}

BOOL TryBeginPanningFeedback(HWND window)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasPanningFeedback() ? f.beginPanningFeedback(window) : FALSE;
}

BOOL TryUpdatePanningFeedback(HWND window, LONG x, LONG y, BOOL inertia)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasPanningFeedback() ? f.updatePanningFeedback(window, x, y, inertia) : FALSE;
}

BOOL TryEndPanningFeedback(HWND window, BOOL animateBack)
{
    const CTouchFunctions& f = GetTouchFunctions();
    return f.HasPanningFeedback() ? f.endPanningFeedback(window, animateBack) : FALSE;
}

BOOL ConfigureGesture(HWND window, DWORD id, DWORD want, DWORD block)
{
    GESTURECONFIG config{id, want, block};
    return TrySetGestureConfig(window, 0, 1, &config, sizeof(config));
}

BOOL ConfigurePan(HWND window, DWORD want)
{
    return ConfigureGesture(window, GID_PAN, want, GC_PAN_WITH_GUTTER);
}

BOOL ConfigurePanHorizontal(HWND window)
{
    return ConfigurePan(window, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_INERTIA);
}

BOOL ConfigurePanVertical(HWND window)
{
    return ConfigurePan(window, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_INERTIA);
}

BOOL ConfigurePanBoth(HWND window)
{
    return ConfigurePan(window, GC_PAN | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY |
                                    GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_INERTIA);
}

BOOL EnableZoomGesture(HWND window, bool enable)
{
    return ConfigureGesture(window, GID_ZOOM, enable ? 1 : 0, BlockFor(enable));
}

BOOL EnableRotateGesture(HWND window, bool enable)
{
    return ConfigureGesture(window, GID_ROTATE, enable ? 1 : 0, BlockFor(enable));
}

BOOL EnableTwoFingerTapGesture(HWND window, bool enable)
{
    return ConfigureGesture(window, GID_TWOFINGERTAP, enable ? 1 : 0, BlockFor(enable));
}

BOOL EnablePressAndTapGesture(HWND window, bool enable)
{
    return ConfigureGesture(window, GID_PRESSANDTAP, enable ? 1 : 0, BlockFor(enable));
}

BOOL SetTabletPenServiceProperty(HWND window, DWORD flags)
{
    return SetPropW(window, L"MicrosoftTabletPenServiceProperty",
                    reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(flags)));
}

bool IsPenOrTouchMessage()
{
    return (static_cast<DWORD>(GetMessageExtraInfo()) & 0xFFFFFF00) == 0xFF515700;
}
