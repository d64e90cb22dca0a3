#pragma once

#include "base/core/Platform.h"

// The gesture, touch-window and panning-feedback functions of the system,
// reached through one replaceable table so that the program also runs where
// they do not exist, and so that tests can stand in for a touch screen
// (Wine never sends gestures).
//
// The system's table is looked up once per process on first use: the gesture
// group from USER32 as already loaded, the panning-feedback group from
// UxTheme in the system directory only, never a file of that name planted in
// the program's folder. A group is available when all its required entries
// are there; the wrappers of a missing group do nothing and answer 0.
//
// Threading: window thread only; the lookup and the installed table are
// process-wide and written without a lock.
struct CTouchFunctions
{
    // Gestures: the first four are required for the group.
    BOOL(WINAPI* getGestureInfo)(HGESTUREINFO, GESTUREINFO*) = nullptr;
    BOOL(WINAPI* closeGestureInfoHandle)(HGESTUREINFO) = nullptr;
    BOOL(WINAPI* setGestureConfig)(HWND, DWORD, UINT, GESTURECONFIG*, UINT) = nullptr;
    BOOL(WINAPI* getGestureConfig)(HWND, DWORD, DWORD, UINT*, GESTURECONFIG*, UINT) = nullptr;
    // Optional members of the gesture group.
    BOOL(WINAPI* registerTouchWindow)(HWND, ULONG) = nullptr;
    BOOL(WINAPI* unregisterTouchWindow)(HWND) = nullptr;
    // Panning feedback: all three required.
    BOOL(WINAPI* beginPanningFeedback)(HWND) = nullptr;
    BOOL(WINAPI* updatePanningFeedback)(HWND, LONG, LONG, BOOL) = nullptr;
    BOOL(WINAPI* endPanningFeedback)(HWND, BOOL) = nullptr;

    bool HasGestures() const
    {
        return getGestureInfo != nullptr && closeGestureInfoHandle != nullptr &&
               setGestureConfig != nullptr && getGestureConfig != nullptr;
    }
    bool HasPanningFeedback() const
    {
        return beginPanningFeedback != nullptr && updatePanningFeedback != nullptr &&
               endPanningFeedback != nullptr;
    }
};

// The system's table, looked up on the first call.
const CTouchFunctions& GetSystemTouchFunctions();
// The table in use: an installed one, else the system's.
const CTouchFunctions& GetTouchFunctions();
// Installs a table (null puts the system's back); answers the one installed
// before. The table must outlive its installation.
const CTouchFunctions* SetTouchFunctions(const CTouchFunctions* functions);

// Each answers 0 when its group is missing.
BOOL TryGetGestureInfo(HGESTUREINFO handle, GESTUREINFO* info);
BOOL TryCloseGestureInfoHandle(HGESTUREINFO handle);
BOOL TrySetGestureConfig(HWND window, DWORD reserved, UINT count, GESTURECONFIG* configs, UINT size);
BOOL TryGetGestureConfig(HWND window, DWORD reserved, DWORD flags, UINT* count, GESTURECONFIG* configs,
                         UINT size);
BOOL TryRegisterTouchWindow(HWND window, ULONG flags);
BOOL TryUnregisterTouchWindow(HWND window);
BOOL TryBeginPanningFeedback(HWND window);
BOOL TryUpdatePanningFeedback(HWND window, LONG x, LONG y, BOOL inertia);
BOOL TryEndPanningFeedback(HWND window, BOOL animateBack);

BOOL ConfigureGesture(HWND window, DWORD id, DWORD want, DWORD block);
BOOL ConfigurePan(HWND window, DWORD want);
BOOL ConfigurePanHorizontal(HWND window);
BOOL ConfigurePanVertical(HWND window);
BOOL ConfigurePanBoth(HWND window);
BOOL EnableZoomGesture(HWND window, bool enable);
BOOL EnableRotateGesture(HWND window, bool enable);
BOOL EnableTwoFingerTapGesture(HWND window, bool enable);
BOOL EnablePressAndTapGesture(HWND window, bool enable);
BOOL SetTabletPenServiceProperty(HWND window, DWORD flags);
// Mouse input the system synthesised from pen or touch.
bool IsPenOrTouchMessage();
